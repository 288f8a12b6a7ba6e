// CheckScript: reads one script line by line as the engine would and reports its faults.
//
// The engine runs one path through a script and stops at its first error; the checker looks at
// every line once, in file order: both branches of an IF, the lines after a LabelJump, every
// block body. Each line gets the errors the engine would record on it if it ran it, and
// warnings for what the engine passes over in silence (unknown commands, labels that a search
// can never find, insertions of variables that do not exist, a minus after ')' ...).
#ifndef TAMIRU_TOOLS_LINT_SCRIPT_CHECKER_H_
#define TAMIRU_TOOLS_LINT_SCRIPT_CHECKER_H_

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tools/lint/checked_variables.h"
#include "tools/lint/declared_names.h"
#include "tools/lint/lint_diagnostic.h"
#include "tools/lint/lint_environment.h"

namespace tamiru {

// A variable defined by a VarNum or VarStr of the script, with its initial value.
struct VariableDefinition {
  bool numeric = true;
  std::string name;  // Shift-JIS
  double number = 0;
  std::string text;  // Shift-JIS
};

struct ScriptCheckResult {
  std::vector<Diagnostic> diagnostics;  // ordered by line
  std::vector<VariableDefinition> definitions;
  std::set<std::string> referencedNumbers;    // names used in [name] of numeric parameters
  std::vector<NameDeclaration> declarations;  // layers and motions, in file order
};

// Checks the script `text` (Shift-JIS, CR LF lines; null when it could not be read).
// `fileName` is the script's bare file name: the scripts that the screens run as one step
// (layer.txt, action.txt, 00_IF.txt, 01_IF.txt) may end with any command that ends a step.
// `scriptIndex` is its position among the checked scripts (see LintEnvironment::declared).
// `variables` are those of the other checked scripts, as this script sees them before its first
// line; the check works on a copy of it.
ScriptCheckResult CheckScript(std::string_view fileName,
                              size_t scriptIndex,
                              const std::string* text,
                              const CheckedVariables& variables,
                              const LintEnvironment& environment);

}  // namespace tamiru

#endif  // TAMIRU_TOOLS_LINT_SCRIPT_CHECKER_H_
