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
// list is always the old file or the new one, never a torn mix. A save is refused when it
// cannot be one of this game's (cut short, no script, a script the game lacks, a place outside
// it), and names taken from a save never lead outside the game.
#ifndef TAMIRU_RECORDS_SAVE_FILES_H_
#define TAMIRU_RECORDS_SAVE_FILES_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/status.h"
#include "platform/clock.h"
#include "records/player_files.h"
#include "script/game_state_block.h"
#include "script/variable_store.h"

namespace tamiru {

namespace save_files {

// "save/save01.dat" .. "save/save100.dat" for save number 1..100, below where the player's
// files live.
std::string SavePath(const PlayerFiles& files, int32_t number);
// Whether there is a save file of that number.
bool Exists(const PlayerFiles& files, int32_t number);
// Writes the record and, behind it, the variables and the record's choice line beside save
// `number`, flushed to the disk; `pending` puts it in place (see FileStore::Prepare).
Status Prepare(const PlayerFiles& files, int32_t number, const GameStateBlock& record,
               const VariableStore& variables, std::unique_ptr<PendingFile>* pending);
// Prepare, then put in place.
Status Write(const PlayerFiles& files, int32_t number, const GameStateBlock& record,
             const VariableStore& variables);
// Zeroes the record and reads save `number` into it as far as the file goes (a short file
// leaves the rest zero), and the variables and choice line from its tail. A save without a
// tail, or with a damaged one, gives no variables; a damaged tail is said on standard error.
// False, with the record zero and no variables, when there is no save to read.
bool Read(const PlayerFiles& files, int32_t number, GameStateBlock* record,
          VariableStore* variables);

// What loading a save found.
enum class Loaded {
  kLoaded,
  kMissing,  // no save in that slot
  kRefused,  // a file that cannot be a save of this game; the reason says why
};
// Reads save `number` as Read does and checks that the game can resume it: the file holds the
// record at least up to its script name, which ends within its field, names a script inside
// the game that the game has, and a resume line within that script. Other names (pictures,
// music, effects, voice) that would lead outside the game are emptied, said on standard
// error. `mediumPath` is the installation medium's data folder (installation type 2), whose
// names count as the game's. On kRefused the record and variables are left zero and empty.
Loaded Load(const PlayerFiles& files, int32_t number, std::string_view mediumPath,
            GameStateBlock* record, VariableStore* variables, std::string* reason);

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

  // What reading a page's list found.
  enum class State {
    kRead,        // the list, whole
    kMissing,     // no list: made from the saves there are, and written
    kDamaged,     // shorter than a list: made from the saves there are
    kUnreadable,  // a list that cannot be read: made from the saves, and never replaced
  };

  // Fills the ten entries of `page` as empty slots.
  void SetEmpty(int32_t page);
  // Fills the table with zero bytes.
  void Clear() { bytes.fill(0); }
  // Reads the page's list file into the table and makes sure no slot that has a save shows as
  // empty: a slot the list has as empty, and every slot when the list is missing, damaged or
  // unreadable, takes its caption and summary from its save file (the time the file was last
  // written and the record's message). A missing list is then written; a list that exists but
  // cannot be read is left as it is (and said once on standard error), so whatever it holds
  // is never lost.
  State Load(const PlayerFiles& files, int32_t page);
  // Writes the whole table beside the page's list file, flushed to the disk; `pending` puts
  // it in place.
  Status Prepare(const PlayerFiles& files, int32_t page,
                 std::unique_ptr<PendingFile>* pending) const;
  // Prepare, then put in place.
  Status Store(const PlayerFiles& files, int32_t page) const;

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

#endif  // TAMIRU_RECORDS_SAVE_FILES_H_
