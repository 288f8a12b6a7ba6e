// The game window and the events it delivers.
//
// The desktop implementation is an SDL window; the headless one has no window at all and
// delivers the events of the input file on the virtual clock. Events are already in the
// window procedure's terms: mouse positions are pixels of the 800x600 picture (the window maps
// them back when it is scaled), keys are the few keys the game knows.
#ifndef TAMIRU_PLATFORM_WINDOW_H_
#define TAMIRU_PLATFORM_WINDOW_H_

#include <array>
#include <memory>
#include <string_view>

namespace tamiru {

class GraphicsDevice;

// The keys the game reads, and F11, the program's own screenshot key (the game has no use for
// it). Keys outside this list arrive as kOther.
enum class Key {
  kOther,
  kReturn,
  kKeypadEnter,
  kSpace,
  kLeftCtrl,
  kRightCtrl,
  kS,
  kL,
  kC,
  kA,
  kT,
  kB,
  kV,
  kUp,
  kDown,
  kLeft,
  kRight,
  kEscape,
  kF12,
  kKanji,
  kF11,
  kCount,
};

enum class MouseButton { kLeft, kRight, kMiddle };

struct WindowEvent {
  enum class Type {
    kClose,         // the close box, or the window manager asked the window to close
    kTerminate,     // the system asked the program to end (a signal): end without asking
    kFocusGained,   // the window came to the foreground
    kFocusLost,     // the window went to the background
    kMaximize,      // the maximize command (button or caption double click)
    kKeyDown,
    kKeyUp,
    kMouseMove,
    kButtonDown,
    kButtonUp,
    kWheel,
    kExposed,       // the window's picture must be drawn again
  };
  Type type = Type::kClose;
  Key key = Key::kOther;
  bool alt = false;    // Alt was held with a key event
  bool shift = false;  // Shift was held with a key event
  MouseButton button = MouseButton::kLeft;
  int x = 0;  // pointer position in picture pixels
  int y = 0;
  int wheelDelta = 0;  // 120 per notch away from the player
};

// One game controller as the game reads it: the left stick's position scaled to -1000..1000
// (left and up negative), and whether each of the buttons it reads is down.
struct ControllerState {
  // The buttons, by their place on a common pad (A the lower of the four face buttons, B the
  // right one, X the left one, Y the upper one; Back and Start between them), and the four
  // arms of the direction pad.
  enum Button : int {
    kA,
    kB,
    kX,
    kY,
    kBack,
    kStart,
    kPadUp,
    kPadDown,
    kPadLeft,
    kPadRight,
    kButtonCount,
  };

  int x = 0;
  int y = 0;
  std::array<bool, kButtonCount> buttons{};
};

// The key each controller button stands for, in the order of ControllerState::Button: the
// four face buttons are the pad's buttons of old (decide, Space, Ctrl, S), Start the key of
// the right click (C: the settings in the game, the way back elsewhere), Back the message
// history's (B), and the direction pad the arrows. The left stick, outside a dead zone of 200
// around its centre, holds the arrows too.
inline constexpr Key kControllerKeys[ControllerState::kButtonCount] = {
    Key::kReturn, Key::kSpace, Key::kLeftCtrl, Key::kS,    Key::kB,
    Key::kC,      Key::kUp,    Key::kDown,     Key::kLeft, Key::kRight,
};
inline constexpr int kStickDeadZone = 200;

struct WindowSpec {
  std::string_view caption;  // UTF-8
  int clientWidth = 800;
  int clientHeight = 600;
};

class Window {
 public:
  virtual ~Window() = default;

  // Creates the (hidden) window. False on failure.
  virtual bool Create(const WindowSpec& spec) = 0;
  virtual void Show() = 0;
  // Takes the window off the screen at once (the game is ending).
  virtual void Hide() = 0;
  virtual void SetCaption(std::string_view utf8) = 0;
  // Switches between the window (client area restored and centred) and full screen (the
  // picture scaled to fit, aspect ratio kept). False when the switch failed.
  virtual bool SetFullScreen(bool fullScreen) = 0;
  // True while the window has the keyboard focus.
  virtual bool IsForeground() const = 0;
  // Takes the next waiting event without blocking; false when none waits.
  virtual bool PollEvent(WindowEvent* event) = 0;
  // Waits at most `timeoutMs` milliseconds (forever when negative) for the next event.
  // False when the time ran out first.
  virtual bool WaitEvent(WindowEvent* event, int timeoutMs) = 0;
  // The current level of a key.
  virtual bool IsKeyDown(Key key) const = 0;
  // The game controllers attached now (one plugged in while the game runs is picked up).
  virtual int ControllerCount() const = 0;
  // False when the controller cannot be read this frame.
  virtual bool ReadController(int index, ControllerState* state) const = 0;
  // Puts `utf8` on the desktop's clipboard. False when there is none (a headless run) or it
  // refused the text.
  virtual bool SetClipboardText(std::string_view utf8) = 0;
  // Makes the graphics device that draws into this window (an 800x600 picture).
  virtual std::unique_ptr<GraphicsDevice> CreateGraphicsDevice(int width, int height) = 0;
};

}  // namespace tamiru

#endif  // TAMIRU_PLATFORM_WINDOW_H_
