// The state dump of a run: what the game shows and holds, as one JSON object.
#ifndef TAMIRU_SHELL_STATE_DUMP_H_
#define TAMIRU_SHELL_STATE_DUMP_H_

#include <string>
#include <vector>

#include "platform/dialog_recorder.h"

namespace tamiru {

class GameView;

// The dump of the game's current state, with the boxes shown so far, ending with a line feed.
// Without a game (the run ended before one could start) only the boxes are there.
std::string BuildStateDump(const GameView* game, const std::vector<DialogRecord>& dialogs);

}  // namespace tamiru

#endif  // TAMIRU_SHELL_STATE_DUMP_H_
