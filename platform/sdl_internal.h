// Pieces shared by the platform's own implementations; not for use outside platform/.
#ifndef TAMIRU_PLATFORM_SDL_INTERNAL_H_
#define TAMIRU_PLATFORM_SDL_INTERNAL_H_

#include <memory>
#include <thread>

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/graphics_device.h"
#include "platform/window.h"

struct SDL_Window;

namespace tamiru {

// What the SDL window shares with the message boxes: the window they belong to.
struct SdlShared {
  SDL_Window* window = nullptr;
  // Say on standard error how the window and its renderer were set up.
  bool verbose = false;
};

std::unique_ptr<Window> MakeSdlWindow(std::shared_ptr<SdlShared> shared);
std::unique_ptr<Dialogs> MakeSdlDialogs(std::shared_ptr<SdlShared> shared);

// A window that does not exist: waiting moves the virtual clock on.
std::unique_ptr<Window> MakeHeadlessWindow(VirtualClock& clock);
// Boxes nobody sees: OK at once, and "no" to every question.
std::unique_ptr<Dialogs> MakeNullDialogs();

// Who blends a software device's unscaled quads: the device itself (the normal case, see
// platform/texel_blend.h) or SDL's blitter, as it does every other quad (to compare the two).
enum class UnscaledQuads { kOwnBlend, kSdlBlit };

// SDL's software renderer on a memory surface.
std::unique_ptr<GraphicsDevice> MakeSoftwareGraphicsDevice(
    int width,
    int height,
    UnscaledQuads unscaledQuads = UnscaledQuads::kOwnBlend);
// The memory of a window's software back buffer, allocated and touched page by page on a
// thread of its own from the moment the window is asked for. The first touch of a page is what
// filling a new buffer costs (milliseconds a megabyte on a virtual machine), and the window
// system takes longer than that to open the window; the first frame then draws into memory
// that is ready. Nothing is prepared when the window will likely get an accelerated renderer.
class BackBufferMemory {
 public:
  BackBufferMemory(int width, int height);
  ~BackBufferMemory();
  BackBufferMemory(const BackBufferMemory&) = delete;
  BackBufferMemory& operator=(const BackBufferMemory&) = delete;

  // The touched memory (waiting for the thread if need be), when it is width x height and
  // was not taken before; otherwise null.
  std::unique_ptr<Argb[]> Take(int width, int height);

 private:
  void Finish();

  int preparedWidth;
  int preparedHeight;
  std::unique_ptr<Argb[]> pixels;
  std::thread toucher;
};

// A renderer on the window (see platform/renderer_choice.h for which); the picture is drawn at
// width x height and scaled to the window. `verbose`: say on standard error which renderer was
// chosen and why, and when the first frame was presented. A software back buffer takes its
// memory from `memory` when it has it ready.
std::unique_ptr<GraphicsDevice> MakeWindowGraphicsDevice(SDL_Window* window,
                                                         int width,
                                                         int height,
                                                         bool verbose,
                                                         BackBufferMemory* memory);

}  // namespace tamiru

#endif  // TAMIRU_PLATFORM_SDL_INTERNAL_H_
