/*
 * Reads and writes the player's aids file. ParseAids walks the text a line at a time and keeps
 * only "voice" or "clipboard" set to "on" or "off". FormatAids writes both lines back under a
 * comment header, and ReadAids and WriteAids connect the two to the FileStore.
 */
#include "records/aids_file.h"

#include <cstdint>
#include <vector>

namespace tamiru {
namespace {

// The file is a few lines; anything longer is not ours and is read only this far.
constexpr size_t kLargestRead = 4096;

std::string_view Trimmed(std::string_view text) {
  // Carriage returns are stripped along with blanks, so a file with CRLF line ends still reads
  // "on"; a blank line gives an empty view.
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos)
    return {};
  const size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

}  // namespace

AidsChoice ParseAids(std::string_view text) {
  AidsChoice choice;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // With no newline left, the last line is the whole rest and the text is emptied, ending the
    // loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    const size_t equals = line.find('=');
    // Later lines overwrite earlier ones: "voice=on" then "voice=off" gives off.
    if (equals == std::string_view::npos || Trimmed(line).starts_with('#'))
      continue;
    const std::string_view name = Trimmed(line.substr(0, equals));
    const std::string_view value = Trimmed(line.substr(equals + 1));
    // Any other value, such as "ON", leaves the field as it was.
    if (value != "on" && value != "off")
      continue;
    if (name == "voice") {
      choice.voice = value == "on";
    } else if (name == "clipboard") {
      choice.clipboard = value == "on";
    }
  }
  return choice;
}

std::string FormatAids(const AidsChoice& choice) {
  return std::string("# tamiru: the player's aids (V reads aloud, Shift+C puts the text on the "
                     "clipboard)\n") +
         "voice=" + (choice.voice ? "on" : "off") + "\n" +
         "clipboard=" + (choice.clipboard ? "on" : "off") + "\n";
}

AidsChoice ReadAids(FileStore& store, const std::string& path, std::string* warning) {
  std::vector<uint8_t> bytes;
  std::string reason;
  switch (store.Read(path, kLargestRead, &bytes, &reason)) {
    case FileStore::Found::kRead:
      // At most 4096 bytes arrive, so a longer file's last line may be cut short.
      return ParseAids(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    case FileStore::Found::kMissing:
      return {};
    case FileStore::Found::kUnreadable:
      *warning = path + " could not be read (" + reason + "); reading aloud and the clipboard "
                 "start off";
      return {};
  }
  return {};
}

Status WriteAids(FileStore& store, const std::string& path, const AidsChoice& choice) {
  const size_t slash = path.rfind('/');
  // For "config/aids.ini" this makes "config"; a bare name or a "/name" at the root makes no
  // folder.
  if (slash != std::string::npos && slash > 0) {
    if (Status made = store.MakeFolders(path.substr(0, slash)); !made)
      return made;
  }
  const std::string text = FormatAids(choice);
  return store.Replace(path, std::span<const uint8_t>(
                                 reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace tamiru
