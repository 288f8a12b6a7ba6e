// A window whose events are joined by the timed events of an input file.
//
// Wraps the real window (or the headless one). The input file's events are handed out, in
// order, once their frame is due: the frame source says which frame runs next. Key events of
// the file also change the keys' levels, focus events the foreground state, and answers go to
// the answer queue of the dialogs.
#ifndef TAMIRU_PLATFORM_SCRIPTED_WINDOW_H_
#define TAMIRU_PLATFORM_SCRIPTED_WINDOW_H_

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/dialog_recorder.h"
#include "platform/graphics_device.h"
#include "platform/input_script.h"
#include "platform/window.h"

namespace tamiru {

class ScriptedWindow final : public Window {
 public:
  ScriptedWindow(std::unique_ptr<Window> inner, std::vector<ScriptedEvent> events,
                 AnswerQueue& answers);

  // The number of the frame that runs next; events for it and earlier frames are due.
  void SetFrameSource(std::function<int64_t()> nextFrame) { nextFrameSource = std::move(nextFrame); }

  bool Create(const WindowSpec& spec) override { return inner->Create(spec); }
  void Show() override { inner->Show(); }
  void Hide() override { inner->Hide(); }
  void SetCaption(std::string_view utf8) override { inner->SetCaption(utf8); }
  bool SetFullScreen(bool fullScreen) override { return inner->SetFullScreen(fullScreen); }
  bool IsForeground() const override { return foreground && inner->IsForeground(); }
  bool PollEvent(WindowEvent* event) override;
  bool WaitEvent(WindowEvent* event, int timeoutMs) override;
  bool IsKeyDown(Key key) const override;
  bool SetClipboardText(std::string_view utf8) override { return inner->SetClipboardText(utf8); }
  int ControllerCount() const override { return inner->ControllerCount(); }
  bool ReadController(int index, ControllerState* state) const override {
    return inner->ReadController(index, state);
  }
  std::unique_ptr<GraphicsDevice> CreateGraphicsDevice(int width, int height) override {
    return inner->CreateGraphicsDevice(width, height);
  }

 private:
  bool TakeDue(WindowEvent* event);

  std::unique_ptr<Window> inner;
  std::vector<ScriptedEvent> events;
  size_t next = 0;
  AnswerQueue& answers;
  std::function<int64_t()> nextFrameSource;
  std::array<bool, static_cast<size_t>(Key::kCount)> keys{};
  bool foreground = true;
};

}  // namespace tamiru

#endif  // TAMIRU_PLATFORM_SCRIPTED_WINDOW_H_
