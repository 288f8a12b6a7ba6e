// The world as the scenario's scripts see it: the game screen's layer sets, the game session
// (variables, saved-game record, backlog, interface modes), the settings, the sound channels
// and the player's input of the frame, as the game screen hands them on.
#ifndef TAMIRU_SCREENS_SCENE_SCRIPT_HOST_H_
#define TAMIRU_SCREENS_SCENE_SCRIPT_HOST_H_

#include "script/script_host.h"

namespace tamiru {

class GameScene;
struct ScreenContext;

class SceneScriptHost final : public ScriptHost {
 public:
  SceneScriptHost(ScreenContext& ctx, GameScene& scene);

  // The engine.
  VariableStore& Variables() override;
  const Clock& ScriptClock() override;
  Dialogs& MessageBoxes() override;
  const ScriptInput& Input() override { return input; }
  MotionTable& Motions() override;
  GameStateBlock& GameState() override;
  void CannotOpenScript(std::string_view path) override;

  // The scene.
  LayerManager* SceneLayers() override;
  int32_t InstallType() override;
  std::string_view MediumPath() override;
  bool AllLayerMotionsFinished() override;
  void SetLayerSkip(bool skip) override;
  void MarkLayerMotionsFinished() override;

  // The messages.
  LayerManager* StandLayers() override;
  LayerManager* ButtonLayers() override;
  TextRenderer* Text() override;
  int32_t CreateMessageFont() override;
  BacklogStore* Backlog() override;
  bool MessageRead(int32_t number) override;
  void MarkMessageRead(int32_t number) override;
  bool SkipReadOnly() override;
  int32_t TextSpeed() override;
  int32_t TextboxAlpha() override;
  void SetMessageWindow(int32_t position, int32_t alpha) override;
  int64_t PrepareVoice(std::string_view file) override;
  void PlayVoice(bool streamed) override;
  bool VoicePlaying() override;
  void StopVoice() override;
  void PlayOverSound() override;
  void PlayClickSound() override;
  void StopVoiceAndEffects() override;
  Narration& Narrator() override;

  // The sounds.
  void LoadMusic(std::string_view file) override;
  void DrawMusic(std::string_view mode, bool skipping) override;
  void LoadEffect(int channel, std::string_view file) override;
  void DrawEffect(int channel, std::string_view mode, bool skipping) override;

  // The game screen.
  int32_t& SkipMode() override;
  int32_t& AutoMode() override;
  int32_t& IfMode() override;
  int32_t AutoWait() override;
  int32_t SpeedExponent() override;
  void UnlockPicture(int32_t group, int32_t item) override;
  void UnlockScene(int32_t group, int32_t item) override;
  void LoveFlag(int32_t which, bool reset) override;
  void ShowGameButtons(bool show) override;
  void SetCaption(std::string_view text) override;
  void TitleBack() override;

  // This frame's input as the scripts take it.
  void SetInput(const ScriptInput& frameInput) { input = frameInput; }

 private:
  ScreenContext& ctx;
  GameScene& screen;
  ScriptInput input;
};

}  // namespace tamiru

#endif  // TAMIRU_SCREENS_SCENE_SCRIPT_HOST_H_
