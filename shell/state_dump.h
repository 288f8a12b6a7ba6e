// The state dump of a run: what the game shows and holds, as one JSON object.
#ifndef TAMIRU_SHELL_STATE_DUMP_H_
#define TAMIRU_SHELL_STATE_DUMP_H_

#include <string>

namespace tamiru {

class GameApp;

// The dump of the game's current state, ending with a line feed.
std::string BuildStateDump(const GameApp& app);

}  // namespace tamiru

#endif  // TAMIRU_SHELL_STATE_DUMP_H_
