// The game screen: where the scenario's scripts run.
//
// It builds the scene's layer sets and starts the scripts of a new game, a loaded game or a
// scene replay, steps its script list every frame, and around the scripts keeps the seven
// small buttons at the bottom right (save, load, auto, skip, config, backlog, close) with
// their keys, the skip and auto marks, and the hiding of the message window. Its layer sets and
// scripts survive while the save, load, config and backlog screens are shown over it; the
// scenario then goes on where it stood.
#ifndef TAMIRU_SCREENS_SCENARIO_SCREEN_H_
#define TAMIRU_SCREENS_SCENARIO_SCREEN_H_

#include <memory>
#include <string>
#include <vector>

#include "screens/buttons.h"
#include "screens/game_scene.h"
#include "screens/scene_script_host.h"
#include "screens/screen.h"
#include "screens/screen_context.h"
#include "screens/screen_state.h"
#include "script/script_context.h"

namespace tamiru {

class ScenarioScreen final : public Screen, public GameScene {
 public:
  // The first script of a new game.
  static constexpr const char* kNewGameScript = "data/scp/AppAccess.txt";

  // `newGameScript` is the script a new game starts with (kNewGameScript, or the one a run
  // names instead).
  ScenarioScreen(ScreenContext& ctx, ScreenState& state, std::string newGameScript);
  ~ScenarioScreen() override;

  Transition Enter() override;
  Transition Run() override;
  Transition Leave() override;
  void LiveSets(std::vector<LayerManager*>* sets) override;
  void DrawnSets(std::vector<LayerManager*>* sets) override;
  void NamedSets(std::vector<NamedLayerSet>* sets) const override;

  // The scene, for the screens shown over it and for the scripts' host.
  LayerManager* sceneLayers() override { return sceneSet.get(); }
  LayerManager* buttonLayers() override { return buttonSet.get(); }
  LayerManager* standLayers() override { return standSet.get(); }
  void Discard() override;
  void RequestTitleBack() override { titleBackRequested = true; }
  void SetMessageWindow(int32_t layer, int32_t alpha) override;
  void TakeSettings(int32_t textboxAlpha, bool textSpeedChanged) override;

  const std::vector<std::unique_ptr<ScriptContext>>& scripts() const { return scriptList; }

 private:
  // Shows the current message again, its characters appearing at the text speed of the
  // settings.
  void ShowMessageAgain();
  // Starts the scripts of a new game, a loaded game or a replay.
  void StartScripts();
  // Runs one of the game's set-up scripts ("layer.txt", ...) for one step and drops it.
  void StepOnce(const char* path);
  // Hides (1) or shows (0) the message window with the buttons.
  void SetMessageHidden(int32_t hidden);
  // What the game-screen buttons and keys do this frame; a transition when one opened
  // another screen or ended a replay.
  Transition RunButtons();
  // The skip and auto marks on their buttons.
  void ShowModeMarks();
  void StepScripts();
  // Drops the clicks of this frame, so the scripts do not take them too.
  void UseUpClick();

  // The message window a TextLayerLoad set up: its place in the scene (-1 none) and the
  // opacity its picture was chosen for, so that a changed setting can load another picture.
  int32_t messageWindowLayer = -1;
  int32_t messageWindowAlpha = 0;

  ScreenContext& ctx;
  ScreenState& state;
  std::string newGameScript;
  SceneScriptHost host;
  std::unique_ptr<LayerManager> sceneSet;
  std::unique_ptr<LayerManager> buttonSet;
  std::unique_ptr<LayerManager> standSet;
  std::vector<std::unique_ptr<ScriptContext>> scriptList;
  std::vector<ButtonSpec> buttons;
  ButtonPanel panel;
  bool titleBackRequested = false;
  bool clickUsed = false;   // this frame's click or decide key acted on the screen itself
  bool frameEnded = false;  // the frame ended at once: the sets are not advanced
  bool skipMarkShown = false;
  bool autoMarkShown = false;
};

}  // namespace tamiru

#endif  // TAMIRU_SCREENS_SCENARIO_SCREEN_H_
