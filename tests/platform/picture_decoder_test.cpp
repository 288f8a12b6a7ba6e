// Decoding real PNG, JPEG and BMP files, and refusing broken, cut and oversized ones.
#include "platform/picture_decoder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/picture_encoder.h"
#include "platform/png_file.h"
#include "tests/support/png_bytes.h"
#include "tests/support/temp_dir.h"

namespace tamiru {
namespace {

// Root folder of the test material, taken from the TAMIRU_TESTDATA_DIR macro; every file path in
// this file is relative to it.
const std::string kData = TAMIRU_TESTDATA_DIR;

// Hands a string's bytes to DecodePicture unchanged, so tests can cut or patch a file with
// ordinary string operations and decode the result.
bool Decode(const std::string& bytes, DecodedPicture* out) {
  return DecodePicture(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out);
}

// Any empty read or failed decode is reported as a non-fatal failure naming the file, and the
// picture is still returned, so the caller's own size or pixel checks then report the mismatch as
// well.
DecodedPicture DecodeFile(const std::string& relative) {
  DecodedPicture picture;
  std::string bytes = testing::ReadFile(kData + "/" + relative);
  EXPECT_FALSE(bytes.empty()) << relative;
  EXPECT_TRUE(Decode(bytes, &picture)) << relative;
  return picture;
}

// Pixels are stored row by row with no padding, so (3, 2) in a 10-wide picture is index 2 * 10 + 3
// = 23; y is widened to size_t before multiplying, and the caller keeps x and y inside the
// picture.
Argb At(const DecodedPicture& picture, int x, int y) {
  return picture.pixels[static_cast<size_t>(y) * picture.width + x];
}

// The largest difference of any channel of any pixel; -1 when the sizes differ.
int LargestDifference(const DecodedPicture& a, const DecodedPicture& b) {
  // Sizes must agree first, because the loop below walks a's pixels and indexes b with the same
  // position.
  if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size())
    return -1;
  int largest = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) {
    // Each shift takes one byte of the 32-bit ARGB value (0 blue, 8 green, 16 red, 24 alpha), so
    // an alpha difference counts like a colour one; 0xFF336699 against 0xFF336690 gives 9.
    for (int shift = 0; shift < 32; shift += 8) {
      int d = std::abs(static_cast<int>(a.pixels[i] >> shift & 0xFF) -
                       static_cast<int>(b.pixels[i] >> shift & 0xFF));
      largest = std::max(largest, d);
    }
  }
  return largest;
}

// Names starting with 'x' are PngSuite's broken files, so broken selects exactly those and !broken
// the rest; the list is in directory order, which no caller relies on.
std::vector<std::string> PngSuite(bool broken) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(kData + "/png/pngsuite")) {
    std::string name = entry.path().filename().string();
    if (entry.path().extension() == ".png" && (name[0] == 'x') == broken)
      names.push_back(name);
  }
  return names;
}

// The format comes from the leading bytes alone: a PNG signature cut to six bytes, and an empty
// buffer, are both unknown.
TEST(PictureDecoderTest, RecognisesFormatsByContent) {
  struct Case {
    std::string bytes;
    PictureFormat format;
  };
  for (const Case& c :
       {Case{"\x89PNG\r\n\x1A\n", PictureFormat::kPng},
        Case{"\xFF\xD8\xFF\xE0", PictureFormat::kJpeg}, Case{"BM", PictureFormat::kBmp},
        Case{"GIF89a", PictureFormat::kGif}, Case{"\x89PNG\r\n", PictureFormat::kUnknown},
        Case{"", PictureFormat::kUnknown}}) {
    EXPECT_EQ(SniffPictureFormat(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()),
              c.format)
        << c.bytes;
  }
}

TEST(PictureDecoderTest, DecodesEveryGoodPngSuiteFile) {
  std::vector<std::string> names = PngSuite(false);
  // Pinning the count means a file missing from the folder fails here instead of quietly shrinking
  // the test.
  ASSERT_EQ(names.size(), 161u);
  for (const std::string& name : names) {
    DecodedPicture picture = DecodeFile("png/pngsuite/" + name);
    // sNN files are NN pixels square; three others are not 32x32.
    int width = 32, height = 32;
    // The two digits after 's' give the side, e.g. a name starting "s07" gives stoi("07") = 7.
    if (name[0] == 's')
      width = height = std::stoi(name.substr(1, 2));
    // These prefixes set width only, height only, or both to 8; the other side stays 32.
    if (name.starts_with("cdf"))
      width = 8;
    if (name.starts_with("cdh"))
      height = 8;
    if (name.starts_with("cds"))
      width = height = 8;
    EXPECT_EQ(picture.width, width) << name;
    EXPECT_EQ(picture.height, height) << name;
  }
}

// Only width and height are checked here; pixel values are compared in the tests that follow.
TEST(PictureDecoderTest, DecodesEveryGoodBmpAndJpeg) {
  struct Case {
    const char* file;
    int width, height;
  };
  const Case cases[] = {
      {"bmp/bmpsuite-good/pal1.bmp", 127, 64},
      {"bmp/bmpsuite-good/pal1bg.bmp", 127, 64},
      {"bmp/bmpsuite-good/pal1wb.bmp", 127, 64},
      {"bmp/bmpsuite-good/pal4.bmp", 127, 64},
      {"bmp/bmpsuite-good/pal4gs.bmp", 127, 64},
      {"bmp/bmpsuite-good/pal4rle.bmp", 127, 64},
      {"bmp/bmpsuite-good/pal8-0.bmp", 127, 64},
      {"bmp/bmpsuite-good/pal8.bmp", 127, 64},
      {"bmp/bmpsuite-good/pal8gs.bmp", 127, 64},
      {"bmp/bmpsuite-good/pal8nonsquare.bmp", 127, 32},
      {"bmp/bmpsuite-good/pal8os2.bmp", 127, 64},
      {"bmp/bmpsuite-good/pal8rle.bmp", 127, 64},
      {"bmp/bmpsuite-good/pal8topdown.bmp", 127, 64},
      {"bmp/bmpsuite-good/pal8v4.bmp", 127, 64},
      {"bmp/bmpsuite-good/pal8v5.bmp", 127, 64},
      {"bmp/bmpsuite-good/pal8w124.bmp", 124, 61},
      {"bmp/bmpsuite-good/pal8w125.bmp", 125, 62},
      {"bmp/bmpsuite-good/pal8w126.bmp", 126, 63},
      {"bmp/bmpsuite-good/rgb16-565.bmp", 127, 64},
      {"bmp/bmpsuite-good/rgb16-565pal.bmp", 127, 64},
      {"bmp/bmpsuite-good/rgb16.bmp", 127, 64},
      {"bmp/bmpsuite-good/rgb16bfdef.bmp", 127, 64},
      {"bmp/bmpsuite-good/rgb24.bmp", 127, 64},
      {"bmp/bmpsuite-good/rgb24pal.bmp", 127, 64},
      {"bmp/bmpsuite-good/rgb32.bmp", 127, 64},
      {"bmp/bmpsuite-good/rgb32bf.bmp", 127, 64},
      {"bmp/bmpsuite-good/rgb32bfdef.bmp", 127, 64},
      {"jpeg/grayscale_square.jpg", 10, 10},
      {"jpeg/jpg-cmyk-1.jpg", 32, 32},
      {"jpeg/non-interleaved-mcu.jpg", 64, 16},
      {"jpeg/progressive3.jpg", 650, 470},
      {"jpeg/restarts.jpg", 33, 33},
      {"jpeg/rgb.jpg", 500, 333},
      {"jpeg/ycck.jpg", 500, 333},
  };
  for (const Case& c : cases) {
    DecodedPicture picture = DecodeFile(c.file);
    EXPECT_EQ(picture.width, c.width) << c.file;
    EXPECT_EQ(picture.height, c.height) << c.file;
  }
}

TEST(PictureDecoderTest, VariantsOfOnePictureDecodeAlike) {
  // Files that store the same pixels in different ways: interlaced or not, split data chunks,
  // compression levels, bottom-up, top-down or run-length rows, older and newer headers,
  // palette or true colour, any bit-field masks. 16-bit BMP channels carry 5 or 6 bits.
  struct Case {
    std::string reference;
    std::vector<std::string> variants;
    // Largest per-channel difference allowed between the reference and each variant; 0 demands
    // identical ARGB values.
    int tolerance;
  };
  // Only the last case, the 16-bit BMPs, tolerates any difference.
  std::vector<Case> cases = {
      {"png/pngsuite/basn0g16.png",
       {"png/pngsuite/oi1n0g16.png", "png/pngsuite/oi2n0g16.png", "png/pngsuite/oi4n0g16.png",
        "png/pngsuite/oi9n0g16.png"},
       0},
      {"png/pngsuite/z00n2c08.png",
       {"png/pngsuite/z03n2c08.png", "png/pngsuite/z06n2c08.png", "png/pngsuite/z09n2c08.png"},
       0},
      {"png/pngsuite/basn0g08.png", {"png/pngsuite/ps1n0g08.png", "png/pngsuite/ps2n0g08.png"}, 0},
      {"bmp/bmpsuite-good/rgb24.bmp",
       {"bmp/bmpsuite-good/rgb24pal.bmp", "bmp/bmpsuite-good/rgb32.bmp",
        "bmp/bmpsuite-good/rgb32bf.bmp", "bmp/bmpsuite-good/rgb32bfdef.bmp"},
       0},
      {"bmp/bmpsuite-good/pal8.bmp",
       {"bmp/bmpsuite-good/pal8-0.bmp", "bmp/bmpsuite-good/pal8os2.bmp",
        "bmp/bmpsuite-good/pal8rle.bmp", "bmp/bmpsuite-good/pal8topdown.bmp",
        "bmp/bmpsuite-good/pal8v4.bmp", "bmp/bmpsuite-good/pal8v5.bmp"},
       0},
      {"bmp/bmpsuite-good/pal4.bmp", {"bmp/bmpsuite-good/pal4rle.bmp"}, 0},
      {"bmp/bmpsuite-good/rgb24.bmp",
       {"bmp/bmpsuite-good/rgb16.bmp", "bmp/bmpsuite-good/rgb16-565.bmp"},
       5},
  };
  // Adds one case for each interlaced PngSuite file, compared with the non-interlaced file whose
  // name differs only in the fourth character.
  for (const std::string& name : PngSuite(false)) {
    if (name.starts_with("basi") || (name[0] == 's' && name[3] == 'i')) {
      std::string plain = name;
      plain[3] = 'n';  // basiXXXX -> basnXXXX, sNNiXXXX -> sNNnXXXX
      cases.push_back({"png/pngsuite/" + plain, {"png/pngsuite/" + name}, 0});
    }
  }
  for (const Case& c : cases) {
    DecodedPicture reference = DecodeFile(c.reference);
    for (const std::string& variant : c.variants) {
      // A size mismatch yields -1, which fails the first check below and, lying under every
      // tolerance, passes the second.
      int difference = LargestDifference(reference, DecodeFile(variant));
      EXPECT_GE(difference, 0) << variant << " differs in size";
      EXPECT_LE(difference, c.tolerance) << variant;
    }
  }
}

// Each JPEG has a PNG of the same base name holding the reference pixels; up to 3 per channel is
// accepted.
TEST(PictureDecoderTest, JpegsMatchTheirReferenceDecodes) {
  // References made by another decoder; inverse transforms and upsampling differ slightly.
  for (const char* name :
       {"grayscale_square", "non-interleaved-mcu", "progressive3", "restarts", "rgb", "ycck"}) {
    std::string base = std::string("jpeg/") + name;
    int difference = LargestDifference(DecodeFile(base + ".png"), DecodeFile(base + ".jpg"));
    EXPECT_GE(difference, 0) << name;
    EXPECT_LE(difference, 3) << name;
  }
}

// Exact ARGB values at single pixels: grey samples fill all three colour bytes, palette
// transparency and alpha pass through unpremultiplied, and BMP rows come out top row first
// whatever their stored order.
TEST(PictureDecoderTest, SamplesBecomeArgbAsStored) {
  struct Case {
    const char* file;
    int x, y;
    Argb argb;
  };
  for (const Case& c : {
           Case{"png/pngsuite/basn0g08.png", 3, 0, 0xFF030303},  // grey ramp
           Case{"png/pngsuite/basn0g16.png", 8, 0, 0xFF484848},  // 16-bit scaled to 8
           Case{"png/pngsuite/basn0g01.png", 0, 0, 0xFFFFFFFF},  // 1-bit grey
           Case{"png/pngsuite/tbbn3p08.png", 0, 0, 0x00FFFFFF},  // palette transparency
           Case{"png/pngsuite/tbbn3p08.png", 8, 8, 0xFFB20F0F},
           Case{"png/pngsuite/basn6a08.png", 0, 0, 0x00FF0008},  // alpha, not premultiplied
           Case{"png/pngsuite/basn6a08.png", 8, 0, 0x41FF0008},
           Case{"bmp/bmpsuite-good/rgb24.bmp", 0, 0, 0xFFFF0000},  // top row first
           Case{"bmp/bmpsuite-good/pal8topdown.bmp", 0, 0, 0xFFFF0000},
       }) {
    DecodedPicture picture = DecodeFile(c.file);
    // Stops this test before At indexes an empty pixel vector left by a failed decode.
    ASSERT_FALSE(picture.pixels.empty()) << c.file;
    EXPECT_EQ(At(picture, c.x, c.y), c.argb) << c.file << " " << c.x << "," << c.y;
  }
  DecodedPicture grey = DecodeFile("jpeg/grayscale_square.jpg");
  for (Argb p : grey.pixels) {
    // Red and blue bytes must match in every pixel, and alpha must be fully opaque.
    ASSERT_EQ(p >> 16 & 0xFF, p & 0xFF);  // grey stays grey
    ASSERT_EQ(p >> 24, 0xFFu);
  }
}

TEST(PictureDecoderTest, RefusesBrokenPngSuiteFiles) {
  std::vector<std::string> names = PngSuite(true);
  // Pinning the count keeps the set of broken files from drifting unnoticed.
  ASSERT_EQ(names.size(), 14u);
  for (const std::string& name : names) {
    DecodedPicture picture;
    EXPECT_FALSE(Decode(testing::ReadFile(kData + "/png/pngsuite/" + name), &picture)) << name;
  }
}

TEST(PictureDecoderTest, RefusesFilesCutShort) {
  for (const char* file : {"png/pngsuite/basn2c08.png", "png/pngsuite/basi3p04.png",
                           "png/pngsuite/basn6a16.png", "jpeg/rgb.jpg", "jpeg/progressive3.jpg",
                           "jpeg/restarts.jpg", "jpeg/ycck.jpg", "bmp/bmpsuite-good/rgb24.bmp",
                           "bmp/bmpsuite-good/pal8rle.bmp", "bmp/bmpsuite-good/pal4rle.bmp",
                           "bmp/bmpsuite-good/pal8os2.bmp", "bmp/bmpsuite-good/rgb32bf.bmp"}) {
    std::string bytes = testing::ReadFile(kData + "/" + file);
    // Every cut length below must be shorter than the file, so each case really is truncated.
    ASSERT_GT(bytes.size(), 100u) << file;
    // Fixed cuts reach into the signature and headers; the others scale with the file, e.g. a
    // 3000-byte file is also cut at 1000, 1500, 2990 and 2999 bytes.
    for (size_t length : {size_t{0}, size_t{2}, size_t{20}, size_t{60}, bytes.size() / 3,
                          bytes.size() / 2, bytes.size() - 10, bytes.size() - 1}) {
      // One pixel holding a marker value, so the check after the decode can see whether a refusal
      // wrote into its output.
      DecodedPicture picture{1, 1, {0xDEADBEEF}};
      EXPECT_FALSE(Decode(bytes.substr(0, length), &picture)) << file << " cut at " << length;
      EXPECT_EQ(picture.pixels, std::vector<Argb>{0xDEADBEEF});  // left as it was
    }
  }
}

// The most memory the process has held, in kilobytes.
long PeakResidentKb() {
  // ru_maxrss is a high-water mark that never falls, so comparing it before and after a call shows
  // only how far the peak rose.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

TEST(PictureDecoderTest, RefusesALargestPictureCutShortWithoutFillingItsMemory) {
  // Headers claiming the largest picture allowed (256 MB of pixels) in front of the data of a
  // small one: files of a few hundred bytes. They are refused once the data runs out, before
  // the memory of the whole picture is touched.
  const std::string row =
      EncodePng(Picture{kMaxPictureSide, 1, std::vector<Argb>(kMaxPictureSide, 0xFF336699)});
  const std::string interlaced = testing::ReadFile(kData + "/png/pngsuite/basi6a16.png");
  for (const std::string& small : {row, interlaced}) {
    // Keeps the small picture's data but claims kMaxPictureSide on each side; the assertion
    // confirms the file stays tiny.
    const std::string cut = testing::PngWithSize(small, kMaxPictureSide, kMaxPictureSide);
    ASSERT_LT(cut.size(), 5000u);
    const long before = PeakResidentKb();
    DecodedPicture picture;
    EXPECT_FALSE(Decode(cut, &picture));
    // A rise under 64 MB passes, far below what filling the claimed picture would take.
    EXPECT_LT(PeakResidentKb() - before, 64 * 1024) << (small == row ? "rows" : "interlaced");
  }
}

// A real PNG one pixel wider than kMaxPictureSide is refused while exactly kMaxPictureSide is
// accepted, so the limit is inclusive.
TEST(PictureDecoderTest, RefusesOversizedAndUnknownPictures) {
  testing::TempDir dir;
  // A real PNG one pixel wider than allowed.
  DecodedPicture wide{kMaxPictureSide + 1, 1, std::vector<Argb>(kMaxPictureSide + 1, 0xFF808080)};
  ASSERT_TRUE(WritePng(dir.Join("wide.png"), wide));
  DecodedPicture picture;
  EXPECT_FALSE(DecodePictureFile(dir.Join("wide.png"), &picture));
  // Trimmed to the limit, keeping pixels.size() equal to width times height.
  wide.width = kMaxPictureSide;
  wide.pixels.resize(kMaxPictureSide);
  ASSERT_TRUE(WritePng(dir.Join("edge.png"), wide));
  EXPECT_TRUE(DecodePictureFile(dir.Join("edge.png"), &picture));

  // A BMP header claiming 60000 x 60000 pixels with no pixels behind it.
  std::string bmp = testing::ReadFile(kData + "/bmp/bmpsuite-good/rgb24.bmp").substr(0, 54);
  // The first 54 bytes are the 14-byte file header and 40-byte info header; width sits at offset
  // 18 and height at 22, each four bytes little-endian, so 60 EA 00 00 is 0xEA60 = 60000.
  bmp[18] = '\x60', bmp[19] = '\xEA', bmp[20] = bmp[21] = '\0';
  bmp[22] = '\x60', bmp[23] = '\xEA', bmp[24] = bmp[25] = '\0';
  EXPECT_FALSE(Decode(bmp, &picture));

  // GIF is recognised but not decoded; text is nothing.
  EXPECT_FALSE(Decode("GIF89a\x01\x00\x01\x00\x00\x00\x00", &picture));
  EXPECT_FALSE(Decode("just some text", &picture));
  // A null buffer with a nonzero length must be refused.
  EXPECT_FALSE(DecodePicture(nullptr, 10, &picture));
  EXPECT_FALSE(DecodePictureFile(dir.Join("missing.png"), &picture));
  // A named pipe (never written to) or a directory in a picture's place is refused at once.
  ASSERT_EQ(mkfifo(dir.Join("pipe.png").c_str(), 0600), 0);
  std::filesystem::create_directory(dir.Join("folder.png"));
  EXPECT_FALSE(DecodePictureFile(dir.Join("pipe.png"), &picture));
  EXPECT_FALSE(DecodePictureFile(dir.Join("folder.png"), &picture));
}

}  // namespace
}  // namespace tamiru
