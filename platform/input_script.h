// The input file of a headless run: timed events, one per line.
//
//   F move X Y | F down/up BUTTON | F click [X Y] | F rclick [X Y] | F wheel D
//   F key NAME down/up | F press NAME | F altenter | F close | F focus lost/gained
//   F answer yes/no | F dump FILE | F shot FILE
//
// F is the frame before which the event is delivered. Blank lines and lines starting with
// '#' are ignored.
#ifndef TAMIRU_PLATFORM_INPUT_SCRIPT_H_
#define TAMIRU_PLATFORM_INPUT_SCRIPT_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window.h"

namespace tamiru {

struct ScriptedEvent {
  enum class Kind {
    kWindow,     // `event` is delivered to the game
    kKeyState,   // `event` (a key down or up) also changes the key's level
    kAnswer,     // queues `answerYes` for the next yes/no question
    kDump,       // write the state dump to `path` after the frame
    kShot,       // write the frame's picture to `path`
  };
  int64_t frame = 0;
  Kind kind = Kind::kWindow;
  WindowEvent event;
  bool answerYes = false;
  std::string path;
};

// Parses the whole file. Events come out ordered by frame, in file order within a frame
// ("click" and "press" put their second half before the following frame). On failure returns
// false and sets `error` to "line N: what is wrong".
bool ParseInputScript(std::string_view text, std::vector<ScriptedEvent>* events,
                      std::string* error);

// The key of a NAME in the input file (Return, KP_Enter, Space, LCtrl, ...); kOther if none.
Key KeyFromName(std::string_view name);
// The input file's NAME of a key; empty for kOther.
std::string_view NameOfKey(Key key);

}  // namespace tamiru

#endif  // TAMIRU_PLATFORM_INPUT_SCRIPT_H_
