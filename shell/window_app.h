// The window half of the application: the window, its messages and the plain main loop.
//
// WindowApp owns what the window system gives a program: the instance lock, the window with its
// names and styles, the accelerator table and the message queue. Its virtual operations are
// the hooks through which the main loop and the window procedure reach the game; they are
// declared in a fixed order and a hook a class does not need returns 0.
#ifndef TAMIRU_SHELL_WINDOW_APP_H_
#define TAMIRU_SHELL_WINDOW_APP_H_

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "shell/message.h"
#include "platform/stopwatch.h"

namespace tamiru {

// Says on standard error, in English, why the game cannot go on, followed by the text of the
// box that says it to the player: "tamiru: error: WHAT [BOX TEXT]". The box is shown as well;
// the line is for whoever started the game from a terminal, where the box may not show at all
// or not in a language they read.
void ReportError(std::string_view what, std::string_view boxText);

// The four values the program was started with.
struct StartArguments {
  std::string commandLine;
  int showCommand = 1;
};

class WindowApp {
 public:
  explicit WindowApp(Platform& platform);
  // Releases the instance lock and the window.
  virtual ~WindowApp();

  WindowApp(const WindowApp&) = delete;
  WindowApp& operator=(const WindowApp&) = delete;

  // Zeroes the window state.
  virtual void ClearState();
  // The defaults of a new application: 60 frames a second, ask before closing, the exit
  // question's texts.
  virtual void SetDefaults();
  // 0 ok, 1 failure with a message, 2 failure without one.
  virtual int Configure() { return 0; }
  // 0 is failure.
  virtual int RegisterWindowClass();
  // 1 on success, 0 on failure.
  virtual int CreateMainWindow();
  // The start-up sequence; returns the exit code.
  virtual int Run(const StartArguments& arguments);
  virtual int WindowProc(const Message& message);
  virtual void TranslateAndDispatch(const Message& message);
  virtual int MainLoop();
  virtual int PrepareAndShow();
  virtual int Start() { return 0; }
  virtual int ShowMainWindow(int showCommand, int update);
  virtual int Idle() { return 0; }
  virtual int FrameUpdate() { return 0; }
  virtual int Render() { return 0; }
  virtual int Shutdown() { return 0; }
  virtual void SetMutexName(const std::string& name);
  virtual void SetNames(const std::string& className, const std::string& captionText,
                        const std::string& propertyName);
  virtual void SetWindowedStyle(uint32_t style) { windowedStyle = style; }
  virtual void SetFullScreenStyle(uint32_t style) { fullScreenStyle = style; }
  virtual void SetFullScreenFlag(int flag) { isFullScreen = flag; }
  // A missing table is refused with 1.
  virtual int SetAcceleratorTable(const std::vector<Accelerator>* table);
  virtual void SetClientRect(int x, int y, int width, int height);
  virtual void SetPauseWhenInactive(int flag) { pauseWhenInactive = flag; }
  // 0 to 2 are stored as they are; any other value stores 3.
  virtual void SetCloseConfirmMode(int mode);
  virtual void SetMenuFlag(int flag) { menuFlag = flag; }
  virtual void SetDialogWindow(bool present) { dialogWindowPresent = present; }
  virtual void SetShowFpsInCaption(int flag) { showFpsInCaption = flag; }
  virtual void SetThreeIntegers(int a, int b, int c);

  // Window styles, kept for the record; SDL decides the real decoration.
  static constexpr uint32_t kStyleVisible = 0x10000000;
  static constexpr uint32_t kStylePopup = 0x80000000;
  static constexpr uint32_t kStyleCaption = 0x00C00000;
  static constexpr uint32_t kStyleSysMenu = 0x00080000;
  static constexpr uint32_t kStyleMinimizeBox = 0x00020000;
  static constexpr uint32_t kStyleMaximizeBox = 0x00010000;

  // Message queue. Posted messages come before the window's own events.
  void PostAppMessage(const Message& message) { posted.push_back(message); }
  void PostQuit(int code);
  void PostClose();
  // Told of every window event the application takes (a recorded run writes them).
  void SetEventListener(std::function<void(const WindowEvent&)> listener) {
    eventListener = std::move(listener);
  }
  // Takes a waiting message without blocking.
  bool PeekAppMessage(Message* message);
  // Waits up to `timeoutMs` (forever when negative); false when the time ran out.
  bool WaitAppMessage(Message* message, int timeoutMs);

  int closeConfirmMode = 1;
  int isFullScreen = 0;
  int displayModeChanged = 0;
  int targetFps = 60;
  int pauseWhenInactive = 0;
  int showFpsInCaption = 0;
  int activeFlag = 1;
  int exitCode = 0;
  int menuFlag = 0;
  bool dialogWindowPresent = false;
  uint32_t windowedStyle = 0;
  uint32_t fullScreenStyle = 0;
  int frameExtraWidth = 0;
  int frameExtraHeight = 0;
  int windowX = 0;
  int windowY = 0;
  int windowWidth = 0;
  int windowHeight = 0;
  int clientWidth = 800;
  int clientHeight = 600;
  std::string mutexName;
  std::string windowClassName;
  std::string caption;  // Shift-JIS, at most 63 bytes
  std::string windowPropertyName;
  std::string exitCaption;  // UTF-8
  std::string exitText;     // UTF-8
  std::vector<Accelerator> accelerators;
  bool hasAccelerators = false;
  StartArguments arguments;
  Stopwatch frameTimer;

 protected:
  // The caption as the window shows it.
  void ApplyCaption();
  // Cuts a Shift-JIS name or text to its 64-byte field without splitting a character.
  static std::string CutToNameField(const std::string& text);
  // The exit question on the game window; true for yes.
  bool AskExitQuestion();
  // The error box of a failed start, with its English line (see ReportError).
  bool ShowError(const std::string& text, std::string_view english);
  // The message a window event becomes (also for events handed on by the game's own boxes).
  static Message FromWindowEvent(const WindowEvent& event);

  Platform& platform;
  bool windowCreated = false;

 private:
  std::deque<Message> posted;
  std::function<void(const WindowEvent&)> eventListener;
  bool lockHeld = false;
  int extraA = 0, extraB = 0, extraC = 0;
};

}  // namespace tamiru

#endif  // TAMIRU_SHELL_WINDOW_APP_H_
