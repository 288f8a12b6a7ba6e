#include "resources/pack_archive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tamiru {
namespace {

std::string Build(PackVersion version, const std::vector<PackInput>& inputs) {
  PackBuildResult built = BuildPackArchive(version, inputs);
  EXPECT_TRUE(built.bytes.has_value()) << built.error;
  return built.bytes.value_or(std::string());
}

void PutU32(std::string* bytes, size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    (*bytes)[offset + i] = static_cast<char>(value >> (8 * i) & 0xFF);
  }
}

uint32_t GetU32(const std::string& bytes, size_t offset) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) {
    value = value << 8 | static_cast<uint8_t>(bytes[offset + i]);
  }
  return value;
}

std::span<const uint8_t> AsBytes(const std::string& bytes) {
  return {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
}

// A look-up's whole answer, to compare two of them.
std::string Describe(const PackLookupResult& result) {
  std::string text = std::to_string(static_cast<int>(result.status)) + " v" +
                     std::to_string(static_cast<int>(result.version));
  if (result.status == PackLookup::kFound) {
    text += " " + result.entry.name + " @" + std::to_string(result.entry.offset) + " " +
            std::to_string(result.entry.size) + "/" + std::to_string(result.entry.storedSize);
  }
  return text;
}

// Looks the folded name up entry by entry (FindPackEntry) and in a PackIndex of the same bytes,
// which must give the same answer.
PackLookupResult FindBoth(PackSource& source, std::string_view foldedName) {
  PackLookupResult linear = FindPackEntry(source, foldedName);
  EXPECT_EQ(Describe(PackIndex(source).Find(foldedName)), Describe(linear)) << foldedName;
  return linear;
}

PackLookupResult Find(const std::string& archive, std::string_view name) {
  MemoryPackSource source(AsBytes(archive));
  return FindBoth(source, FoldPackName(name));
}

std::string EntryData(const std::string& archive, const PackEntry& entry) {
  MemoryPackSource source(AsBytes(archive));
  std::string data(entry.size, '?');
  EXPECT_TRUE(ReadPackEntryData(source, entry, reinterpret_cast<uint8_t*>(data.data())));
  return data;
}

// The byte positions are spelled out here rather than taken from pack_layout, so a wrong
// constant there shows up as a wrong file.
TEST(PackArchiveTest, WritesFieldsAtTheirOffsets) {
  struct Case {
    PackVersion version;
    const char* magic;
    size_t entrySize;
    size_t nameField;
  };
  for (const Case& c :
       {Case{PackVersion::k1, "PackDat1", 72, 64}, Case{PackVersion::k2, "PackDat2", 76, 64},
        Case{PackVersion::k3, "PackDat3", 268, 256}}) {
    SCOPED_TRACE(c.magic);
    const std::string bytes = Build(c.version, {{"ab", "xyz"}, {"c", ""}});
    const size_t dataStart = 12 + 2 * c.entrySize;
    ASSERT_EQ(bytes.size(), dataStart + 3);
    EXPECT_EQ(bytes.substr(0, 8), c.magic);
    EXPECT_EQ(GetU32(bytes, 8), 2u);
    EXPECT_EQ(bytes.substr(12, 3), std::string("ab\0", 3));
    EXPECT_EQ(GetU32(bytes, 12 + c.nameField), dataStart);
    EXPECT_EQ(GetU32(bytes, 12 + c.nameField + 4), 3u);
    if (c.version != PackVersion::k1) {
      EXPECT_EQ(GetU32(bytes, 12 + c.nameField + 8), 3u);
    }
    const size_t second = 12 + c.entrySize;
    EXPECT_EQ(bytes.substr(second, 2), std::string("c\0", 2));
    EXPECT_EQ(GetU32(bytes, second + c.nameField), dataStart + 3);
    EXPECT_EQ(GetU32(bytes, second + c.nameField + 4), 0u);
    EXPECT_EQ(bytes.substr(dataStart), "xyz");
  }
}

TEST(PackArchiveTest, DirectoryRoundTripsInEveryVersion) {
  const std::vector<PackInput> inputs = {
      {"script.txt", "line\r\n"}, {"empty.dat", ""}, {"bin.wav", std::string("\0\1\2\0", 4)}};
  for (PackVersion version : {PackVersion::k1, PackVersion::k2, PackVersion::k3}) {
    SCOPED_TRACE(static_cast<int>(version));
    const std::string bytes = Build(version, inputs);
    MemoryPackSource source(AsBytes(bytes));
    PackDirectoryResult read = ReadPackDirectory(source);
    ASSERT_TRUE(read.directory) << read.error;
    EXPECT_EQ(read.directory->version, version);
    ASSERT_EQ(read.directory->entries.size(), inputs.size());
    for (size_t i = 0; i < inputs.size(); ++i) {
      const PackEntry& entry = read.directory->entries[i];
      EXPECT_EQ(entry.name, inputs[i].name);
      EXPECT_EQ(entry.size, inputs[i].data.size());
      EXPECT_EQ(entry.storedSize, entry.size);
      EXPECT_EQ(EntryData(bytes, entry), inputs[i].data);
    }
  }
}

TEST(PackArchiveTest, FoldsOnlyAsciiLettersOutsideTwoByteCharacters) {
  EXPECT_EQ(FoldPackName("SysClick.WAV"), "sysclick.wav");
  // 0x83 0x41 is a katakana letter; its second byte must not become 0x61 (another letter).
  EXPECT_EQ(FoldPackName("\x83\x41Z.PNG"), "\x83\x41z.png");
  // A lead byte at the very end has no second byte to skip.
  EXPECT_EQ(FoldPackName("A\x83"), "a\x83");
}

TEST(PackArchiveTest, FindsFirstEqualNameIgnoringAsciiCase) {
  const std::string bytes = Build(PackVersion::k3, {{"Other.png", "o"},
                                                    {"ReadMe.TXT", "first"},
                                                    {"readme.txt", "second"},
                                                    {"\x83\x41.txt", "katakana a"}});
  PackLookupResult found = Find(bytes, "README.txt");
  ASSERT_EQ(found.status, PackLookup::kFound);
  EXPECT_EQ(found.version, PackVersion::k3);
  EXPECT_EQ(EntryData(bytes, found.entry), "first");

  EXPECT_EQ(EntryData(bytes, Find(bytes, "\x83\x41.txt").entry), "katakana a");
  // Another katakana letter whose second byte is the lower-case form of 0x41.
  EXPECT_EQ(Find(bytes, "\x83\x61.txt").status, PackLookup::kAbsent);
  // Names are compared whole.
  EXPECT_EQ(Find(bytes, "readme.tx").status, PackLookup::kAbsent);
  EXPECT_EQ(Find(bytes, "other.png.bak").status, PackLookup::kAbsent);
}

// Malformed archives: each case damages a good one-entry archive. A damaged header makes the
// archive unusable (the data-file search goes on one directory up); a damaged entry is skipped,
// so the well-formed archive just lacks the name. Nothing is read outside the bytes.
TEST(PackArchiveTest, MalformedArchivesAreRefusedWithoutReadingOutside) {
  struct Case {
    const char* what;
    PackVersion version;
    std::function<void(std::string*)> damage;
    PackLookup lookup;
    bool directoryReads;  // whether the strict directory reader accepts it
  };
  // Each good archive holds one entry "x.bin" of 7 bytes at the end; `nameField` locates the
  // entry's integer fields.
  const auto field = [](PackVersion version, size_t which) {
    return 12 + pack_layout::NameFieldSize(version) + 4 * which;
  };
  const auto setField = [&](PackVersion version, size_t which, uint32_t value) {
    return [=](std::string* bytes) { PutU32(bytes, field(version, which), value); };
  };
  const auto kV1 = PackVersion::k1;
  const auto kV2 = PackVersion::k2;
  const auto kV3 = PackVersion::k3;
  constexpr size_t kOffset = 0, kSize = 1, kStoredSize = 2;
  const std::vector<Case> cases = {
      {"good", kV2, [](std::string*) {}, PackLookup::kFound, true},
      {"empty file", kV2, [](std::string* b) { b->clear(); }, PackLookup::kUnusable, false},
      {"magic only", kV2, [](std::string* b) { b->resize(8); }, PackLookup::kUnusable, false},
      {"unknown magic", kV2, [](std::string* b) { (*b)[7] = '4'; }, PackLookup::kUnusable, false},
      {"lower-case magic", kV1, [](std::string* b) { (*b)[0] = 'p'; }, PackLookup::kUnusable,
       false},
      {"count one more than fits", kV2, [](std::string* b) { PutU32(b, 8, 2); },
       PackLookup::kUnusable, false},
      {"huge count", kV3, [](std::string* b) { PutU32(b, 8, 0x7FFFFFFF); }, PackLookup::kUnusable,
       false},
      {"directory cut short", kV3, [](std::string* b) { b->resize(12 + 200); },
       PackLookup::kUnusable, false},
      {"zero count", kV2, [](std::string* b) { PutU32(b, 8, 0); }, PackLookup::kAbsent, true},
      {"negative count", kV2, [](std::string* b) { PutU32(b, 8, 0x80000000); }, PackLookup::kAbsent,
       true},
      {"offset at the end", kV2, setField(kV2, kOffset, 12 + 76 + 7), PackLookup::kAbsent, false},
      {"data one byte past the end", kV3, setField(kV3, kOffset, 12 + 268 + 1), PackLookup::kAbsent,
       false},
      {"offset plus size past 4 GiB", kV1, setField(kV1, kOffset, 0xFFFFFFFF), PackLookup::kAbsent,
       false},
      {"size past the end", kV1, setField(kV1, kSize, 0xFFFFFFFF), PackLookup::kAbsent, false},
      {"stored size past the end", kV2, setField(kV2, kStoredSize, 0xFFFFFFF0), PackLookup::kAbsent,
       false},
      {"stored size larger than size", kV3, setField(kV3, kSize, 3), PackLookup::kAbsent, false},
      {"v1 name without terminator", kV1,
       [](std::string* b) { b->replace(12, 64, std::string(64, 'x')); }, PackLookup::kAbsent,
       false},
      {"v3 name filling its field", kV3,
       [](std::string* b) { b->replace(12, 256, "x.bin" + std::string(251, ' ')); },
       PackLookup::kAbsent, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = Build(c.version, {{"x.bin", "payload"}});
    c.damage(&bytes);
    // A copy of exactly the damaged length, so reading one byte too far is caught by the
    // sanitizers.
    std::vector<uint8_t> exact(bytes.begin(), bytes.end());
    MemoryPackSource source(exact);
    PackLookupResult lookup = FindBoth(source, "x.bin");
    EXPECT_EQ(lookup.status, c.lookup);
    PackDirectoryResult directory = ReadPackDirectory(source);
    EXPECT_EQ(directory.directory.has_value(), c.directoryReads) << directory.error;
    EXPECT_EQ(directory.error.empty(), c.directoryReads);
  }
}

TEST(PackArchiveTest, RefusedEntryIsSkippedInFavourOfALaterOne) {
  std::string bytes = Build(PackVersion::k2, {{"x.bin", "bad"}, {"X.BIN", "good"}});
  PutU32(&bytes, 12 + 64 + 8, 100);  // the first entry's storedSize exceeds its size
  PackLookupResult found = Find(bytes, "x.bin");
  ASSERT_EQ(found.status, PackLookup::kFound);
  EXPECT_EQ(EntryData(bytes, found.entry), "good");
}

// A source whose reads fail from `failFrom` on, as a disk error would.
class FailingSource final : public PackSource {
 public:
  FailingSource(const std::string& bytes, uint64_t failFrom)
      : inner(AsBytes(bytes)), failFrom(failFrom) {}
  uint64_t Length() const override { return inner.Length(); }
  bool ReadAt(uint64_t offset, void* destination, size_t length) override {
    return offset + length <= failFrom && inner.ReadAt(offset, destination, length);
  }

 private:
  MemoryPackSource inner;
  uint64_t failFrom;
};

// A long directory read in blocks of 64 entries: names again in other cases in later blocks,
// a refused entry before a good one of the same name, two-byte names, and a disk error in the
// third block. The index answers as the entry-by-entry look-up for every name.
TEST(PackArchiveTest, IndexAnswersAsTheDirectoryReadEntryByEntry) {
  std::vector<PackInput> inputs;
  for (int i = 0; i < 200; ++i)
    inputs.push_back({"e" + std::to_string(i) + ".png",
                      std::string(1 + i % 5, static_cast<char>('a' + i % 26))});
  inputs[10].name = "dup.png";
  inputs[70].name = "DUP.PNG";
  inputs[150].name = "Dup.png";
  inputs[20].name = "shadow.wav";
  inputs[21].name = "SHADOW.wav";
  inputs[30].name = "\x83\x41.txt";
  inputs[140].name = "late.ogg";
  std::string bytes = Build(PackVersion::k2, inputs);
  PutU32(&bytes, 12 + 20 * 76 + 64 + 8, 100);  // entry 20's stored size exceeds its size
  std::vector<std::string> names = {
      "dup.png", "shadow.wav", "\x83\x41.txt", "\x83\x61.txt", "late.ogg", "missing.png", "e", ""};
  for (const PackInput& input : inputs)
    names.push_back(FoldPackName(input.name));
  MemoryPackSource whole(AsBytes(bytes));
  // The disk error: the directory's third block (entries 128 on) cannot be read.
  FailingSource failing(bytes, 12 + 128 * 76);
  for (PackSource* source :
       {static_cast<PackSource*>(&whole), static_cast<PackSource*>(&failing)}) {
    for (const std::string& name : names)
      FindBoth(*source, name);
  }
  EXPECT_EQ(EntryData(bytes, FindPackEntry(whole, "dup.png").entry), inputs[10].data);
  EXPECT_EQ(EntryData(bytes, FindPackEntry(whole, "shadow.wav").entry), inputs[21].data);
  EXPECT_EQ(FindPackEntry(failing, "late.ogg").status, PackLookup::kUnusable);
  EXPECT_EQ(FindPackEntry(failing, "dup.png").status, PackLookup::kFound);
}

TEST(PackArchiveTest, SizeBeyondStoredSizeIsFilledWithZeros) {
  std::string bytes = Build(PackVersion::k3, {{"x.bin", "abcdefgh"}});
  PutU32(&bytes, 12 + 256 + 8, 3);  // storedSize 3 of size 8
  PackLookupResult found = Find(bytes, "x.bin");
  ASSERT_EQ(found.status, PackLookup::kFound);
  EXPECT_EQ(EntryData(bytes, found.entry), std::string("abc\0\0\0\0\0", 8));
}

TEST(PackArchiveTest, BuildRefusesNamesThatDoNotFitTheirField) {
  struct Case {
    PackVersion version;
    std::string name;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {PackVersion::k1, std::string(63, 'a'), true},
      {PackVersion::k1, std::string(64, 'a'), false},
      {PackVersion::k2, std::string(64, 'a'), false},
      {PackVersion::k3, std::string(255, 'a'), true},
      {PackVersion::k3, std::string(256, 'a'), false},
      {PackVersion::k3, "", false},
      {PackVersion::k3, std::string("a\0b", 3), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.size());
    const std::vector<PackInput> inputs = {{c.name, "data"}};
    PackBuildResult built = BuildPackArchive(c.version, inputs);
    EXPECT_EQ(built.bytes.has_value(), c.accepted);
    EXPECT_EQ(built.error.empty(), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(Find(*built.bytes, c.name).status, PackLookup::kFound);
    }
  }
}

TEST(PackArchiveTest, MemorySourceRefusesReadsPastItsEnd) {
  const std::string bytes = "0123456789";
  MemoryPackSource source(AsBytes(bytes));
  char out[4] = {};
  EXPECT_TRUE(source.ReadAt(6, out, 4));
  EXPECT_EQ(std::string(out, 4), "6789");
  EXPECT_TRUE(source.ReadAt(10, out, 0));
  EXPECT_FALSE(source.ReadAt(7, out, 4));
  EXPECT_FALSE(source.ReadAt(11, out, 0));
  // An offset and length whose sum wraps around must not pass the bounds check.
  EXPECT_FALSE(source.ReadAt(1, out, SIZE_MAX));
  EXPECT_FALSE(source.ReadAt(UINT64_MAX, out, 2));
}

}  // namespace
}  // namespace tamiru
