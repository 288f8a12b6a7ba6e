// The slot lists of the save and load screens: one file per page of ten slots,
// save/svlNN.dat, holding each slot's caption and summary so that a page is drawn without
// opening the saves themselves.
//
// A list file is exactly 1,280 bytes: ten captions of 64 bytes, then ten summaries of 64
// bytes, each Shift-JIS text ending in a NUL (or filling its field). An empty slot's caption is
// "No.NN" and a line of dashes where the date would be, its summary "セーブデータがありません".
#ifndef TAMIRU_SCREENS_SAVE_FILES_H_
#define TAMIRU_SCREENS_SAVE_FILES_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tamiru {

class SlotList {
 public:
  static constexpr size_t kSize = 1280;
  static constexpr int kSlots = 10;
  static constexpr size_t kField = 64;
  static constexpr int kPages = 10;

  // "save/svlNN.dat" for page 1..10.
  static std::string ListPath(int32_t page);
  // The number of slot `slot` (0..9) of page `page`: 1 to 100.
  static int32_t SlotNumber(int32_t page, int32_t slot) { return page * 10 + slot - 9; }

  // Fills the ten entries of `page` as empty slots.
  void SetEmpty(int32_t page);
  // Reads the page's list file over the table, as far as the file goes. When there is no such
  // file, the table gets the page's empty entries and the file is created with them. False
  // when the file could not be read or created (the table then keeps what it held, apart from
  // the empty entries of a missing file).
  bool LoadOrCreate(int32_t page);
  // Writes the whole table as the page's list file (crash-safely). False on failure.
  bool Store(int32_t page) const;

  // The texts of slot `slot`, read up to their NUL.
  std::string Caption(int32_t slot) const { return Field(static_cast<size_t>(slot)); }
  std::string Summary(int32_t slot) const { return Field(kSlots + static_cast<size_t>(slot)); }
  void SetCaption(int32_t slot, std::string_view text) {
    SetField(static_cast<size_t>(slot), text);
  }
  void SetSummary(int32_t slot, std::string_view text) {
    SetField(kSlots + static_cast<size_t>(slot), text);
  }

  const std::array<uint8_t, kSize>& Bytes() const { return bytes; }

 private:
  std::string Field(size_t field) const;
  // Zero-fills the field and copies the text into it, at most 63 bytes.
  void SetField(size_t field, std::string_view text);

  std::array<uint8_t, kSize> bytes{};
};

}  // namespace tamiru

#endif  // TAMIRU_SCREENS_SAVE_FILES_H_
