// The graphics half of the application: the device and the paced main loop.
//
// The main loop runs at most one frame per frame interval (16 ms at 60 frames a second) while
// the window is in the foreground and none in the background. Between frames it waits for the
// next frame time or the next message instead of spinning, so an idle game costs almost no
// processor time.
#ifndef TAMIRU_SHELL_DIRECT3D_APP_H_
#define TAMIRU_SHELL_DIRECT3D_APP_H_

#include <memory>

#include "platform/graphics_device.h"
#include "shell/window_app.h"

namespace tamiru {

class Direct3DApp : public WindowApp {
 public:
  explicit Direct3DApp(Platform& platform);
  ~Direct3DApp() override;

  int MainLoop() override;

  virtual void ClearGraphicsState();
  virtual void ClearDisplayParameters() {}
  virtual int RestoreDeviceObjects() { return 0; }
  virtual int ReleaseDeviceObjects() { return 0; }
  // 0, or the general failure code after showing why.
  virtual int StartGraphics();
  virtual int ReleaseGraphics();
  virtual int CreateDevice();
  virtual const char* FormatName() const { return "A8R8G8B8"; }
  // Re-creates the device's objects after a loss; does nothing unless `deviceLost` is set.
  virtual int RecoverLostDevice();
  virtual int DisplayStateFlag() const { return isFullScreen; }

  GraphicsDevice* device() { return graphicsDevice.get(); }

  // Main-loop state.
  int passCounter = 0;
  int passesPerSecond = 0;
  int shownFps = 0;
  bool deviceLost = false;

 protected:
  // Called when a wait for a message in the background ran out of time (only the virtual
  // clock's waits do); the run's driver uses it to see time pass while no frame runs.
  virtual void OnBackgroundWait() {}
  // Called after each frame (update, recovery, render) has run.
  virtual void OnFrameDone() {}
  // Called when the main loop ends, normally (before shutdown) or with an error.
  virtual void OnLoopEnd() {}

  std::unique_ptr<GraphicsDevice> graphicsDevice;

 private:
  void ShowFpsCaption();
};

}  // namespace tamiru

#endif  // TAMIRU_SHELL_DIRECT3D_APP_H_
