#include "shell/game_app.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "layers/fingerprint.h"
#include "platform/text_encoding.h"
#include "shell/screenshot.h"

namespace tamiru {
namespace {

constexpr int64_t kFrameMicros = 16'000;  // a headless frame's share of the virtual clock

}  // namespace

GameApp::GameApp(Platform& platformServices, const RunOptions& runOptions)
    : Direct3DApp(platformServices),
      options(runOptions),
      input(*platformServices.window),
      runClock(*platformServices.clock) {
  runClock.Restart();
  // The random ranges of motions draw from a sequence seeded from the clock, unless the run
  // names its seed.
  random.Seed(options.seed ? *options.seed : platform.clock->Milliseconds());
  channels = std::make_unique<SoundChannels>(soundDevice, platform.dialogs.get());
  channels->SetFileReports(&fileReports);
  configStore.SetFileReports(&fileReports);
}

GameApp::~GameApp() {
  platform.dialogs->SetPresenter(nullptr);
}

int GameApp::Configure() {
  SetNames("classname", Utf8ToShiftJis(kCaption), "winprop");
  SetFullScreenFlag(0);
  SetFullScreenStyle(kStylePopup | kStyleVisible);
  SetWindowedStyle(kStyleVisible | kStyleCaption | kStyleSysMenu | kStyleMinimizeBox |
                   kStyleMaximizeBox);
  SetDialogWindow(false);
  SetClientRect(-1, -1, 800, 600);
  SetPauseWhenInactive(1);
  SetCloseConfirmMode(1);
  SetMenuFlag(0);
  SetShowFpsInCaption(0);
  static const std::vector<Accelerator> kAccelerators = {
      {Key::kEscape, false, kCommandEscape},
      {Key::kReturn, true, kCommandDisplayMode},
      {Key::kF12, false, kCommandShortcutMenu},
      {Key::kKanji, false, kCommandKanji},
  };
  SetAcceleratorTable(&kAccelerators);
  return 0;
}

int GameApp::WindowProc(const Message& message) {
  switch (message.type) {
    case MessageType::kDestroy:
      PostQuit(0);
      return 0;
    case MessageType::kSetFocus:
      activeFlag = 1;
      return 0;
    case MessageType::kKillFocus:
      activeFlag = 0;
      return 0;
    case MessageType::kClose:
      // A close quits; while asking is the rule, only after a yes.
      if (closeConfirmMode != 1 || ConfirmExit())
        PostQuit(0);
      return 0;
    case MessageType::kTerminate:
      // Ctrl+C in a terminal or the system shutting down: end normally (the settings are
      // written) without a question nobody may be there to answer.
      EndRun();
      return 0;
    case MessageType::kNonClientLeftDoubleClick:
      ToggleDisplayMode();
      return 0;
    case MessageType::kKeyDown:
      if (message.key == Key::kF11)
        SaveScreenshot(graphicsDevice.get(), platform.clock->Now(), ScreenshotFolder());
      return 0;
    case MessageType::kKeyUp:
      return 0;
    case MessageType::kCommand:
      switch (message.id) {
        case kCommandEscape:
        case kCommandExit:
          if (closeConfirmMode != 1 || ConfirmExit())
            PostClose();
          return 0;
        case kCommandDisplayMode:
          ToggleDisplayMode();
          return 0;
        case kCommandShortcutMenu:
          if (screens)
            screens->OpenShortcutMenu();
          return 0;
        default:
          return 0;  // the Kanji key and other commands do nothing
      }
    case MessageType::kSysCommand:
      // Only the switch into full screen is taken from the maximize command: some window
      // managers report the full-screen window itself as maximized, which must not switch back.
      if (message.sysCommand == SysCommand::kMaximize && !isFullScreen)
        ToggleDisplayMode();
      return 0;  // the screen saver and monitor power-off are never allowed
    case MessageType::kMouseMove:
      mouse.mouseX = message.x & 0xFFFF;
      mouse.mouseY = message.y & 0xFFFF;
      mouse.mouseMoved = 1;
      return 0;
    case MessageType::kLeftDown:
    case MessageType::kLeftUp:
      mouse.SetButton(&mouse.leftChanged, &mouse.leftDown, &mouse.leftUp,
                      message.type == MessageType::kLeftDown);
      return 0;
    case MessageType::kRightDown:
    case MessageType::kRightUp:
      mouse.SetButton(&mouse.rightChanged, &mouse.rightDown, &mouse.rightUp,
                      message.type == MessageType::kRightDown);
      return 0;
    case MessageType::kMiddleDown:
    case MessageType::kMiddleUp:
      mouse.SetButton(&mouse.middleChanged, &mouse.middleDown, &mouse.middleUp,
                      message.type == MessageType::kMiddleDown);
      return 0;
    case MessageType::kMouseWheel:
      // The pointer position comes with the wheel too, in picture pixels like every other
      // mouse message (never in desktop coordinates).
      mouse.wheelDelta = static_cast<int16_t>(message.wheelDelta);
      mouse.mouseX = static_cast<int16_t>(message.x);
      mouse.mouseY = static_cast<int16_t>(message.y);
      return 0;
    case MessageType::kImeNotify:
      return 0;  // the input method is kept closed by the window itself
    case MessageType::kPaint:
      InvalidatePicture();
      return 0;
    default:
      return WindowApp::WindowProc(message);
  }
}

bool GameApp::ConfirmExit() {
  closeConfirmMode = 2;
  bool yes = AskExitQuestion();
  closeConfirmMode = yes ? 3 : 1;
  return yes;
}

void GameApp::ToggleDisplayMode() {
  SetDisplayMode(isFullScreen ? 0 : 1);
  InvalidatePicture();
  displayModeChanged = 1;
  // The config screen's two display-mode buttons follow the switch.
  if (screens) {
    screens->state.buttonStates[11] = isFullScreen ? 'c' : 'n';
    screens->state.buttonStates[12] = isFullScreen ? 'n' : 'c';
  }
}

void GameApp::SwitchDisplayMode(bool fullScreen) {
  SetDisplayMode(fullScreen ? 1 : 0);
  InvalidatePicture();
}

bool GameApp::TakeDisplayModeChange() {
  const bool changed = displayModeChanged != 0;
  displayModeChanged = 0;
  return changed;
}

int GameApp::SetDisplayMode(int fullScreen) {
  if (fullScreen == isFullScreen)
    return 0;
  isFullScreen = fullScreen;
  // The picture is always drawn at 800x600 and scaled by the window, so the device survives
  // the switch; only the window changes.
  if (!platform.window->SetFullScreen(fullScreen != 0)) {
    isFullScreen = fullScreen ? 0 : 1;
  }
  return 0;
}

int GameApp::PrepareAndShow() {
  // The fonts first: the Japanese faces and the three interface fonts.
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
  if (!platform.headless && graphicsDevice) {
    const auto& sizes = interfaceText.interfaceFonts;
    windowDialogs = std::make_unique<WindowDialogs>(
        *platform.window, *graphicsDevice, textRenderer.get(),
        BoxFonts{sizes[InterfaceText::kMedium], sizes[InterfaceText::kLarge],
                 sizes[InterfaceText::kMedium]},
        platform.dialogs->Inner(),
        [this] {
          DrawPicture(ClearColour());
          InvalidatePicture();  // the box covers the picture shown
        },
        [this](const WindowEvent& event) { PassOnBoxEvent(event); });
    platform.dialogs->SetPresenter(windowDialogs.get());
  }
  return ShowMainWindow(arguments.showCommand, 1);
}

int GameApp::Start() {
  // A desktop run opens its sound device once its first frame is shown (OnFrameDone); runs on
  // the virtual clock mix from the start.
  if (platform.virtualClock != nullptr)
    OpenSound();
  // Without a sound device the game runs silent and the frame extras stay 0; the window
  // system measures its own frame, so they are not needed to restore the window.
  frameExtraWidth = 0;
  frameExtraHeight = 0;

  // The screens get what they use once, and the machine starts at Boot. A run that names a
  // script starts a new game with it, straight after start-up.
  context = std::make_unique<ScreenContext>(
      ScreenContext{*graphicsDevice, *platform.clock, random, motions, mouse, input, systemSounds,
                    soundDevice, *channels, config, configStore, session, *platform.dialogs,
                    interfaceText, installation, *this, fileReports, playerFiles});
  const bool scripted = !options.scriptPath.empty();
  screens = std::make_unique<ScreenMachine>(
      *context, scripted ? options.scriptPath : ScenarioScreen::kNewGameScript, scripted);
  screens->Boot();
  return 0;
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
  } else {
    soundDevice.SetMasterVolume(1.0f);
    soundDevice.SetGroupVolume(1, 0.9f);
    soundDevice.SetGroupVolume(2, 0.9f);
    soundDevice.SetGroupVolume(0, 0.9f);
    soundDevice.SetGroupVolume(3, 1.0f);
    systemSounds.Load(soundDevice, &fileReports);
  }
}

int GameApp::FrameUpdate() {
  ++framesRun;
  inFrame = true;
  lastFrameRun = CurrentFrame();
  screens->ScreenStep();
  CheckPicture();
  return 0;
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
    InvalidatePicture();
  }
}

bool GameApp::AskExitAndClose() {
  if (AskExitQuestion()) {
    closeConfirmMode = 3;
    PostClose();
    return true;
  }
  closeConfirmMode = 1;
  return false;
}

int GameApp::Render() {
  GraphicsDevice* device = graphicsDevice.get();
  if (device == nullptr) {
    platform.dialogs->Inform("Error(0)", "エラーが発生しました。", DialogIcon::kNone);
    return 0;
  }
  const Argb clearColour = ClearColour();
  if (pictureValid && clearColour == shownClearColour)
    return kDeviceOk;
  DrawPicture(clearColour);
  int presented = device->Present();
  pictureValid = presented == kDeviceOk;
  shownClearColour = clearColour;
  return presented;
}

Argb GameApp::ClearColour() const {
  const int32_t mode = screens ? screens->state.screenMode : 0;
  return mode > kScreenTitle ? 0xFF000000u : 0xFFFFFFFFu;
}

void GameApp::DrawPicture(Argb clearColour) {
  graphicsDevice->Clear(clearColour);
  if (graphicsDevice->BeginScene() == kDeviceOk) {
    DrawScreens();
    graphicsDevice->EndScene();
  }
}

void GameApp::PassOnBoxEvent(const WindowEvent& event) {
  if (boxEventListener)
    boxEventListener(event);
  const Message message = FromWindowEvent(event);
  const bool displaySwitch = event.type == WindowEvent::Type::kMaximize ||
                             (event.type == WindowEvent::Type::kKeyDown && event.alt);
  if (displaySwitch) {
    TranslateAndDispatch(message);
  } else {
    PostAppMessage(message);
  }
}

void GameApp::DrawScreens() {
  // The layer sets of the current screen mode, then the shortcut menu's set.
  if (!screens)
    return;
  std::vector<LayerManager*> sets;
  screens->DrawnSets(&sets);
  for (LayerManager* set : sets)
    DrawLayerSet(*set);
}

void GameApp::DrawLayerSet(LayerManager& layers) {
  int result = layers.PrepareFrame();
  if (result < 0) {
    platform.dialogs->Inform("Error(" + std::to_string(result) + ")",
                             "DirectX ビューポートの設定に失敗しました", DialogIcon::kNone);
  }
  layers.DrawAll();
}

void GameApp::MixSoundOnFrameClock() {
  if (nullAudio == nullptr)
    return;
  // 44,100 frames a second: 705.6 a frame, so the total is rounded, not each frame's share.
  int64_t target = (ClockMs() * 441 + 5) / 10;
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

void GameApp::SetCaptionText(std::string_view text) {
  caption = CutToNameField(std::string(text));
  ApplyCaption();
}

int GameApp::Shutdown() {
  // Boxes after this point (the device is about to go) are the system's again.
  platform.dialogs->SetPresenter(nullptr);
  windowDialogs.reset();
  ReleaseDeviceObjects();
  configStore.Store();
  // The system sounds, then the sound channels, then the screens with their layer sets and
  // scripts.
  systemSounds.Release();
  channels->Release();
  screens.reset();
  return 0;
}

int GameApp::RestoreDeviceObjects() {
  InvalidatePicture();
  return 0;
}

void GameApp::EndRun() {
  closeConfirmMode = 3;
  PostClose();
}

void GameApp::OnBackgroundWait() {
  MixSoundOnFrameClock();
  if (observer != nullptr)
    observer->AfterFrame();
}

void GameApp::OnLoopEnd() {
  if (observer != nullptr)
    observer->BeforeEnd();
}

void GameApp::OnFrameDone() {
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
