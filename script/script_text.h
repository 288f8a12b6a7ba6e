// A script's text as read, with the index of its labels, shared by the contexts that run it.
//
// A LabelJump (and a picked choice) makes the script pass over lines until the line of the label:
// line by line, that costs a pass over everything between the jump and its label, for every
// jump. The index lists, once per text, every line where such a search stops, so a search costs
// a look-up however far its label lies.
//
// The search is the one StepScript has always made. It reads on from where the script stands,
// line after line as ReadScriptLine splits them, and stops at the first of:
//   - a label line (after the blanks are removed, a line starting with '@', not a skippable
//     line) whose name is the one looked for: the search is over and the script goes on after
//     that line;
//   - a label line whose name runs to the end of its line: error 4 on that line;
//   - a line too long: error 2 on it;
//   - the end of the text: error 1 on the line after the last.
// A label before the place the search starts is never found; of two lines with the same label
// the first after that place is. The index gives the same stop for every place and name.
#ifndef TAMIRU_SCRIPT_SCRIPT_TEXT_H_
#define TAMIRU_SCRIPT_SCRIPT_TEXT_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "script/lexer.h"

namespace tamiru {

// Where a search for a label stops: the line (counted as ReadLine counts them, from 1), the
// read position after it, and why it stopped.
struct LabelStop {
  enum class Kind {
    kFound,         // the label looked for
    kInvalidLabel,  // a label line whose name runs to the end of the line (error 4)
    kLineTooLong,   // error 2
    kEndOfScript,   // error 1
  };
  Kind kind = Kind::kEndOfScript;
  int32_t line = 0;
  size_t position = 0;
};

class ScriptText {
 public:
  explicit ScriptText(std::string bytes) : text(std::move(bytes)) {}

  ScriptText(const ScriptText&) = delete;
  ScriptText& operator=(const ScriptText&) = delete;

  const std::string& Bytes() const { return text; }

  // The stop of a search for the label `name` by a script that has read `linesRead` lines of
  // this text (standing at the position after them). The index is made at the first search.
  LabelStop FindLabel(int32_t linesRead, std::string_view name) const;

 private:
  // A line where searches stop.
  struct Stop {
    int32_t line;
    size_t position;
    LabelStop::Kind kind;
  };
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  // The label lines of one name, in line order. Most names label one line only, which is kept
  // without a list of its own.
  struct Lines {
    Stop first;
    std::vector<Stop> later;
  };
  // Every stop of the text, line by line.
  struct Index {
    std::unordered_map<std::string, Lines, NameHash, std::equal_to<>> labels;
    // The lines that stop every search (invalid labels, lines too long), in line order.
    std::vector<Stop> faults;
    // The line whose reading meets the end of the text, and the position it leaves.
    int32_t endLine = 1;
    size_t endPosition = 0;
  };

  void MakeIndex() const;

  const std::string text;
  mutable std::once_flag indexed;
  mutable Index index;
};

// The texts of the scripts read lately, by path. A script read again with the same bytes (a
// subroutine called once more, a scene replayed) shares the text read before and its index;
// different bytes replace it. The texts of the kTextsKept paths used last are kept.
class ScriptTexts {
 public:
  static constexpr size_t kTextsKept = 8;

  // The shared text for these bytes read from `path`.
  std::shared_ptr<const ScriptText> Share(std::string_view path, std::string_view bytes);

  // The texts the game's scripts use.
  static ScriptTexts& Shared();

 private:
  struct Kept {
    std::string path;
    std::shared_ptr<const ScriptText> text;
    uint64_t lastUse = 0;
  };

  std::mutex mutex;
  std::vector<Kept> kept;
  uint64_t uses = 0;
};

}  // namespace tamiru

#endif  // TAMIRU_SCRIPT_SCRIPT_TEXT_H_
