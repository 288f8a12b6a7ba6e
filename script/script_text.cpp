#include "script/script_text.h"

#include <algorithm>
#include <utility>

namespace tamiru {

LabelStop ScriptText::FindLabel(int32_t linesRead, std::string_view name) const {
  std::call_once(indexed, [this] { MakeIndex(); });
  // The first stop of a list on a line the script has not read yet.
  auto firstAfter = [linesRead](const std::vector<Stop>& stops) -> const Stop* {
    auto after = std::upper_bound(stops.begin(), stops.end(), linesRead,
                                  [](int32_t read, const Stop& stop) { return read < stop.line; });
    return after == stops.end() ? nullptr : &*after;
  };
  const Stop* stop = nullptr;
  if (auto labels = index.labels.find(name); labels != index.labels.end()) {
    const Lines& lines = labels->second;
    stop = lines.first.line > linesRead ? &lines.first : firstAfter(lines.later);
  }
  if (const Stop* fault = firstAfter(index.faults); fault != nullptr) {
    if (stop == nullptr || fault->line < stop->line)
      stop = fault;
  }
  if (stop != nullptr)
    return {stop->kind, stop->line, stop->position};
  // Past the last line every read meets the end, and the position stays where it is.
  return {LabelStop::Kind::kEndOfScript, std::max(linesRead + 1, index.endLine), index.endPosition};
}

void ScriptText::MakeIndex() const {
  // Room for a name for each line that starts with '@', as labels are written (a label after
  // blanks only makes the table grow once more).
  size_t labelLines = text.starts_with('@') ? 1 : 0;
  for (size_t at = text.find("\n@"); at != std::string::npos; at = text.find("\n@", at + 2))
    ++labelLines;
  index.labels.reserve(labelLines);
  size_t position = 0;
  std::string line;
  for (int32_t number = 1;; ++number) {
    const ReadLineResult result = ReadScriptLine(&text, &position, &line);
    if (result == ReadLineResult::kEndOfScript) {
      index.endLine = number;
      index.endPosition = position;
      return;
    }
    if (result == ReadLineResult::kLineTooLong) {
      index.faults.push_back({number, position, LabelStop::Kind::kLineTooLong});
      continue;
    }
    if (IsSkippableLine(line))
      continue;
    // Removing the blanks would leave the first byte that is not one at the front: only a
    // line where that byte is '@' is a label line. Most lines are not; they are left as read.
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] != '@')
      continue;
    RemoveBlanks(&line);
    NameScan label = ReadName(line, 1);
    if (label.runsToEnd) {
      index.faults.push_back({number, position, LabelStop::Kind::kInvalidLabel});
    } else {
      const Stop found{number, position, LabelStop::Kind::kFound};
      auto [labels, made] = index.labels.try_emplace(std::move(label.name), Lines{found, {}});
      if (!made)
        labels->second.later.push_back(found);
    }
  }
}

std::shared_ptr<const ScriptText> ScriptTexts::Share(std::string_view path,
                                                     std::string_view bytes) {
  std::lock_guard<std::mutex> lock(mutex);
  auto place =
      std::find_if(kept.begin(), kept.end(), [&](const Kept& k) { return k.path == path; });
  if (place != kept.end() && place->text->Bytes() == bytes) {
    place->lastUse = ++uses;
    return place->text;
  }
  auto text = std::make_shared<const ScriptText>(std::string(bytes));
  if (place == kept.end() && kept.size() >= kTextsKept) {
    place = std::min_element(kept.begin(), kept.end(),
                             [](const Kept& a, const Kept& b) { return a.lastUse < b.lastUse; });
  }
  if (place == kept.end())
    place = kept.emplace(kept.end());
  *place = Kept{std::string(path), text, ++uses};
  return text;
}

ScriptTexts& ScriptTexts::Shared() {
  static ScriptTexts shared;
  return shared;
}

}  // namespace tamiru
