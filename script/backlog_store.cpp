#include "script/backlog_store.h"

#include "platform/text_encoding.h"

namespace tamiru {
namespace {

const std::string kNoText;

}  // namespace

void BacklogStore::Append(std::string_view text, std::string_view voice) {
  Entry& entry = entries[static_cast<size_t>(current)];
  entry.text = CutToField(text, kTextField);
  entry.voice = CutToField(voice, kVoiceField);
  current = Next(current);
  if (count < kEntryCount) {
    ++count;
  }
}

void BacklogStore::Clear() {
  entries = {};
  current = 0;
  count = 0;
}

int32_t BacklogStore::Newest() const {
  return count == 0 ? -1 : Previous(current);
}

int32_t BacklogStore::Oldest() const {
  if (count == 0) {
    return -1;
  }
  // Until the ring is full the messages fill it from entry 0; once it is, the current entry is
  // the next to be overwritten and so holds the oldest message.
  return count < kEntryCount ? 0 : current;
}

const std::string& BacklogStore::Text(int32_t index) const {
  return InRing(index) ? entries[static_cast<size_t>(index)].text : kNoText;
}

const std::string& BacklogStore::Voice(int32_t index) const {
  return InRing(index) ? entries[static_cast<size_t>(index)].voice : kNoText;
}

int32_t BacklogStore::Next(int32_t index) const {
  if (!InRing(index)) {
    return -1;
  }
  return index == kEntryCount - 1 ? 0 : index + 1;
}

int32_t BacklogStore::Previous(int32_t index) const {
  if (!InRing(index)) {
    return -1;
  }
  return index == 0 ? kEntryCount - 1 : index - 1;
}

std::vector<int32_t> BacklogStore::InOrder() const {
  std::vector<int32_t> order;
  order.reserve(static_cast<size_t>(count));
  for (int32_t index = Oldest(), left = count; left > 0; index = Next(index), --left) {
    order.push_back(index);
  }
  return order;
}

}  // namespace tamiru
