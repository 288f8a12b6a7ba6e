// The errors a script step can record, and the report the player sees.
//
// A step starts with an empty list; every fault is recorded with the kind and the line number
// being processed. At the end of the step the first entry of a known kind is shown in a
// "スクリプトエラー" box as the line number followed by the kind's message.
#ifndef TAMIRU_SCRIPT_SCRIPT_ERROR_H_
#define TAMIRU_SCRIPT_SCRIPT_ERROR_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tamiru {

enum class ScriptErrorKind : int32_t {
  kEndOfScript = 1,
  kLineTooLong = 2,
  kNotLoaded = 3,
  kInvalidCommand = 4,
  kStringMissing = 5,
  kStringNotClosed = 6,
  kStringOverflow = 7,
  kStackOver = 8,
  kBadExpression = 10,
  kParameterMissing = 11,
  kParameterUnparsable = 12,
  kDivisionByZero = 14,
  kRedefined = 16,
  kBadFormat = 18,
  kLayerDefined = 19,
  kLayerUndefined = 20,
  kMotionUndefined = 22,
};

struct ScriptError {
  int32_t kind = 0;
  int32_t line = 0;
  std::string variableName;  // Shift-JIS; only for kRedefined
};

// The message of one error as the box shows it (UTF-8): the decimal line number, then the
// kind's text, which starts with "行目：" and ends with a line feed. Empty for an unknown kind.
std::string ScriptErrorMessage(int32_t kind, int32_t line, std::string_view variableName = {});

// The kind's text in English (UTF-8), without line number: what a maker of the game reads on
// standard error and from the script checker. Empty for an unknown kind.
std::string ScriptErrorEnglish(int32_t kind, std::string_view variableName = {});

class ScriptErrorList {
 public:
  static constexpr size_t kCapacity = 100;

  // Appends an entry; entries past the capacity are dropped.
  void Record(ScriptErrorKind kind, int32_t line, std::string_view variableName = {});
  void Record(int32_t kind, int32_t line, std::string_view variableName = {});
  bool Empty() const { return entries.empty(); }
  void Clear() { entries.clear(); }
  const std::vector<ScriptError>& Entries() const { return entries; }
  // The text of the first entry whose kind is known; empty when there is none.
  std::string ReportText() const;
  // The first entry whose kind is known, or null.
  const ScriptError* Reported() const;

 private:
  std::vector<ScriptError> entries;
};

}  // namespace tamiru

#endif  // TAMIRU_SCRIPT_SCRIPT_ERROR_H_
