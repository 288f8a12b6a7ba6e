// What the checker of one script knows about all the scripts checked with it.
#ifndef TAMIRU_TOOLS_LINT_LINT_ENVIRONMENT_H_
#define TAMIRU_TOOLS_LINT_LINT_ENVIRONMENT_H_

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "script/variable_store.h"

namespace tamiru {

struct LintEnvironment {
  // Every script of the game is checked, so a variable that none of them defines never exists.
  bool allScriptsKnown = false;
  // Names (Shift-JIS) defined by the VarNum and VarStr commands of every checked script.
  std::set<std::string> numberNames;
  std::set<std::string> textNames;
  // Every numeric variable that may exist, each with a non-zero value of its own, different in
  // the two stores: a parameter that divides by zero with both does so whatever the values.
  VariableStore probeA;
  VariableStore probeB;
  // Whether a script path, as ScpCall names it, can be read; empty when that is not checked.
  std::function<bool(std::string_view path)> scriptExists;
};

}  // namespace tamiru

#endif  // TAMIRU_TOOLS_LINT_LINT_ENVIRONMENT_H_
