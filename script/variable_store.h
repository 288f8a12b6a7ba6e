// The variables of a game run: numbers and texts, shared by every script.
//
// Two ordered lists with separate name spaces; lookups walk a list in definition order and
// take the first name equal byte for byte. Nothing is ever removed from a list while the run
// lasts (Clear empties the store for a new game).
#ifndef TAMIRU_SCRIPT_VARIABLE_STORE_H_
#define TAMIRU_SCRIPT_VARIABLE_STORE_H_

#include <string>
#include <string_view>
#include <vector>

namespace tamiru {

struct NumVar {
  std::string name;  // Shift-JIS
  double value = 0;
};

struct StrVar {
  std::string name;   // Shift-JIS
  std::string value;  // Shift-JIS
};

class VariableStore {
 public:
  NumVar* FindNum(std::string_view name);
  const NumVar* FindNum(std::string_view name) const;
  StrVar* FindStr(std::string_view name);
  const StrVar* FindStr(std::string_view name) const;
  void AddNum(std::string_view name, double value);
  void AddStr(std::string_view name, std::string_view value);
  const std::vector<NumVar>& Nums() const { return nums; }
  const std::vector<StrVar>& Strs() const { return strs; }
  void Clear();

 private:
  std::vector<NumVar> nums;
  std::vector<StrVar> strs;
};

}  // namespace tamiru

#endif  // TAMIRU_SCRIPT_VARIABLE_STORE_H_
