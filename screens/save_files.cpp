/*
 * Builds the paths of saved games and of the page list files below the player's files. A save is
 * written as the serialized record followed directly by the variables' tail, and is read back by
 * splitting the file at the record's fixed size. SlotList holds one page's captions and summaries
 * in a fixed byte table of 64-byte fields, captions first, and reads and writes it whole through
 * DataFile. A missing list file is filled with SetEmpty's entries and written at once.
 */
#include "screens/save_files.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/text_encoding.h"
#include "resources/data_file.h"
#include "script/save_tail.h"

namespace tamiru {
namespace {

// "セーブデータがありません" in code page 932.
const std::string& EmptySummary() {
  // Built once on first use, so the conversion runs a single time and every empty slot shares the
  // result.
  static const std::string text = Utf8ToShiftJis("セーブデータがありません");
  return text;
}

constexpr size_t kSummarySource = 34;

// A save is read up to this size: the record and a tail of variables far beyond what a story
// defines.
constexpr size_t kLargestSave = 64u << 20;

}  // namespace

namespace save_files {

std::string SavePath(const PlayerFiles& files, int32_t number) {
  char path[32];
  // %02d pads to two digits but does not cut, so number 100 gives "save/save100.dat".
  std::snprintf(path, sizeof(path), "save/save%02d.dat", number);
  return files.Path(path);
}

bool Exists(const PlayerFiles& files, int32_t number) {
  std::vector<uint8_t> bytes;
  // Only the kRead outcome counts as existing; the bytes read are thrown away.
  return DataFile::ReadRecord(SavePath(files, number), 0, &bytes) == DataFile::RecordRead::kRead;
}

bool Write(const PlayerFiles& files, int32_t number, const GameStateBlock& record,
           const VariableStore& variables) {
  std::vector<uint8_t> bytes = record.Serialize();
  const std::vector<uint8_t> tail = SaveTail::Serialize(variables, record.choiceLine);
  // The tail sits right after the record's bytes, which is what lets Read split the file at
  // GameStateBlock::kSize.
  bytes.insert(bytes.end(), tail.begin(), tail.end());
  return DataFile::WriteFile(SavePath(files, number), bytes.data(), bytes.size()) == 0;
}

bool Read(const PlayerFiles& files, int32_t number, GameStateBlock* record,
          VariableStore* variables) {
  record->Clear();
  variables->Clear();
  const std::string path = SavePath(files, number);
  std::vector<uint8_t> bytes;
  if (DataFile::ReadRecord(path, kLargestSave, &bytes) != DataFile::RecordRead::kRead)
    return false;
  std::vector<uint8_t> tail;
  if (bytes.size() > GameStateBlock::kSize)
    tail.assign(bytes.begin() + GameStateBlock::kSize, bytes.end());
  // A file shorter than the record is padded with zeros and has an empty tail: a 100-byte file
  // keeps its 100 bytes and zeros after them.
  bytes.resize(GameStateBlock::kSize, 0);
  if (!record->Deserialize(bytes))
    return false;
  std::string why;
  // A damaged tail only warns, and Read still returns true with the record loaded.
  if (SaveTail::Deserialize(tail, variables, &record->choiceLine, &why) ==
      SaveTail::Read::kDamaged) {
    std::fprintf(stderr, "tamiru: warning: %s: %s; the game is loaded without its variables\n",
                 ShiftJisToUtf8(path).c_str(), why.c_str());
  }
  return true;
}

std::string SavedCaption(int32_t number, const LocalTime& time) {
  char caption[SlotList::kField];
  std::snprintf(caption, sizeof(caption), "No.%02d\n%04d/%02d/%02d %02d:%02d:%02d", number,
                time.year, time.month, time.day, time.hour, time.minute, time.second);
  return caption;
}

std::string Summary(std::string_view message) {
  std::string summary;
  // Line feeds are skipped but still count toward the 34 bytes, and a lead byte at index 33 pulls
  // in its trail byte, so at most 35 source bytes are read.
  for (size_t i = 0; i < kSummarySource && i < message.size(); ++i) {
    const uint8_t byte = static_cast<uint8_t>(message[i]);
    if (byte == '\n')
      continue;
    summary.push_back(message[i]);
    if (IsShiftJisLeadByte(byte) && i + 1 < message.size())
      summary.push_back(message[++i]);
  }
  return summary;
}

}  // namespace save_files

std::string SlotList::ListPath(const PlayerFiles& files, int32_t page) {
  char path[32];
  std::snprintf(path, sizeof(path), "save/svl%02d.dat", page);
  return files.Path(path);
}

void SlotList::SetEmpty(int32_t page) {
  for (int32_t slot = 0; slot < kSlots; ++slot) {
    char caption[kField];
    // Page 2, slot 0 gives 2 * 10 + 0 - 9 = 11, so the caption starts "No.11".
    std::snprintf(caption, sizeof(caption), "No.%02d\n----/--/-- --:--:--", SlotNumber(page, slot));
    SetCaption(slot, caption);
    SetSummary(slot, EmptySummary());
  }
}

bool SlotList::LoadOrCreate(const PlayerFiles& files, int32_t page) {
  const std::string path = ListPath(files, page);
  std::vector<uint8_t> read;
  switch (DataFile::ReadRecord(path, kSize, &read)) {
    case DataFile::RecordRead::kRead:
      // Only as many bytes as were read are copied, so the rest of the table keeps what it held.
      std::copy(read.begin(), read.end(), bytes.begin());
      return true;
    case DataFile::RecordRead::kMissing:
      SetEmpty(page);
      // The result is whether the new empty list file could be written.
      return Store(files, page);
    case DataFile::RecordRead::kUnreadable:
      return false;
  }
  return false;
}

bool SlotList::Store(const PlayerFiles& files, int32_t page) const {
  return DataFile::WriteFile(ListPath(files, page), bytes.data(), bytes.size()) == 0;
}

std::string SlotList::Field(size_t field) const {
  const uint8_t* start = bytes.data() + field * kField;
  // A field with no NUL gives all 64 bytes.
  const uint8_t* end = std::find(start, start + kField, 0);
  return std::string(start, end);
}

void SlotList::SetField(size_t field, std::string_view text) {
  uint8_t* start = bytes.data() + field * kField;
  std::fill(start, start + kField, 0);
  // Zero-filling first leaves a NUL after the cut text.
  std::string cut = CutToField(text, kField);
  std::copy(cut.begin(), cut.end(), start);
}

}  // namespace tamiru
