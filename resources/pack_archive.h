// Pack archives: the ".cab" files that hold the game's data files side by side, uncompressed.
//
// An archive is an 8-byte magic ("PackDat1", "PackDat2" or "PackDat3"), a signed 32-bit entry
// count and that many fixed-size directory entries, followed by the entries' data anywhere in
// the file at absolute offsets. All integers are 32-bit little-endian. The three versions differ
// only in the width of the name field and in whether a stored size follows the size:
//
//   version  entry size  name field   then
//   1        72          64 bytes     offset, size              (stored size = size)
//   2        76          64 bytes     offset, size, storedSize
//   3        268         256 bytes    offset, size, storedSize
//
// Names are bare file names, NUL-terminated within their field, Shift-JIS bytes.
#ifndef TAMIRU_RESOURCES_PACK_ARCHIVE_H_
#define TAMIRU_RESOURCES_PACK_ARCHIVE_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tamiru {

enum class PackVersion { k1 = 1, k2 = 2, k3 = 3 };

// Byte offsets of the archive layout. Everything on disk is read and written through these.
namespace pack_layout {
inline constexpr size_t kMagicOffset = 0;
inline constexpr size_t kMagicSize = 8;
inline constexpr size_t kEntryCountOffset = 8;
inline constexpr size_t kDirectoryOffset = 12;

// Within one directory entry: the name field comes first, then the 32-bit fields.
inline constexpr size_t kEntryNameOffset = 0;
inline constexpr size_t NameFieldSize(PackVersion version) {
  return version == PackVersion::k3 ? 256 : 64;
}
inline constexpr size_t EntryOffsetOffset(PackVersion version) {
  return NameFieldSize(version);
}
inline constexpr size_t EntrySizeOffset(PackVersion version) {
  return NameFieldSize(version) + 4;
}
// Version 1 has no stored size field.
inline constexpr size_t EntryStoredSizeOffset(PackVersion version) {
  return NameFieldSize(version) + 8;
}
inline constexpr size_t EntrySize(PackVersion version) {
  return NameFieldSize(version) + (version == PackVersion::k1 ? 8 : 12);
}
}  // namespace pack_layout

// The magic text of a version, without terminator.
std::string_view PackMagic(PackVersion version);

// One directory entry as read from the file. Version 1 entries report storedSize = size.
struct PackEntry {
  std::string name;  // the bytes before the terminator
  uint32_t offset = 0;
  uint32_t size = 0;
  uint32_t storedSize = 0;
};

// Random-access bytes an archive is read from: an open file or a block of memory.
class PackSource {
 public:
  virtual ~PackSource() = default;

  // Length of the whole archive in bytes.
  virtual uint64_t Length() const = 0;
  // Copies exactly `length` bytes starting at `offset`; false when they cannot all be read.
  virtual bool ReadAt(uint64_t offset, void* destination, size_t length) = 0;
};

// An archive held in memory (the caller keeps the bytes alive).
class MemoryPackSource final : public PackSource {
 public:
  explicit MemoryPackSource(std::span<const uint8_t> archiveBytes) : archive(archiveBytes) {}

  uint64_t Length() const override { return archive.size(); }
  bool ReadAt(uint64_t offset, void* destination, size_t length) override;

 private:
  std::span<const uint8_t> archive;
};

// An archive read from an open C stream (not owned). The length is taken once, when made.
class FilePackSource final : public PackSource {
 public:
  explicit FilePackSource(std::FILE* file);

  // False when the stream's length could not be found; such a source reads nothing.
  bool Valid() const { return lengthKnown; }
  uint64_t Length() const override { return fileLength; }
  bool ReadAt(uint64_t offset, void* destination, size_t length) override;

 private:
  std::FILE* file;
  uint64_t fileLength = 0;
  bool lengthKnown = false;
};

// How a lookup in one archive ended. An archive counts as one only when its magic is known
// and its whole directory can be read: a known magic with a header or directory that cannot be
// read is no better than a missing file. Once an archive counts, its answer is final.
enum class PackLookup {
  // The entry was found; its data can be read.
  kFound,
  // A readable archive without the entry, or with an entry count of 0 or less. The search for
  // a data file stops here; archives further up are not consulted.
  kAbsent,
  // Not an archive we can use: shorter than the 12-byte header, an unknown magic, an entry
  // count larger than the file can hold, or a directory that cannot be read. The search for a
  // data file treats it like a missing archive and goes on one directory up.
  kUnusable,
};

// What FindPackEntry reports: how it ended, the archive's version, and the entry found.
struct PackLookupResult {
  PackLookup status = PackLookup::kUnusable;
  PackVersion version = PackVersion::k1;
  PackEntry entry;  // only meaningful when status is kFound
};

// Folds the ASCII letters of a Shift-JIS name to lower case, leaving both bytes of every
// two-byte character alone (a second byte may look like an ASCII capital).
std::string FoldPackName(std::string_view name);

// Finds an entry by name the way data files are looked up: the entry names are folded with
// FoldPackName and compared whole with `foldedName` (which the caller has folded), and the
// first equal name in file order wins. Entries that cannot be trusted are skipped as if their
// name did not match: a name without a terminator in its field, a stored size larger than the
// size, or data (size bytes from the offset) reaching past the end of the archive.
PackLookupResult FindPackEntry(PackSource& source, std::string_view foldedName);

// An archive's directory read whole once, for look-ups whose cost does not grow with the number
// of entries. Every answer is the one FindPackEntry gives for the same bytes: the first entry in
// file order whose folded name is equal, entries that cannot be trusted skipped. When a block of
// the directory cannot be read, the names before it are still found and any other name makes
// the archive unusable, as FindPackEntry's reading stops at the same block.
class PackIndex {
 public:
  explicit PackIndex(PackSource& source);

  PackLookupResult Find(std::string_view foldedName) const;
  // Entries that can be found (one per folded name).
  size_t Names() const { return firstOfName.size(); }

 private:
  // Looks names up as views, without making a string of each.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };

  // The answer for a name that is not in the index: kAbsent, or kUnusable.
  PackLookup missing = PackLookup::kUnusable;
  PackVersion version = PackVersion::k1;
  std::unordered_map<std::string, PackEntry, NameHash, std::equal_to<>> firstOfName;
};

// Reads the entry's data: `storedSize` bytes from its offset into `destination`, which must
// hold `size` bytes; the rest up to `size` is filled with zeros. False when the read fails.
bool ReadPackEntryData(PackSource& source, const PackEntry& entry, uint8_t* destination);

// The whole directory of an archive, for tools.
struct PackDirectory {
  PackVersion version = PackVersion::k1;
  std::vector<PackEntry> entries;
};

// ReadPackDirectory's answer: the directory, or why there is none.
struct PackDirectoryResult {
  std::optional<PackDirectory> directory;
  std::string error;  // set when directory is empty
};

// Reads every entry, strictly: anything the lookup would skip or treat as unusable is an error
// here, so a tool never shows or extracts an entry the game would not load. An entry count of
// 0 or less is an empty directory.
PackDirectoryResult ReadPackDirectory(PackSource& source);

// One file to put into a new archive.
struct PackInput {
  std::string name;  // bare file name, Shift-JIS bytes
  std::string data;
};

// BuildPackArchive's answer: the archive's bytes, or why it cannot be made.
struct PackBuildResult {
  std::optional<std::string> bytes;  // the archive file's contents
  std::string error;                 // set when bytes is empty
};

// Lays out a new archive: header, directory in input order, then each input's data in the
// same order, with storedSize = size. Refuses an empty name, a name with a NUL byte or one
// that does not fit the version's name field with its terminator, and archives past 4 GiB.
PackBuildResult BuildPackArchive(PackVersion version, std::span<const PackInput> inputs);

}  // namespace tamiru

#endif  // TAMIRU_RESOURCES_PACK_ARCHIVE_H_
