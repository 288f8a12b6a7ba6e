// What a save file holds after the 7,576-byte record: the story's variables and the place of
// an open choice menu.
//
// The record alone cannot resume a story whose branches depend on variables, so a save writes
// them behind it. A reader that stops at the record (as older copies of the game do) sees the
// same save; a save of exactly the record's size has no tail and loads with no variables.
//
// Layout, little-endian:
//   0   4  "TMVT"
//   4   4  version (1)
//   8   4  length of the body in bytes
//   12  4  CRC-32 (the one of zip and PNG) of the body
//   16  .. body:
//        4  choice line: lines read up to the command that opened the choice menu, 0 for none
//        4  number of numeric variables, then for each in definition order:
//           4 name length, the name's bytes, 8 the value (an IEEE 754 double's bits)
//        4  number of text variables, then for each in definition order:
//           4 name length, the name's bytes, 4 value length, the value's bytes
// Names and texts are the Shift-JIS bytes of the scripts, as they stand.
#ifndef TAMIRU_RECORDS_SAVE_TAIL_H_
#define TAMIRU_RECORDS_SAVE_TAIL_H_

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "script/variable_store.h"

namespace tamiru {

class SaveTail {
 public:
  // The tail of a save: `variables` in definition order (each kind; a later definition of a
  // name already defined is kept too) and the choice line.
  static std::vector<uint8_t> Serialize(const VariableStore& variables, int32_t choiceLine);

  // What reading a tail found.
  enum class Read {
    kNone,     // no bytes after the record
    kRead,     // a whole tail, checksum right
    kDamaged,  // bytes that are not a whole tail of this version
  };
  // Reads `bytes` (everything after the record). On kRead `variables` becomes exactly what was
  // saved and `choiceLine` the saved line; otherwise `variables` is emptied, `choiceLine` is
  // 0 and `why` (for kDamaged) says what is wrong, in English.
  static Read Deserialize(std::span<const uint8_t> bytes, VariableStore* variables,
                          int32_t* choiceLine, std::string* why);

  // CRC-32 of `bytes`, as zip and PNG compute it.
  static uint32_t Crc32(std::span<const uint8_t> bytes);
};

}  // namespace tamiru

#endif  // TAMIRU_RECORDS_SAVE_TAIL_H_
