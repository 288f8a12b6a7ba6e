// Modal message boxes: information and error boxes answered with OK, and yes/no questions.
//
// Texts are UTF-8; callers holding Shift-JIS game text convert it with text_encoding.h first.
// The desktop implementation shows SDL message boxes, until the game draws its own boxes in
// its window (DialogRecorder::SetPresenter); the headless one answers from the input file's
// answer queue.
#ifndef TAMIRU_PLATFORM_DIALOGS_H_
#define TAMIRU_PLATFORM_DIALOGS_H_

#include <string>
#include <string_view>

namespace tamiru {

enum class DialogIcon { kNone, kError, kInformation, kQuestion, kWarning };

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // Shows a box with an OK button and returns when it is dismissed.
  virtual void Inform(std::string_view caption, std::string_view text, DialogIcon icon) = 0;
  // Asks a yes/no question; true means yes.
  virtual bool AskYesNo(std::string_view caption, std::string_view text, DialogIcon icon) = 0;
};

}  // namespace tamiru

#endif  // TAMIRU_PLATFORM_DIALOGS_H_
