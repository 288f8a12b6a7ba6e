// What the script checker finds, and how it is printed.
//
// Every finding is an English sentence for the maker of the game. An error the engine would
// show in its "スクリプトエラー" box carries that box's text as well (the line number the box
// would show, "行目：" and the message), printed in square brackets after the sentence, so that
// a player's report of the box can be matched with the finding. Errors are faults that stop the
// script or leave the game without something it needs (a file, Shift-JIS text); warnings are
// faults the engine passes over in silence. Messages are UTF-8.
#ifndef TAMIRU_TOOLS_LINT_LINT_DIAGNOSTIC_H_
#define TAMIRU_TOOLS_LINT_LINT_DIAGNOSTIC_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tamiru {

enum class Severity { kError, kWarning };

struct Diagnostic {
  int32_t line = 0;  // 1-based line of the file, as the engine counts it
  Severity severity = Severity::kError;
  int32_t kind = 0;        // the engine's error kind; 0 for findings the engine does not report
  std::string message;     // English, UTF-8
  std::string engineText;  // the box's text ("12行目：…"), UTF-8; empty without an engine kind
};

// The English sentence for an engine error kind where nothing more specific is known. For kind
// 16 the variable name (Shift-JIS) goes into the sentence.
std::string EnglishErrorText(int32_t kind, std::string_view variableName = {});

// The box's text for an error kind recorded on line `line`, without its closing line feed.
std::string EngineBoxText(int32_t kind, int32_t line, std::string_view variableName = {});

// A name or text of the script (Shift-JIS) in double quotes, as UTF-8 for a message.
std::string Quote(std::string_view sjis);

// "MESSAGE [ENGINE TEXT]", or the message alone for a finding without an engine text.
std::string DiagnosticText(const Diagnostic& diagnostic);

// "FILE:LINE: error: TEXT" or "FILE:LINE: warning: TEXT", without a line feed.
std::string FormatDiagnostic(std::string_view file, const Diagnostic& diagnostic);

// The findings for one script, in the order they were made.
class DiagnosticList {
 public:
  // An engine error of `kind` on `line`, with the generic English sentence.
  void Error(int32_t line, int32_t kind, std::string_view variableName = {});
  // An engine error of `kind` with a sentence of its own; `engineLine` is the line the box
  // shows when the engine records the error on another line than the finding's (0: the same).
  void EngineError(int32_t line, int32_t kind, std::string message, int32_t engineLine = 0);
  // An error the engine does not report itself (a missing file, text that is not Shift-JIS).
  void FileError(int32_t line, std::string message);
  void Warning(int32_t line, std::string message);
  // The findings ordered by line; findings on one line keep the order they were made in.
  std::vector<Diagnostic> TakeSorted();

 private:
  std::vector<Diagnostic> entries;
};

}  // namespace tamiru

#endif  // TAMIRU_TOOLS_LINT_LINT_DIAGNOSTIC_H_
