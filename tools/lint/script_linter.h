// LintScripts: checks a set of scripts together.
//
// The scripts of a game share one variable store, so a script may use variables that another
// defines. Every script is read twice: once to learn the variables each defines, then to check
// it with the variables of the others known.
#ifndef TAMIRU_TOOLS_LINT_SCRIPT_LINTER_H_
#define TAMIRU_TOOLS_LINT_SCRIPT_LINTER_H_

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/lint/lint_diagnostic.h"

namespace tamiru {

struct ScriptSource {
  std::string displayName;          // how the findings name the script
  std::string fileName;             // the bare file name
  std::optional<std::string> text;  // Shift-JIS; empty when the script could not be read
};

struct LintOptions {
  // The sources are every script of the game: variables and labels none of them defines do
  // not exist.
  bool allScriptsKnown = false;
  // Whether a script path as ScpCall names it can be read; empty: not checked.
  std::function<bool(std::string_view path)> scriptExists;
};

struct ScriptReport {
  std::string displayName;
  std::vector<Diagnostic> diagnostics;  // ordered by line
};

// One report per source, in the order given.
std::vector<ScriptReport> LintScripts(const std::vector<ScriptSource>& sources,
                                      const LintOptions& options);

}  // namespace tamiru

#endif  // TAMIRU_TOOLS_LINT_SCRIPT_LINTER_H_
