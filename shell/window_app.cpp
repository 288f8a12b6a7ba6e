/*
 * Runs the window side of the game. Run takes the instance lock and calls the Configure,
 * RegisterWindowClass and CreateMainWindow hooks in that order, stopping with an error box at the
 * first failure; it then starts the frame timer and enters MainLoop. Messages come from a queue in
 * which posted messages go ahead of window events, and each window event is also passed to the
 * event listener. TranslateAndDispatch turns accelerator keys into commands and hands every
 * message to the virtual WindowProc, and a quit message ends the loop with its id as the exit
 * code.
 */
#include "shell/window_app.h"

#include <stdio.h>

#include <algorithm>

#include "platform/text_encoding.h"

namespace tamiru {
namespace {

constexpr size_t kNameField = 64;  // names and captions are 64-byte fields with a terminator

}  // namespace

// %.*s with the size prints a string_view that need not end in a terminator. Line feeds in the box
// text become spaces so the report stays on one line, and the flush puts it out before the box
// blocks.
void ReportError(std::string_view what, std::string_view boxText) {
  std::string text(boxText);
  std::replace(text.begin(), text.end(), '\n', ' ');
  fprintf(stderr, "tamiru: error: %.*s [%s]\n", static_cast<int>(what.size()), what.data(),
          text.c_str());
  fflush(stderr);
}

WindowApp::WindowApp(Platform& platformServices)
    : frameTimer(*platformServices.clock), platform(platformServices) {
  // Called from the constructor, these resolve to WindowApp's own versions, not to a derived
  // class's. SetDefaults then raises the zeroed targetFps, closeConfirmMode and activeFlag back to
  // 60, 1 and 1.
  ClearState();
  SetDefaults();
}

WindowApp::~WindowApp() = default;

void WindowApp::ClearState() {
  closeConfirmMode = 0;
  isFullScreen = 0;
  displayModeChanged = 0;
  targetFps = 0;
  pauseWhenInactive = 0;
  showFpsInCaption = 0;
  activeFlag = 0;
  exitCode = 0;
  menuFlag = 0;
  dialogWindowPresent = false;
  windowedStyle = fullScreenStyle = 0;
  windowX = windowY = windowWidth = windowHeight = 0;
  mutexName.clear();
  windowClassName.clear();
  caption.clear();
  windowPropertyName.clear();
  accelerators.clear();
  hasAccelerators = false;
}

void WindowApp::SetDefaults() {
  targetFps = 60;
  closeConfirmMode = 1;
  activeFlag = 1;
  exitCaption = "終了確認";
  exitText = "終了しますか？";
}

// An empty class name returns 0, which Run reports as a window that could not be registered, so
// SetNames must supply a class name before Run.
int WindowApp::RegisterWindowClass() {
  // There is no window class to register with SDL; the class name is kept for the record.
  return windowClassName.empty() ? 0 : 1;
}

int WindowApp::CreateMainWindow() {
  WindowSpec spec;
  // The caption is held as Shift-JIS and converted to UTF-8 for the window.
  std::string shown = ShiftJisToUtf8(caption);
  spec.caption = shown;
  spec.clientWidth = clientWidth;
  spec.clientHeight = clientHeight;
  if (!platform.window->Create(spec)) return 0;
  windowCreated = true;
  return 1;
}

int WindowApp::Run(const StartArguments& startArguments) {
  arguments = startArguments;
  if (!mutexName.empty()) {
    LockResult lock = platform.instanceLock->Acquire(mutexName);
    if (lock == LockResult::kHeldElsewhere) {
      ShowError("二重起動できません",
                "another copy of the game is already running; close it before starting again");
      return -1;
    }
    // A lock that cannot be made at all (no writable directory) does not stop the game.
    lockHeld = lock == LockResult::kAcquired;
    if (!lockHeld) fprintf(stderr, "tamiru: warning: the instance lock could not be made\n");
  }
  int configured = Configure();
  if (configured == 1) {
    ShowError("初期化に失敗しました", "the game could not be set up");
    return 0;
  }
  // Result 2 ends the run with 0 and shows no box.
  if (configured == 2) return 0;
  if (RegisterWindowClass() == 0) {
    ShowError("ウィンドウの登録に失敗しました", "the game window could not be registered");
    return 0;
  }
  if (CreateMainWindow() == 0) {
    ShowError("ウィンドウの作成に失敗しました",
              "the game window could not be opened: is there a display (DISPLAY or "
              "WAYLAND_DISPLAY)? --headless plays without one");
    return 0;
  }
  // Restart clears the paused flag first, so Resume only marks now and leaves the start where
  // Restart put it.
  frameTimer.Restart();
  frameTimer.Resume();
  exitCode = MainLoop();
  return exitCode;
}

int WindowApp::WindowProc(const Message& message) {
  // What the window system does with a message nobody handles.
  if (message.type == MessageType::kClose || message.type == MessageType::kTerminate) {
    // Close and terminate both end the loop with exit code 0, through a posted quit.
    PostQuit(0);
  }
  return 0;
}

void WindowApp::TranslateAndDispatch(const Message& message) {
  // The first accelerator matching both key and Alt state replaces the key-down with a command
  // carrying its id, and the key-down itself is not dispatched.
  if (message.type == MessageType::kKeyDown && hasAccelerators) {
    for (const Accelerator& a : accelerators) {
      if (a.key == message.key && a.alt == message.alt) {
        Message command;
        command.type = MessageType::kCommand;
        command.id = a.command;
        WindowProc(command);
        return;
      }
    }
  }
  WindowProc(message);
}

int WindowApp::MainLoop() {
  Message message;
  for (;;) {
    // With a negative timeout, a false wait means no message arrived, so the loop simply waits
    // again.
    if (!WaitAppMessage(&message, -1)) continue;
    if (message.type == MessageType::kQuit) return message.id;
    TranslateAndDispatch(message);
  }
}

int WindowApp::PrepareAndShow() {
  return ShowMainWindow(arguments.showCommand, 1);
}

int WindowApp::ShowMainWindow(int, int) {
  if (windowCreated) platform.window->Show();
  return 0;
}

void WindowApp::SetMutexName(const std::string& name) {
  if (!name.empty()) mutexName = CutToField(name, kNameField);
}

void WindowApp::SetNames(const std::string& className, const std::string& captionText,
                         const std::string& propertyName) {
  if (!className.empty()) windowClassName = CutToField(className, kNameField);
  if (!captionText.empty()) caption = CutToField(captionText, kNameField);
  // Class name and caption are replaced by each non-empty value, but the property name only by the
  // first one.
  if (!propertyName.empty() && windowPropertyName.empty()) {
    windowPropertyName = CutToField(propertyName, kNameField);
  }
}

int WindowApp::SetAcceleratorTable(const std::vector<Accelerator>* table) {
  if (table == nullptr) return 1;
  accelerators = *table;
  hasAccelerators = true;
  return 0;
}

void WindowApp::SetClientRect(int x, int y, int width, int height) {
  // The outer size adds the frame a dialog-framed window with a caption has (edge, dialog
  // frame and border on each side, and the caption bar). Negative positions centre the window.
  constexpr int kEdge = 2, kDialogFrame = 3, kBorder = 1, kCaptionBar = 23;
  clientWidth = width;
  clientHeight = height;
  // For an 800 by 600 client area the outer size is 806 by 629: 6 is added to the width and 29 to
  // the height.
  windowWidth = width + kEdge + kDialogFrame + kBorder;
  windowHeight = height + kBorder + kEdge + kDialogFrame + kCaptionBar;
  windowX = x;
  windowY = y;
}

void WindowApp::SetCloseConfirmMode(int mode) {
  closeConfirmMode = (mode >= 0 && mode <= 2) ? mode : 3;
}

void WindowApp::SetThreeIntegers(int a, int b, int c) {
  extraA = a;
  extraB = b;
  extraC = c;
}

void WindowApp::PostQuit(int code) {
  Message quit;
  quit.type = MessageType::kQuit;
  quit.id = code;
  posted.push_back(quit);
}

void WindowApp::PostClose() {
  Message close;
  close.type = MessageType::kClose;
  posted.push_back(close);
}

bool WindowApp::PeekAppMessage(Message* message) {
  // Posted messages are taken first and do not reach the event listener; only window events do.
  if (!posted.empty()) {
    *message = posted.front();
    posted.pop_front();
    return true;
  }
  WindowEvent event;
  if (!platform.window->PollEvent(&event)) return false;
  if (eventListener) eventListener(event);
  *message = FromWindowEvent(event);
  return true;
}

bool WindowApp::WaitAppMessage(Message* message, int timeoutMs) {
  if (PeekAppMessage(message)) return true;
  WindowEvent event;
  if (!platform.window->WaitEvent(&event, timeoutMs)) return false;
  if (eventListener) eventListener(event);
  *message = FromWindowEvent(event);
  return true;
}

// Position, key and Alt are copied whatever the type. A button other than left or right becomes a
// middle-button message.
Message WindowApp::FromWindowEvent(const WindowEvent& event) {
  Message m;
  m.x = event.x;
  m.y = event.y;
  m.key = event.key;
  m.alt = event.alt;
  switch (event.type) {
    case WindowEvent::Type::kClose: m.type = MessageType::kClose; break;
    case WindowEvent::Type::kTerminate: m.type = MessageType::kTerminate; break;
    case WindowEvent::Type::kFocusGained: m.type = MessageType::kSetFocus; break;
    case WindowEvent::Type::kFocusLost: m.type = MessageType::kKillFocus; break;
    case WindowEvent::Type::kMaximize:
      m.type = MessageType::kSysCommand;
      m.sysCommand = SysCommand::kMaximize;
      break;
    case WindowEvent::Type::kKeyDown: m.type = MessageType::kKeyDown; break;
    case WindowEvent::Type::kKeyUp: m.type = MessageType::kKeyUp; break;
    case WindowEvent::Type::kMouseMove: m.type = MessageType::kMouseMove; break;
    case WindowEvent::Type::kButtonDown:
      m.type = event.button == MouseButton::kLeft    ? MessageType::kLeftDown
               : event.button == MouseButton::kRight ? MessageType::kRightDown
                                                     : MessageType::kMiddleDown;
      break;
    case WindowEvent::Type::kButtonUp:
      m.type = event.button == MouseButton::kLeft    ? MessageType::kLeftUp
               : event.button == MouseButton::kRight ? MessageType::kRightUp
                                                     : MessageType::kMiddleUp;
      break;
    case WindowEvent::Type::kWheel:
      m.type = MessageType::kMouseWheel;
      m.wheelDelta = event.wheelDelta;
      break;
    case WindowEvent::Type::kExposed: m.type = MessageType::kPaint; break;
  }
  return m;
}

std::string WindowApp::CutToNameField(const std::string& text) {
  return CutToField(text, kNameField);
}

void WindowApp::ApplyCaption() {
  // Does nothing before the window exists; a caption set before then is shown by CreateMainWindow.
  if (windowCreated) platform.window->SetCaption(ShiftJisToUtf8(caption));
}

bool WindowApp::AskExitQuestion() {
  return platform.dialogs->AskYesNo(exitCaption, exitText, DialogIcon::kQuestion);
}

bool WindowApp::ShowError(const std::string& text, std::string_view english) {
  // The English line goes to standard error before the box is shown, and the result is always
  // false.
  ReportError(english, text);
  platform.dialogs->Inform("エラー", text, DialogIcon::kError);
  return false;
}

}  // namespace tamiru
