// A small reader of JSON texts, for tests that look into the state dumps of headless runs.
#ifndef TAMIRU_TESTS_SUPPORT_JSON_H_
#define TAMIRU_TESTS_SUPPORT_JSON_H_

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tamiru::testing {

class Json {
 public:
  enum class Type { kNull, kBool, kNumber, kString, kArray, kObject };

  // Reads a whole text; a null value (with `error` set) when it is not JSON.
  static Json Parse(std::string_view text, std::string* error = nullptr);

  Type type() const { return kind; }
  bool IsNull() const { return kind == Type::kNull; }
  double Number() const { return number; }
  bool Bool() const { return boolean; }
  const std::string& String() const { return text; }
  // Array entries, or an object's members in the order written.
  const std::vector<Json>& Items() const { return items; }
  const std::vector<std::pair<std::string, Json>>& Members() const { return members; }

  // An object's member, or a null value.
  const Json& operator[](std::string_view key) const;
  // An array's entry, or a null value.
  const Json& operator[](size_t index) const;
  bool Has(std::string_view key) const;
  size_t size() const { return kind == Type::kArray ? items.size() : members.size(); }

  // The value written back as compact JSON (numbers with up to 17 significant digits).
  std::string Text() const;

 private:
  friend class JsonParser;
  Type kind = Type::kNull;
  bool boolean = false;
  double number = 0;
  std::string text;
  std::vector<Json> items;
  std::vector<std::pair<std::string, Json>> members;
};

}  // namespace tamiru::testing

#endif  // TAMIRU_TESTS_SUPPORT_JSON_H_
