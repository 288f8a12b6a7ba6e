/*
 * Keeps numbers and texts in two lists, each with an index from name to the position of its first
 * definition. Each find looks the name up in its index and points into the list; each add appends
 * and records a position only for a new name; Clear empties lists and indexes together.
 */
#include "script/variable_store.h"

namespace tamiru {

NumVar* VariableStore::FindNum(std::string_view name) {
  auto found = numIndex.find(name);
  return found == numIndex.end() ? nullptr : &nums[found->second];
}

const NumVar* VariableStore::FindNum(std::string_view name) const {
  auto found = numIndex.find(name);
  return found == numIndex.end() ? nullptr : &nums[found->second];
}

StrVar* VariableStore::FindStr(std::string_view name) {
  auto found = strIndex.find(name);
  return found == strIndex.end() ? nullptr : &strs[found->second];
}

const StrVar* VariableStore::FindStr(std::string_view name) const {
  auto found = strIndex.find(name);
  return found == strIndex.end() ? nullptr : &strs[found->second];
}

// For example, AddNum("a", 1) then AddNum("a", 2) leaves two entries with the index at 0, so
// FindNum("a") finds the value 1.
void VariableStore::AddNum(std::string_view name, double value) {
  nums.push_back({std::string(name), value});
  // An index entry that exists already belongs to an earlier definition, which stays the one
  // that look-ups find.
  numIndex.try_emplace(nums.back().name, nums.size() - 1);
}

void VariableStore::AddStr(std::string_view name, std::string_view value) {
  strs.push_back({std::string(name), std::string(value)});
  strIndex.try_emplace(strs.back().name, strs.size() - 1);
}

// The indexes are emptied with the lists, so that no position left behind points past a list's
// end.
void VariableStore::Clear() {
  nums.clear();
  strs.clear();
  numIndex.clear();
  strIndex.clear();
}

}  // namespace tamiru
