// The screen machine: one frame of the game's screens.
//
// Each frame it polls the keyboard and the game pads and runs the shortcut menu when that is
// open over a screen, or else the current screen in its current phase (named to the player's
// aids when it has just opened); it then advances that screen's layer sets by 2 to the power
// speedExponent updates and does the end-of-frame duties (the exit question a screen asked
// for, clearing the mouse's edges). It starts the game (Boot, then
// Init, which builds the system motions, reads the settings and the first slot list and makes
// the slot texts' layers) and owns every screen.
#ifndef TAMIRU_SCREENS_SCREEN_MACHINE_H_
#define TAMIRU_SCREENS_SCREEN_MACHINE_H_

#include <memory>
#include <string>
#include <vector>

#include "screens/backlog_screen.h"
#include "screens/config_screen.h"
#include "screens/gallery_screen.h"
#include "screens/logo_screen.h"
#include "screens/music_room.h"
#include "screens/save_load_screen.h"
#include "screens/scenario_screen.h"
#include "screens/screen.h"
#include "screens/screen_context.h"
#include "screens/screen_state.h"
#include "screens/shortcut_menu.h"
#include "screens/slot_texts.h"
#include "screens/title_screen.h"

namespace tamiru {

class ScreenMachine {
 public:
  // `newGameScript` is the first script of a new game; with `startInGame` the game starts a new
  // game right after start-up, without the logo, attention and title screens.
  ScreenMachine(ScreenContext& ctx, std::string newGameScript, bool startInGame);
  ~ScreenMachine();

  ScreenMachine(const ScreenMachine&) = delete;
  ScreenMachine& operator=(const ScreenMachine&) = delete;

  // Starts the machine at Boot.
  void Boot() {
    state.screenMode = kScreenBoot;
    state.screenPhase = kPhaseNone;
  }
  // One frame.
  void ScreenStep();
  // The F12 key.
  void OpenShortcutMenu() { shortcut.Open(); }

  // The layer sets the frame draws, bottom to top: the current screen's, then the shortcut
  // menu's while it is shown.
  void DrawnSets(std::vector<LayerManager*>* sets);
  // Every layer set that exists now, under the names the state dump gives them.
  void NamedSets(std::vector<NamedLayerSet>* sets) const;

  const ScenarioScreen& scenario() const { return scenarioScreen; }
  const ShortcutMenu& shortcutMenu() const { return shortcut; }

  ScreenState state;
  // The slot captions and summaries of the page shown, and the twenty layers that show them,
  // made by Init.
  SlotTexts slotTexts;

 private:
  // The screen of a mode, or null for the modes without one.
  Screen* ScreenFor(ScreenMode mode);
  void Init();
  void RunScreen(Screen& screen);
  void EndOfFrame();

  ScreenContext& ctx;
  bool startInGame;
  LogoScreen logoScreen;
  LogoScreen attentionScreen;
  TitleScreen titleScreen;
  ScenarioScreen scenarioScreen;
  SaveLoadScreen saveLoadScreen;
  ConfigScreen configScreen;
  BacklogScreen backlogScreen;
  GalleryScreen pictureGallery;
  GalleryScreen sceneGallery;
  MusicRoom musicRoom;
  ShortcutMenu shortcut;
  bool quitSent = false;
  // The screen last named to the player's aids.
  ScreenMode namedMode = kScreenNone;
};

}  // namespace tamiru

#endif  // TAMIRU_SCREENS_SCREEN_MACHINE_H_
