#include "platform/window_icon.h"

#include <gtest/gtest.h>

namespace tamiru {
namespace {

TEST(WindowIconTest, ABubbleWithDotsOnARoundedSquare) {
  const Picture icon = DrawWindowIcon();
  ASSERT_EQ(icon.width, kWindowIconSide);
  ASSERT_EQ(icon.height, kWindowIconSide);
  ASSERT_EQ(icon.pixels.size(), static_cast<size_t>(kWindowIconSide * kWindowIconSide));
  auto at = [&](int x, int y) { return icon.pixels[static_cast<size_t>(y * icon.width + x)]; };
  // Outside the rounded corners: transparent; on the square's edge: partly covered.
  EXPECT_EQ(at(0, 0), 0u);
  EXPECT_EQ(at(63, 63), 0u);
  EXPECT_EQ(at(3, 3) >> 24, 0u);
  const uint32_t edgeAlpha = at(32, 1) >> 24;
  EXPECT_EQ(edgeAlpha, 0u);
  EXPECT_GT(at(32, 2) >> 24, 0u);
  // The bubble is opaque white, its dots and the square opaque rose.
  EXPECT_EQ(at(27, 20), 0xFFFFFFFFu);
  EXPECT_EQ(at(32, 27), 0xFFB72660u);
  EXPECT_EQ(at(32, 58) >> 24, 0xFFu);
  EXPECT_NE(at(32, 58), 0xFFFFFFFFu);
  // The tail of the bubble reaches down to the left.
  EXPECT_EQ(at(16, 48), 0xFFFFFFFFu);
}

// The menus' icons are the same drawing at their sizes: the points checked above, scaled, have
// the same colours, and the corners stay transparent.
TEST(WindowIconTest, TheDrawingScalesToTheInstalledSizes) {
  for (const int side : {48, 128, 256}) {
    SCOPED_TRACE(side);
    const Picture icon = DrawIcon(side);
    ASSERT_EQ(icon.width, side);
    ASSERT_EQ(icon.height, side);
    ASSERT_EQ(icon.pixels.size(), static_cast<size_t>(side * side));
    // A point of the 64 x 64 design, as the pixel of this size that holds it.
    auto at = [&](double x, double y) {
      const int px = static_cast<int>(x * side / 64);
      const int py = static_cast<int>(y * side / 64);
      return icon.pixels[static_cast<size_t>(py * side + px)];
    };
    EXPECT_EQ(at(0, 0), 0u);
    EXPECT_EQ(at(63.9, 63.9), 0u);
    EXPECT_EQ(at(27, 20), 0xFFFFFFFFu);
    EXPECT_EQ(at(32, 27), 0xFFB72660u);
    EXPECT_EQ(at(16, 48), 0xFFFFFFFFu);
    EXPECT_EQ(at(32, 58) >> 24, 0xFFu);
  }
  EXPECT_EQ(DrawIcon(kWindowIconSide).pixels, DrawWindowIcon().pixels);
  EXPECT_TRUE(DrawIcon(0).pixels.empty());
}

}  // namespace
}  // namespace tamiru
