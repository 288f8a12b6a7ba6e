// CheckedVariables: the variables that one script sees while it is checked.
//
// The scripts of a game share one variable store, so a script may use the variables that the
// other checked scripts define. A name that the script defines itself is not seen until its own
// definition. The script's own definitions, and every value its lines give to a variable, are
// kept in a store of its own that is looked at first; the variables of the other scripts are
// read from one store that the checks of all the scripts share and never change, so that
// checking a script costs nothing for the variables it does not touch.
#ifndef TAMIRU_TOOLS_LINT_CHECKED_VARIABLES_H_
#define TAMIRU_TOOLS_LINT_CHECKED_VARIABLES_H_

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "script/variable_store.h"

namespace tamiru {

// Variable names (Shift-JIS), looked up by string view.
using NameSet = std::unordered_set<std::string, VariableNameHash, std::equal_to<>>;

class CheckedVariables final : public VariableLookup {
 public:
  // `shared` holds the first definition of each name over the checked scripts (numbers and
  // texts apart); the names in `ownNumbers` and `ownTexts`, which this script defines itself,
  // are left out of it. All three must outlive this object.
  CheckedVariables(const VariableStore& sharedVariables,
                   const NameSet& ownNumberNames,
                   const NameSet& ownTextNames)
      : shared(sharedVariables), ownNumbers(ownNumberNames), ownTexts(ownTextNames) {}

  const NumVar* FindNum(std::string_view name) const override;
  const StrVar* FindStr(std::string_view name) const override;
  // The variable a name finds, to be written: at the first write to a variable of another
  // script, the script's own copy of it, which then hides the shared one. Null for no variable.
  NumVar* WritableNum(std::string_view name);
  StrVar* WritableStr(std::string_view name);
  void AddNum(std::string_view name, double value) { own.AddNum(name, value); }
  void AddStr(std::string_view name, std::string_view value) { own.AddStr(name, value); }

 private:
  VariableStore own;
  const VariableStore& shared;
  const NameSet& ownNumbers;
  const NameSet& ownTexts;
};

}  // namespace tamiru

#endif  // TAMIRU_TOOLS_LINT_CHECKED_VARIABLES_H_
