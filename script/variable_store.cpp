#include "script/variable_store.h"

namespace tamiru {
namespace {

// The first variable of `list` whose name equals `name` byte for byte, or null.
template <typename Variable>
Variable* FindFirst(std::vector<Variable>& list, std::string_view name) {
  for (Variable& variable : list) {
    if (variable.name == name)
      return &variable;
  }
  return nullptr;
}

template <typename Variable>
const Variable* FindFirst(const std::vector<Variable>& list, std::string_view name) {
  for (const Variable& variable : list) {
    if (variable.name == name)
      return &variable;
  }
  return nullptr;
}

}  // namespace

NumVar* VariableStore::FindNum(std::string_view name) {
  return FindFirst(nums, name);
}

const NumVar* VariableStore::FindNum(std::string_view name) const {
  return FindFirst(nums, name);
}

StrVar* VariableStore::FindStr(std::string_view name) {
  return FindFirst(strs, name);
}

const StrVar* VariableStore::FindStr(std::string_view name) const {
  return FindFirst(strs, name);
}

void VariableStore::AddNum(std::string_view name, double value) {
  nums.push_back({std::string(name), value});
}

void VariableStore::AddStr(std::string_view name, std::string_view value) {
  strs.push_back({std::string(name), std::string(value)});
}

void VariableStore::Clear() {
  nums.clear();
  strs.clear();
}

}  // namespace tamiru
