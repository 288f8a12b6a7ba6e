#include "platform/scripted_window.h"

namespace tamiru {

ScriptedWindow::ScriptedWindow(std::unique_ptr<Window> innerWindow,
                               std::vector<ScriptedEvent> scriptedEvents,
                               AnswerQueue& answerQueue)
    : inner(std::move(innerWindow)), events(std::move(scriptedEvents)), answers(answerQueue) {}

bool ScriptedWindow::TakeDue(WindowEvent* event) {
  int64_t due = nextFrameSource ? nextFrameSource() : 0;
  while (next < events.size() && events[next].frame <= due) {
    const ScriptedEvent& e = events[next++];
    switch (e.kind) {
      case ScriptedEvent::Kind::kAnswer:
        answers.Push(e.answerYes);
        continue;
      case ScriptedEvent::Kind::kDump:
      case ScriptedEvent::Kind::kShot:
        continue;  // the run's driver handles these after the frame
      case ScriptedEvent::Kind::kKeyState:
        keys[static_cast<size_t>(e.event.key)] = e.event.type == WindowEvent::Type::kKeyDown;
        break;
      case ScriptedEvent::Kind::kWindow:
        if (e.event.type == WindowEvent::Type::kFocusLost) foreground = false;
        if (e.event.type == WindowEvent::Type::kFocusGained) foreground = true;
        break;
    }
    *event = e.event;
    return true;
  }
  return false;
}

bool ScriptedWindow::PollEvent(WindowEvent* event) {
  return TakeDue(event) || inner->PollEvent(event);
}

bool ScriptedWindow::WaitEvent(WindowEvent* event, int timeoutMs) {
  if (TakeDue(event)) return true;
  // While scripted events are still to come, the wait is cut into slices of a frame, so that
  // one that falls due on a clock moving by itself (a box before the game's first frame) is
  // delivered in its frame.
  constexpr int kSliceMs = 16;
  while (next < events.size() && nextFrameSource && (timeoutMs < 0 || timeoutMs > kSliceMs)) {
    if (inner->WaitEvent(event, kSliceMs) || TakeDue(event)) return true;
    if (timeoutMs > 0) timeoutMs -= kSliceMs;
  }
  if (inner->WaitEvent(event, timeoutMs)) return true;
  // The wait may have moved the clock on to the frame of the next scripted event.
  return TakeDue(event);
}

bool ScriptedWindow::IsKeyDown(Key key) const {
  return keys[static_cast<size_t>(key)] || inner->IsKeyDown(key);
}

}  // namespace tamiru
