// The game's own message boxes, drawn in its window over its current picture.
//
// A box is a panel centred over the dimmed picture: a caption bar, the text wrapped to the
// panel, and its buttons at the bottom (OK, or はい and いいえ), all in the game's interface
// font, so Japanese shows wherever the game's text does. While a box is up it runs its own
// small event loop on the window and the game does not step (the call simply does not return
// until a button is chosen). It draws only when what it shows changed (selection, a button
// held, the window uncovered), so waiting for the player costs no processor time.
//
// The player chooses with the mouse (the button under the pointer is selected; a click on it
// chooses it) or the keyboard: Return, keypad Enter and Space choose the selected button (at
// first はい or OK), Escape and the close box choose いいえ or OK, Left and Right move the
// selection. A key chooses when it is released after being pressed in the box, so the key up
// of the press that opened the box does nothing here, and the game never sees half of a press
// that chose. A request to end the program ends the box with いいえ or OK and is passed on.
#ifndef TAMIRU_SHELL_WINDOW_DIALOGS_H_
#define TAMIRU_SHELL_WINDOW_DIALOGS_H_

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "layers/text_renderer.h"
#include "platform/dialogs.h"
#include "platform/graphics_device.h"
#include "platform/window.h"

namespace tamiru {

// A rectangle of picture pixels.
struct BoxRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool Contains(int px, int py) const {
    return px >= x && py >= y && px < x + width && py < y + height;
  }
};

// The quad that covers `rect` with a whole texture.
Quad RectQuad(const BoxRect& rect);

// The interface fonts of the box (font numbers of the renderer's rasteriser).
struct BoxFonts {
  int32_t caption = 0;
  int32_t text = 0;
  int32_t button = 0;
};

// Where the parts of one box lie on the 800x600 picture. Texts are Shift-JIS.
struct BoxLayout {
  BoxRect panel;
  BoxRect captionBar;
  std::string caption;
  // The text cut into the lines shown, each at `textLeft` and one line height below the last.
  std::vector<std::string> lines;
  int textLeft = 0;
  int textTop = 0;
  int lineHeight = 0;
  std::vector<std::string> labels;
  std::vector<BoxRect> buttons;
};

// Lays a box out: the panel grows with its text up to most of the picture; text wider than the
// panel is wrapped (between Japanese characters, at spaces in Latin text, never leaving a
// closing mark at the start of a line), and text longer than the picture can hold is cut with
// an ellipsis.
BoxLayout LayOutBox(TextRenderer& renderer,
                    const BoxFonts& fonts,
                    std::string_view caption,
                    std::string_view text,
                    const std::vector<std::string>& labels);

class WindowDialogs final : public Dialogs {
 public:
  // `drawScene` draws the game's current picture into the back buffer without presenting it
  // (the owner clears and draws its layer sets); the box is drawn over it. After a box the
  // back buffer holds the box, so the owner must draw its picture again: a call of
  // `drawScene` is its cue. `passOn` receives the events the box leaves to the game: the
  // request to end the program, focus changes, the maximize command, keys with Alt, and the
  // releases of keys and buttons that were pressed before the box came up. Without a text
  // renderer (no Japanese font installed) and for a box asked while one is being drawn, the
  // `fallback` dialogs show the box.
  WindowDialogs(Window& window,
                GraphicsDevice& device,
                TextRenderer* renderer,
                BoxFonts fonts,
                Dialogs& fallback,
                std::function<void()> drawScene,
                std::function<void(const WindowEvent&)> passOn);
  ~WindowDialogs() override;

  void Inform(std::string_view caption, std::string_view text, DialogIcon icon) override;
  bool AskYesNo(std::string_view caption, std::string_view text, DialogIcon icon) override;

  // Told the label (UTF-8) of the button the keys move the selection onto.
  void SetPointedListener(std::function<void(std::string_view)> listener) {
    pointedListener = std::move(listener);
  }
  // The labels of the buttons, Shift-JIS, in their order from left to right.
  static std::vector<std::string> Labels(bool question);
  // A line (UTF-8) drawn under the text of every information box shown here, for the player
  // only: the box's record keeps the text it was given.
  void SetFootnote(std::string line) { footnote = std::move(line); }

 private:
  // Shows a box until a button is chosen and returns its index (the first is the default
  // button, the last the cancel button); nothing when the box cannot be shown here.
  std::optional<size_t> Run(std::string_view caption,
                            std::string_view text,
                            DialogIcon icon,
                            bool question);
  // Takes one event; the chosen button once there is one. Sets `dirty` when the box must be
  // drawn again.
  std::optional<size_t> Handle(const WindowEvent& event, const BoxLayout& layout, bool* dirty);
  std::optional<size_t> HandleKey(const WindowEvent& event, size_t cancel, bool* dirty);
  std::optional<size_t> HandleMouse(const WindowEvent& event, const BoxLayout& layout,
                                    bool* dirty);
  // Hands an event the box leaves alone to the game.
  void PassOn(const WindowEvent& event);
  // A release whose press came before the box belongs to the game: false after passing it on.
  bool ReleaseSeen(const WindowEvent& event, bool* pressed);
  // Moves the selection to `button`, marking the box for drawing when it changed.
  void Select(size_t button, bool* dirty);
  // Draws the scene and the box and shows them; false when the device could not show them.
  bool Draw(const BoxLayout& layout, DialogIcon icon);
  void FillRect(const BoxRect& rect, Argb colour);
  void FrameRect(const BoxRect& rect, int thickness, Argb colour);
  // Whether a button looks pressed in: held by the mouse with the pointer on it, or the one a
  // held key will choose.
  bool IsHeld(size_t button, size_t cancel) const;
  // The keys that choose the selected button.
  static bool ChoosesSelected(Key key);
  // The button under a point, or -1.
  static int ButtonAt(const BoxLayout& layout, int x, int y);

  Window& window;
  GraphicsDevice& device;
  TextRenderer* renderer;
  BoxFonts fonts;
  Dialogs& fallback;
  std::function<void()> drawScene;
  std::function<void(const WindowEvent&)> passOn;
  std::string footnote;
  std::function<void(std::string_view)> pointedListener;

  // The state of the box being shown.
  bool showing = false;
  size_t selected = 0;
  int mouseHeld = -1;  // the button the left mouse button went down on, or -1
  bool pointerOnHeld = false;
  std::array<bool, static_cast<size_t>(Key::kCount)> keysPressedInBox{};
  std::array<bool, 3> mouseButtonsPressedInBox{};

  std::unique_ptr<DeviceTexture> white;  // 1x1: tinted and scaled, fills rectangles
  std::unique_ptr<DeviceTexture> textTexture;
  std::vector<Argb> textPixels;
};

}  // namespace tamiru

#endif  // TAMIRU_SHELL_WINDOW_DIALOGS_H_
