// The game: the one application object, made in the program's entry and run there.
//
// GameApp owns for the whole run the window's state, the graphics device, the sound, the
// settings, the game session and the screens, and hands the screens what they use once, as
// their context. Its run is the start-up, then frames at a steady pace while the window is in
// the foreground (the window's events handled between them), then the end, in that order, in
// Run. The state dump and the run's driver see it through GameView.
#ifndef TAMIRU_SHELL_GAME_APP_H_
#define TAMIRU_SHELL_GAME_APP_H_

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "input/input_device.h"
#include "input/mouse_state.h"
#include "layers/text_renderer.h"
#include "platform/crt_random.h"
#include "platform/font_rasteriser.h"
#include "platform/platform.h"
#include "platform/stopwatch.h"
#include "records/config_record.h"
#include "records/player_files.h"
#include "screens/screen_context.h"
#include "screens/screen_machine.h"
#include "shell/game_view.h"
#include "shell/notice.h"
#include "shell/player_aids.h"
#include "shell/run_options.h"
#include "shell/window_dialogs.h"
#include "sound/sound_channels.h"
#include "sound/sound_device.h"
#include "sound/system_sounds.h"

namespace tamiru {

// Says on standard error, in English, why the game cannot go on, followed by the text of the
// box that says it to the player: "tamiru: error: WHAT [BOX TEXT]". The box is shown as well;
// the line is for whoever started the game from a terminal, where the box may not show at all
// or not in a language they read.
void ReportError(std::string_view what, std::string_view boxText);

// What the run's driver (headless runs, input files, dumps) hears from the game.
class RunObserver {
 public:
  virtual ~RunObserver() = default;
  // After each frame, and in the background whenever a frame's time passes without a frame.
  virtual void AfterFrame() = 0;
  // The run is about to end, normally or not; the scene and the last frame's picture are
  // still there.
  virtual void BeforeEnd() = 0;
};

class GameApp final : public GameView, private AppControl {
 public:
  static constexpr const char* kCaption = "ぴるぽらん！ ～Ver1.00～";

  // The game in `installation` (whose folder is the current directory), its player's files
  // where `playerFiles` says.
  GameApp(Platform& platform, const RunOptions& options, const Installation& installation,
          const PlayerFiles& playerFiles);
  ~GameApp() override;

  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  // Plays the game: the instance lock, the window, Start, frames until the player leaves,
  // Stop. Returns the program's exit code: 0, -1 for a second instance, 1 when the graphics
  // could not start, 0 after a failed window or frame (said in a box).
  int Run();

  // The steps of a run, for tests that drive the game by hand. Start makes the graphics
  // device, opens the fonts and the game's own boxes, shows the window and starts the screens
  // (false, said in a box, when the device cannot be made); Frame runs one frame and draws it
  // when its picture changed (kDeviceOk, or the device's failure that ends the run); Stop
  // writes the settings and lets go of what the run held.
  bool Start();
  int Frame();
  void Stop();
  // One window event as the game takes it between frames (and the closing it may lead to).
  void HandleEvent(const WindowEvent& event);
  // Whether the run is to end: the player closed the game, or the run asked to end.
  bool Quitting() const { return quitting; }
  // Ends the run as if the player had closed the window and answered yes.
  void EndRun();

  void SetObserver(RunObserver* runObserver) { observer = runObserver; }
  // Told of every window event the game takes, and of those the game's boxes pass on (a
  // recorded run writes them).
  void SetEventListener(std::function<void(const WindowEvent&)> listener) {
    eventListener = std::move(listener);
  }
  void SetBoxEventListener(std::function<void(const WindowEvent&)> listener) {
    boxEventListener = std::move(listener);
  }

  // The frame whose input is due: in a headless run the current one; in a desktop run the
  // next one.
  int64_t DueFrame() const;
  // For a recorded run: the frame before which an event that arrives now comes on replay (the
  // next frame to run), and the frame an answer given now must be queued for (the frame that
  // asks, when a frame is running).
  int64_t EventFrame() const;
  int64_t AnswerFrame() const;

  // GameView.
  int64_t CurrentFrame() const override;
  int64_t ClockMs() const override;
  const ScreenMachine* Machine() const override { return screens.get(); }
  const GameSession& Session() const override { return session; }
  const ConfigRecord& Config() const override { return config; }
  int CloseConfirmMode() const override { return closeConfirmMode; }
  bool IsFullScreen() const override { return fullScreen; }
  const std::string& Caption() const override { return caption; }
  const MouseState& Mouse() const override { return mouse; }
  bool SoundOpen() const override { return soundOpen; }
  const SoundChannels& Channels() const override { return *channels; }
  const SystemSounds& Sounds() const override { return systemSounds; }
  const SoundDevice& Sound() const override { return soundDevice; }
  bool ReadPicture(Picture* picture) const override;

  // The machine, for tests that drive the screens.
  ScreenMachine* machine() { return screens.get(); }

 private:
  // What the screens ask of the window.
  bool AskExitAndClose() override;
  void RequestClose() override { closeRequested = true; }
  void SetCaption(std::string_view text) override;
  void SwitchDisplayMode(bool fullScreen) override;
  bool TakeDisplayModeChange() override;

  // The frames at a steady pace, with the window's events between them, until the run ends.
  // Returns the exit code.
  int Loop();
  // What a window event does.
  void Dispatch(const WindowEvent& event);
  // The keys the game takes from the window: Escape asks to quit, Alt+Enter switches the
  // display mode, F12 opens the shortcut menu, F11 saves a screenshot, V turns reading aloud
  // on and off and Shift+C the clipboard.
  void HandleKey(const WindowEvent& event);
  void HandleMouse(const WindowEvent& event);
  // A close: quits, after asking while closeConfirmMode is 1.
  void HandleClose();
  // Asks the exit question (closeConfirmMode 2 while it is up): 3 and true on yes, 1 and
  // false on no.
  bool ConfirmExit();
  // Switches between the window and full screen, as Alt+Enter does.
  void ToggleDisplayMode();
  void SetDisplayMode(bool full);
  // The device lost by the last present is made again before the next frame is drawn;
  // kDeviceOk, or the failure (said in a box) that ends the run.
  int RecoverLostDevice();
  // Draws the frame when its picture changed. The device's result.
  int Render();
  // Marks the picture for drawing when what the screens show has changed.
  void CheckPicture();
  // The colour the picture is cleared to: white up to the title, black after it.
  Argb ClearColour() const;
  // Clears the back buffer and draws the current screen's layer sets into it, without
  // showing it (Render shows it; the game's own boxes draw over it).
  void DrawPicture(Argb clearColour);
  // Shows a notice over the picture for a moment.
  void ShowNotice(std::string_view utf8);
  // Takes up the player's aids kept from the last run, and has them hear the boxes.
  void RestoreAids();
  // Turns reading aloud (V) or the clipboard (Shift+C) on or off, keeps the choice for the next
  // run and says it in the window.
  void ToggleAid(bool voice);
  // Says once, in a box and on standard error, that reading aloud found no speech service.
  void ReportSpeechFailure();
  // An event one of the game's boxes left to the game: the display-mode switch acts at once,
  // the rest is handled when the box has ended.
  void PassOnBoxEvent(const WindowEvent& event);
  // Opens the fonts and, in a window, the game's own boxes.
  void OpenText();
  // Opens the sound device (the virtual clock's or SDL's) and loads the system sounds.
  void OpenSound();
  // Mixes the sound the virtual clock has gone through since the last mix.
  void MixSoundOnFrameClock();
  // After a frame: the sound of a desktop run starts after the first, the virtual clock's is
  // mixed, the driver is told.
  void AfterFrame();
  // The game's own boxes: the exit question and the errors of a failed start.
  bool AskExitQuestion();
  void ShowError(const std::string& text, std::string_view english);
  void ShowDeviceError(int result, const char* text, std::string_view english);

  Platform& platform;
  const RunOptions options;
  const Installation installation;
  PlayerFiles playerFiles;

  // The window's state.
  std::string caption;  // Shift-JIS, at most 63 bytes
  int closeConfirmMode = 1;
  bool fullScreen = false;
  bool displayModeChanged = false;
  bool windowCreated = false;
  bool closeRequested = false;
  bool quitting = false;
  // Events the game's boxes left to the game, taken before the window's own.
  std::deque<WindowEvent> passedOn;
  MouseState mouse;

  // The picture.
  std::unique_ptr<GraphicsDevice> graphicsDevice;
  bool deviceLost = false;
  bool pictureValid = false;
  Argb shownClearColour = 0;
  uint64_t screenSignature = 0;

  // Everything the screens and the scenario share, handed to them once as their context.
  FileReports fileReports;
  ConfigRecord config;
  ConfigStore configStore{config, playerFiles, "config/conf.dat"};
  GameSession session;
  MotionTable motions;
  CrtRandom random;  // the motions' random ranges (the C runtime's sequence)
  InputDevice input;
  std::unique_ptr<FontRasteriser> fonts;  // none without a Japanese face: no text is shown
  std::unique_ptr<TextRenderer> textRenderer;
  InterfaceText interfaceText;
  SoundDevice soundDevice;  // without a device the game is silent
  bool soundOpen = false;
  bool soundStarted = false;
  SystemSounds systemSounds;
  std::unique_ptr<SoundChannels> channels;
  std::unique_ptr<ScreenContext> context;
  std::unique_ptr<ScreenMachine> screens;
  // The game's own boxes, drawn in the window over its picture (desktop runs; headless runs
  // answer boxes from the input file).
  std::unique_ptr<WindowDialogs> windowDialogs;
  Notice notice;
  PlayerAids aids{*platform.window, platform.makeSpeech};

  // A headless or recorded run mixes its sound in step with the virtual clock into this
  // output; a recorded run queues the mix where the player hears it.
  NullAudioOutput* nullAudio = nullptr;
  std::unique_ptr<AudioQueue> audioQueue;
  int64_t mixedFrames = 0;

  // The run's clocks and counts.
  Stopwatch frameTimer;
  Stopwatch runClock;
  int64_t framesRun = 0;
  int64_t lastFrameRun = -1;  // the number of the frame run last (CurrentFrame while it ran)
  bool inFrame = false;       // a frame is being updated or drawn
  bool lockHeld = false;

  RunObserver* observer = nullptr;
  std::function<void(const WindowEvent&)> eventListener;
  std::function<void(const WindowEvent&)> boxEventListener;
};

}  // namespace tamiru

#endif  // TAMIRU_SHELL_GAME_APP_H_
