// The window of a recorded run: a real window whose game time is the frame clock.
//
// A recorded run must replay headless to the same state, so its game sees the headless run's
// virtual clock (frame k at exactly k x 16 ms) rather than the wall clock: time moves only
// while the main loop waits, as in a headless run, but each wait also lasts as long on the
// wall clock, so the player sees the game at its normal pace. A game that falls behind the
// wall clock (a slow frame, a box the player answered) starts a new pace instead of racing.
//
// Key levels are those of the key events handed out, as the input file sets them in a
// headless run, so that what the game reads between two events is what it reads on replay.
#ifndef TAMIRU_PLATFORM_PACED_WINDOW_H_
#define TAMIRU_PLATFORM_PACED_WINDOW_H_

#include <array>
#include <chrono>
#include <memory>

#include "platform/clock.h"
#include "platform/graphics_device.h"
#include "platform/window.h"

namespace tamiru {

class PacedWindow final : public Window {
 public:
  PacedWindow(std::unique_ptr<Window> inner, VirtualClock& clock);

  bool Create(const WindowSpec& spec) override { return inner->Create(spec); }
  void Show() override { inner->Show(); }
  void Hide() override { inner->Hide(); }
  void SetCaption(std::string_view utf8) override { inner->SetCaption(utf8); }
  bool SetFullScreen(bool fullScreen) override { return inner->SetFullScreen(fullScreen); }
  bool IsForeground() const override { return inner->IsForeground(); }
  bool PollEvent(WindowEvent* event) override;
  bool WaitEvent(WindowEvent* event, int timeoutMs) override;
  bool IsKeyDown(Key key) const override { return keys[static_cast<size_t>(key)]; }
  bool SetClipboardText(std::string_view utf8) override { return inner->SetClipboardText(utf8); }
  int ControllerCount() const override { return inner->ControllerCount(); }
  bool ReadController(int index, ControllerState* state) const override {
    return inner->ReadController(index, state);
  }
  std::unique_ptr<GraphicsDevice> CreateGraphicsDevice(int width, int height) override {
    return inner->CreateGraphicsDevice(width, height);
  }

 private:
  using WallClock = std::chrono::steady_clock;

  // Notes the key level an event sets and passes the event on.
  bool Deliver(WindowEvent* event);
  // The wall-clock moment at which the virtual clock reaches `virtualMicros`.
  WallClock::time_point WallTimeOf(int64_t virtualMicros) const;

  std::unique_ptr<Window> inner;
  VirtualClock& clock;
  // The pace: the virtual time `anchorMicros` fell at the wall time `anchorWall`.
  int64_t anchorMicros = 0;
  WallClock::time_point anchorWall;
  std::array<bool, static_cast<size_t>(Key::kCount)> keys{};
};

}  // namespace tamiru

#endif  // TAMIRU_PLATFORM_PACED_WINDOW_H_
