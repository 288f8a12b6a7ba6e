// LintScripts: checks a set of scripts together.
//
// The scripts of a game share one variable store, so a script may use variables that another
// defines, and one scene, so it may use the layers and motions others declare. Every script is
// read twice: once to learn the variables, layers and motions each defines, then to check it
// with those of the others known.
#ifndef TAMIRU_TOOLS_LINT_SCRIPT_LINTER_H_
#define TAMIRU_TOOLS_LINT_SCRIPT_LINTER_H_

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/lint/lint_diagnostic.h"
#include "tools/lint/lint_environment.h"

namespace tamiru {

struct ScriptSource {
  std::string displayName;          // how the findings name the script
  std::string fileName;             // the bare file name
  std::optional<std::string> text;  // Shift-JIS; empty when the script could not be read
};

struct LintOptions {
  // The sources are every script of the game: variables, layers and motions none of them
  // defines do not exist. Otherwise layers and motions are checked only when the sources
  // include the definition scripts (layer.txt for layers, action.txt for motions).
  bool allScriptsKnown = false;
  // The game's files and fonts the references are checked against.
  GameResources resources;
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
