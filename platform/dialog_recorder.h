// Records every message box of a run, and answers questions from the input file.
//
// Wraps the real dialogs: each box is kept for the state dump and printed on standard error
// as "dialog: CAPTION: TEXT -> ANSWER". A yes/no question takes the oldest queued answer when
// there is one; otherwise the box is shown: by the presenter once the game has one (its own
// boxes drawn in its window), else by the wrapped dialogs (the headless ones answer no).
#ifndef TAMIRU_PLATFORM_DIALOG_RECORDER_H_
#define TAMIRU_PLATFORM_DIALOG_RECORDER_H_

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace tamiru {

// Answers queued by the input file for the next yes/no questions, oldest first.
class AnswerQueue {
 public:
  void Push(bool yes) { answers.push_back(yes); }
  bool Pop(bool* yes) {
    if (answers.empty()) return false;
    *yes = answers.front();
    answers.pop_front();
    return true;
  }

 private:
  std::deque<bool> answers;
};

struct DialogRecord {
  int64_t frame = 0;
  std::string caption;  // UTF-8
  std::string text;     // UTF-8
  std::string answer;   // "ok", "yes" or "no"
};

class DialogRecorder final : public Dialogs {
 public:
  DialogRecorder(std::unique_ptr<Dialogs> inner, AnswerQueue& answers);

  void Inform(std::string_view caption, std::string_view text, DialogIcon icon) override;
  bool AskYesNo(std::string_view caption, std::string_view text, DialogIcon icon) override;

  // Hands the showing of boxes to `boxPresenter` (not owned; it must outlive its use), or back
  // to the wrapped dialogs with null. Recording and the answer queue stay here.
  void SetPresenter(Dialogs* boxPresenter) { presenter = boxPresenter; }
  // The wrapped dialogs, for a presenter that cannot show a box itself.
  Dialogs& Inner() { return *inner; }

  // Where the frame number of each record comes from (0 until set).
  void SetFrameSource(std::function<int64_t()> source) { frameSource = std::move(source); }
  const std::vector<DialogRecord>& Records() const { return records; }
  // Told the caption and text of every box as it comes up (or is answered from the queue).
  void SetShownListener(std::function<void(std::string_view, std::string_view)> listener) {
    shownListener = std::move(listener);
  }
  // Told the answer of every yes/no question once it is given (a recorded run writes it).
  void SetAnswerListener(std::function<void(bool yes)> listener) {
    answerListener = std::move(listener);
  }

 private:
  void Record(std::string_view caption, std::string_view text, const char* answer);
  Dialogs& Shown() { return presenter != nullptr ? *presenter : *inner; }

  std::unique_ptr<Dialogs> inner;
  Dialogs* presenter = nullptr;
  AnswerQueue& answers;
  std::function<int64_t()> frameSource;
  std::function<void(bool)> answerListener;
  std::function<void(std::string_view, std::string_view)> shownListener;
  std::vector<DialogRecord> records;
};

}  // namespace tamiru

#endif  // TAMIRU_PLATFORM_DIALOG_RECORDER_H_
