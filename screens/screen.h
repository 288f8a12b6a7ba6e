// One screen of the game (logo, title, the scenario, save and load, ...) as the screen machine
// drives it: a frame in one of three phases, and the layer sets it shows.
//
// A screen builds itself in Enter (often over several frames), works in Run and tears down in
// Leave. It never writes the mode or the phase: each frame it says where the machine goes next
// (stay, another phase of this screen, or another screen at a given phase). What lasts beyond a
// frame is a field of the screen object; its layer sets are members made in Enter and released
// in Leave.
#ifndef TAMIRU_SCREENS_SCREEN_H_
#define TAMIRU_SCREENS_SCREEN_H_

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "layers/layer_manager.h"

namespace tamiru {

// Screen modes of the screen machine (`screenMode`).
enum ScreenMode : int32_t {
  kScreenNone = 0,  // before the first frame; in a transition, this screen
  kScreenBoot = 4,
  kScreenInit = 5,
  kScreenLogo = 6,
  kScreenAttention = 7,
  kScreenTitle = 8,
  kScreenGame = 9,
  kScreenLoadFromTitle = 10,
  kScreenCgGallery = 11,
  kScreenSceneGallery = 12,
  kScreenBgmRoom = 13,
  kScreenConfig = 14,
  kScreenSave = 16,
  kScreenLoadFromGame = 17,
  kScreenBacklog = 18,
  kScreenQuit = 20,
};

// Phases of a screen (`screenPhase`).
// 0 is no phase: before the first frame, and in a transition the same phase.
enum ScreenPhase : int32_t { kPhaseNone = 0, kPhaseEnter = 1, kPhaseRun = 2, kPhaseLeave = 3 };

// Where the machine goes after a screen's frame.
struct Transition {
  static constexpr ScreenMode kSameMode = kScreenNone;

  ScreenMode mode = kSameMode;    // kSameMode: this screen
  ScreenPhase phase = kPhaseNone;  // kPhaseNone: the same phase

  static constexpr Transition Stay() { return {}; }
  static constexpr Transition ToPhase(ScreenPhase phase) { return {kSameMode, phase}; }
  static constexpr Transition To(ScreenMode mode, ScreenPhase phase = kPhaseEnter) {
    return {mode, phase};
  }
  bool stays() const { return mode == kSameMode && phase == kPhaseNone; }
};

// A layer set under the name the state dump gives it.
using NamedLayerSet = std::pair<std::string_view, const LayerManager*>;

class Screen {
 public:
  virtual ~Screen() = default;

  virtual Transition Enter() = 0;
  virtual Transition Run() = 0;
  virtual Transition Leave() = 0;

  // The layer sets the screen's frame advances, and those the frame draws while the screen is
  // up, bottom to top. Sets that do not exist are left out.
  virtual void LiveSets(std::vector<LayerManager*>* sets) = 0;
  virtual void DrawnSets(std::vector<LayerManager*>* sets) { LiveSets(sets); }
  // Every set the screen holds now, also while another screen is up.
  virtual void NamedSets(std::vector<NamedLayerSet>* sets) const = 0;
};

}  // namespace tamiru

#endif  // TAMIRU_SCREENS_SCREEN_H_
