#include "shell/session_recorder.h"

#include <cerrno>
#include <cstring>

#include "platform/input_script.h"

namespace tamiru {
namespace {

const char* ButtonName(MouseButton button) {
  switch (button) {
    case MouseButton::kLeft:
      return "left";
    case MouseButton::kRight:
      return "right";
    case MouseButton::kMiddle:
      return "middle";
  }
  return "left";
}

}  // namespace

SessionRecorder::~SessionRecorder() {
  Finish();
}

bool SessionRecorder::Open(const std::string& filePath, std::string* error) {
  file = std::fopen(filePath.c_str(), "w");
  if (file == nullptr) {
    *error = "cannot write the record file " + filePath + ": " + std::strerror(errno);
    return false;
  }
  path = filePath;
  Write("# a session recorded by tamiru; play it with: tamiru --headless --input FILE GAME_DIR");
  return true;
}

void SessionRecorder::Event(int64_t frame, const WindowEvent& event, bool fullScreen) {
  const std::string at = std::to_string(frame) + " ";
  std::string line;
  switch (event.type) {
    case WindowEvent::Type::kMouseMove:
      pointerX = event.x;
      pointerY = event.y;
      line = at + "move " + std::to_string(event.x) + " " + std::to_string(event.y);
      break;
    case WindowEvent::Type::kButtonDown:
    case WindowEvent::Type::kButtonUp:
      line = at + (event.type == WindowEvent::Type::kButtonDown ? "down " : "up ") +
             ButtonName(event.button);
      break;
    case WindowEvent::Type::kWheel:
      // The wheel brings the pointer's position with it; the input file's wheel turns at the
      // file's pointer, so the pointer moves there first when it is elsewhere.
      if (event.x != pointerX || event.y != pointerY) {
        WindowEvent move = event;
        move.type = WindowEvent::Type::kMouseMove;
        Event(frame, move, fullScreen);
      }
      line = at + "wheel " + std::to_string(event.wheelDelta);
      break;
    case WindowEvent::Type::kKeyDown:
    case WindowEvent::Type::kKeyUp: {
      const bool down = event.type == WindowEvent::Type::kKeyDown;
      if (down && event.alt && event.key == Key::kReturn) {
        line = at + "altenter";
        break;
      }
      const std::string_view name = NameOfKey(event.key);
      if (name.empty())
        return;  // a key the game does not read
      line = at + "key " + std::string(name) + (down ? " down" : " up");
      break;
    }
    case WindowEvent::Type::kMaximize:
      // The game takes only the switch into full screen from the maximize command.
      if (fullScreen)
        return;
      line = at + "altenter";
      break;
    case WindowEvent::Type::kClose:
      line = at + "close";
      break;
    case WindowEvent::Type::kFocusLost:
    case WindowEvent::Type::kFocusGained:
      line = at + "focus " + (event.type == WindowEvent::Type::kFocusLost ? "lost" : "gained");
      break;
    case WindowEvent::Type::kTerminate:  // the end of the run ends the recording
    case WindowEvent::Type::kExposed:    // only the picture is drawn again
      return;
  }
  WritePending();
  pending = line;
  pendingFrame = frame;
}

void SessionRecorder::Answer(int64_t frame, bool yes) {
  const std::string line = std::to_string(frame) + " answer " + (yes ? "yes" : "no");
  if (frame == pendingFrame) {
    Write(line);  // before the event of the same frame that led to the question
  } else {
    WritePending();
    Write(line);
  }
}

void SessionRecorder::Finish() {
  if (file == nullptr)
    return;
  WritePending();
  if (std::fclose(file) != 0 && !failed)
    std::fprintf(stderr, "tamiru: the record file %s could not be completed\n", path.c_str());
  file = nullptr;
}

void SessionRecorder::WritePending() {
  if (pending.empty())
    return;
  Write(pending);
  pending.clear();
  pendingFrame = -1;
}

void SessionRecorder::Write(const std::string& line) {
  if (file == nullptr || failed)
    return;
  if (std::fprintf(file, "%s\n", line.c_str()) < 0 || std::fflush(file) != 0) {
    failed = true;
    std::fprintf(stderr, "tamiru: the record file %s could not be written: %s\n", path.c_str(),
                 std::strerror(errno));
  }
}

}  // namespace tamiru
