// libpng's and libspng's PNG readers agree on every PNG of the test material and of the demo
// game: the same ARGB pixels for every picture they read, the same refusals for every broken
// one, and the same again once the pictures are cut short or have a byte damaged.
#include "platform/png_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/picture_encoder.h"
#include "tests/support/png_bytes.h"
#include "tests/support/temp_dir.h"

namespace tamiru {
namespace {

const std::string kData = TAMIRU_TESTDATA_DIR;

// Every .png below `folder`, in a fixed order.
std::vector<std::string> PngsUnder(const std::string& folder) {
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().extension() == ".png")
      paths.push_back(entry.path().string());
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

struct Reading {
  bool read = false;
  DecodedPicture picture{1, 1, {0xDEADBEEF}};  // what a refusal must leave alone
};

Reading ReadWith(bool (*reader)(const uint8_t*, size_t, DecodedPicture*),
                 const std::string& bytes) {
  Reading reading;
  reading.read =
      reader(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &reading.picture);
  return reading;
}

// How the two readers differ on `bytes`; empty when they agree. `read` says whether they both
// read the picture.
std::string Disagreement(const std::string& bytes, bool* read) {
  const Reading a = ReadWith(ReadPngWithLibpng, bytes);
  const Reading b = ReadWith(ReadPngWithSpng, bytes);
  *read = a.read && b.read;
  if (a.read != b.read)
    return a.read ? "only libpng reads it" : "only libspng reads it";
  if (!a.read) {
    const std::vector<Argb> untouched{0xDEADBEEF};
    return a.picture.pixels == untouched && b.picture.pixels == untouched
               ? ""
               : "a refusal changed the picture it was given";
  }
  const DecodedPicture& p = a.picture;
  const DecodedPicture& q = b.picture;
  if (p.width != q.width || p.height != q.height || q.pixels.size() != p.pixels.size()) {
    return "libpng reads " + std::to_string(p.width) + "x" + std::to_string(p.height) +
           ", libspng " + std::to_string(q.width) + "x" + std::to_string(q.height);
  }
  const auto [mine, theirs] = std::mismatch(p.pixels.begin(), p.pixels.end(), q.pixels.begin());
  if (mine == p.pixels.end())
    return "";
  const size_t at = static_cast<size_t>(mine - p.pixels.begin());
  char text[96];
  std::snprintf(text, sizeof text, "pixel %zu,%zu: libpng %08X, libspng %08X", at % p.width,
                at / p.width, *mine, *theirs);
  return text;
}

TEST(PngReaderTest, BothReadEveryPictureAlikeAndRefuseTheSameFiles) {
  std::vector<std::string> files = PngsUnder(kData);
  const size_t testData = files.size();
  for (const std::string& path : PngsUnder(TAMIRU_DEMO_DIR))
    files.push_back(path);
  // PngSuite and the JPEG references, then the demo's own pictures.
  ASSERT_GE(testData, 181u);
  ASSERT_GE(files.size(), testData + 100);
  int read = 0;
  int refused = 0;
  for (const std::string& path : files) {
    bool both = false;
    EXPECT_EQ(Disagreement(testing::ReadFile(path), &both), "") << path;
    ++(both ? read : refused);
  }
  // PngSuite's 14 deliberately broken files, and nothing else.
  EXPECT_EQ(refused, 14);
  EXPECT_GT(read, 400);
}

TEST(PngReaderTest, BothRefusePicturesLargerThanTheGameShows) {
  auto row = [](int width) {
    return EncodePng(Picture{width, 1, std::vector<Argb>(static_cast<size_t>(width), 0xFF336699)});
  };
  const std::string edge = row(kMaxPictureSide);
  struct Case {
    const char* what;
    std::string png;
    bool read;
  };
  const Case cases[] = {
      {"as wide as allowed", edge, true},
      {"one pixel too wide", row(kMaxPictureSide + 1), false},
      {"one pixel too high", testing::PngWithSize(row(1), 1, kMaxPictureSide + 1), false},
      {"no height", testing::PngWithSize(row(1), 1, 0), false},
      // The largest picture allowed, with the data of a small one: refused once it runs out.
      {"largest, one row of data", testing::PngWithSize(edge, kMaxPictureSide, kMaxPictureSide),
       false},
      {"largest, interlaced, 32x32 of data",
       testing::PngWithSize(testing::ReadFile(kData + "/png/pngsuite/basi6a16.png"),
                            kMaxPictureSide, kMaxPictureSide),
       false},
  };
  for (const Case& c : cases) {
    bool read = false;
    EXPECT_EQ(Disagreement(c.png, &read), "") << c.what;
    EXPECT_EQ(read, c.read) << c.what;
  }
}

TEST(PngReaderTest, BothRefuseTheSameDamage) {
  // Pictures that between them hold every kind of chunk PngSuite has (split image data,
  // compressed and international text, Exif, suggested palettes, histograms, ...), every colour
  // type, 16-bit samples and interlacing. Each is cut at every length and has each byte after
  // the signature damaged in its lowest and its highest bit; the chunk checksums are left as
  // they were, as damage in a file leaves them.
  const char* const names[] = {"basi0g01", "basi3p02", "bgbn4a08", "tbbn0g04", "ct1n0g04",
                               "ctzn0g04", "cten0g04", "cdfn2c08", "ps1n0g08", "cm0n0g04",
                               "ccwn2c08", "ch1n3p04", "exif2c08", "oi9n2c16", "basi6a16"};
  int cases = 0;
  for (const char* name : names) {
    const std::string bytes = testing::ReadFile(kData + "/png/pngsuite/" + name + ".png");
    ASSERT_GT(bytes.size(), 100u) << name;
    bool read = false;
    for (size_t length = 0; length < bytes.size(); ++length) {
      const std::string cut = Disagreement(bytes.substr(0, length), &read);
      EXPECT_EQ(cut, "") << name << " cut at " << length;
      ++cases;
    }
    for (size_t at = 8; at < bytes.size(); ++at) {
      for (int bit : {0, 7}) {
        std::string damaged = bytes;
        damaged[at] = static_cast<char>(damaged[at] ^ 1 << bit);
        EXPECT_EQ(Disagreement(damaged, &read), "")
            << name << " byte " << at << " bit " << bit << " damaged";
        ++cases;
      }
    }
  }
  EXPECT_GT(cases, 10000);
}

}  // namespace
}  // namespace tamiru
