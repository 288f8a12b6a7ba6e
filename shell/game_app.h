// The game: the one application object, constructed in main and passed down.
//
// GameApp configures the window (names, keys, pacing), handles the window's messages (the exit
// question, the display-mode switch, the shortcut-menu key, the mouse), and each frame hands
// the screen step to the screen machine and draws the layer sets the machine names. It owns
// for the whole run everything the screens and the scenario share, and hands it to them once,
// as their context.
#ifndef TAMIRU_SHELL_GAME_APP_H_
#define TAMIRU_SHELL_GAME_APP_H_

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "input/input_device.h"
#include "input/mouse_state.h"
#include "layers/layer_manager.h"
#include "layers/text_renderer.h"
#include "platform/crt_random.h"
#include "platform/font_rasteriser.h"
#include "records/config_record.h"
#include "screens/screen_context.h"
#include "screens/screen_machine.h"
#include "shell/direct3d_app.h"
#include "shell/run_options.h"
#include "shell/window_dialogs.h"
#include "sound/sound_channels.h"
#include "sound/sound_device.h"
#include "sound/system_sounds.h"

namespace tamiru {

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

class GameApp : public Direct3DApp, private AppControl {
 public:
  static constexpr const char* kCaption = "ぴるぽらん！ ～Ver1.00～";
  static constexpr const char* kConfigPath = "config/conf.dat";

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
  // For a recorded run: the frame before which an event that arrives now comes on replay (the
  // next frame to run), and the frame an answer given now must be queued for (the frame that
  // asks, when a frame is running).
  int64_t EventFrame() const;
  int64_t AnswerFrame() const;
  // Told of the events that a box shown in the window passes on to the game.
  void SetBoxEventListener(std::function<void(const WindowEvent&)> listener) {
    boxEventListener = std::move(listener);
  }

  // Asks for the next frame to be drawn. A frame whose picture would equal the one already
  // shown is not drawn again, so an idle game does not redraw 62 times a second.
  void InvalidatePicture() { pictureValid = false; }

  void SetObserver(RunObserver* runObserver) { observer = runObserver; }
  Platform& services() { return platform; }
  const Platform& services() const { return platform; }

  // Sets the window caption (Shift-JIS, cut to its 64-byte field).
  void SetCaptionText(std::string_view text);

  // The screen machine; null before the game has started.
  const ScreenMachine* machine() const { return screens.get(); }
  ScreenMachine* machine() { return screens.get(); }

  Installation installation;
  RunOptions options;
  MouseState mouse;

  // The sound device with its four volume groups (0 system sounds, 1 effects, 2 music,
  // 3 voice), the screens' two system sounds and the eight sound channels. Without a device the
  // game is silent.
  SoundDevice soundDevice;
  bool soundOpen = false;
  bool soundStarted = false;  // OpenSound ran
  SystemSounds systemSounds;
  std::unique_ptr<SoundChannels> channels;

  // Files the game could not read or write, each said once on standard error.
  FileReports fileReports;
  // Where the settings file and the saves live: the game folder unless it cannot be written
  // (settled at start-up, before the screens start).
  PlayerFiles playerFiles;
  // The settings and unlock record, stored as config/conf.dat.
  ConfigRecord config;
  ConfigStore configStore{config, playerFiles, kConfigPath};
  // The scenario's session: interface modes, saved-game record, backlog, variables.
  GameSession session;
  // The motions of the run: the built-in system motions and those the scripts define.
  MotionTable motions;
  // The generator of the motions' random ranges (the C runtime's sequence).
  CrtRandom random;
  // The keyboard, polled at the start of each screen's frame.
  InputDevice input;
  // The installed fonts and the interface's text (no renderer when no Japanese face is
  // installed: text is then not drawn).
  std::unique_ptr<FontRasteriser> fonts;
  std::unique_ptr<TextRenderer> textRenderer;
  InterfaceText interfaceText;

 protected:
  void OnBackgroundWait() override;
  void OnFrameDone() override;
  void OnLoopEnd() override;

 private:
  // What the screens ask of the window.
  bool AskExitAndClose() override;
  void RequestClose() override { PostClose(); }
  void SetCaption(std::string_view text) override { SetCaptionText(text); }
  void SwitchDisplayMode(bool fullScreen) override;
  bool TakeDisplayModeChange() override;

  // Draws the current screen's layer sets into the back buffer (after clearing it).
  void DrawScreens();
  // The colour the picture is cleared to: white up to the title, black after it.
  Argb ClearColour() const;
  // Clears the back buffer and draws the screens into it, without showing it (Render shows
  // it; the game's own boxes draw over it).
  void DrawPicture(Argb clearColour);
  // An event one of the game's boxes left to the game: the display-mode switch acts at once,
  // the rest is handled by the window procedure when the box has ended.
  void PassOnBoxEvent(const WindowEvent& event);
  // The game's own boxes, drawn in the window over its picture (desktop runs only: headless
  // runs answer boxes from the input file).
  std::unique_ptr<WindowDialogs> windowDialogs;
  // Draws one layer set after setting the drawing state (the viewport failure has its box).
  void DrawLayerSet(LayerManager& layers);
  // Marks the picture for drawing when what the screens show has changed.
  void CheckPicture();

  std::unique_ptr<ScreenContext> context;
  std::unique_ptr<ScreenMachine> screens;
  uint64_t screenSignature = 0;
  // A headless or recorded run mixes its sound in step with the virtual clock into this
  // output.
  NullAudioOutput* nullAudio = nullptr;
  std::unique_ptr<AudioQueue> audioQueue;  // where a recorded run's mix is heard
  int64_t mixedFrames = 0;
  void MixSoundOnFrameClock();
  // Opens the sound device (the virtual clock's or SDL's) and loads the system sounds.
  void OpenSound();
  RunObserver* observer = nullptr;
  bool pictureValid = false;
  Argb shownClearColour = 0;
  int64_t framesRun = 0;
  int64_t lastFrameRun = -1;  // the number of the frame run last (CurrentFrame while it ran)
  bool inFrame = false;       // a frame is being updated or drawn
  std::function<void(const WindowEvent&)> boxEventListener;
  Stopwatch runClock;
};

}  // namespace tamiru

#endif  // TAMIRU_SHELL_GAME_APP_H_
