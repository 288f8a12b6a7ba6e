#include "shell/direct3d_app.h"

#include <stdio.h>

#include <cmath>

#include "platform/text_encoding.h"

namespace tamiru {
namespace {

std::string ErrorCaption(int result) {
  return "Error(" + std::to_string(result) + ")";
}

constexpr const char* kDeviceCreateFailed = "DirectX デバイスの作成に失敗しました。";
constexpr const char* kGraphicsStartFailed = "DirectX Graphicsの初期化に失敗しました";
constexpr const char* kDeviceRestoreFailed = "DirectX デバイスの復元に失敗しました";
constexpr const char* kResourcesFailed = "DirectX リソースの取得に失敗しました";
constexpr const char* kReleaseFailed = "DirectX Graphicsの開放処理に失敗しました";
constexpr const char* kErrorOccurred = "エラーが発生しました。";

}  // namespace

Direct3DApp::Direct3DApp(Platform& platformServices) : WindowApp(platformServices) {
  ClearGraphicsState();
  ClearDisplayParameters();
}

Direct3DApp::~Direct3DApp() = default;

void Direct3DApp::ClearGraphicsState() {
  graphicsDevice.reset();
}

int Direct3DApp::StartGraphics() {
  if (CreateDevice() != 0) {
    ReportError("no renderer could be made for the game window, neither accelerated nor "
                "software",
                kDeviceCreateFailed);
    platform.dialogs->Inform(ErrorCaption(kDeviceFail), kDeviceCreateFailed, DialogIcon::kNone);
    return kDeviceFail;
  }
  return 0;
}

int Direct3DApp::ReleaseGraphics() {
  graphicsDevice.reset();
  return 0;
}

int Direct3DApp::CreateDevice() {
  graphicsDevice = platform.window->CreateGraphicsDevice(clientWidth, clientHeight);
  return graphicsDevice ? 0 : kDeviceFail;
}

int Direct3DApp::RecoverLostDevice() {
  if (!deviceLost || !graphicsDevice) return 0;
  ReleaseDeviceObjects();
  int result = graphicsDevice->Reset();
  if (result == kDeviceLost) return result;  // still lost: try again before the next frame
  if (result != 0) {
    ReportError("the picture could not be drawn again after the graphics device was lost",
                kDeviceRestoreFailed);
    platform.dialogs->Inform(ErrorCaption(result), kDeviceRestoreFailed, DialogIcon::kNone);
    return result;
  }
  result = RestoreDeviceObjects();
  if (result != 0) {
    ReportError("the game's pictures could not be made again after the graphics device was lost",
                kResourcesFailed);
    platform.dialogs->Inform(ErrorCaption(result), kResourcesFailed, DialogIcon::kNone);
    return result;
  }
  deviceLost = false;
  return 0;
}

void Direct3DApp::ShowFpsCaption() {
  char text[512];
  snprintf(text, sizeof(text), "%s FPS[ %d(MAX:%d)/%d ] ABS[ %.4f ] APP[ %.4f ]",
           "テスト中-FPS計測", shownFps, passesPerSecond, targetFps,
           frameTimer.AbsoluteSeconds(), frameTimer.ElapsedSinceStart());
  platform.window->SetCaption(text);
}

int Direct3DApp::MainLoop() {
  int started = StartGraphics();
  if (started < 0) {
    ReportError("the graphics could not be started", kGraphicsStartFailed);
    platform.dialogs->Inform(ErrorCaption(started), kGraphicsStartFailed, DialogIcon::kNone);
    return 1;
  }
  if (PrepareAndShow() != 0 || Start() != 0) {
    Shutdown();
    return 1;
  }
  const int intervalMs = targetFps > 0 ? 1000 / targetFps : 16;
  passCounter = targetFps;
  // Frames keep to a fixed timeline: frame k is due k intervals after the start, so that the
  // time a frame starts late is not carried into the next one (62.5 frames a second at 16 ms,
  // and a motion of a second takes a second). A game that falls far behind (a long frame, the
  // background) starts a new timeline rather than racing to catch up. Times are whole
  // microseconds of the frame timer, so the virtual clock of a headless run meets every due
  // time exactly.
  const int64_t intervalMicros = int64_t{intervalMs} * 1000;
  constexpr int64_t kMaxLagFrames = 4;
  auto nowMicros = [this] { return std::llround(frameTimer.ElapsedSinceStart() * 1e6); };
  int64_t dueMicros = nowMicros() + intervalMicros;

  Message message;
  int errorResult = 0;
  for (;;) {
    if (pauseWhenInactive && !platform.window->IsForeground()) {
      // In the background no frame runs: only messages are handled, until the focus returns.
      if (!WaitAppMessage(&message, -1)) {
        OnBackgroundWait();
        continue;
      }
    } else if (!PeekAppMessage(&message)) {
      if (frameTimer.PeriodElapsed(1.0, 0)) {
        shownFps = std::min(passCounter, targetFps);
        passesPerSecond = passCounter;
        passCounter = 0;
      } else {
        ++passCounter;
      }
      if (showFpsInCaption) ShowFpsCaption();
      Idle();
      const int64_t now = nowMicros();
      if (now < dueMicros) {
        // Sleep until the frame is due or a message arrives (the wait is rounded up to whole
        // milliseconds, so it never wakes before the frame is due).
        const int waitMs = static_cast<int>((dueMicros - now + 999) / 1000);
        if (!WaitAppMessage(&message, waitMs)) continue;
      } else {
        if (now - dueMicros > kMaxLagFrames * intervalMicros) dueMicros = now;
        dueMicros += intervalMicros;
        frameTimer.Lap();
        int updated = FrameUpdate();
        if (updated != 0) {
          errorResult = updated;
          break;
        }
        RecoverLostDevice();
        int rendered = Render();
        if (rendered == kDeviceLost) {
          deviceLost = true;
        } else if (rendered < 0) {
          errorResult = rendered;
          break;
        }
        OnFrameDone();
        continue;
      }
    }
    if (message.type == MessageType::kQuit) {
      OnLoopEnd();
      Shutdown();
      int released = ReleaseGraphics();
      if (released < 0) {
        ReportError("the graphics could not be released at the end", kReleaseFailed);
        platform.dialogs->Inform(ErrorCaption(released), kReleaseFailed, DialogIcon::kNone);
        return 1;
      }
      return message.id;
    }
    TranslateAndDispatch(message);
  }
  // Error exit: no shutdown, no release, the settings file is not written.
  OnLoopEnd();
  ReportError("the game stopped after an error (code " + std::to_string(errorResult) +
                  "); the settings were not saved",
              kErrorOccurred);
  platform.dialogs->Inform(ErrorCaption(errorResult), kErrorOccurred, DialogIcon::kNone);
  return 0;
}

}  // namespace tamiru
