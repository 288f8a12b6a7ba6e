/*
 * Reads the string and numeric parameters of one line through the engine's own readers and adds
 * warnings for what those readers accept in silence. A ParamReader holds a cursor that each String
 * or Number call moves past the parameter it reads, so parameters have to be read in line order.
 * After a successful read, CheckInsertions or CheckNumericText rescans the bytes just consumed:
 * insertions and variable references are compared with the names the checked scripts define, and
 * ScanNumeric finds minuses that the evaluator takes as signs. A division by zero is evaluated
 * again with two probe stores to tell a certain error from one that depends on the current values.
 */
#include "tools/lint/parameter_reader.h"

#include <charconv>
#include <vector>

#include "platform/text_encoding.h"
#include "script/lexer.h"
#include "script/script_error.h"

namespace tamiru {
namespace {

// Bytes of the character at `i`: a lead byte takes the byte after it along.
size_t CharLength(std::string_view text, size_t i) {
  // A lead byte that is the last byte of the text counts as one byte, so no scan steps past the
  // end.
  return IsShiftJisLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// What a numeric parameter holds, found by scanning it as the evaluator does.
struct NumericScan {
  // npos until the first comma is met; minuses are looked for only after it.
  size_t open = std::string_view::npos;  // just after the introducing comma
  std::vector<std::string_view> references;
  // Offsets into the scanned view of each minus that directly follows a ')'.
  std::vector<size_t> signMinuses;  // a minus right after ')': the sign of the next number
};

// Walks the parameter from `start` to `end` as the evaluator tokenises it, tracking only whether
// the last token was a ')', so that a following minus can be told apart. References are collected
// whether or not they name a variable.
NumericScan ScanNumeric(std::string_view text,
                        size_t start,
                        size_t end,
                        const VariableLookup& known) {
  NumericScan scan;
  bool afterClose = false;  // the last token made is a ')'
  size_t i = start;
  while (i < end) {
    char c = text[i];
    // A line feed ends the parameter even before `end`.
    if (c == '\n')
      break;
    if (c == '[') {
      size_t j = i + 1;
      while (j < end && text[j] != ']')
        j += CharLength(text, j);
      // An unclosed '[' ends the scan with what was found so far.
      if (j >= end)
        break;
      std::string_view name = text.substr(i + 1, j - i - 1);
      scan.references.push_back(name);
      // A name of no numeric variable makes no token.
      if (known.FindNum(name) != nullptr)
        afterClose = false;
      i = j + 1;
      continue;
    }
    // Double-byte characters are skipped whole, so a trail byte equal to '[' or ']' is not taken
    // for one.
    if (IsShiftJisLeadByte(static_cast<unsigned char>(c))) {
      i += CharLength(text, i);
      continue;
    }
    // Everything before the introducing comma is skipped.
    if (scan.open == std::string_view::npos) {
      if (c == ',')
        scan.open = i + 1;
      ++i;
      continue;
    }
    // A number, with an optional fractional part, is one token: "3.5" is consumed whole and clears
    // afterClose.
    if (IsDigit(c)) {
      while (i < end && IsDigit(text[i]))
        ++i;
      if (i < end && text[i] == '.') {
        ++i;
        while (i < end && IsDigit(text[i]))
          ++i;
      }
      afterClose = false;
      continue;
    }
    // A comma or a semicolon closes this parameter.
    if (c == ',' || c == ';')
      break;
    // In ",(2)-1;" the ')' sets afterClose, so the offset of the '-' is recorded; in ",2-1;" the
    // digit cleared it and the minus is not recorded.
    if (c == '+' || c == '*' || c == '/' || c == '%' || c == '(')
      afterClose = false;
    if (c == ')')
      afterClose = true;
    // A minus after a number is a subtraction; anywhere else it makes no token.
    if (c == '-' && afterClose)
      scan.signMinuses.push_back(i);
    ++i;
  }
  return scan;
}

}  // namespace

// to_chars with no format gives the shortest text that reads back as the same double: 2.5 gives
// "2.5" and 3.0 gives "3". A conversion error gives "?".
std::string FormatNumber(double value) {
  char digits[64];
  auto [last, error] = std::to_chars(digits, digits + sizeof digits, value);
  if (error != std::errc())
    return "?";
  return std::string(digits, last);
}

// closedText is built once per line, so Number can offer a semicolon-closed view without building
// a string per call. Offsets agree in both views, since the semicolon is only appended. `known`,
// `environment` and `diagnostics` are held by reference and must outlive the reader.
ParamReader::ParamReader(std::string_view lineText,
                         size_t start,
                         int32_t lineNumber,
                         const VariableLookup& knownVariables,
                         const LintEnvironment& lintEnvironment,
                         DiagnosticList& diagnosticList,
                         std::set<std::string>* referenced)
    : text(lineText),
      closedText(text + ";"),
      cursor(start),
      line(lineNumber),
      known(knownVariables),
      environment(lintEnvironment),
      diagnostics(diagnosticList),
      referencedNumbers(referenced) {}

int32_t ParamReader::String(std::string* out) {
  size_t start = cursor;
  // ReadStringParam moves the cursor past the string; insertions are checked only over a string
  // that was read without error.
  int32_t error = ReadStringParam(text, &cursor, known, out);
  if (error == 0)
    CheckInsertions(start, cursor);
  return error;
}

int32_t ParamReader::Number(double* value, bool closedByLineEnd) {
  // Fields of body lines may end at the line end; the appended semicolon lets the engine's
  // evaluator accept them as closed.
  std::string_view view = closedByLineEnd ? std::string_view(closedText) : std::string_view(text);
  size_t start = cursor;
  EvalResult result = EvalNumParam(view, &cursor, known);
  // The cursor never rests on the semicolon that only closedText has.
  if (cursor > text.size())
    cursor = text.size();
  // Status -1 is a parameter that is not there, which callers may allow, so it is returned apart
  // from the error kinds.
  if (result.status == -1)
    return kMissing;
  // Status -7 is a division by zero with the current values. Re-evaluating from the same start
  // with both probe stores decides: "1/0" is zero with both and is error 14, while "4/[n]" with n
  // now 0 has non-zero divisors with the probes and is only warned about.
  if (result.status == -7) {
    size_t probeCursor = start;
    bool zeroWithA = EvalNumParam(view, &probeCursor, environment.probeA).status == -7;
    probeCursor = start;
    bool zeroWithB = EvalNumParam(view, &probeCursor, environment.probeB).status == -7;
    if (zeroWithA && zeroWithB)
      return static_cast<int32_t>(ScriptErrorKind::kDivisionByZero);
    diagnostics.Warning(line,
                        "division by zero with the values the variables have so far (error 14 "
                        "unless they change before this line runs)");
    // The parameter still counts as read, so its text is checked with no value to show, and it
    // reads as 0.
    CheckNumericText(view, start, cursor, nullptr);
    *value = 0;
    return 0;
  }
  // Other negative statuses become error kinds through EvalStatusError.
  if (result.status < 0)
    return EvalStatusError(result.status);
  CheckNumericText(view, start, cursor, &result.value);
  *value = result.value;
  return 0;
}

bool ParamReader::StringComesNext() const {
  // The first double quote or comma from the cursor decides; reaching the end of the line means no
  // string follows.
  for (size_t i = cursor; i < text.size(); i += CharLength(text, i)) {
    if (text[i] == '"')
      return true;
    if (text[i] == ',')
      return false;
  }
  return false;
}

bool ParamReader::AtLineEnd() const {
  // The readers take a NUL byte as the end of the line.
  return cursor >= text.size() || text[cursor] == '\0';
}

// Scans the bytes String just read for [name] insertions, starting at the opening quote and
// stopping at the closing quote, at a ';' inside the quotes, or at an unclosed '['.
void ParamReader::CheckInsertions(size_t start, size_t end) {
  bool inQuotes = false;
  size_t i = start;
  while (i < end) {
    char c = text[i];
    if (c == '"') {
      if (inQuotes)
        break;
      inQuotes = true;
      ++i;
      continue;
    }
    if (inQuotes && c == ';')
      break;
    if (c != '[') {
      i += CharLength(text, i);
      continue;
    }
    size_t j = i + 1;
    while (j < end && text[j] != ']')
      j += CharLength(text, j);
    if (j >= end)
      break;
    std::string name = text.substr(i + 1, j - i - 1);
    // Only when every script is checked can a name that no VarStr or VarNum defines be known not
    // to exist; otherwise nothing is reported.
    if (environment.allScriptsKnown && environment.numberNames.count(name) == 0 &&
        environment.textNames.count(name) == 0) {
      diagnostics.Warning(line, Quote("[" + name + "]") +
                                    " inserts nothing: no VarStr or VarNum of the checked "
                                    "scripts defines " +
                                    Quote(name));
    }
    i = j + 1;
  }
}

// Two passes over one scan: each reference is recorded and, when every script is known, warned
// about if no VarNum defines it; then, if a minus follows a ')', the expression is rewritten with
// each such minus as "+-1*" and evaluated, so the warning can show what the rewritten form gives.
void ParamReader::CheckNumericText(std::string_view view,
                                   size_t start,
                                   size_t end,
                                   const double* value) {
  NumericScan scan = ScanNumeric(view, start, end, known);
  for (std::string_view reference : scan.references) {
    std::string name(reference);
    // Recorded even when the warning below is skipped, so the caller learns every name used.
    if (referencedNumbers != nullptr)
      referencedNumbers->insert(name);
    if (!environment.allScriptsKnown || environment.numberNames.count(name) != 0)
      continue;
    std::string message = Quote("[" + name + "]") + " counts as nothing: ";
    if (environment.textNames.count(name) != 0) {
      message += Quote(name) + " is a VarStr, and numbers read only VarNum variables";
    } else {
      message += "no VarNum of the checked scripts defines " + Quote(name);
    }
    diagnostics.Warning(line, std::move(message));
  }
  // Nothing is rewritten without a sign minus, or without an introducing comma inside the text
  // that was read.
  if (scan.signMinuses.empty() || scan.open == std::string_view::npos || scan.open > end)
    return;

  std::string expression(view.substr(scan.open, end - scan.open));
  std::string rewritten;
  size_t copied = scan.open;
  // For ",(2)-1;" the text before the minus, "(2)", is copied, then "+-1*" replaces the minus,
  // then the rest, "1", giving "(2)+-1*1".
  for (size_t minus : scan.signMinuses) {
    rewritten.append(view.substr(copied, minus - copied));
    rewritten += "+-1*";
    copied = minus + 1;
  }
  rewritten.append(view.substr(copied, end - copied));

  std::string message = Quote(expression);
  if (value != nullptr)
    message += " evaluates as " + FormatNumber(*value);
  message += ": a minus right after ')' is the sign of the next number, not a subtraction; write " +
             Quote(rewritten) + " to subtract";
  // The rewrite is wrapped in ',' and ';' so EvalNumParam reads it as a whole parameter from
  // offset 0; its value is added only when both the original and the rewrite evaluated.
  std::string probe = "," + rewritten + ";";
  size_t probeCursor = 0;
  EvalResult intended = EvalNumParam(probe, &probeCursor, known);
  if (value != nullptr && intended.status >= 0) {
    message += " (" + FormatNumber(intended.value) + ")";
  }
  diagnostics.Warning(line, std::move(message));
}

}  // namespace tamiru
