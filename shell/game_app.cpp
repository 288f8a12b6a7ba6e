#include "shell/game_app.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "layers/fingerprint.h"
#include "platform/text_encoding.h"
#include "shell/screenshot.h"

namespace tamiru {
namespace {

constexpr int64_t kFrameMicros = 16'000;  // a headless frame's share of the virtual clock
// Frames run at most every 16 ms (62.5 a second).
constexpr int64_t kIntervalMicros = 16'000;
// A game that falls further behind than this starts a new timeline rather than racing.
constexpr int64_t kMaxLagFrames = 4;
// The frames that fell due while the window was opening are caught up unless the opening took
// longer than this: the first pictures come without waits, and a slow start does not race.
constexpr int64_t kMaxStartLagFrames = 12;
constexpr size_t kNameField = 64;  // the caption is a 64-byte field with its terminator
constexpr const char* kInstanceName = "mutexname";

std::string ErrorCaption(int result) {
  return "Error(" + std::to_string(result) + ")";
}

}  // namespace

void ReportError(std::string_view what, std::string_view boxText) {
  std::string text(boxText);
  std::replace(text.begin(), text.end(), '\n', ' ');
  std::fprintf(stderr, "tamiru: error: %.*s [%s]\n", static_cast<int>(what.size()), what.data(),
               text.c_str());
  std::fflush(stderr);
}

GameApp::GameApp(Platform& platformServices, const RunOptions& runOptions,
                 const Installation& game, const PlayerFiles& files)
    : platform(platformServices),
      options(runOptions),
      installation(game),
      playerFiles(files),
      caption(CutToField(Utf8ToShiftJis(kCaption), kNameField)),
      input(*platformServices.window),
      frameTimer(*platformServices.clock),
      runClock(*platformServices.clock) {
  runClock.Restart();
  // On the desktop the frames' timeline starts with the program: the frames that fell due while
  // the window was being opened run as soon as it is there, each drawn and shown as always, so
  // opening the window adds no wait of its own before the game's first pictures. A run on the
  // virtual clock starts its timeline when its window is made (see Run).
  frameTimer.Restart();
  frameTimer.Resume();
  // The random ranges of motions draw from a sequence seeded from the clock, unless the run
  // names its seed.
  random.Seed(options.seed ? *options.seed : platform.clock->Milliseconds());
  channels = std::make_unique<SoundChannels>(soundDevice, platform.dialogs.get());
  channels->SetFileReports(&fileReports);
  configStore.SetFileReports(&fileReports);
}

GameApp::~GameApp() {
  platform.dialogs->SetPresenter(nullptr);
  platform.dialogs->SetShownListener(nullptr);
  windowDialogs.reset();
  // The system sounds, then the sound channels, then the screens with their layer sets and
  // scripts, then the device they drew with.
  systemSounds.Release();
  if (channels)
    channels->Release();
  screens.reset();
  graphicsDevice.reset();
}

int GameApp::Run() {
  // One game at a time: a second start is refused. A lock that cannot be made at all (no
  // writable folder) does not stop the game.
  const LockResult lock = platform.instanceLock->Acquire(kInstanceName);
  if (lock == LockResult::kHeldElsewhere) {
    ShowError("二重起動できません",
              "another copy of the game is already running; close it before starting again");
    return -1;
  }
  lockHeld = lock == LockResult::kAcquired;
  if (!lockHeld)
    std::fprintf(stderr, "tamiru: warning: the instance lock could not be made\n");

  WindowSpec spec;
  const std::string shown = ShiftJisToUtf8(caption);
  spec.caption = shown;
  spec.clientWidth = 800;
  spec.clientHeight = 600;
  if (!platform.window->Create(spec)) {
    ShowError("ウィンドウの作成に失敗しました",
              "the game window could not be opened: is there a display (DISPLAY or "
              "WAYLAND_DISPLAY)? --headless plays without one");
    return 0;
  }
  windowCreated = true;
  if (platform.virtualClock != nullptr) {
    frameTimer.Restart();
    frameTimer.Resume();
  }

  if (!Start()) {
    ShowDeviceError(kDeviceFail, "DirectX Graphicsの初期化に失敗しました",
                    "the graphics could not be started");
    return 1;
  }
  return Loop();
}

bool GameApp::Start() {
  graphicsDevice = platform.window->CreateGraphicsDevice(800, 600);
  if (!graphicsDevice) {
    ShowDeviceError(kDeviceFail, "DirectX デバイスの作成に失敗しました。",
                    "no renderer could be made for the game window, neither accelerated nor "
                    "software");
    return false;
  }
  OpenText();
  RestoreAids();
  if (windowCreated)
    platform.window->Show();
  // A desktop run opens its sound device once its first frame is shown (AfterFrame); runs on
  // the virtual clock mix from the start.
  if (platform.virtualClock != nullptr)
    OpenSound();
  // The screens get what they use once, and the machine starts at Boot. A run that names a
  // script starts a new game with it, straight after start-up.
  context = std::make_unique<ScreenContext>(
      ScreenContext{*graphicsDevice, *platform.clock, random, motions, mouse, input, systemSounds,
                    soundDevice, *channels, config, configStore, session, *platform.dialogs,
                    interfaceText, installation, *this, fileReports, playerFiles, aids});
  const bool scripted = !options.scriptPath.empty();
  screens = std::make_unique<ScreenMachine>(
      *context, scripted ? options.scriptPath : ScenarioScreen::kNewGameScript, scripted);
  screens->Boot();
  return true;
}

void GameApp::OpenText() {
  // The Japanese faces and the three interface fonts.
  std::string error;
  fonts = platform.fontsOpening ? platform.fontsOpening->Take(&error) : OpenFontRasteriser(&error);
  if (fonts) {
    textRenderer = std::make_unique<TextRenderer>(*fonts);
    interfaceText.Open(*fonts, *textRenderer);
  } else {
    std::fprintf(stderr, "tamiru: no text will be shown: %s\n", error.c_str());
  }
  // From here on boxes are drawn in the window over the current picture, in the interface
  // font (without a Japanese font they stay the system's boxes).
  if (platform.headless)
    return;
  const auto& sizes = interfaceText.interfaceFonts;
  windowDialogs = std::make_unique<WindowDialogs>(
      *platform.window, *graphicsDevice, textRenderer.get(),
      BoxFonts{sizes[InterfaceText::kMedium], sizes[InterfaceText::kLarge],
               sizes[InterfaceText::kMedium]},
      platform.dialogs->Inner(),
      [this] {
        DrawPicture(ClearColour());
        pictureValid = false;  // the box covers the picture shown
      },
      [this](const WindowEvent& event) { PassOnBoxEvent(event); });
  windowDialogs->SetPointedListener([this](std::string_view label) { aids.Pointed(label); });
  platform.dialogs->SetPresenter(windowDialogs.get());
}

int GameApp::Loop() {
  // Frames keep to a fixed timeline: frame k is due k intervals after the start, so that the
  // time a frame starts late is not carried into the next one (62.5 frames a second at 16 ms,
  // and a motion of a second takes a second). A game that falls far behind (a long frame, the
  // background) starts a new timeline rather than racing to catch up. Times are whole
  // microseconds of the frame timer, so the virtual clock of a headless run meets every due
  // time exactly.
  auto nowMicros = [this] { return std::llround(frameTimer.ElapsedSinceStart() * 1e6); };
  // The first frame is due at the start of the timeline on the desktop, one interval after it
  // on the virtual clock.
  int64_t dueMicros = platform.virtualClock != nullptr ? nowMicros() + kIntervalMicros : 0;
  bool startCaughtUp = false;  // the frames are on time once since the start
  WindowEvent event;
  for (;;) {
    if (closeRequested) {
      closeRequested = false;
      HandleClose();
    }
    if (quitting)
      break;
    if (!passedOn.empty()) {
      // What the game's boxes left to the game comes before the window's own events.
      const WindowEvent left = passedOn.front();
      passedOn.pop_front();
      Dispatch(left);
      continue;
    }
    if (!platform.window->IsForeground()) {
      // In the background no frame runs: only events are handled, until the focus returns.
      if (platform.window->WaitEvent(&event, -1)) {
        HandleEvent(event);
      } else {
        MixSoundOnFrameClock();
        if (observer != nullptr)
          observer->AfterFrame();
      }
      continue;
    }
    if (platform.window->PollEvent(&event)) {
      HandleEvent(event);
      continue;
    }
    const int64_t now = nowMicros();
    if (now < dueMicros) {
      startCaughtUp = true;
      // Sleep until the frame is due or an event arrives (the wait is rounded up to whole
      // milliseconds, so it never wakes before the frame is due).
      const int waitMs = static_cast<int>((dueMicros - now + 999) / 1000);
      if (platform.window->WaitEvent(&event, waitMs))
        HandleEvent(event);
      continue;
    }
    if (now - dueMicros > (startCaughtUp ? kMaxLagFrames : kMaxStartLagFrames) * kIntervalMicros)
      dueMicros = now;
    dueMicros += kIntervalMicros;
    frameTimer.Lap();
    if (const int failed = Frame(); failed != kDeviceOk) {
      // An error ends the run at once: no end of the game, the settings are not written.
      if (observer != nullptr)
        observer->BeforeEnd();
      ShowDeviceError(failed, "エラーが発生しました。",
                      "the game stopped after an error (code " + std::to_string(failed) +
                          "); the settings were not saved");
      return 0;
    }
  }
  if (observer != nullptr)
    observer->BeforeEnd();
  Stop();
  return 0;
}

int GameApp::Frame() {
  ++framesRun;
  inFrame = true;
  lastFrameRun = CurrentFrame();
  screens->ScreenStep();
  ReportSpeechFailure();
  CheckPicture();
  if (notice.Tick())
    pictureValid = false;
  if (const int recovered = RecoverLostDevice(); recovered != kDeviceOk)
    return recovered;
  const int rendered = Render();
  if (rendered == kDeviceLost) {
    deviceLost = true;
  } else if (rendered < 0) {
    return rendered;
  }
  AfterFrame();
  return kDeviceOk;
}

void GameApp::AfterFrame() {
  inFrame = false;
  // Starting SDL's sound (the sound server's client and its configuration, or on a machine
  // without a device, waiting out SDL's device watcher) would otherwise hold up the first
  // picture. Nothing in the first frame (Boot) plays a sound.
  if (!soundStarted)
    OpenSound();
  MixSoundOnFrameClock();
  if (observer != nullptr)
    observer->AfterFrame();
}

void GameApp::Stop() {
  // The window goes at once; what is left of the ending is the player's settings reaching the
  // disk. Boxes after this point are the system's again.
  if (windowCreated)
    platform.window->Hide();
  platform.dialogs->SetPresenter(nullptr);
  windowDialogs.reset();
  configStore.Store();
}

void GameApp::HandleEvent(const WindowEvent& event) {
  if (eventListener)
    eventListener(event);
  Dispatch(event);
  // A close the event asked for (Escape answered yes) is taken at once.
  if (closeRequested) {
    closeRequested = false;
    HandleClose();
  }
}

void GameApp::Dispatch(const WindowEvent& event) {
  switch (event.type) {
    case WindowEvent::Type::kClose:
      HandleClose();
      break;
    case WindowEvent::Type::kTerminate:
      // Ctrl+C in a terminal or the system shutting down: end normally (the settings are
      // written) without a question nobody may be there to answer.
      EndRun();
      break;
    case WindowEvent::Type::kMaximize:
      // Only the switch into full screen is taken from the maximize command: some window
      // managers report the full-screen window itself as maximized, which must not switch
      // back.
      if (!fullScreen)
        ToggleDisplayMode();
      break;
    case WindowEvent::Type::kKeyDown:
      HandleKey(event);
      break;
    case WindowEvent::Type::kExposed:
      pictureValid = false;
      break;
    case WindowEvent::Type::kFocusGained:
    case WindowEvent::Type::kFocusLost:
    case WindowEvent::Type::kKeyUp:
      break;  // the keys are polled each frame; the focus is asked each pass of the loop
    default:
      HandleMouse(event);
      break;
  }
}

void GameApp::HandleKey(const WindowEvent& event) {
  if (event.key == Key::kEscape && !event.alt) {
    if (closeConfirmMode != 1 || ConfirmExit())
      closeRequested = true;
  } else if (event.key == Key::kReturn && event.alt) {
    ToggleDisplayMode();
  } else if (event.key == Key::kF12 && !event.alt) {
    if (screens)
      screens->OpenShortcutMenu();
  } else if (event.key == Key::kC && event.shift && !event.alt) {
    // Shift+C is the game's own: the C of the screens does not act on its release.
    input.HoldBack(Key::kC);
    ToggleAid(false);
  } else if (event.key == Key::kV && !event.shift && !event.alt) {
    input.HoldBack(Key::kV);
    ToggleAid(true);
  } else if (event.key == Key::kF11) {
    const std::string saved =
        SaveScreenshot(graphicsDevice.get(), platform.clock->Now(), ScreenshotFolder());
    ShowNotice(saved.empty() ? "The screenshot could not be saved (the terminal says why)"
                             : "Screenshot saved: " + saved);
  }
  // The Kanji key and every other key do nothing here.
}

void GameApp::HandleMouse(const WindowEvent& event) {
  switch (event.type) {
    case WindowEvent::Type::kMouseMove:
      mouse.mouseX = event.x & 0xFFFF;
      mouse.mouseY = event.y & 0xFFFF;
      mouse.mouseMoved = 1;
      break;
    case WindowEvent::Type::kButtonDown:
    case WindowEvent::Type::kButtonUp: {
      const bool down = event.type == WindowEvent::Type::kButtonDown;
      if (event.button == MouseButton::kLeft) {
        mouse.SetButton(&mouse.leftChanged, &mouse.leftDown, &mouse.leftUp, down);
      } else if (event.button == MouseButton::kRight) {
        mouse.SetButton(&mouse.rightChanged, &mouse.rightDown, &mouse.rightUp, down);
      } else {
        mouse.SetButton(&mouse.middleChanged, &mouse.middleDown, &mouse.middleUp, down);
      }
      break;
    }
    case WindowEvent::Type::kWheel:
      // The pointer position comes with the wheel too, in picture pixels like every other
      // mouse event (never in desktop coordinates).
      mouse.wheelDelta = static_cast<int16_t>(event.wheelDelta);
      mouse.mouseX = static_cast<int16_t>(event.x);
      mouse.mouseY = static_cast<int16_t>(event.y);
      break;
    default:
      break;
  }
}

void GameApp::HandleClose() {
  // A close quits; while asking is the rule, only after a yes.
  if (closeConfirmMode != 1 || ConfirmExit())
    quitting = true;
}

bool GameApp::ConfirmExit() {
  closeConfirmMode = 2;
  const bool yes = AskExitQuestion();
  closeConfirmMode = yes ? 3 : 1;
  return yes;
}

void GameApp::EndRun() {
  closeConfirmMode = 3;
  closeRequested = true;
}

bool GameApp::AskExitAndClose() {
  if (AskExitQuestion()) {
    closeConfirmMode = 3;
    closeRequested = true;
    return true;
  }
  closeConfirmMode = 1;
  return false;
}

void GameApp::ToggleDisplayMode() {
  SetDisplayMode(!fullScreen);
  pictureValid = false;
  displayModeChanged = true;
  // The config screen's two display-mode buttons follow the switch.
  if (screens) {
    screens->state.buttonStates[11] = fullScreen ? 'c' : 'n';
    screens->state.buttonStates[12] = fullScreen ? 'n' : 'c';
  }
}

void GameApp::SwitchDisplayMode(bool full) {
  SetDisplayMode(full);
  pictureValid = false;
}

bool GameApp::TakeDisplayModeChange() {
  const bool changed = displayModeChanged;
  displayModeChanged = false;
  return changed;
}

void GameApp::SetDisplayMode(bool full) {
  if (full == fullScreen)
    return;
  // The picture is always drawn at 800x600 and scaled by the window, so the device survives
  // the switch; only the window changes.
  if (platform.window->SetFullScreen(full))
    fullScreen = full;
}

void GameApp::SetCaption(std::string_view text) {
  caption = CutToField(text, kNameField);
  if (windowCreated)
    platform.window->SetCaption(ShiftJisToUtf8(caption));
}

int GameApp::RecoverLostDevice() {
  if (!deviceLost || !graphicsDevice)
    return kDeviceOk;
  const int result = graphicsDevice->Reset();
  if (result == kDeviceLost)
    return kDeviceOk;  // still lost: try again before the next frame
  if (result != kDeviceOk) {
    ShowDeviceError(result, "DirectX デバイスの復元に失敗しました",
                    "the picture could not be drawn again after the graphics device was lost");
    return result;
  }
  deviceLost = false;
  pictureValid = false;
  return kDeviceOk;
}

void GameApp::CheckPicture() {
  // Draw again only when what the screens show has changed.
  std::vector<LayerManager*> sets;
  screens->DrawnSets(&sets);
  Fingerprint print;
  print.Add(screens->state.screenMode);
  for (const LayerManager* set : sets) {
    print.Add(reinterpret_cast<uintptr_t>(set));
    print.Add(set->DrawSignature());
  }
  if (print.Value() != screenSignature) {
    screenSignature = print.Value();
    pictureValid = false;
  }
}

int GameApp::Render() {
  const Argb clearColour = ClearColour();
  if (pictureValid && clearColour == shownClearColour)
    return kDeviceOk;
  DrawPicture(clearColour);
  const int presented = graphicsDevice->Present();
  pictureValid = presented == kDeviceOk;
  shownClearColour = clearColour;
  return presented;
}

Argb GameApp::ClearColour() const {
  const ScreenMode mode = screens ? screens->state.screenMode : kScreenNone;
  return mode > kScreenTitle ? 0xFF000000u : 0xFFFFFFFFu;
}

void GameApp::DrawPicture(Argb clearColour) {
  graphicsDevice->Clear(clearColour);
  if (graphicsDevice->BeginScene() != kDeviceOk)
    return;
  // The layer sets of the current screen mode, then the shortcut menu's set.
  if (screens) {
    std::vector<LayerManager*> sets;
    screens->DrawnSets(&sets);
    for (LayerManager* set : sets) {
      const int prepared = set->PrepareFrame();
      if (prepared < 0) {
        platform.dialogs->Inform(ErrorCaption(prepared), "DirectX ビューポートの設定に失敗しました",
                                 DialogIcon::kNone);
      }
      set->DrawAll();
    }
  }
  if (textRenderer)
    notice.Draw(*graphicsDevice, *textRenderer,
                interfaceText.interfaceFonts[InterfaceText::kMedium]);
  graphicsDevice->EndScene();
}

void GameApp::ShowNotice(std::string_view utf8) {
  notice.Show(utf8);
  pictureValid = false;
}

void GameApp::RestoreAids() {
  std::string warning;
  aids.Restore(ReadAids(playerFiles.Store(), playerFiles.Path(kAidsFile), &warning));
  if (!warning.empty())
    std::fprintf(stderr, "tamiru: warning: %s\n", warning.c_str());
  platform.dialogs->SetShownListener(
      [this](std::string_view caption, std::string_view text) { aids.BoxShown(caption, text); });
}

void GameApp::ToggleAid(bool voice) {
  std::string said;
  if (voice) {
    said = aids.ToggleVoice() ? "Reading aloud: on" : "Reading aloud: off";
  } else {
    said = aids.ToggleClipboard() ? "Text to the clipboard: on" : "Text to the clipboard: off";
  }
  const Status kept = WriteAids(playerFiles.Store(), playerFiles.Path(kAidsFile), aids.Kept());
  if (!kept) {
    std::fprintf(stderr, "tamiru: warning: the player's aids could not be kept for the next run: %s\n",
                 kept.reason().c_str());
    said += " (for this run only: " + kept.reason() + ")";
  }
  ShowNotice(said);
}

void GameApp::ReportSpeechFailure() {
  const std::optional<std::string> failure = aids.TakeSpeechFailure();
  if (!failure)
    return;
  const std::string needs = "; reading aloud needs the desktop's speech service "
                            "(speech-dispatcher)";
  std::fprintf(stderr, "tamiru: warning: nothing can be read aloud: %s%s\n", failure->c_str(),
               needs.c_str());
  // The box leaves the speech library's own words (in brackets) to the terminal.
  platform.dialogs->Inform("音声読み上げ",
                           "読み上げのサービスが応答しません。\n" +
                               failure->substr(0, failure->find(" (")) + needs,
                           DialogIcon::kWarning);
}

void GameApp::PassOnBoxEvent(const WindowEvent& event) {
  if (boxEventListener)
    boxEventListener(event);
  const bool displaySwitch = event.type == WindowEvent::Type::kMaximize ||
                             (event.type == WindowEvent::Type::kKeyDown && event.alt);
  if (displaySwitch) {
    Dispatch(event);
  } else {
    passedOn.push_back(event);
  }
}

bool GameApp::ReadPicture(Picture* picture) const {
  return graphicsDevice != nullptr && graphicsDevice->ReadPixels(picture);
}

void GameApp::OpenSound() {
  soundStarted = true;
  // The sound device: the real one on the desktop, one mixed on the virtual clock headless.
  // A recorded run mixes on its virtual clock too, so that its sounds start and end on the
  // frames they do on replay, and queues the mix for the player to hear.
  std::unique_ptr<AudioOutput> output;
  if (platform.virtualClock != nullptr) {
    auto null = std::make_unique<NullAudioOutput>();
    nullAudio = null.get();
    output = std::move(null);
    if (!platform.headless)
      audioQueue = OpenSdlAudioQueue();
  } else {
    output = OpenSdlAudioOutput(options.verbose);
  }
  soundOpen = output != nullptr && soundDevice.Open(std::move(output)) == 1;
  if (!soundOpen) {
    nullAudio = nullptr;
    return;
  }
  soundDevice.SetMasterVolume(1.0f);
  soundDevice.SetGroupVolume(1, 0.9f);
  soundDevice.SetGroupVolume(2, 0.9f);
  soundDevice.SetGroupVolume(0, 0.9f);
  soundDevice.SetGroupVolume(3, 1.0f);
  systemSounds.Load(soundDevice, &fileReports);
}

void GameApp::MixSoundOnFrameClock() {
  if (nullAudio == nullptr)
    return;
  // 44,100 frames a second: 705.6 a frame, so the total is rounded, not each frame's share.
  const int64_t target = (ClockMs() * 441 + 5) / 10;
  if (target > mixedFrames) {
    const std::vector<float>& mixed =
        nullAudio->MixFrames(static_cast<size_t>(target - mixedFrames));
    if (audioQueue)
      audioQueue->Queue(mixed);
    mixedFrames = target;
    // The streams refill what the mix used before the clock moves on, as a real device's
    // workers would well within a frame.
    channels->WaitForWorkers();
  }
}

bool GameApp::AskExitQuestion() {
  return platform.dialogs->AskYesNo("終了確認", "終了しますか？", DialogIcon::kQuestion);
}

void GameApp::ShowError(const std::string& text, std::string_view english) {
  ReportError(english, text);
  platform.dialogs->Inform("エラー", text, DialogIcon::kError);
}

void GameApp::ShowDeviceError(int result, const char* text, std::string_view english) {
  ReportError(english, text);
  platform.dialogs->Inform(ErrorCaption(result), text, DialogIcon::kNone);
}

int64_t GameApp::CurrentFrame() const {
  if (platform.virtualClock != nullptr)
    return platform.virtualClock->NowMicros() / kFrameMicros;
  return framesRun;
}

int64_t GameApp::DueFrame() const {
  if (platform.virtualClock != nullptr)
    return CurrentFrame();
  return framesRun + 1;
}

int64_t GameApp::EventFrame() const {
  const int64_t now = CurrentFrame();
  return now == lastFrameRun ? now + 1 : now;
}

int64_t GameApp::AnswerFrame() const {
  return inFrame ? CurrentFrame() : EventFrame();
}

int64_t GameApp::ClockMs() const {
  if (platform.virtualClock != nullptr)
    return platform.virtualClock->NowMicros() / 1000;
  return std::llround(runClock.ElapsedSinceStart() * 1000.0);
}

}  // namespace tamiru
