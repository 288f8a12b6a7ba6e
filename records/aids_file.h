// The player's aids kept between runs: whether the game reads aloud (V) and whether it puts
// the story's text on the clipboard (Shift+C).
//
// They live in a small text file of the player's beside the settings, config/aids.ini, and
// not in the settings record, whose layout every game shares:
//
//   # tamiru: the player's aids (V reads aloud, Shift+C puts the text on the clipboard)
//   voice=on
//   clipboard=off
//
// Lines that are not "name=on" or "name=off" for a known name are passed over, so a file
// written by a later version still gives what it can.
#ifndef TAMIRU_RECORDS_AIDS_FILE_H_
#define TAMIRU_RECORDS_AIDS_FILE_H_

#include <string>
#include <string_view>

#include "platform/file_store.h"
#include "platform/status.h"

namespace tamiru {

inline constexpr std::string_view kAidsFile = "config/aids.ini";

struct AidsChoice {
  bool voice = false;
  bool clipboard = false;

  bool operator==(const AidsChoice&) const = default;
};

// The choice the file's text holds (both off where it says nothing).
AidsChoice ParseAids(std::string_view text);
std::string FormatAids(const AidsChoice& choice);

// Reads the file at `path`; both off when it is missing. A file that is there but cannot be
// read gives both off and says why in `warning`.
AidsChoice ReadAids(FileStore& store, const std::string& path, std::string* warning);
// Replaces the file at `path` whole (making its folder when missing).
Status WriteAids(FileStore& store, const std::string& path, const AidsChoice& choice);

}  // namespace tamiru

#endif  // TAMIRU_RECORDS_AIDS_FILE_H_
