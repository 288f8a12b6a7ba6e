// The saved games and the slot lists of the save and load screens.
//
// A saved game is save/saveNN.dat (save01 .. save99, then save100): the 7,576 bytes of the
// saved-game record, no header, followed by the story's variables (save_tail.h). Each page of ten slots has a list file, save/svlNN.dat,
// holding each slot's caption and summary so that a page is drawn without opening the saves
// themselves: exactly 1,280 bytes, ten captions of 64 bytes, then ten summaries of 64 bytes,
// each Shift-JIS text ending in a NUL (or filling its field). An empty slot's caption is
// "No.NN" and a line of dashes where the date would be, its summary "セーブデータがありません";
// a saved one's caption is "No.NN" and the date and time of the save, its summary the start of
// the message shown when it was saved.
//
// Every file is written whole through a side file renamed over the old one, so a save or a
// list is always the old file or the new one, never a torn mix.
#ifndef TAMIRU_SCREENS_SAVE_FILES_H_
#define TAMIRU_SCREENS_SAVE_FILES_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "screens/player_files.h"
#include "script/game_state_block.h"
#include "script/variable_store.h"

namespace tamiru {

namespace save_files {

// "save/save01.dat" .. "save/save100.dat" for save number 1..100, below where the player's
// files live.
std::string SavePath(const PlayerFiles& files, int32_t number);
// Whether the save can be opened for reading.
bool Exists(const PlayerFiles& files, int32_t number);
// Writes the record and, behind it, the variables and the record's choice line as save
// `number`. False when it could not be written.
bool Write(const PlayerFiles& files, int32_t number, const GameStateBlock& record,
           const VariableStore& variables);
// Zeroes the record and reads save `number` into it as far as the file goes (a short file
// leaves the rest zero), and the variables and choice line from its tail. A save without a
// tail, or with a damaged one, gives no variables; a damaged tail is said on standard error.
// False, with the record zero and no variables, when the save cannot be read.
bool Read(const PlayerFiles& files, int32_t number, GameStateBlock* record,
          VariableStore* variables);

// The caption of save `number` made at `time`: "No.NN\nYYYY/MM/DD hh:mm:ss".
std::string SavedCaption(int32_t number, const LocalTime& time);
// The summary of a save: the message's bytes from its start while the source index is below
// 34, line feeds left out, a two-byte character starting at index 33 taken whole.
std::string Summary(std::string_view message);

}  // namespace save_files

class SlotList {
 public:
  static constexpr size_t kSize = 1280;
  static constexpr int kSlots = 10;
  static constexpr size_t kField = 64;
  static constexpr int kPages = 10;

  // "save/svlNN.dat" for page 1..10, below where the player's files live.
  static std::string ListPath(const PlayerFiles& files, int32_t page);
  // The number of slot `slot` (0..9) of page `page`: 1 to 100.
  static int32_t SlotNumber(int32_t page, int32_t slot) { return page * 10 + slot - 9; }

  // Fills the ten entries of `page` as empty slots.
  void SetEmpty(int32_t page);
  // Fills the table with zero bytes.
  void Clear() { bytes.fill(0); }
  // Reads the page's list file over the table, as far as the file goes. When there is no such
  // file, the table gets the page's empty entries and the file is created with them. False
  // when the file could not be read or created (the table then keeps what it held, apart from
  // the empty entries of a missing file).
  bool LoadOrCreate(const PlayerFiles& files, int32_t page);
  // Writes the whole table as the page's list file (crash-safely). False on failure.
  bool Store(const PlayerFiles& files, int32_t page) const;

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
