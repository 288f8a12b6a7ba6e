// The messages the window procedure handles, in the window system's terms.
//
// The platform's window events are turned into these by WindowApp; the application also posts
// some to itself (close, quit).
#ifndef TAMIRU_SHELL_MESSAGE_H_
#define TAMIRU_SHELL_MESSAGE_H_

#include <cstdint>

#include "platform/window.h"

namespace tamiru {

enum class MessageType {
  kNone,
  kDestroy,
  kSetFocus,
  kKillFocus,
  kClose,
  kTerminate,  // the system asks the program to end: close without the question
  kNonClientLeftDoubleClick,
  kKeyDown,
  kKeyUp,
  kCommand,     // `id`: an accelerator's command
  kSysCommand,  // `sysCommand`
  kMouseMove,
  kLeftDown,
  kLeftUp,
  kRightDown,
  kRightUp,
  kMiddleDown,
  kMiddleUp,
  kMouseWheel,
  kImeNotify,
  kPaint,
  kQuit,  // `id`: the exit code
};

enum class SysCommand { kMaximize, kScreenSave, kMonitorPower, kOther };

// Commands of the accelerator table and menus.
inline constexpr int kCommandEscape = 0;
inline constexpr int kCommandDisplayMode = 1;
inline constexpr int kCommandShortcutMenu = 3;
inline constexpr int kCommandKanji = 6;
inline constexpr int kCommandExit = 40001;

struct Message {
  MessageType type = MessageType::kNone;
  int32_t id = 0;
  SysCommand sysCommand = SysCommand::kOther;
  Key key = Key::kOther;
  bool alt = false;
  int32_t x = 0;
  int32_t y = 0;
  int32_t wheelDelta = 0;
};

// One entry of the accelerator table: a key (with or without Alt) that becomes a command.
struct Accelerator {
  Key key = Key::kOther;
  bool alt = false;
  int command = 0;
};

}  // namespace tamiru

#endif  // TAMIRU_SHELL_MESSAGE_H_
