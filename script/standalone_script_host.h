// A script host that stands on its own: its own variables, motions and virtual clock, no
// scene, and message boxes that nobody sees unless others are plugged in. Benchmarks, fuzzing
// and tests run scripts on it (and override what they need to watch).
#ifndef TAMIRU_SCRIPT_STANDALONE_SCRIPT_HOST_H_
#define TAMIRU_SCRIPT_STANDALONE_SCRIPT_HOST_H_

#include "script/script_host.h"

namespace tamiru {

// Boxes that are answered at once: OK, and "no" to every question.
class SilentDialogs final : public Dialogs {
 public:
  void Inform(std::string_view, std::string_view, DialogIcon) override {}
  bool AskYesNo(std::string_view, std::string_view, DialogIcon) override { return false; }
};

// A scene with no layers, no message text, no voice and no sound: every operation a script
// may ask for is there and does nothing, or answers as such a scene would. Tests override what
// they watch.
class StandaloneScriptHost : public ScriptHost {
 public:
  // The engine.
  VariableStore& Variables() override { return variables; }
  const Clock& ScriptClock() override { return clock; }
  Dialogs& MessageBoxes() override { return *dialogs; }
  const ScriptInput& Input() override { return input; }
  MotionTable& Motions() override { return motions; }
  GameStateBlock& GameState() override { return gameState; }
  void CannotOpenScript(std::string_view) override {}

  // The scene: none, unless a test gives one.
  LayerManager* SceneLayers() override { return nullptr; }
  int32_t InstallType() override { return 0; }
  std::string_view MediumPath() override { return {}; }
  bool AllLayerMotionsFinished() override {
    LayerManager* layers = SceneLayers();
    return layers == nullptr || layers->AllFinished();
  }
  void SetLayerSkip(bool skip) override {
    if (LayerManager* layers = SceneLayers())
      layers->SetSkipAll(skip);
  }
  void MarkLayerMotionsFinished() override {
    if (LayerManager* layers = SceneLayers())
      layers->MarkAllFinished();
  }

  // The messages: no faces, buttons, fonts, history or voice; nothing read before.
  LayerManager* StandLayers() override { return nullptr; }
  LayerManager* ButtonLayers() override { return nullptr; }
  TextRenderer* Text() override { return nullptr; }
  int32_t CreateMessageFont() override { return FontRasteriser::kDefaultFont; }
  BacklogStore* Backlog() override { return nullptr; }
  bool MessageRead(int32_t) override { return false; }
  void MarkMessageRead(int32_t) override {}
  bool SkipReadOnly() override { return false; }
  int32_t TextSpeed() override { return 0; }
  int32_t TextboxAlpha() override { return 50; }
  void SetMessageWindow(int32_t, int32_t) override {}
  Narration& Narrator() override { return *narration; }
  int64_t PrepareVoice(std::string_view) override { return -1; }
  void PlayVoice(bool) override {}
  bool VoicePlaying() override { return false; }
  void StopVoice() override {}
  void PlayOverSound() override {}
  void PlayClickSound() override {}
  void StopVoiceAndEffects() override {}

  // No sound.
  void LoadMusic(std::string_view) override {}
  void DrawMusic(std::string_view, bool) override {}
  void LoadEffect(int, std::string_view) override {}
  void DrawEffect(int, std::string_view, bool) override {}

  // The screen: its modes as fields, the settings' defaults, and nothing around.
  int32_t& SkipMode() override { return skipMode; }
  int32_t& AutoMode() override { return autoMode; }
  int32_t& IfMode() override { return ifMode; }
  int32_t AutoWait() override { return 300; }
  int32_t SpeedExponent() override { return 1; }
  void UnlockPicture(int32_t, int32_t) override {}
  void UnlockScene(int32_t, int32_t) override {}
  void LoveFlag(int32_t, bool) override {}
  void ShowGameButtons(bool) override {}
  void SetCaption(std::string_view) override {}
  void TitleBack() override {}

  VariableStore variables;
  MotionTable motions;
  GameStateBlock gameState;
  VirtualClock clock;
  SilentDialogs silentDialogs;
  Dialogs* dialogs = &silentDialogs;  // where the script error boxes go
  NoNarration noNarration;
  Narration* narration = &noNarration;  // tests may watch what the scripts tell the aids
  ScriptInput input;
  int32_t skipMode = 0;
  int32_t autoMode = 0;
  int32_t ifMode = 1;
};

}  // namespace tamiru

#endif  // TAMIRU_SCRIPT_STANDALONE_SCRIPT_HOST_H_
