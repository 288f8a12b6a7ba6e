// What the script checker finds, and how it is printed.
//
// Errors are faults the engine reports in its "スクリプトエラー" box; their text is the box's
// message without the line number in front, the "行目：" after it and the closing line feed.
// Warnings are faults the engine passes over in silence. Messages are UTF-8.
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
  int32_t kind = 0;     // the engine's error kind; 0 for warnings
  std::string message;  // UTF-8
};

// The message of an engine error kind, without the line number, "行目：" and the line feed. For
// kind 16 the variable name (Shift-JIS) stands in the message.
std::string EngineErrorText(int32_t kind, std::string_view variableName = {});

// A name or text of the script (Shift-JIS) in double quotes, as UTF-8 for a message.
std::string Quote(std::string_view sjis);

// "FILE:LINE: error: MESSAGE" or "FILE:LINE: warning: MESSAGE", without a line feed.
std::string FormatDiagnostic(std::string_view file, const Diagnostic& diagnostic);

// The findings for one script, in the order they were made.
class DiagnosticList {
 public:
  void Error(int32_t line, int32_t kind, std::string_view variableName = {});
  void Warning(int32_t line, std::string message);
  // The findings ordered by line; findings on one line keep the order they were made in.
  std::vector<Diagnostic> TakeSorted();

 private:
  std::vector<Diagnostic> entries;
};

}  // namespace tamiru

#endif  // TAMIRU_TOOLS_LINT_LINT_DIAGNOSTIC_H_
