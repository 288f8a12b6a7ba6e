#include "screens/save_files.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/text_encoding.h"
#include "resources/data_file.h"

namespace tamiru {
namespace {

// "セーブデータがありません" in code page 932.
const std::string& EmptySummary() {
  static const std::string text = Utf8ToShiftJis("セーブデータがありません");
  return text;
}

}  // namespace

std::string SlotList::ListPath(int32_t page) {
  char path[32];
  std::snprintf(path, sizeof(path), "save/svl%02d.dat", page);
  return path;
}

void SlotList::SetEmpty(int32_t page) {
  for (int32_t slot = 0; slot < kSlots; ++slot) {
    char caption[kField];
    std::snprintf(caption, sizeof(caption), "No.%02d\n----/--/-- --:--:--", SlotNumber(page, slot));
    SetCaption(slot, caption);
    SetSummary(slot, EmptySummary());
  }
}

bool SlotList::LoadOrCreate(int32_t page) {
  const std::string path = ListPath(page);
  std::vector<uint8_t> read;
  switch (DataFile::ReadRecord(path, kSize, &read)) {
    case DataFile::RecordRead::kRead:
      std::copy(read.begin(), read.end(), bytes.begin());
      return true;
    case DataFile::RecordRead::kMissing:
      SetEmpty(page);
      return Store(page);
    case DataFile::RecordRead::kUnreadable:
      return false;
  }
  return false;
}

bool SlotList::Store(int32_t page) const {
  return DataFile::WriteFile(ListPath(page), bytes.data(), bytes.size()) == 0;
}

std::string SlotList::Field(size_t field) const {
  const uint8_t* start = bytes.data() + field * kField;
  const uint8_t* end = std::find(start, start + kField, 0);
  return std::string(start, end);
}

void SlotList::SetField(size_t field, std::string_view text) {
  uint8_t* start = bytes.data() + field * kField;
  std::fill(start, start + kField, 0);
  std::string cut = CutToField(text, kField);
  std::copy(cut.begin(), cut.end(), start);
}

}  // namespace tamiru
