// BacklogStore: the history of shown messages that the backlog screen pages through.
//
// The message command appends each message with the voice file played with it. The store is a
// ring of kEntryCount entries: each new message takes the current entry, which then advances
// by one and wraps from the last entry to the first, so past kEntryCount messages the oldest
// are overwritten. Texts are Shift-JIS bytes kept to the widths of their fixed fields.
#ifndef TAMIRU_SCRIPT_BACKLOG_STORE_H_
#define TAMIRU_SCRIPT_BACKLOG_STORE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tamiru {

class BacklogStore {
 public:
  static constexpr int32_t kEntryCount = 100;
  // Field widths in bytes, terminator included: a text keeps at most 255 bytes, a voice file
  // name at most 63.
  static constexpr size_t kTextField = 256;
  static constexpr size_t kVoiceField = 64;

  // Stores a message in the current entry and advances it. Either text is cut to its field
  // without splitting a two-byte character; an empty voice means the message had none.
  void Append(std::string_view text, std::string_view voice);
  // Empties every entry and starts again at entry 0.
  void Clear();

  // Messages held, 0 to kEntryCount.
  int32_t Count() const { return count; }
  // The entry of the newest message; -1 when empty.
  int32_t Newest() const;
  // The entry of the oldest message still held: entry 0 until the ring has wrapped, afterwards
  // the one after the newest. -1 when empty.
  int32_t Oldest() const;

  // The text and voice of entry `index` (0 to kEntryCount - 1); an empty string for an entry
  // never written or an index outside the ring.
  const std::string& Text(int32_t index) const;
  const std::string& Voice(int32_t index) const;

  // The entry after and before `index` around the ring, whether or not it holds a message; -1
  // for an index outside the ring.
  int32_t Next(int32_t index) const;
  int32_t Previous(int32_t index) const;

  // The entries that hold messages, oldest to newest.
  std::vector<int32_t> InOrder() const;

 private:
  struct Entry {
    std::string text;
    std::string voice;
  };

  static bool InRing(int32_t index) { return index >= 0 && index < kEntryCount; }

  std::array<Entry, kEntryCount> entries;
  int32_t current = 0;  // the entry the next message takes
  int32_t count = 0;
};

}  // namespace tamiru

#endif  // TAMIRU_SCRIPT_BACKLOG_STORE_H_
