// The indexes kept between look-ups: used while the archive's stamp says its bytes are the ones
// indexed, and never for an archive that has not settled.
#include "resources/archive_indexes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tamiru {
namespace {

// An archive in memory that counts the reads made of it.
class CountingSource final : public PackSource {
 public:
  explicit CountingSource(const std::vector<PackInput>& inputs)
      : bytes(*BuildPackArchive(PackVersion::k1, inputs).bytes) {}
  uint64_t Length() const override { return bytes.size(); }
  bool ReadAt(uint64_t offset, void* destination, size_t length) override {
    ++reads;
    return MemoryPackSource({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()})
        .ReadAt(offset, destination, length);
  }

  std::string bytes;
  int reads = 0;
};

FileStamp Stamp(int64_t changed, bool settled) {
  FileStamp stamp;
  stamp.inode = 7;
  stamp.changedNs = changed;
  stamp.modifiedNs = changed;
  stamp.settled = settled;
  return stamp;
}

std::string Offset(const PackLookupResult& result) {
  return result.status == PackLookup::kFound ? std::to_string(result.entry.offset) : "absent";
}

TEST(ArchiveIndexesTest, KeptIndexAnswersWhileTheStampStaysTheSame) {
  ArchiveIndexes indexes;
  CountingSource first(std::vector<PackInput>{{"a.png", "1"}, {"B.png", "22"}});
  const std::string expected = Offset(FindPackEntry(first, "b.png"));
  first.reads = 0;
  EXPECT_EQ(Offset(indexes.Find("data.cab", Stamp(100, true), first, "b.png")), expected);
  const int readsToIndex = first.reads;
  EXPECT_GT(readsToIndex, 0);
  EXPECT_EQ(Offset(indexes.Find("data.cab", Stamp(100, true), first, "a.png")), "156");
  EXPECT_EQ(Offset(indexes.Find("data.cab", Stamp(100, true), first, "c.png")), "absent");
  EXPECT_EQ(first.reads, readsToIndex);  // answered from the index

  // Another stamp is another state of the file: its directory is read again.
  CountingSource second(std::vector<PackInput>{{"c.png", "333"}});
  EXPECT_EQ(Offset(indexes.Find("data.cab", Stamp(200, true), second, "c.png")),
            Offset(FindPackEntry(second, "c.png")));
  EXPECT_EQ(Offset(indexes.Find("data.cab", Stamp(200, true), second, "b.png")), "absent");
  EXPECT_EQ(indexes.Kept(), 1u);
}

TEST(ArchiveIndexesTest, ArchiveThatHasNotSettledIsReadAtEveryLookUp) {
  // A file written twice within one tick of the file system's clock can keep its stamp: until
  // it has settled, every look-up reads what the file holds now.
  ArchiveIndexes indexes;
  CountingSource before(std::vector<PackInput>{{"a.png", "1"}});
  CountingSource after(std::vector<PackInput>{{"x.png", "1"}, {"a.png", "1"}});
  EXPECT_EQ(Offset(indexes.Find("data.cab", Stamp(100, false), before, "a.png")), "84");
  EXPECT_EQ(Offset(indexes.Find("data.cab", Stamp(100, false), after, "a.png")), "157");
  EXPECT_EQ(indexes.Kept(), 0u);
}

TEST(ArchiveIndexesTest, OnlyTheArchivesUsedLastAreKept) {
  ArchiveIndexes indexes;
  std::vector<CountingSource> sources;
  for (size_t i = 0; i <= ArchiveIndexes::kArchivesKept; ++i)
    sources.emplace_back(std::vector<PackInput>{{"a.png", std::string(i + 1, 'x')}});
  for (size_t i = 0; i <= ArchiveIndexes::kArchivesKept; ++i) {
    indexes.Find("a" + std::to_string(i) + ".cab", Stamp(1, true), sources[i], "a.png");
    // The first archive stays in use; the second is the one used longest ago at the end.
    indexes.Find("a0.cab", Stamp(1, true), sources[0], "a.png");
  }
  EXPECT_EQ(indexes.Kept(), ArchiveIndexes::kArchivesKept);
  sources[0].reads = sources[1].reads = 0;
  indexes.Find("a0.cab", Stamp(1, true), sources[0], "a.png");
  indexes.Find("a1.cab", Stamp(1, true), sources[1], "a.png");
  EXPECT_EQ(sources[0].reads, 0);
  EXPECT_GT(sources[1].reads, 0);
}

}  // namespace
}  // namespace tamiru
