// The state of the screen machine that the screens share: which screen is up and in which
// phase, where the screens that open others return to, and the page of the save screens.
#ifndef TAMIRU_SCREENS_SCREEN_STATE_H_
#define TAMIRU_SCREENS_SCREEN_STATE_H_

#include <array>
#include <cstdint>

#include "screens/screen.h"

namespace tamiru {

struct ScreenState {
  ScreenMode screenMode = kScreenNone;
  ScreenPhase screenPhase = kPhaseNone;
  // Where the title sends the player when it leaves (9 a new game, 10 the load screen, 11 to
  // 13 a gallery, 8 the title again).
  ScreenMode titleTarget = kScreenNone;
  // Where the save and load screens return: 8 the title, 9 the scenario.
  ScreenMode saveLoadReturnMode = kScreenNone;
  // Where the scene gallery goes: 8 the title, 9 a replay in the scenario screen.
  ScreenMode galleryReturnMode = kScreenNone;
  // Where the config screen returns: 8 the title, 9 the scenario.
  ScreenMode configReturnMode = kScreenNone;
  // The page of the save and load screens, 1 to 10.
  int32_t savePage = 0;
  // 1 while a scene of the scene gallery is replayed, 2 once the player ended the replay.
  int32_t sceneReplay = 0;
  // 2 asks the exit question at the end of the frame.
  int32_t exitRequest = 0;
  // Frames the save and config screens have let pass since the config screen was entered:
  // both discard the mouse for their first ten (the save screen counts on from where the
  // config screen left it).
  int32_t settleFrames = 0;
  // The config screen's buttons: 'n' normal, 'c' chosen.
  std::array<char, 64> buttonStates{};
};

}  // namespace tamiru

#endif  // TAMIRU_SCREENS_SCREEN_STATE_H_
