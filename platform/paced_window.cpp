#include "platform/paced_window.h"

#include <algorithm>

namespace tamiru {
namespace {

// A game further behind the wall clock than this (four frames) starts a new pace.
constexpr int64_t kMaxLagMicros = 4 * 16'000;

}  // namespace

PacedWindow::PacedWindow(std::unique_ptr<Window> innerWindow, VirtualClock& virtualClock)
    : inner(std::move(innerWindow)), clock(virtualClock), anchorWall(WallClock::now()) {}

PacedWindow::WallClock::time_point PacedWindow::WallTimeOf(int64_t virtualMicros) const {
  return anchorWall + std::chrono::microseconds(virtualMicros - anchorMicros);
}

bool PacedWindow::Deliver(WindowEvent* event) {
  const bool keyDown = event->type == WindowEvent::Type::kKeyDown;
  // Alt+Enter switches the display and leaves the Return key's level alone, as the input
  // file's "altenter" does.
  if ((keyDown && !(event->alt && event->key == Key::kReturn)) ||
      event->type == WindowEvent::Type::kKeyUp) {
    keys[static_cast<size_t>(event->key)] = keyDown;
  }
  if (event->type == WindowEvent::Type::kFocusLost) {
    // Releases made while the window is in the background never arrive.
    keys.fill(false);
  }
  return true;
}

bool PacedWindow::PollEvent(WindowEvent* event) {
  return inner->PollEvent(event) && Deliver(event);
}

bool PacedWindow::WaitEvent(WindowEvent* event, int timeoutMs) {
  // A wait without end (a box waiting for its answer, the game in the background) waits for
  // the player and leaves the game's time where it is: on replay the answer and the return
  // to the foreground come with no time between.
  if (timeoutMs < 0)
    return inner->WaitEvent(event, -1) && Deliver(event);
  const int64_t step = int64_t{timeoutMs} * 1000;
  const int64_t target = clock.NowMicros() + step;
  const WallClock::time_point now = WallClock::now();
  if (now - WallTimeOf(target) > std::chrono::microseconds(kMaxLagMicros)) {
    anchorMicros = clock.NowMicros();
    anchorWall = now;
  }
  const WallClock::time_point due = WallTimeOf(target);
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(due - WallClock::now()).count();
    if (left <= 0)
      break;
    if (inner->WaitEvent(event, static_cast<int>(std::min<int64_t>(left, 1000))))
      return Deliver(event);
  }
  clock.Advance(target - clock.NowMicros());
  return false;
}

}  // namespace tamiru
