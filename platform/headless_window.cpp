#include "platform/sdl_internal.h"

namespace tamiru {
namespace {

// The window of a headless run: there is nothing to show and nothing arrives by itself
// (the input file's events are added by ScriptedWindow). Waiting is where virtual time
// passes: a wait for the next frame moves the clock to it.
class HeadlessWindow final : public Window {
 public:
  explicit HeadlessWindow(VirtualClock& virtualClock) : clock(virtualClock) {}

  bool Create(const WindowSpec&) override { return true; }
  void Show() override {}
  void Hide() override {}
  void SetCaption(std::string_view) override {}
  bool SetFullScreen(bool) override { return true; }
  bool IsForeground() const override { return true; }
  bool PollEvent(WindowEvent*) override { return false; }
  bool WaitEvent(WindowEvent*, int timeoutMs) override {
    // A wait without end (the game is in the background) moves on by one frame's time, so
    // that the input file's later events, such as regaining the focus, come due.
    clock.AdvanceMs(timeoutMs < 0 ? kFrameMs : timeoutMs);
    return false;
  }
  bool IsKeyDown(Key) const override { return false; }
  bool SetClipboardText(std::string_view) override { return false; }
  int ControllerCount() const override { return 0; }
  bool ReadController(int, ControllerState*) const override { return false; }
  std::unique_ptr<GraphicsDevice> CreateGraphicsDevice(int width, int height) override {
    return MakeSoftwareGraphicsDevice(width, height);
  }

 private:
  static constexpr int kFrameMs = 16;
  VirtualClock& clock;
};

class NullDialogs final : public Dialogs {
 public:
  void Inform(std::string_view, std::string_view, DialogIcon) override {}
  bool AskYesNo(std::string_view, std::string_view, DialogIcon) override { return false; }
};

}  // namespace

std::unique_ptr<Window> MakeHeadlessWindow(VirtualClock& clock) {
  return std::make_unique<HeadlessWindow>(clock);
}

std::unique_ptr<Dialogs> MakeNullDialogs() {
  return std::make_unique<NullDialogs>();
}

}  // namespace tamiru
