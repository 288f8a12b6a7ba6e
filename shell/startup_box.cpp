/*
 * Shows a start-up error box and returns when the player has dismissed it. A headless run, or a
 * run that gets no window or no fonts, hands the box to the dialog service as it is. Otherwise the
 * service gets a WindowDialogs presenter that draws in a new 800 by 600 window, and the window
 * gets a frame source; both are installed for the one Inform call only.
 */
#include "shell/startup_box.h"

#include <cstdint>
#include <memory>
#include <string>

#include "layers/text_renderer.h"
#include "screens/screen_context.h"
#include "shell/window_dialogs.h"

namespace tamiru {

void ShowStartupBox(Platform& platform, std::string_view caption, std::string_view text,
                    std::string_view footnote) {
  if (platform.headless) {
    platform.dialogs->Inform(caption, text, DialogIcon::kError);
    return;
  }
  WindowSpec spec;
  spec.caption = "tamiru";
  spec.clientWidth = 800;
  spec.clientHeight = 600;
  std::unique_ptr<GraphicsDevice> device;
  if (platform.window->Create(spec))
    device = platform.window->CreateGraphicsDevice(800, 600);
  std::string error;
  // If no fonts are being opened, or taking them fails, the box falls back to the dialog service
  // below.
  std::unique_ptr<FontRasteriser> fonts =
      platform.fontsOpening ? platform.fontsOpening->Take(&error) : nullptr;
  if (device == nullptr || fonts == nullptr) {
    platform.dialogs->Inform(caption, text, DialogIcon::kError);
    return;
  }
  TextRenderer renderer(*fonts);
  InterfaceText interfaceText;
  interfaceText.Open(*fonts, renderer);
  const auto& sizes = interfaceText.interfaceFonts;
  // The box over a plain dark picture: there is no game to show behind it.
  WindowDialogs boxes(
      *platform.window, *device, &renderer,
      BoxFonts{sizes[InterfaceText::kMedium], sizes[InterfaceText::kLarge],
               sizes[InterfaceText::kMedium]},
      platform.dialogs->Inner(), [&device] { device->Clear(0xFF202028u); },
      [](const WindowEvent&) {});
  boxes.SetFootnote(std::string(footnote));
  // The input file's events fall due on the frames the clock goes through while the box is up.
  const uint32_t shownAt = platform.clock->Milliseconds();
  // Casting the difference to 32 bits before dividing keeps it right across a wrap of the
  // millisecond clock. A frame is 16 ms, so 480 ms after the box appeared is frame 30.
  platform.window->SetFrameSource([&platform, shownAt] {
    return static_cast<int64_t>(static_cast<uint32_t>(platform.clock->Milliseconds() - shownAt) / 16);
  });
  platform.window->Show();
  platform.dialogs->SetPresenter(&boxes);
  platform.dialogs->Inform(caption, text, DialogIcon::kError);
  platform.dialogs->SetPresenter(nullptr);
  platform.window->SetFrameSource(nullptr);
}

}  // namespace tamiru
