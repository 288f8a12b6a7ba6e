// Writes the player's input of a windowed run as an input file of a headless run.
//
// Every event the game receives is written with the frame before which it arrived, and every
// answer to a yes/no question with the frame that asked it, so that the headless run given
// the file receives the same events before the same frames and finds the answers queued when
// the questions come. The file is written as the run goes, so it holds the session up to the
// moment even when the run ends badly.
#ifndef TAMIRU_SHELL_SESSION_RECORDER_H_
#define TAMIRU_SHELL_SESSION_RECORDER_H_

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/window.h"

namespace tamiru {

class SessionRecorder {
 public:
  SessionRecorder() = default;
  ~SessionRecorder();
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  // Creates the file (an existing one is replaced). False with the reason in `error`.
  bool Open(const std::string& path, std::string* error);
  bool IsOpen() const { return file != nullptr; }

  // The game received `event` before frame `frame`; `fullScreen` is the display mode it
  // received it in (the maximize command switches only a window to full screen).
  void Event(int64_t frame, const WindowEvent& event, bool fullScreen);
  // A yes/no question asked for frame `frame` was answered.
  void Answer(int64_t frame, bool yes);
  // Writes what is held back and closes the file.
  void Finish();

 private:
  void Write(const std::string& line);
  void WritePending();

  std::FILE* file = nullptr;
  std::string path;
  bool failed = false;
  // The last event line is held back: the question it may lead to (the close box asks
  // whether to end) is answered after the event arrived, and the answer must come first.
  std::string pending;
  int64_t pendingFrame = -1;
  int pointerX = 0;  // where the input file's pointer is
  int pointerY = 0;
};

}  // namespace tamiru

#endif  // TAMIRU_SHELL_SESSION_RECORDER_H_
