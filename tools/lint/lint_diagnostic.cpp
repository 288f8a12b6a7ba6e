/*
 * Builds the text of each finding and collects the findings of one script. An engine error carries
 * two texts: an English sentence, either looked up by kind in a table (with a numbered fallback)
 * or written by the check itself, and the box text the engine would show, taken from
 * ScriptErrorMessage and trimmed of its closing line feeds. Findings the engine does not report
 * carry the sentence alone. DiagnosticList gathers findings in the order the checks make them, and
 * TakeSorted hands them over ordered by line for FormatDiagnostic to print.
 */
#include "tools/lint/lint_diagnostic.h"

#include <algorithm>

#include "platform/text_encoding.h"
#include "script/script_error.h"

namespace tamiru {
namespace {

// Pairs an engine error kind number with its generic sentence; kinds missing from the table fall
// back to a numbered text.
struct KindSentence {
  int32_t kind;
  std::string_view english;
};

// What each error kind means for the line it is found on. The checks that know more (which
// layer, how long the line is) write sentences of their own.
constexpr KindSentence kSentences[] = {
    {1, "the script runs into the end of the file; end it with ExitScp"},
    {2, "the line is too long: a line holds at most 254 bytes"},
    {3, "the script file cannot be read"},
    {4, "the name runs to the end of the line: put ';' after it"},
    {5, "a text parameter is missing (texts are written in double quotes)"},
    {6, "a text has no closing double quote"},
    {7, "the text is longer than 255 bytes"},
    {8, "a variable reference [name] in a number is not closed with ']'"},
    {10,
     "the expression has a ')' without its '(', or the comparison is not one of ==, !=, <, >, "
     "<=, >="},
    {11, "a number the command needs is missing"},
    {12, "the number has no ',' or ';' after it before the end of the line"},
    {14, "division by zero"},
    {18, "an insertion [name] in the text is not closed with ']'"},
    {19, "the layer is already declared"},
    {20, "the layer is not declared"},
    {22, "the motion is not defined"},
};

}  // namespace

std::string EnglishErrorText(int32_t kind, std::string_view variableName) {
  // Redefinition is the one kind whose sentence names a variable, so it is built before the table
  // is searched; Quote turns the Shift-JIS name into quoted UTF-8.
  if (kind == static_cast<int32_t>(ScriptErrorKind::kRedefined)) {
    return "variable " + Quote(variableName) + " is already defined and cannot be defined again";
  }
  // A linear search over the small table; the first entry with a matching kind wins.
  for (const KindSentence& sentence : kSentences) {
    if (sentence.kind == kind)
      return std::string(sentence.english);
  }
  // Kinds without a sentence still give a readable finding: kind 9, absent from the table, yields
  // "script error 9".
  return "script error " + std::to_string(kind);
}

std::string EngineBoxText(int32_t kind, int32_t line, std::string_view variableName) {
  std::string text = ScriptErrorMessage(kind, line, variableName);
  // The box text ends in line feeds; they are stripped so it fits inside square brackets on one
  // printed line. An empty text stays empty.
  while (!text.empty() && text.back() == '\n')
    text.pop_back();
  return text;
}

std::string Quote(std::string_view sjis) {
  return "\"" + ShiftJisToUtf8(sjis) + "\"";
}

std::string DiagnosticText(const Diagnostic& diagnostic) {
  // Findings with no engine kind keep engineText empty, so they print without brackets.
  if (diagnostic.engineText.empty())
    return diagnostic.message;
  return diagnostic.message + " [" + diagnostic.engineText + "]";
}

std::string FormatDiagnostic(std::string_view file, const Diagnostic& diagnostic) {
  std::string text(file);
  text += ':';
  text += std::to_string(diagnostic.line);
  text += diagnostic.severity == Severity::kError ? ": error: " : ": warning: ";
  text += DiagnosticText(diagnostic);
  return text;
}

// Both texts come from the kind alone: the generic sentence, and the box text for the same line.
void DiagnosticList::Error(int32_t line, int32_t kind, std::string_view variableName) {
  entries.push_back({line, Severity::kError, kind, EnglishErrorText(kind, variableName),
                     EngineBoxText(kind, line, variableName)});
}

void DiagnosticList::EngineError(int32_t line,
                                 int32_t kind,
                                 std::string message,
                                 int32_t engineLine) {
  // engineLine 0 means the box shows the finding's own line; otherwise the box shows the line
  // where the engine records the error, as ScpCall does by passing 1 for the called script's first
  // line.
  entries.push_back({line, Severity::kError, kind, std::move(message),
                     EngineBoxText(kind, engineLine != 0 ? engineLine : line)});
}

void DiagnosticList::FileError(int32_t line, std::string message) {
  // Kind 0 and an empty engine text mark a finding the engine does not report.
  entries.push_back({line, Severity::kError, 0, std::move(message), {}});
}

void DiagnosticList::Warning(int32_t line, std::string message) {
  entries.push_back({line, Severity::kWarning, 0, std::move(message), {}});
}

std::vector<Diagnostic> DiagnosticList::TakeSorted() {
  // stable_sort keeps findings on one line in the order the checks made them, which an unstable
  // sort could change.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
  // The entries are moved out rather than copied.
  return std::move(entries);
}

}  // namespace tamiru
