#include <SDL.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/sdl_internal.h"
#include "platform/window_icon.h"
#include "platform/x11_event_wait.h"

namespace tamiru {
namespace {

Key KeyFromScancode(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_RETURN: return Key::kReturn;
    case SDL_SCANCODE_KP_ENTER: return Key::kKeypadEnter;
    case SDL_SCANCODE_SPACE: return Key::kSpace;
    case SDL_SCANCODE_LCTRL: return Key::kLeftCtrl;
    case SDL_SCANCODE_RCTRL: return Key::kRightCtrl;
    case SDL_SCANCODE_S: return Key::kS;
    case SDL_SCANCODE_L: return Key::kL;
    case SDL_SCANCODE_C: return Key::kC;
    case SDL_SCANCODE_A: return Key::kA;
    case SDL_SCANCODE_T: return Key::kT;
    case SDL_SCANCODE_B: return Key::kB;
    case SDL_SCANCODE_V: return Key::kV;
    case SDL_SCANCODE_UP: return Key::kUp;
    case SDL_SCANCODE_DOWN: return Key::kDown;
    case SDL_SCANCODE_LEFT: return Key::kLeft;
    case SDL_SCANCODE_RIGHT: return Key::kRight;
    case SDL_SCANCODE_ESCAPE: return Key::kEscape;
    case SDL_SCANCODE_F11: return Key::kF11;
    case SDL_SCANCODE_F12: return Key::kF12;
    // The Hankaku/Zenkaku (Kanji) key of Japanese keyboards.
    case SDL_SCANCODE_LANG5: return Key::kKanji;
    default: return Key::kOther;
  }
}

SDL_Scancode ScancodeFromKey(Key key) {
  switch (key) {
    case Key::kReturn: return SDL_SCANCODE_RETURN;
    case Key::kKeypadEnter: return SDL_SCANCODE_KP_ENTER;
    case Key::kSpace: return SDL_SCANCODE_SPACE;
    case Key::kLeftCtrl: return SDL_SCANCODE_LCTRL;
    case Key::kRightCtrl: return SDL_SCANCODE_RCTRL;
    case Key::kS: return SDL_SCANCODE_S;
    case Key::kL: return SDL_SCANCODE_L;
    case Key::kC: return SDL_SCANCODE_C;
    case Key::kA: return SDL_SCANCODE_A;
    case Key::kT: return SDL_SCANCODE_T;
    case Key::kB: return SDL_SCANCODE_B;
    case Key::kV: return SDL_SCANCODE_V;
    case Key::kUp: return SDL_SCANCODE_UP;
    case Key::kDown: return SDL_SCANCODE_DOWN;
    case Key::kLeft: return SDL_SCANCODE_LEFT;
    case Key::kRight: return SDL_SCANCODE_RIGHT;
    case Key::kEscape: return SDL_SCANCODE_ESCAPE;
    case Key::kF11: return SDL_SCANCODE_F11;
    case Key::kF12: return SDL_SCANCODE_F12;
    case Key::kKanji: return SDL_SCANCODE_LANG5;
    default: return SDL_SCANCODE_UNKNOWN;
  }
}

// Two services SDL's video start-up reaches for that the game never uses, each costing the
// start several milliseconds. SDL has no hints for them; both are set through the environment
// variables their libraries read, and only where the player has not set them.
//  - SDL connects to the desktop's session bus (to keep the screen saver off, and for input
//    methods). Without a session bus, libdbus would start one for the X display by running
//    dbus-launch (where that is installed it leaves a bus daemon behind). The bus address is then
//    set to one libdbus refuses at once; a session bus that exists is used as before.
//  - Xlib's input method reads the locale's whole compose table (several thousand dead-key
//    sequences) when SDL opens it. The game takes no text input (SDL_StopTextInput below) and
//    reads keys by their scan codes, so an empty table changes nothing it sees.
void SkipUnusedDesktopServices() {
  if (getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr) {
    const char* runtimeDir = getenv("XDG_RUNTIME_DIR");
    struct stat info {};
    if (runtimeDir == nullptr || stat((std::string(runtimeDir) + "/bus").c_str(), &info) != 0)
      setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
  }
  setenv("XCOMPOSEFILE", "/dev/null", 0);
}

// The buttons of SDL's game controllers in the order of ControllerState::Button.
constexpr SDL_GameControllerButton kPadButtons[ControllerState::kButtonCount] = {
    SDL_CONTROLLER_BUTTON_A,         SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,         SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_BACK,      SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_DPAD_UP,   SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT};

// The game window on SDL. The picture is 800x600; when the window is larger (full screen, or
// resized by the player) it is scaled with its aspect ratio kept, and pointer positions are
// mapped back into the picture.
class SdlWindow final : public Window {
 public:
  explicit SdlWindow(std::shared_ptr<SdlShared> sharedState) : shared(std::move(sharedState)) {}

  ~SdlWindow() override {
    for (SDL_GameController* controller : controllers) SDL_GameControllerClose(controller);
    if (controllersReady) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (window != nullptr) {
      shared->window = nullptr;
      SDL_DestroyWindow(window);
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
  }

  bool Create(const WindowSpec& spec) override {
    // The game decides when to close: the close box only asks it to.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    SkipUnusedDesktopServices();
    backBufferMemory = std::make_unique<BackBufferMemory>(spec.clientWidth, spec.clientHeight);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    pictureWidth = spec.clientWidth;
    pictureHeight = spec.clientHeight;
    std::string caption(spec.caption);
    window = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              pictureWidth, pictureHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (window == nullptr) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return false;
    }
    SDL_SetWindowMinimumSize(window, pictureWidth / 4, pictureHeight / 4);
    shared->window = window;
    x11Wait = X11EventWait::For(window);
    // The input method never stays open over the game.
    SDL_StopTextInput();
    return true;
  }

  void Show() override {
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
  }

  void Hide() override {
    if (window != nullptr)
      SDL_HideWindow(window);
  }

  void SetCaption(std::string_view utf8) override {
    std::string caption(utf8);
    SDL_SetWindowTitle(window, caption.c_str());
  }

  bool SetFullScreen(bool fullScreen) override {
    // Without a window manager nothing answers SDL's request for full screen: the window would
    // stay as it is while the picture is drawn for the whole screen. The window then covers the
    // screen itself, without a border, and the picture is fitted into it.
    if (fullScreen && x11Wait != nullptr && !x11Wait->WindowManagerRuns()) {
      SDL_Rect screen;
      if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &screen) != 0)
        return false;
      SDL_SetWindowBordered(window, SDL_FALSE);
      SDL_SetWindowPosition(window, screen.x, screen.y);
      SDL_SetWindowSize(window, screen.w, screen.h);
      coversScreen = true;
      return true;
    }
    if (fullScreen) return SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    if (coversScreen) {
      coversScreen = false;
      SDL_SetWindowBordered(window, SDL_TRUE);
    } else if (SDL_SetWindowFullscreen(window, 0) != 0) {
      return false;
    }
    SDL_RestoreWindow(window);
    SDL_SetWindowSize(window, pictureWidth, pictureHeight);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    SDL_ShowWindow(window);
    return true;
  }

  bool IsForeground() const override {
    // A window just shown counts as in front until the window system first says where the
    // focus is: the game's first frames do not wait for that word (a round trip or more).
    return !focusReported || (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
  }

  bool PollEvent(WindowEvent* event) override {
    // Right after a wait that ran out, the window system has been asked already and had
    // nothing: the events SDL holds are all there is, and asking again (each time a few reads
    // of the display connection) would only cost an idle game its sleep.
    if (!quietSinceWait) {
      SDL_PumpEvents();
    } else if (!controllers.empty()) {
      // The controllers do not speak over the display connection: they are read each frame
      // all the same, so that a button held or let go reaches the next frame.
      SDL_GameControllerUpdate();
    }
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
      if (Translate(e, event)) return true;
    }
    return false;
  }

  bool WaitEvent(WindowEvent* event, int timeoutMs) override {
    if (!settled) Settle();
    quietSinceWait = false;
    SDL_Event e;
    if (timeoutMs < 0) {
      while (SDL_WaitEvent(&e)) {
        if (Translate(e, event)) return true;
      }
      return false;
    }
    Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(timeoutMs);
    while (x11Wait) {
      Uint64 now = SDL_GetTicks64();
      if (!x11Wait->Wait(&e, now >= deadline ? 0 : static_cast<int>(deadline - now))) {
        quietSinceWait = true;
        return false;
      }
      if (Translate(e, event)) return true;
    }
    for (;;) {
      Uint64 now = SDL_GetTicks64();
      if (now >= deadline || !SDL_WaitEventTimeout(&e, static_cast<int>(deadline - now))) {
        quietSinceWait = true;
        return false;
      }
      if (Translate(e, event)) return true;
    }
  }

  bool IsKeyDown(Key key) const override {
    SDL_Scancode code = ScancodeFromKey(key);
    if (code == SDL_SCANCODE_UNKNOWN) return false;
    return SDL_GetKeyboardState(nullptr)[code] != 0;
  }

  std::unique_ptr<GraphicsDevice> CreateGraphicsDevice(int width, int height) override {
    auto device = MakeWindowGraphicsDevice(window, width, height, shared->verbose,
                                           backBufferMemory.get());
    backBufferMemory.reset();  // used, or not of use to the renderer made
    return device;
  }

  bool SetClipboardText(std::string_view utf8) override {
    const std::string text(utf8);
    return SDL_SetClipboardText(text.c_str()) == 0;
  }

  int ControllerCount() const override { return static_cast<int>(controllers.size()); }

  bool ReadController(int index, ControllerState* state) const override {
    if (index < 0 || index >= ControllerCount()) return false;
    SDL_GameController* controller = controllers[static_cast<size_t>(index)];
    if (!SDL_GameControllerGetAttached(controller)) return false;
    state->x = ScaleAxis(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX));
    state->y = ScaleAxis(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY));
    for (int b = 0; b < ControllerState::kButtonCount; ++b) {
      state->buttons[static_cast<size_t>(b)] =
          SDL_GameControllerGetButton(controller, kPadButtons[b]) != 0;
    }
    return true;
  }

 private:
  // SDL's -32768..32767 to the game's -1000..1000, rounded.
  static int ScaleAxis(Sint16 value) {
    if (value < 0) return static_cast<int>((value * 1000 - 16384) / 32768);
    return static_cast<int>((value * 1000 + 16383) / 32767);
  }

  // What the first pictures need not wait for is done at the game's first wait: the window's
  // icon, and the game pads (without the subsystem the game runs on mouse and keyboard; the
  // pads attached by then are opened, later ones as they come).
  void Settle() {
    settled = true;
    SetWindowIcon(window);
    controllersReady = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (controllersReady) {
      for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenController(i);
    }
  }

  void OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) return;
    // A controller opened already (SDL reports those attached at the start as added too) is
    // opened once more by SDL: that second hold is let go again.
    for (SDL_GameController* known : controllers) {
      if (known == controller) {
        SDL_GameControllerClose(controller);
        return;
      }
    }
    controllers.push_back(controller);
  }

  void CloseController(SDL_JoystickID id) {
    for (size_t i = 0; i < controllers.size(); ++i) {
      SDL_Joystick* joystick = SDL_GameControllerGetJoystick(controllers[i]);
      if (SDL_JoystickInstanceID(joystick) == id) {
        SDL_GameControllerClose(controllers[i]);
        controllers.erase(controllers.begin() + static_cast<ptrdiff_t>(i));
        return;
      }
    }
  }

  // Maps a window position to a pixel of the picture, clamped to the picture.
  void MapPoint(int wx, int wy, int* px, int* py) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w <= 0 || h <= 0) {
      *px = wx;
      *py = wy;
      return;
    }
    double scale = std::min(static_cast<double>(w) / pictureWidth,
                            static_cast<double>(h) / pictureHeight);
    double offsetX = (w - pictureWidth * scale) / 2;
    double offsetY = (h - pictureHeight * scale) / 2;
    *px = std::clamp(static_cast<int>((wx - offsetX) / scale), 0, pictureWidth - 1);
    *py = std::clamp(static_cast<int>((wy - offsetY) / scale), 0, pictureHeight - 1);
  }

  static MouseButton ButtonOf(Uint8 button) {
    if (button == SDL_BUTTON_RIGHT) return MouseButton::kRight;
    if (button == SDL_BUTTON_MIDDLE) return MouseButton::kMiddle;
    return MouseButton::kLeft;
  }

  bool Translate(const SDL_Event& e, WindowEvent* out) {
    *out = WindowEvent{};
    switch (e.type) {
      case SDL_QUIT:
        // With the last-window hint off, SDL_QUIT only comes from SIGINT or SIGTERM.
        out->type = WindowEvent::Type::kTerminate;
        return true;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE: out->type = WindowEvent::Type::kClose; return true;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            focusReported = true;
            out->type = WindowEvent::Type::kFocusGained;
            return true;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            focusReported = true;
            out->type = WindowEvent::Type::kFocusLost;
            return true;
          case SDL_WINDOWEVENT_MAXIMIZED: out->type = WindowEvent::Type::kMaximize; return true;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            out->type = WindowEvent::Type::kExposed;
            return true;
          default: return false;
        }
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (e.key.repeat != 0) return false;
        out->type = e.type == SDL_KEYDOWN ? WindowEvent::Type::kKeyDown : WindowEvent::Type::kKeyUp;
        out->key = KeyFromScancode(e.key.keysym.scancode);
        out->alt = (e.key.keysym.mod & KMOD_ALT) != 0;
        out->shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
        return true;
      case SDL_MOUSEMOTION:
        out->type = WindowEvent::Type::kMouseMove;
        MapPoint(e.motion.x, e.motion.y, &out->x, &out->y);
        return true;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT &&
            e.button.button != SDL_BUTTON_MIDDLE) {
          return false;
        }
        out->type = e.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Type::kButtonDown
                                                  : WindowEvent::Type::kButtonUp;
        out->button = ButtonOf(e.button.button);
        MapPoint(e.button.x, e.button.y, &out->x, &out->y);
        return true;
      case SDL_MOUSEWHEEL: {
        if (e.wheel.y == 0) return false;
        out->type = WindowEvent::Type::kWheel;
        int y = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        out->wheelDelta = y * 120;
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        MapPoint(mx, my, &out->x, &out->y);
        return true;
      }
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        // The game reads the controllers' levels each frame; a button also comes as the key it
        // stands for, so that the game's boxes answer it and a recorded run writes it down.
        for (int b = 0; b < ControllerState::kButtonCount; ++b) {
          if (e.cbutton.button != kPadButtons[b])
            continue;
          out->type = e.type == SDL_CONTROLLERBUTTONDOWN ? WindowEvent::Type::kKeyDown
                                                         : WindowEvent::Type::kKeyUp;
          out->key = kControllerKeys[b];
          return true;
        }
        return false;
      case SDL_CONTROLLERDEVICEADDED:
        if (controllersReady) OpenController(e.cdevice.which);
        return false;
      case SDL_CONTROLLERDEVICEREMOVED:
        CloseController(e.cdevice.which);
        return false;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        out->type = WindowEvent::Type::kExposed;
        return true;
      default:
        return false;
    }
  }

  std::shared_ptr<SdlShared> shared;
  SDL_Window* window = nullptr;
  std::vector<SDL_GameController*> controllers;
  std::unique_ptr<BackBufferMemory> backBufferMemory;  // until the graphics device is made
  bool settled = false;  // see Settle
  bool focusReported = false;  // see IsForeground
  bool controllersReady = false;
  // The last wait ran out without an event (so nothing is waiting to be read).
  bool quietSinceWait = false;
  // The cheaper wait of an X11 window; null for other windows.
  std::unique_ptr<X11EventWait> x11Wait;
  // Full screen made by covering the screen with the window (no window manager).
  bool coversScreen = false;
  int pictureWidth = 800;
  int pictureHeight = 600;
};

}  // namespace

std::unique_ptr<Window> MakeSdlWindow(std::shared_ptr<SdlShared> shared) {
  return std::make_unique<SdlWindow>(std::move(shared));
}

}  // namespace tamiru
