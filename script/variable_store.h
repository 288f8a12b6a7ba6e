// The variables of a game run: numbers and texts, shared by every script.
//
// Two ordered lists with separate name spaces, kept in definition order (the state dump lists
// them that way). A look-up finds the first variable of its kind whose name equals the name
// byte for byte; a later definition of the same name is kept in the list but never found.
// Each list has an index from name to the position of that first definition, so a look-up
// takes the same time however many variables exist. Nothing is ever removed from a list while
// the run lasts (Clear empties the store for a new game).
//
// A pointer from FindNum or FindStr stays valid until the next definition of its kind.
#ifndef TAMIRU_SCRIPT_VARIABLE_STORE_H_
#define TAMIRU_SCRIPT_VARIABLE_STORE_H_

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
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

// Hashes variable names given as strings or string views alike, so that a look-up in a hashed
// container of names copies no name.
struct VariableNameHash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

// What the parameter readers need of the variables: the variable a name finds, of each kind, or
// null. The game reads its one store through it; the script checker reads a script's own
// variables laid over those of the other scripts.
class VariableLookup {
 public:
  virtual const NumVar* FindNum(std::string_view name) const = 0;
  virtual const StrVar* FindStr(std::string_view name) const = 0;

 protected:
  ~VariableLookup() = default;
};

class VariableStore final : public VariableLookup {
 public:
  NumVar* FindNum(std::string_view name);
  const NumVar* FindNum(std::string_view name) const override;
  StrVar* FindStr(std::string_view name);
  const StrVar* FindStr(std::string_view name) const override;
  void AddNum(std::string_view name, double value);
  void AddStr(std::string_view name, std::string_view value);
  const std::vector<NumVar>& Nums() const { return nums; }
  const std::vector<StrVar>& Strs() const { return strs; }
  void Clear();

 private:
  // Name → position in the list of the first variable of that name.
  using FirstDefinitions =
      std::unordered_map<std::string, size_t, VariableNameHash, std::equal_to<>>;

  std::vector<NumVar> nums;
  std::vector<StrVar> strs;
  FirstDefinitions numIndex;
  FirstDefinitions strIndex;
};

}  // namespace tamiru

#endif  // TAMIRU_SCRIPT_VARIABLE_STORE_H_
