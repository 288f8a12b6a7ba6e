/*
 * Reads, indexes and builds pack archives through the PackSource interface, which hides whether
 * the bytes are in memory or in an open stream. ReadHeader checks the magic and bounds the entry
 * count. ForEachEntry then streams the directory in blocks to a callback, and ParseEntry with
 * EntryFault decides what each entry is worth. FindPackEntry stops at the first match. PackIndex
 * keeps the first entry of each folded name, and ReadPackDirectory turns any skipped entry into an
 * error, so all three read an archive by the same rules. BuildPackArchive writes the layout these
 * readers expect.
 */
#include "resources/pack_archive.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "platform/regular_file.h"
#include "platform/text_encoding.h"

namespace tamiru {
namespace {

using namespace pack_layout;

constexpr std::array<PackVersion, 3> kVersions = {PackVersion::k1, PackVersion::k2,
                                                  PackVersion::k3};

// Directory entries are read in blocks of this many, so a long directory costs few reads and a
// forged count never makes us hold more than one block.
constexpr size_t kEntriesPerRead = 64;

// Little-endian: bytes 01 02 00 00 give 0x0201 = 513.
uint32_t GetU32(const uint8_t* bytes) {
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// Writes the low byte first, the inverse of GetU32.
void PutU32(uint32_t value, char* bytes) {
  for (int i = 0; i < 4; ++i) {
    bytes[i] = static_cast<char>(value >> (8 * i) & 0xFF);
  }
}

// Compares the first kMagicSize bytes against each known magic in turn; an unmatched magic leaves
// the version unknown.
std::optional<PackVersion> VersionOfMagic(const uint8_t* magic) {
  for (PackVersion version : kVersions) {
    if (std::memcmp(magic, PackMagic(version).data(), kMagicSize) == 0) {
      return version;
    }
  }
  return std::nullopt;
}

// Decodes one directory entry. Returns nothing when the name has no terminator in its field.
std::optional<PackEntry> ParseEntry(PackVersion version, const uint8_t* bytes) {
  const size_t nameField = NameFieldSize(version);
  // The terminator must lie inside the field: a name filling all of it is refused rather than read
  // into the next field.
  const void* terminator = std::memchr(bytes + kEntryNameOffset, 0, nameField);
  if (terminator == nullptr) {
    return std::nullopt;
  }
  PackEntry entry;
  entry.name.assign(reinterpret_cast<const char*>(bytes + kEntryNameOffset),
                    static_cast<const uint8_t*>(terminator) - (bytes + kEntryNameOffset));
  entry.offset = GetU32(bytes + EntryOffsetOffset(version));
  entry.size = GetU32(bytes + EntrySizeOffset(version));
  // Version 1 has no stored size field, so its stored size equals its size.
  entry.storedSize =
      version == PackVersion::k1 ? entry.size : GetU32(bytes + EntryStoredSizeOffset(version));
  return entry;
}

// Why an entry cannot be loaded, or nullptr when it can. The whole entry (size bytes from its
// offset) must lie inside the archive: there is no compression, so the data in memory is the
// file's bytes, and this bounds what a forged size can make the reader allocate.
const char* EntryFault(const PackEntry& entry, uint64_t archiveLength) {
  // ReadPackEntryData zero-fills from storedSize up to size, a range that would be negative here.
  if (entry.storedSize > entry.size) {
    return "stored size larger than its size";
  }
  // Widened to 64 bits so offset + size cannot wrap past 2^32 and slip under the length.
  if (static_cast<uint64_t>(entry.offset) + entry.size > archiveLength) {
    return "data past the end of the archive";
  }
  return nullptr;
}

// The header as the lookup and the directory reader both see it.
struct Header {
  PackVersion version;
  // Signed as on disk; a value of 0 or less means an empty directory.
  int32_t entryCount;
};

enum class HeaderFault { kNone, kShort, kMagic, kCount };

HeaderFault ReadHeader(PackSource& source, Header* header) {
  uint8_t bytes[kDirectoryOffset];
  // A successful read proves the source holds at least kDirectoryOffset bytes, so the subtraction
  // below cannot wrap.
  if (!source.ReadAt(0, bytes, sizeof bytes)) {
    return HeaderFault::kShort;
  }
  std::optional<PackVersion> version = VersionOfMagic(bytes + kMagicOffset);
  if (!version) {
    return HeaderFault::kMagic;
  }
  header->version = *version;
  header->entryCount = static_cast<int32_t>(GetU32(bytes + kEntryCountOffset));
  // A count the file cannot hold is refused before any entry is read.
  const uint64_t room = (source.Length() - kDirectoryOffset) / EntrySize(*version);
  if (header->entryCount > 0 && static_cast<uint64_t>(header->entryCount) > room) {
    return HeaderFault::kCount;
  }
  return HeaderFault::kNone;
}

// Calls visit(index, entry bytes) for each directory entry in file order until it returns
// false. Returns false when the directory cannot be read.
template <typename Visit>
bool ForEachEntry(PackSource& source, const Header& header, Visit visit) {
  const size_t entrySize = EntrySize(header.version);
  // A negative count read from disk becomes zero entries rather than a huge size_t.
  const size_t count = header.entryCount > 0 ? static_cast<size_t>(header.entryCount) : 0;
  // One block of at most kEntriesPerRead entries, reused for every read; for version 3 that is 64
  // × 268 = 17152 bytes.
  std::vector<uint8_t> block(std::min(count, kEntriesPerRead) * entrySize);
  for (size_t first = 0; first < count; first += kEntriesPerRead) {
    // The last block may be partial: 70 entries read as 64, then 6.
    const size_t inBlock = std::min(count - first, kEntriesPerRead);
    if (!source.ReadAt(kDirectoryOffset + static_cast<uint64_t>(first) * entrySize, block.data(),
                       inBlock * entrySize)) {
      return false;
    }
    for (size_t i = 0; i < inBlock; ++i) {
      if (!visit(first + i, block.data() + i * entrySize)) {
        // A visitor stopping early is not a read failure, so it still returns true.
        return true;
      }
    }
  }
  return true;
}

}  // namespace

std::string_view PackMagic(PackVersion version) {
  switch (version) {
    case PackVersion::k1:
      return "PackDat1";
    case PackVersion::k2:
      return "PackDat2";
    case PackVersion::k3:
      return "PackDat3";
  }
  // Reached only for a value outside the three enumerators.
  return "PackDat3";
}

bool MemoryPackSource::ReadAt(uint64_t offset, void* destination, size_t length) {
  // Written as length > size - offset so offset + length cannot overflow; the first test keeps the
  // subtraction from wrapping. A zero-length read at the very end succeeds.
  if (offset > archive.size() || length > archive.size() - offset) {
    return false;
  }
  if (length > 0) {
    std::memcpy(destination, archive.data() + offset, length);
  }
  return true;
}

FilePackSource::FilePackSource(std::FILE* stream) : file(stream) {
  // The length is measured once here; if that fails, ReadAt refuses every read and Length stays 0.
  lengthKnown = StreamSize(file, &fileLength);
}

bool FilePackSource::ReadAt(uint64_t offset, void* destination, size_t length) {
  // Reads beyond the measured length are refused before touching the stream.
  if (!lengthKnown || offset > fileLength || length > fileLength - offset) {
    return false;
  }
  return ReadStreamAt(file, offset, destination, length);
}

std::string FoldPackName(std::string_view name) {
  std::string folded(name);
  for (size_t i = 0; i < folded.size(); ++i) {
    const auto byte = static_cast<unsigned char>(folded[i]);
    // Skipping the trail byte keeps a second byte in the A–Z range from being lowered; a lead byte
    // as the last byte just ends the loop. Example: "ABC" becomes "abc".
    if (IsShiftJisLeadByte(byte)) {
      ++i;  // the second byte belongs to the same character
    } else if (byte >= 'A' && byte <= 'Z') {
      folded[i] = static_cast<char>(byte - 'A' + 'a');
    }
  }
  return folded;
}

PackLookupResult FindPackEntry(PackSource& source, std::string_view foldedName) {
  PackLookupResult result;
  Header header;
  // Any header fault, whatever its kind, leaves the status at its default kUnusable.
  if (ReadHeader(source, &header) != HeaderFault::kNone) {
    return result;  // kUnusable
  }
  result.version = header.version;
  bool found = false;
  const bool readable = ForEachEntry(source, header, [&](size_t, const uint8_t* bytes) {
    std::optional<PackEntry> entry = ParseEntry(header.version, bytes);
    // Untrustworthy entries count as non-matches, so a later valid entry of the same name can
    // still be found.
    if (!entry || FoldPackName(entry->name) != foldedName ||
        EntryFault(*entry, source.Length()) != nullptr) {
      return true;
    }
    result.entry = std::move(*entry);
    found = true;
    // Stops the walk, so only directory blocks up to the match are read.
    return false;
  });
  if (!readable) {
    // A failed block read makes the whole archive unusable even if earlier entries were fine.
    return result;  // kUnusable
  }
  result.status = found ? PackLookup::kFound : PackLookup::kAbsent;
  return result;
}

PackIndex::PackIndex(PackSource& source) {
  Header header;
  if (ReadHeader(source, &header) != HeaderFault::kNone) {
    return;  // every name: kUnusable
  }
  version = header.version;
  // Unlike FindPackEntry, the walk never stops early: every readable entry is indexed.
  const bool readable = ForEachEntry(source, header, [&](size_t, const uint8_t* bytes) {
    std::optional<PackEntry> entry = ParseEntry(header.version, bytes);
    if (entry && EntryFault(*entry, source.Length()) == nullptr) {
      // The first entry of a name stays: a later one of the same folded name is never found.
      firstOfName.try_emplace(FoldPackName(entry->name), std::move(*entry));
    }
    return true;
  });
  // If a block fails, names read before it stay in the map and every other name answers kUnusable.
  missing = readable ? PackLookup::kAbsent : PackLookup::kUnusable;
}

PackLookupResult PackIndex::Find(std::string_view foldedName) const {
  PackLookupResult result;
  result.version = version;
  // The transparent NameHash and std::equal_to<> let the string_view be looked up without building
  // a std::string.
  const auto found = firstOfName.find(foldedName);
  if (found == firstOfName.end()) {
    result.status = missing;
    return result;
  }
  result.status = PackLookup::kFound;
  result.entry = found->second;
  return result;
}

bool ReadPackEntryData(PackSource& source, const PackEntry& entry, uint8_t* destination) {
  // Checked again here because callers may pass an entry not produced by ParseEntry.
  if (entry.storedSize > entry.size ||
      !source.ReadAt(entry.offset, destination, entry.storedSize)) {
    return false;
  }
  // Example: size 10, storedSize 6 copies 6 bytes and zeroes the last 4.
  std::fill(destination + entry.storedSize, destination + entry.size, uint8_t{0});
  return true;
}

PackDirectoryResult ReadPackDirectory(PackSource& source) {
  PackDirectoryResult result;
  Header header;
  switch (ReadHeader(source, &header)) {
    case HeaderFault::kNone:
      break;
    case HeaderFault::kShort:
      result.error = "too short for an archive header";
      return result;
    case HeaderFault::kMagic:
      result.error = "not a pack archive (unknown magic)";
      return result;
    case HeaderFault::kCount:
      result.error =
          "entry count " + std::to_string(header.entryCount) + " larger than the file can hold";
      return result;
  }
  PackDirectory directory;
  directory.version = header.version;
  // The first bad entry stops the walk with a message naming its index and, where known, its name.
  const bool readable = ForEachEntry(source, header, [&](size_t index, const uint8_t* bytes) {
    std::optional<PackEntry> entry = ParseEntry(header.version, bytes);
    if (!entry) {
      result.error = "entry " + std::to_string(index) + ": name without terminator";
      return false;
    }
    if (const char* fault = EntryFault(*entry, source.Length())) {
      result.error = "entry " + std::to_string(index) + " (" + entry->name + "): " + fault;
      return false;
    }
    directory.entries.push_back(std::move(*entry));
    return true;
  });
  // Only a failed block read sets this; a visitor that stopped early leaves readable true and
  // keeps its own error.
  if (!readable) {
    result.error = "directory cannot be read";
  }
  // Any error discards the entries already collected.
  if (result.error.empty()) {
    result.directory = std::move(directory);
  }
  return result;
}

PackBuildResult BuildPackArchive(PackVersion version, std::span<const PackInput> inputs) {
  PackBuildResult result;
  const size_t nameField = NameFieldSize(version);
  const size_t entrySize = EntrySize(version);
  // The count is stored as a signed 32-bit field, so larger counts cannot be represented.
  if (inputs.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    result.error = "too many entries";
    return result;
  }
  uint64_t length = kDirectoryOffset + static_cast<uint64_t>(inputs.size()) * entrySize;
  for (const PackInput& input : inputs) {
    if (input.name.empty()) {
      result.error = "empty entry name";
      return result;
    }
    if (input.name.find('\0') != std::string::npos) {
      result.error = "entry name with a NUL byte";
      return result;
    }
    // The name needs room for its terminator: at most 63 bytes in versions 1 and 2, 255 in version
    // 3.
    if (input.name.size() >= nameField) {
      result.error = "name too long for version " + std::to_string(static_cast<int>(version)) +
                     " (at most " + std::to_string(nameField - 1) + " bytes): " + input.name;
      return result;
    }
    length += input.data.size();
  }
  // Offsets and sizes are 32-bit fields, so the whole file must fit in uint32_t; this also makes
  // the casts below lossless.
  if (length > std::numeric_limits<uint32_t>::max()) {
    result.error = "archive would be larger than 4 GiB";
    return result;
  }

  // Zero-filled, which supplies each name's terminator and padding and the unused parts of every
  // entry.
  std::string bytes(length, '\0');
  std::memcpy(bytes.data() + kMagicOffset, PackMagic(version).data(), kMagicSize);
  PutU32(static_cast<uint32_t>(inputs.size()), bytes.data() + kEntryCountOffset);
  // Example: version 1 with inputs of 3 and 5 bytes puts the directory in 12 + 2 × 72 = 156 bytes,
  // so the data lands at 156 and 159 and the file is 164 bytes long.
  uint64_t dataOffset = kDirectoryOffset + static_cast<uint64_t>(inputs.size()) * entrySize;
  for (size_t i = 0; i < inputs.size(); ++i) {
    const PackInput& input = inputs[i];
    char* entry = bytes.data() + kDirectoryOffset + i * entrySize;
    std::memcpy(entry + kEntryNameOffset, input.name.data(), input.name.size());
    const auto size = static_cast<uint32_t>(input.data.size());
    PutU32(static_cast<uint32_t>(dataOffset), entry + EntryOffsetOffset(version));
    PutU32(size, entry + EntrySizeOffset(version));
    if (version != PackVersion::k1) {
      PutU32(size, entry + EntryStoredSizeOffset(version));
    }
    std::memcpy(bytes.data() + dataOffset, input.data.data(), input.data.size());
    dataOffset += input.data.size();
  }
  result.bytes = std::move(bytes);
  return result;
}

}  // namespace tamiru
