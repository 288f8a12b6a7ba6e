// ParamReader: reads the parameters of one line the way the engine does, and notes what the
// engine passes over in silence.
//
// The line is a command line after its name or a body line, blanks already removed. Strings and
// numbers are read with the engine's own readers, so every error kind is the one the engine
// would record. Besides, the reader warns about insertions and variable references naming no
// variable of the checked scripts, a minus right after ')' (the evaluator takes it as the sign
// of the next number, not as a subtraction), and divisions by zero that happen only with the
// values the variables have so far.
#ifndef TAMIRU_TOOLS_LINT_PARAMETER_READER_H_
#define TAMIRU_TOOLS_LINT_PARAMETER_READER_H_

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "script/variable_store.h"
#include "tools/lint/lint_diagnostic.h"
#include "tools/lint/lint_environment.h"

namespace tamiru {

class ParamReader {
 public:
  // What Number returns for a parameter that is not there.
  static constexpr int32_t kMissing = -1;

  // `known` holds the variables as far as the script has defined them; names met in numeric
  // parameters are added to `referencedNumbers` when it is not null.
  ParamReader(std::string_view text,
              size_t cursor,
              int32_t line,
              const VariableLookup& known,
              const LintEnvironment& environment,
              DiagnosticList& diagnostics,
              std::set<std::string>* referencedNumbers);

  // Reads a string parameter into `out`: 0, or the error kind (5, 6, 7 or 18).
  int32_t String(std::string* out);
  // Reads a numeric parameter: 0 with `*value` set, kMissing, or the error kind (8, 10, 12, 14).
  // With `closedByLineEnd` (the fields of body lines) the end of the line closes it like a
  // semicolon.
  int32_t Number(double* value, bool closedByLineEnd = false);
  // True when the next parameter is a string: a double quote comes before any comma.
  bool StringComesNext() const;
  // True when nothing is left of the line: a string read now is empty, and counts as present.
  bool AtLineEnd() const;

 private:
  void CheckInsertions(size_t start, size_t end);
  // `value` is what the parameter evaluated to, or null when evaluation failed.
  void CheckNumericText(std::string_view view, size_t start, size_t end, const double* value);

  std::string text;
  // The text with a semicolon after it, for fields that the end of the line closes.
  std::string closedText;
  size_t cursor;
  int32_t line;
  const VariableLookup& known;
  const LintEnvironment& environment;
  DiagnosticList& diagnostics;
  std::set<std::string>* referencedNumbers;
};

// A number as a message shows it: as short as it can be written exactly ("3", "2.5", "-0.1").
std::string FormatNumber(double value);

}  // namespace tamiru

#endif  // TAMIRU_TOOLS_LINT_PARAMETER_READER_H_
