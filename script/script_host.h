// What a running script reaches outside itself, in five narrow interfaces by what the commands
// need: the engine's own (variables, clock, boxes, input, motions, the saved-game record), the
// scene's layers, the messages (text, voices, choices, faces), the sounds, and the game screen
// around the scripts. All are pure: a host implements every operation or does not compile.
//
// The scenario screen implements them over the real scene; the stand-alone host of tests,
// benchmarks and fuzz targets implements them over a bare scene.
#ifndef TAMIRU_SCRIPT_SCRIPT_HOST_H_
#define TAMIRU_SCRIPT_SCRIPT_HOST_H_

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
#include "script/narration.h"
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

// The engine's own: what every script needs to run at all.
class ScriptSystem {
 public:
  virtual VariableStore& Variables() = 0;
  virtual const Clock& ScriptClock() = 0;
  virtual Dialogs& MessageBoxes() = 0;
  virtual const ScriptInput& Input() = 0;
  // The motions of the run: Move and MsgMove blocks add to it.
  virtual MotionTable& Motions() = 0;
  // The saved-game record the scenario writes as it runs.
  virtual GameStateBlock& GameState() = 0;
  // A script file that could not be read (the script fails at its first step).
  virtual void CannotOpenScript(std::string_view path) = 0;

 protected:
  ~ScriptSystem() = default;
};

// The scene's layers, for the layer and motion commands and the waits.
class SceneHost {
 public:
  // The layer set where the layer commands declare and find layers; null while there is none
  // (every layer name is then unknown).
  virtual LayerManager* SceneLayers() = 0;
  // Where large pictures and voices are read from: installation type 2 puts the medium's path
  // in front of their names.
  virtual int32_t InstallType() = 0;
  virtual std::string_view MediumPath() = 0;
  // Whether every layer's motion has finished; the skip flag of every layer; every layer marked
  // finished.
  virtual bool AllLayerMotionsFinished() = 0;
  virtual void SetLayerSkip(bool skip) = 0;
  virtual void MarkLayerMotionsFinished() = 0;

 protected:
  ~SceneHost() = default;
};

// The messages: their text and voices, the choice menu, the faces beside the message window
// and the click-wait mark.
class MessageHost {
 public:
  // The game screen's own layer sets: the three face layers ("lay_if10" .. "lay_if12"), and
  // the buttons, whose first layer is the click-wait mark. Null where there are none.
  virtual LayerManager* StandLayers() = 0;
  virtual LayerManager* ButtonLayers() = 0;
  // The glyph renderer (null: no text is drawn), and the message font a MsgMove block makes
  // from the face the settings choose.
  virtual TextRenderer* Text() = 0;
  virtual int32_t CreateMessageFont() = 0;
  // The message history (null: none is kept).
  virtual BacklogStore* Backlog() = 0;
  // Settings: messages already read, whether skipping stops at unread ones, the characters'
  // delay, the opacity of the message window picture.
  virtual bool MessageRead(int32_t number) = 0;
  virtual void MarkMessageRead(int32_t number) = 0;
  virtual bool SkipReadOnly() = 0;
  virtual int32_t TextSpeed() = 0;
  virtual int32_t TextboxAlpha() = 0;
  // The message window a TextLayerLoad set up: its list position and the opacity its picture
  // was chosen for.
  virtual void SetMessageWindow(int32_t position, int32_t alpha) = 0;
  // The voice of the messages: reading `file` for the voice channel (its size in bytes, -1
  // when it cannot be read), then playing what was read once (streamed when `streamed`, else
  // loaded whole); whether it still plays; stopping it.
  virtual int64_t PrepareVoice(std::string_view file) = 0;
  virtual void PlayVoice(bool streamed) = 0;
  virtual bool VoicePlaying() = 0;
  virtual void StopVoice() = 0;
  // The choice menu's sounds and the channels a pick silences (the voice and both effects).
  virtual void PlayOverSound() = 0;
  virtual void PlayClickSound() = 0;
  virtual void StopVoiceAndEffects() = 0;
  // The player's aids (speech, the clipboard), told of messages and choices.
  virtual Narration& Narrator() = 0;

 protected:
  ~MessageHost() = default;
};

// Music and effects. `channel` of the effects is 0 for "SE1Lay" and 1 for any other name.
// Loading stops the channel and opens the file without playing it; drawing applies one of the
// sound modes ("Sound_Play_Loop", "Sound_Play_Loop_Fade", "Sound_Play_Fade", "Sound_Stop",
// "Sound_Stop_Fade", anything else plays once), without fades while skipping.
class SoundHost {
 public:
  virtual void LoadMusic(std::string_view file) = 0;
  virtual void DrawMusic(std::string_view mode, bool skipping) = 0;
  virtual void LoadEffect(int channel, std::string_view file) = 0;
  virtual void DrawEffect(int channel, std::string_view mode, bool skipping) = 0;

 protected:
  ~SoundHost() = default;
};

// The game screen around the scripts: its modes and settings, the galleries' unlocks, the
// affection counters, its buttons, the window caption and the way back to the title.
class ScreenHost {
 public:
  // Shared by all scripts: 0 off, 1 on, 2 switching off.
  virtual int32_t& SkipMode() = 0;
  virtual int32_t& AutoMode() = 0;
  // Whether the game-screen interface (message text, the seven buttons) is shown: 1 or 0.
  virtual int32_t& IfMode() = 0;
  // Settings: the auto-mode wait in frames and the speed exponent.
  virtual int32_t AutoWait() = 0;
  virtual int32_t SpeedExponent() = 0;
  // Unlocks a picture or a scene in the galleries and stores the settings record at once;
  // groups 0..99 and items 0..29 only (others are ignored).
  virtual void UnlockPicture(int32_t group, int32_t item) = 0;
  virtual void UnlockScene(int32_t group, int32_t item) = 0;
  // The two affection counters of the saved game: which = 1 or 2 adds one to the first or the
  // second (each stops at its largest value); `reset` then clears both.
  virtual void LoveFlag(int32_t which, bool reset) = 0;
  // Shows or hides the seven game-screen buttons.
  virtual void ShowGameButtons(bool show) = 0;
  // The window caption (Shift-JIS).
  virtual void SetCaption(std::string_view text) = 0;
  // The script asked to return to the title: the scenario screen leaves and the settings file
  // is written.
  virtual void TitleBack() = 0;

 protected:
  ~ScreenHost() = default;
};

// Everything a script context reaches: the five together.
class ScriptHost : public ScriptSystem,
                   public SceneHost,
                   public MessageHost,
                   public SoundHost,
                   public ScreenHost {
 public:
  virtual ~ScriptHost() = default;
};

}  // namespace tamiru

#endif  // TAMIRU_SCRIPT_SCRIPT_HOST_H_
