#include "tools/lint/lint_diagnostic.h"

#include <algorithm>

#include "platform/text_encoding.h"
#include "script/script_error.h"

namespace tamiru {

std::string EngineErrorText(int32_t kind, std::string_view variableName) {
  std::string message = ScriptErrorMessage(kind, 0, variableName);
  constexpr std::string_view kLineWord = "行目：";
  size_t start = message.find(kLineWord);
  if (start == std::string::npos)
    return message;
  message.erase(0, start + kLineWord.size());
  while (!message.empty() && message.back() == '\n')
    message.pop_back();
  return message;
}

std::string Quote(std::string_view sjis) {
  return "\"" + ShiftJisToUtf8(sjis) + "\"";
}

std::string FormatDiagnostic(std::string_view file, const Diagnostic& diagnostic) {
  std::string text(file);
  text += ':';
  text += std::to_string(diagnostic.line);
  text += diagnostic.severity == Severity::kError ? ": error: " : ": warning: ";
  text += diagnostic.message;
  return text;
}

void DiagnosticList::Error(int32_t line, int32_t kind, std::string_view variableName) {
  entries.push_back({line, Severity::kError, kind, EngineErrorText(kind, variableName)});
}

void DiagnosticList::Warning(int32_t line, std::string message) {
  entries.push_back({line, Severity::kWarning, 0, std::move(message)});
}

std::vector<Diagnostic> DiagnosticList::TakeSorted() {
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
  return std::move(entries);
}

}  // namespace tamiru
