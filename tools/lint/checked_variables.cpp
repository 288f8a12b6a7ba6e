/*
 * Resolves a checked script's variable names, own store first and shared store after; a first
 * write copies a shared variable into the own store, which then hides it.
 */
#include "tools/lint/checked_variables.h"

namespace tamiru {

const NumVar* CheckedVariables::FindNum(std::string_view name) const {
  if (const NumVar* variable = own.FindNum(name))
    return variable;
  // A name the script defines itself but has not reached yet stays unseen, rather than falling
  // back to the shared store.
  return ownNumbers.find(name) != ownNumbers.end() ? nullptr : shared.FindNum(name);
}

const StrVar* CheckedVariables::FindStr(std::string_view name) const {
  if (const StrVar* variable = own.FindStr(name))
    return variable;
  return ownTexts.find(name) != ownTexts.end() ? nullptr : shared.FindStr(name);
}

NumVar* CheckedVariables::WritableNum(std::string_view name) {
  if (NumVar* variable = own.FindNum(name))
    return variable;
  const NumVar* other = FindNum(name);
  if (other == nullptr)
    return nullptr;
  // The copy starts from the shared value, and the shared store is never written.
  own.AddNum(name, other->value);
  return own.FindNum(name);
}

StrVar* CheckedVariables::WritableStr(std::string_view name) {
  if (StrVar* variable = own.FindStr(name))
    return variable;
  const StrVar* other = FindStr(name);
  if (other == nullptr)
    return nullptr;
  own.AddStr(name, other->value);
  return own.FindStr(name);
}

}  // namespace tamiru
