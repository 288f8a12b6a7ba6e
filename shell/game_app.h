// The game: the one application object, constructed in main and passed down.
//
// GameApp configures the window (names, keys, pacing), handles the window's messages (the exit
// question, the display-mode switch, the shortcut-menu key, the mouse), runs the screen step
// once per frame and draws the current screen's layer sets. It owns for the whole run
// everything the screens and the scenario share.
#ifndef TAMIRU_SHELL_GAME_APP_H_
#define TAMIRU_SHELL_GAME_APP_H_

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "input/input_device.h"
#include "layers/layer_manager.h"
#include "layers/text_renderer.h"
#include "platform/font_rasteriser.h"
#include "platform/crt_random.h"
#include "resources/data_file.h"
#include "script/backlog_store.h"
#include "script/game_state_block.h"
#include "script/script_context.h"
#include "script/variable_store.h"
#include "shell/config_record.h"
#include "sound/sound_device.h"
#include "sound/wave_sound_set.h"
#include "shell/direct3d_app.h"
#include "shell/sound_channels.h"
#include "shell/mouse_state.h"
#include "shell/run_options.h"

namespace tamiru {

// The installation values, read once at start and kept for the whole run.
struct Installation {
  std::string installDir;
  // Where large pictures stay for installation type 2; kept with its trailing separator.
  std::string cdPath;
  uint32_t installType = 0;
};

// Screen modes of the screen state machine.
enum ScreenMode : int32_t {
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

// Phases of a screen.
enum ScreenPhase : int32_t { kPhaseEnter = 1, kPhaseRun = 2, kPhaseLeave = 3 };

class SceneScriptHost;

// What the run's driver (headless runs, input files, dumps) hears from the game.
class RunObserver {
 public:
  virtual ~RunObserver() = default;
  // After each frame, and in the background whenever a frame's time passes without a frame.
  virtual void AfterFrame() = 0;
  // The main loop is about to end, normally or not; the scene and the last frame's picture
  // are still there.
  virtual void BeforeEnd() = 0;
};

class GameApp : public Direct3DApp {
 public:
  static constexpr const char* kCaption = "ぴるぽらん！ ～Ver1.00～";

  GameApp(Platform& platform, const RunOptions& options);
  ~GameApp() override;

  int Configure() override;
  int WindowProc(const Message& message) override;
  int PrepareAndShow() override;
  int Start() override;
  int FrameUpdate() override;
  int Render() override;
  int Shutdown() override;
  int RestoreDeviceObjects() override;

  // Switches between the window and full screen; 0.
  int SetDisplayMode(int fullScreen);
  // Asks the exit question (closeConfirmMode 2 while it is up): 3 and true on yes, 1 and false
  // on no.
  bool ConfirmExit();
  // Toggles the display mode as Alt+Enter does.
  void ToggleDisplayMode();
  // Ends the run as if the player had closed the window and answered yes.
  void EndRun();

  // The number of the current frame: in a headless run the frame whose time the virtual clock
  // shows (frame k runs at k x 16 ms); in a desktop run the frames run so far.
  int64_t CurrentFrame() const;
  // The frame whose input is due: in a headless run the same; in a desktop run the next one.
  int64_t DueFrame() const;
  // Milliseconds since start on the run's clock.
  int64_t ClockMs() const;

  // Asks for the next frame to be drawn. A frame whose picture would equal the one already
  // shown is not drawn again, so an idle game does not redraw 62 times a second: whatever
  // changes what the picture shows (a layer's parameters, a layer set made or deleted, the
  // window uncovered or resized) must call this.
  void InvalidatePicture() { pictureValid = false; }

  void SetObserver(RunObserver* runObserver) { observer = runObserver; }
  Platform& services() { return platform; }
  const Platform& services() const { return platform; }

  Installation installation;
  RunOptions options;
  MouseState mouse;

  int32_t screenMode = 0;
  int32_t screenPhase = 0;
  int32_t titleTarget = 0;
  int32_t saveLoadReturnMode = 0;
  int32_t galleryReturnMode = 0;
  int32_t configReturnMode = 0;
  int32_t savePage = 0;
  int32_t skipMode = 0;
  int32_t autoMode = 0;
  int32_t messageHidden = 0;
  int32_t ifMode = 0;
  int32_t sceneReplay = 0;
  int32_t exitRequest = 0;

  // Sets the window caption (Shift-JIS, cut to its 64-byte field).
  void SetCaptionText(std::string_view text);

  // The shortcut menu: its phase (1 opening) and whether it is shown.
  int32_t shortcutPhase = 0;
  int32_t shortcutShown = 0;

  // The sound device with its four volume groups (0 system sounds, 1 effects, 2 music,
  // 3 voice), and the two system sounds of the screens. Without a device the game is silent.
  SoundDevice soundDevice;
  bool soundOpen = false;
  std::unique_ptr<WaveSoundSet> sysOverSound;
  std::unique_ptr<WaveSoundSet> sysClickSound;
  // How often each system sound was started (for the state dump).
  int32_t sysOverPlays = 0;
  int32_t sysClickPlays = 0;
  // Puts the settings record's four volumes into the volume groups.
  void ApplyVolumes();

  // The settings and unlock record, stored as config/conf.dat.
  ConfigRecord config;
  static constexpr const char* kConfigPath = "config/conf.dat";
  // Stores the settings record; a file that cannot be written is skipped without a message.
  void StoreConfig();
  // The number of layer updates a frame: 2 to the power speedExponent.
  int UpdatesPerFrame() const;

  // The generator of the motions' random ranges (the C runtime's sequence).
  CrtRandom random;
  // The scenario's scene: the layers its scripts declare.
  std::unique_ptr<LayerManager> sceneLayers;
  // The game screen's buttons (with the click-wait mark) and the faces beside the message
  // window.
  std::unique_ptr<LayerManager> buttonLayers;
  std::unique_ptr<LayerManager> standLayers;
  // The message window TextLayerLoad set up: its place in the scene (-1 none) and the
  // opacity its picture was chosen for, so that a changed setting can load another picture.
  int32_t messageWindowLayer = -1;
  int32_t messageWindowAlpha = 0;
  // The saved-game record the scenario keeps up to date, and the message history.
  GameStateBlock gameState;
  BacklogStore backlog;
  // The saved-game record with the sound fields taken from what the channels play now.
  GameStateBlock CurrentGameState() const;
  // The installed fonts and the text renderer (null when no Japanese face is installed: text
  // is then not drawn); the interface fonts of 15, 20 and 22 pixels.
  std::unique_ptr<FontRasteriser> fonts;
  std::unique_ptr<TextRenderer> textRenderer;
  std::array<int32_t, 3> interfaceFonts{};
  // The message font of MsgMove, made from the face the settings choose.
  int32_t CreateMessageFont();
  // The motions of the run: the built-in system motions and those the scripts define.
  MotionTable motions;
  // The variables of the run, shared by every script.
  VariableStore variables;
  // The keyboard, polled at the start of each screen's frame.
  std::unique_ptr<InputDevice> input;
  // The scenario's top-level scripts.
  std::vector<std::unique_ptr<ScriptContext>> scripts;

  // The eight sound channels (music, voices, effects) with their work files.
  std::unique_ptr<SoundChannels> channels;

 protected:
  void OnBackgroundWait() override;
  void OnFrameDone() override;
  void OnLoopEnd() override;

 private:
  // One frame of the screen state machine.
  int ScreenStep();
  void EndOfFrame();

  // Draws one layer set after setting the drawing state (the viewport failure has its box).
  void DrawLayerSet(LayerManager& layers);
  // Runs the scenario's scripts on a bare scene (--script before the scenario screen exists).
  void RunBareScene();

  std::unique_ptr<SceneScriptHost> sceneHost;
  uint64_t sceneSignature = 0;
  // A headless run mixes its sound in step with the virtual clock into this output.
  NullAudioOutput* nullAudio = nullptr;
  int64_t mixedFrames = 0;
  void MixHeadlessSound();
  RunObserver* observer = nullptr;
  bool pictureValid = false;
  Argb shownClearColour = 0;
  int64_t framesRun = 0;
  Stopwatch runClock;
};

}  // namespace tamiru

#endif  // TAMIRU_SHELL_GAME_APP_H_
