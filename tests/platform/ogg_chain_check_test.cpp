// The chain check in front of vorbisfile: clean files and chains pass; chains whose mapping
// would fail partway (a later link that cannot be read, stream numbers used twice, pages out of
// their link) and files where a search for pages could find other pages than a reading from the
// start are refused. The file the sound fuzzer found is refused without keeping memory (the
// sanitizer build checks for leaks).
#include "platform/ogg_chain_check.h"

#include <gtest/gtest.h>
#include <ogg/ogg.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ogg_decoder.h"
#include "platform/ogg_encoder.h"
#include "tests/support/temp_dir.h"

namespace tamiru {
namespace {

struct Page {
  std::string header;
  std::string body;
};

std::vector<Page> Pages(const std::string& file) {
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  char* buffer = ogg_sync_buffer(&sync, static_cast<long>(file.size()));
  file.copy(buffer, file.size());
  ogg_sync_wrote(&sync, static_cast<long>(file.size()));
  std::vector<Page> pages;
  ogg_page page;
  while (ogg_sync_pageout(&sync, &page) == 1) {
    pages.push_back({std::string(reinterpret_cast<char*>(page.header), page.header_len),
                     std::string(reinterpret_cast<char*>(page.body), page.body_len)});
  }
  ogg_sync_clear(&sync);
  return pages;
}

// Sets the checksum of a page whose bytes were changed.
void Seal(Page* page) {
  ogg_page og;
  og.header = reinterpret_cast<unsigned char*>(page->header.data());
  og.header_len = static_cast<long>(page->header.size());
  og.body = reinterpret_cast<unsigned char*>(page->body.data());
  og.body_len = static_cast<long>(page->body.size());
  ogg_page_checksum_set(&og);
}

// Adds `bytes` to the end of a page as one more packet, with its lacing values (the page's
// last packet must end on it).
void AddPacket(Page* page, const std::string& bytes) {
  std::string lacing(bytes.size() / 255, '\xff');
  lacing += static_cast<char>(bytes.size() % 255);
  const size_t segments = static_cast<uint8_t>(page->header[26]);
  page->header[26] = static_cast<char>(segments + lacing.size());
  page->header += lacing;
  page->body += bytes;
  Seal(page);
}

std::string Join(const std::vector<Page>& pages) {
  std::string file;
  for (const Page& page : pages)
    file += page.header + page.body;
  return file;
}

// One link: a short tone encoded with the stream number `serial`.
std::vector<Page> Link(uint32_t serial, int channels = 1) {
  std::vector<int16_t> samples;
  for (int i = 0; i < 8000 * channels; ++i)
    samples.push_back(static_cast<int16_t>(8000 * std::sin(i * 0.05)));
  std::vector<Page> pages = Pages(EncodeOggVorbis(samples, channels, 22050, 0.0f));
  for (Page& page : pages) {
    for (int i = 0; i < 4; ++i)
      page.header[14 + i] = static_cast<char>(serial >> (8 * i));
    Seal(&page);
  }
  return pages;
}

std::vector<Page> Chain(const std::vector<std::vector<Page>>& links) {
  std::vector<Page> pages;
  for (const auto& link : links)
    pages.insert(pages.end(), link.begin(), link.end());
  return pages;
}

bool IsClean(const std::string& file) {
  return IsCleanVorbisChain(reinterpret_cast<const uint8_t*>(file.data()), file.size());
}

TEST(OggChainCheckTest, CleanFilesAndChainsPass) {
  const std::vector<Page> one = Link(1);
  ASSERT_GE(one.size(), 3u);
  const std::string three = Join(Chain({Link(1), Link(2, 2), Link(3)}));
  EXPECT_TRUE(IsClean(Join(one)));
  EXPECT_TRUE(IsClean(three));
  // Bytes before the first page or after the last one, and a last page cut short.
  EXPECT_TRUE(IsClean("ID3 tag " + three + "trailing bytes"));
  EXPECT_TRUE(IsClean(three.substr(0, three.size() - 10)));
  for (const char* name : {"libnogg-noise-stereo.ogg", "libnogg-sketch008.ogg",
                           "libnogg-square-stereo.ogg", "libnogg-zero-length.ogg",
                           "oggvorbis-go-test.ogg"}) {
    EXPECT_TRUE(IsClean(testing::ReadFile(std::string(TAMIRU_TESTDATA_DIR) + "/ogg/" + name)))
        << name;
  }
}

TEST(OggChainCheckTest, RefusesChainsThatCannotBeMappedWhole) {
  // The third link's setup header (the last packet of its second page) loses its closing bit.
  std::vector<Page> badThird = Link(3);
  badThird[1].body.back() = 0;
  Seal(&badThird[1]);
  // A link whose one stream is not Vorbis: its first packet is no identification header.
  std::vector<Page> notVorbis = Link(4);
  notVorbis[0].body[1] = 'X';
  Seal(&notVorbis[0]);
  // A page of a stream that the link did not begin.
  std::vector<Page> stray = Link(2);
  Page strayPage = Link(9)[2];
  std::vector<Page> withStray = Chain({Link(1), stray});
  withStray.insert(withStray.begin() + 4, strayPage);

  const struct {
    const char* name;
    std::string file;
  } cases[] = {
      {"empty", ""},
      {"no page", std::string(5000, 'x')},
      {"later link unreadable", Join(Chain({Link(1), Link(2), badThird}))},
      {"link without Vorbis", Join(Chain({Link(1), notVorbis}))},
      {"stream number used twice", Join(Chain({Link(1), Link(2), Link(1)}))},
      {"page of another stream", Join(withStray)},
      {"headers cut off", Join(Link(1)).substr(0, Join(Link(1)).find("OggS", 4) + 30)},
  };
  for (const auto& c : cases)
    EXPECT_FALSE(IsClean(c.file)) << c.name;
}

TEST(OggChainCheckTest, RefusesFilesWhereASearchCouldFindOtherPages) {
  const std::vector<Page> chain = Chain({Link(1), Link(2)});
  ASSERT_GE(chain.size(), 6u);
  const size_t last = chain.size() - 1;
  // Bytes between two pages (the body grows, the page as framed does not).
  std::vector<Page> gap = chain;
  gap[3].body += "zz";
  // A whole page (its checksum right) inside the body of another.
  std::vector<Page> nested = chain;
  AddPacket(&nested[2], chain[4].header + chain[4].body);
  // The start of a page longer than what is left of the data (255 segments of 255 bytes): a
  // search that meets it waits for the rest and finds the end of the data instead. Before the
  // last page, it hides that page; inside the last page, it hides nothing.
  std::string cutPage = "OggS" + std::string(22, '\0') + '\xff' + std::string(255, '\xff');
  std::vector<Page> cutEarly = chain;
  AddPacket(&cutEarly[last - 1], cutPage);
  std::vector<Page> cutLast = chain;
  AddPacket(&cutLast[last], cutPage);

  EXPECT_TRUE(IsClean(Join(chain)));
  EXPECT_FALSE(IsClean(Join(gap)));
  EXPECT_FALSE(IsClean(Join(nested)));
  EXPECT_FALSE(IsClean(Join(cutEarly)));
  EXPECT_TRUE(IsClean(Join(cutLast)));
}

TEST(OggChainCheckTest, TheFuzzersFileIsRefusedWithoutKeepingMemory) {
  const std::string path = std::string(TAMIRU_TESTDATA_DIR) + "/ogg/refused-open-leak.ogg";
  const std::string file = testing::ReadFile(path);
  ASSERT_FALSE(file.empty());
  EXPECT_FALSE(IsClean(file));
  EXPECT_EQ(OggDecoder::OpenFile(path), nullptr);
  EXPECT_EQ(OggDecoder::OpenMemory(std::vector<uint8_t>(file.begin(), file.end())), nullptr);
}

}  // namespace
}  // namespace tamiru
