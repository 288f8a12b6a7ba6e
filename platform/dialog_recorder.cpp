/*
 * Inform and AskYesNo each tell the shown listener, then record the box and its answer on standard
 * error and in the record list; a question is shown through Shown() only when the answer queue is
 * empty.
 */
#include "platform/dialog_recorder.h"

#include <stdio.h>

namespace tamiru {

DialogRecorder::DialogRecorder(std::unique_ptr<Dialogs> innerDialogs, AnswerQueue& answerQueue)
    : inner(std::move(innerDialogs)), answers(answerQueue) {}

void DialogRecorder::Inform(std::string_view caption, std::string_view text, DialogIcon icon) {
  if (shownListener) shownListener(caption, text);
  // Recorded before the box is shown, so the stderr line appears while the modal box is still
  // waiting.
  Record(caption, text, "ok");
  Shown().Inform(caption, text, icon);
}

bool DialogRecorder::AskYesNo(std::string_view caption, std::string_view text, DialogIcon icon) {
  bool yes = false;
  if (shownListener) shownListener(caption, text);
  // A queued answer means the box is never shown.
  if (!answers.Pop(&yes)) yes = Shown().AskYesNo(caption, text, icon);
  Record(caption, text, yes ? "yes" : "no");
  if (answerListener) answerListener(yes);
  return yes;
}

void DialogRecorder::Record(std::string_view caption, std::string_view text,
                            const char* answer) {
  DialogRecord record{frameSource ? frameSource() : 0, std::string(caption), std::string(text),
                      answer};
  std::string shown;
  // Only the printed line escapes newlines, keeping one line per box; the stored text keeps them.
  for (char c : record.text) {
    if (c == '\n') shown += "\\n";
    else shown.push_back(c);
  }
  fprintf(stderr, "dialog: %s: %s -> %s\n", record.caption.c_str(), shown.c_str(), answer);
  fflush(stderr);
  records.push_back(std::move(record));
}

}  // namespace tamiru
