/*
 * Builds test pictures from a colour function or a fixed pattern, turns them into PNG bytes
 * (through a temporary file) or BMP bytes (assembled by hand), reads back frames from a software
 * device, and compares colours channel by channel within a tolerance.
 */
#include "tests/graphics/test_pictures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "platform/png_file.h"
#include "platform/sdl_internal.h"
#include "tests/support/temp_dir.h"

namespace tamiru::testing {

Picture MakePicture(int width, int height, const std::function<Argb(int x, int y)>& colour) {
  Picture picture{width, height, std::vector<Argb>(static_cast<size_t>(width) * height)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      picture.pixels[static_cast<size_t>(y) * width + x] = colour(x, y);
  }
  return picture;
}

// Opaque; red is x and green is y, each taken mod 256, and blue is (x + y) / 2 mod 256. So (300,
// 5) gives 0xFF2C0598, and columns 256 apart look the same.
Argb PatternAt(int x, int y) {
  return 0xFF000000u | static_cast<Argb>(x & 0xFF) << 16 | static_cast<Argb>(y & 0xFF) << 8 |
         static_cast<Argb>((x + y) / 2 & 0xFF);
}

Picture MakePattern(int width, int height) {
  return MakePicture(width, height, PatternAt);
}

// A failed write is reported through EXPECT_TRUE, but the file is still read back and returned.
std::string EncodePng(const Picture& picture) {
  TempDir dir;
  std::string path = dir.Join("picture.png");
  EXPECT_TRUE(WritePng(path, picture));
  return ReadFile(path);
}

std::string EncodeBmp(const Picture& picture) {
  // BMP rows are padded to a multiple of 4 bytes: width 5 gives 15 bytes, so the stride is 16.
  const int stride = (picture.width * 3 + 3) / 4 * 4;
  const int dataSize = stride * picture.height;
  std::string bytes(54 + dataSize, '\0');
  auto put = [&](size_t at, uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
      bytes[at + i] = static_cast<char>(value >> (8 * i));
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put(2, static_cast<uint32_t>(bytes.size()), 4);
  put(10, 54, 4);  // pixel data offset
  put(14, 40, 4);  // info header size
  put(18, static_cast<uint32_t>(picture.width), 4);
  put(22, static_cast<uint32_t>(picture.height), 4);  // positive: rows bottom-up
  put(26, 1, 2);                                      // planes
  put(28, 24, 2);                                     // bits per pixel
  put(34, static_cast<uint32_t>(dataSize), 4);
  for (int y = 0; y < picture.height; ++y) {
    // Picture row 0 goes in the last stored row, because the height written is positive.
    size_t row = 54 + static_cast<size_t>(picture.height - 1 - y) * stride;
    for (int x = 0; x < picture.width; ++x) {
      Argb p = PixelAt(picture, x, y);
      // put writes the low byte first, so the bytes come out blue, green, red.
      put(row + x * 3, p & 0xFFFFFF, 3);  // blue, green, red
    }
  }
  return bytes;
}

RecordingDevice::RecordingDevice(int width, int height)
    : inner(MakeSoftwareGraphicsDevice(width, height)) {
  // A missing device is only recorded as a failure; construction goes on with a null inner.
  if (!inner)
    ADD_FAILURE() << "no software device";
}

Picture RecordingDevice::Frame() {
  Picture picture;
  EXPECT_TRUE(inner->ReadPixels(&picture));
  return picture;
}

::testing::AssertionResult ArgbNear(Argb expected, Argb actual, int tolerance) {
  // All four bytes are checked, alpha too; the first one that differs by more than the tolerance
  // decides the failure.
  for (int shift = 0; shift < 32; shift += 8) {
    int e = static_cast<int>(expected >> shift & 0xFF);
    int a = static_cast<int>(actual >> shift & 0xFF);
    if (std::abs(e - a) > tolerance) {
      char text[64];
      std::snprintf(text, sizeof text, "expected %08X, got %08X (±%d)", expected, actual,
                    tolerance);
      return ::testing::AssertionFailure() << text;
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace tamiru::testing
