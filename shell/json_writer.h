// A small writer of compact JSON, for the state dump.
//
// Game text (Shift-JIS bytes) is converted to UTF-8 as it is written; a byte that code page
// 932 does not define is written as the escape \u00XX of the raw byte, so nothing is lost.
#ifndef TAMIRU_SHELL_JSON_WRITER_H_
#define TAMIRU_SHELL_JSON_WRITER_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tamiru {

class JsonWriter {
 public:
  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  // The name of the next member of the current object.
  void Key(std::string_view name);
  // A member name that is game text (Shift-JIS), such as a variable's name.
  void KeyShiftJis(std::string_view name);
  void Int(int64_t value);
  // A member holding a whole number: Key(name), then Int(value).
  void IntField(std::string_view name, int64_t value) {
    Key(name);
    Int(value);
  }
  // Written with the fewest digits that read back as the same double.
  void Double(double value);
  // A 32-bit float with the fewest digits that read back as the same float (0.7f is 0.7).
  void Float(float value);
  void Bool(bool value);
  void Utf8(std::string_view text);
  void ShiftJis(std::string_view text);

  const std::string& Text() const { return out; }

 private:
  void BeforeValue();
  void AppendEscaped(int32_t codePoint);
  void AppendUtf8String(std::string_view text);

  std::string out;
  std::vector<bool> firstInContainer;
  bool afterKey = false;
};

}  // namespace tamiru

#endif  // TAMIRU_SHELL_JSON_WRITER_H_
