// What a running script reaches outside itself: the variables, the clock, the message boxes,
// the layers, the player's input, the settings, the saved-game record and the screen.
//
// The scenario screen implements it over the real scene; a bare scene (headless --script runs,
// tests) keeps the defaults below, which describe a scene with no layers, no message text and no
// voice.
#ifndef TAMIRU_SCRIPT_SCRIPT_HOST_H_
#define TAMIRU_SCRIPT_SCRIPT_HOST_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "layers/layer_manager.h"
#include "layers/motion.h"
#include "layers/text_renderer.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "script/backlog_store.h"
#include "script/game_state_block.h"
#include "script/variable_store.h"

namespace tamiru {

// The player's input of this frame as scripts see it.
struct ScriptInput {
  bool clickReleased = false;  // the left button or the decide key went up this frame
  int32_t pointerX = 0;
  int32_t pointerY = 0;
  bool ctrlPressed = false;   // the Ctrl button's level is "pressed"
  bool ctrlReleased = false;  // the Ctrl button went up this frame
  // For the choice menu.
  bool leftClicked = false;     // the left button went up this frame
  bool decideReleased = false;  // Return or the keypad's Enter went up this frame
  bool upReleased = false;
  bool downReleased = false;
  bool pointerMoved = false;
};

class ScriptHost {
 public:
  virtual ~ScriptHost() = default;

  virtual VariableStore& Variables() = 0;
  virtual const Clock& ScriptClock() = 0;
  virtual Dialogs& MessageBoxes() = 0;
  virtual const ScriptInput& Input() = 0;
  // The motions of the run: Move and MsgMove blocks add to it.
  virtual MotionTable& Motions() = 0;

  // Screen state shared by all scripts: 0 off, 1 on, 2 switching off.
  virtual int32_t& SkipMode() = 0;
  virtual int32_t& AutoMode() = 0;
  // A pending request to end skipping (taken by the next step).
  virtual bool TakeSkipEndRequest() { return false; }

  // Settings: the auto-mode wait in frames and the speed exponent.
  virtual int32_t AutoWait() { return 300; }
  virtual int32_t SpeedExponent() { return 1; }

  // The scene's layer set, where the layer commands declare and find layers; null while there
  // is none (every layer name is then unknown).
  virtual LayerManager* SceneLayers() { return nullptr; }
  // Where large pictures and voices are read from: installation type 2 puts the medium's path
  // in front of their names.
  virtual int32_t InstallType() { return 0; }
  virtual std::string_view MediumPath() { return {}; }
  // The saved-game record the scenario writes as it runs.
  virtual GameStateBlock& GameState() = 0;
  // What the saved-game record keeps of each layer of the scene (by list position, the first
  // 32 only): its name, the motion last attached by a command, the picture last loaded by one.
  virtual void RecordLayerName(int32_t position, std::string_view name) {
    RecordLayer(GameState().layerName, position, name);
  }
  virtual void RecordLayerMotion(int32_t position, std::string_view name) {
    RecordLayer(GameState().layerMotion, position, name);
  }
  virtual void RecordLayerPicture(int32_t position, std::string_view name) {
    RecordLayer(GameState().layerPicture, position, name);
  }

  // The game screen's own layer sets: the three face layers beside the message window
  // ("lay_if10" .. "lay_if12"), and the buttons, whose first layer is the click-wait mark.
  // Null where there are none.
  virtual LayerManager* StandLayers() { return nullptr; }
  virtual LayerManager* ButtonLayers() { return nullptr; }

  // Text: the glyph renderer (null: no text is drawn), and the message font a MsgMove block
  // makes from the face the settings choose.
  virtual TextRenderer* Text() { return nullptr; }
  virtual int32_t CreateMessageFont() { return FontRasteriser::kDefaultFont; }
  // The message history.
  virtual BacklogStore* Backlog() { return nullptr; }
  // Settings: messages already read, whether skipping stops at unread ones, the characters'
  // delay, the opacity of the message window picture.
  virtual bool MessageRead(int32_t) { return false; }
  virtual void MarkMessageRead(int32_t) {}
  virtual bool SkipReadOnly() { return false; }
  virtual int32_t TextSpeed() { return 0; }
  virtual int32_t TextboxAlpha() { return 50; }
  // The message window a TextLayerLoad set up: its list position and the opacity its picture
  // was chosen for.
  virtual void SetMessageWindow(int32_t position, int32_t alpha) {
    (void)position;
    (void)alpha;
  }

  // Layers of the scene.
  virtual bool AllLayerMotionsFinished() {
    LayerManager* layers = SceneLayers();
    return layers == nullptr || layers->AllFinished();
  }
  virtual void SetLayerSkip(bool skip) {
    if (LayerManager* layers = SceneLayers()) layers->SetSkipAll(skip);
  }
  virtual void MarkLayerMotionsFinished() {
    if (LayerManager* layers = SceneLayers()) layers->MarkAllFinished();
  }
  // The voice of the messages: reading `file` for the voice channel (its size in bytes, -1
  // when it cannot be read), then playing what was read once (streamed when `streamed`, else
  // loaded whole); whether it still plays; stopping it.
  virtual int64_t PrepareVoice(std::string_view) { return -1; }
  virtual void PlayVoice(bool streamed) { (void)streamed; }
  virtual bool VoicePlaying() { return false; }
  virtual void StopVoice() {}
  // The choice menu's sounds and the channels a pick silences (the voice and both effects).
  virtual void PlayOverSound() {}
  virtual void PlayClickSound() {}
  virtual void StopVoiceAndEffects() {}

  // Music and effects. `channel` of the effects is 0 for "SE1Lay" and 1 for any other name.
  // Loading stops the channel and opens the file without playing it; drawing applies one of
  // the sound modes ("Sound_Play_Loop", "Sound_Play_Loop_Fade", "Sound_Play_Fade",
  // "Sound_Stop", "Sound_Stop_Fade", anything else plays once), without fades while skipping.
  virtual void LoadMusic(std::string_view) {}
  virtual void DrawMusic(std::string_view, bool) {}
  virtual void LoadEffect(int, std::string_view) {}
  virtual void DrawEffect(int, std::string_view, bool) {}

  // Unlocks a picture or a scene in the galleries and stores the settings record at once;
  // groups 0..99 and items 0..29 only (others are ignored).
  virtual void UnlockPicture(int32_t, int32_t) {}
  virtual void UnlockScene(int32_t, int32_t) {}
  // The two affection counters of the saved game: which = 1 or 2 adds one to the first or the
  // second; `reset` then clears both.
  virtual void LoveFlag(int32_t, bool) {}
  // Whether the game-screen interface (message text, the seven buttons) is shown: 1 or 0.
  virtual int32_t& IfMode() = 0;
  // Shows or hides the seven game-screen buttons.
  virtual void ShowGameButtons(bool) {}
  // The window caption (Shift-JIS).
  virtual void SetCaption(std::string_view) {}

  // The script asked to return to the title: the scenario screen leaves and the settings file
  // is written.
  virtual void TitleBack() {}
  // A script file that could not be read (the script fails at its first step).
  virtual void CannotOpenScript(std::string_view) {}

 private:
  static void RecordLayer(std::array<std::string, GameStateBlock::kLayerSlots>& table,
                          int32_t position, std::string_view name) {
    if (position < 0 || position >= GameStateBlock::kLayerSlots) return;
    GameStateBlock::SetText(table[static_cast<size_t>(position)], name, 64);
  }
};

}  // namespace tamiru

#endif  // TAMIRU_SCRIPT_SCRIPT_HOST_H_
