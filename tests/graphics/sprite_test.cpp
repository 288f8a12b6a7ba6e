// Drawing rectangles of tile textures: the tile loop, alignment, transforms and colour.
#include "graphics/sprite.h"

#include <gtest/gtest.h>

#include <cmath>

#include "graphics/texture_manager.h"
#include "tests/graphics/test_pictures.h"

namespace tamiru {
namespace {

using testing::ArgbNear;
using testing::MakePattern;
using testing::MakePicture;
using testing::PatternAt;
using testing::PixelAt;

constexpr Argb kBlack = 0xFF000000;

class SpriteTest : public ::testing::Test {
 protected:
  // A texture holding `picture` at its top-left corner.
  TileTexture& Holding(const Picture& picture, int width, int height) {
    TileTexture& texture = manager.NewTexture(width, height);
    EXPECT_TRUE(
        texture.Write(0, 0, picture.width, picture.height, picture.pixels.data(), picture.width));
    texture.SetContentSize(picture.width, picture.height);
    return texture;
  }

  void Begin() {
    device.Clear(kBlack);
    device.PrepareFrame();
    device.quads.clear();
  }

  testing::RecordingDevice device{800, 600};
  TextureManager manager{device};
};

TEST(MatrixTest, ProductsApplyLeftToRightAndPositiveTurnsAreClockwise) {
  PointF p = (Matrix::Translate(10, 0) * Matrix::Scale(2, 3)).Apply({1, 1});
  EXPECT_FLOAT_EQ(p.x, 22);
  EXPECT_FLOAT_EQ(p.y, 3);
  // A quarter turn takes the x axis to the y axis, which points down the screen.
  PointF q = Matrix::Rotate(0.25f * kTurn).Apply({1, 0});
  EXPECT_NEAR(q.x, 0, 1e-6);
  EXPECT_NEAR(q.y, 1, 1e-6);
  PointF r = AboutPivot(100, 50, 2, 2, 0.5f).Apply({101, 50});  // doubled and turned half
  EXPECT_NEAR(r.x, 98, 1e-4);
  EXPECT_NEAR(r.y, 50, 1e-4);
}

TEST_F(SpriteTest, RectangleAcrossTwoTilesDrawsAsTwoQuadsWithoutSeam) {
  TileTexture& texture = Holding(MakePattern(512, 256), 512, 256);
  Begin();
  ASSERT_EQ(DrawRectangle(texture, 10, 20, 128, 0, 256, 256, 0xFFFFFFFF, Matrix::Identity(), 0, 0),
            kDeviceOk);
  ASSERT_EQ(device.quads.size(), 2u);
  for (const auto& drawn : device.quads) {
    EXPECT_FLOAT_EQ(drawn.quad[1].x - drawn.quad[0].x, 128);
    EXPECT_FLOAT_EQ((drawn.quad[1].u - drawn.quad[0].u) * 256, 128);
  }
  EXPECT_FLOAT_EQ(device.quads[0].quad[1].x, device.quads[1].quad[0].x);
  Picture frame = device.Frame();
  for (int x = 0; x < 256; ++x) {
    ASSERT_EQ(PixelAt(frame, 10 + x, 20), PatternAt(128 + x, 0)) << x;
    ASSERT_EQ(PixelAt(frame, 10 + x, 275), PatternAt(128 + x, 255)) << x;
  }
  EXPECT_EQ(PixelAt(frame, 9, 20), kBlack);
  EXPECT_EQ(PixelAt(frame, 266, 20), kBlack);
}

TEST_F(SpriteTest, SourceRectangleWithinOneTileTouchesOnlyIt) {
  TileTexture& texture = Holding(MakePattern(600, 300), 600, 300);
  Begin();
  DrawRectangle(texture, 0, 0, 300, 260, 40, 30, 0xFFFFFFFF, Matrix::Identity(), 0, 0);
  ASSERT_EQ(device.quads.size(), 1u);  // tile (1, 1) only
  Picture frame = device.Frame();
  EXPECT_EQ(PixelAt(frame, 0, 0), PatternAt(300, 260));
  EXPECT_EQ(PixelAt(frame, 39, 29), PatternAt(339, 289));
  EXPECT_EQ(PixelAt(frame, 40, 0), kBlack);
}

TEST_F(SpriteTest, AlignmentMovesTheAnchorByWholePixels) {
  // Width 101, height 51: centring takes off 50 and 25 (integer halves), the far edge 101, 51.
  TileTexture& texture = Holding(MakePattern(101, 51), 101, 51);
  struct Case {
    int alignX, alignY, left, top;
  };
  for (Case c : {Case{0, 0, 300, 200}, Case{1, 0, 250, 200}, Case{2, 0, 199, 200},
                 Case{0, 1, 300, 175}, Case{1, 2, 250, 149}}) {
    Begin();
    DrawWhole(texture, 300, 200, 0xFFFFFFFF, Matrix::Identity(), c.alignX, c.alignY);
    Picture frame = device.Frame();
    EXPECT_EQ(PixelAt(frame, c.left, c.top), PatternAt(0, 0)) << c.alignX << c.alignY;
    EXPECT_EQ(PixelAt(frame, c.left + 100, c.top + 50), PatternAt(100, 50));
    EXPECT_EQ(PixelAt(frame, c.left - 1, c.top), kBlack);
    EXPECT_EQ(PixelAt(frame, c.left, c.top - 1), kBlack);
  }
}

TEST_F(SpriteTest, ColourFadesAndTints) {
  TileTexture& texture = Holding(MakePicture(4, 4, [](int, int) { return 0xFFFFFFFFu; }), 4, 4);
  struct Case {
    Argb colour, shown;
  };
  for (Case c : {Case{0x80FFFFFF, 0xFF808080}, Case{0xFFFF0000, 0xFFFF0000},
                 Case{0xFF406080, 0xFF406080}, Case{0x00FFFFFF, kBlack}}) {
    Begin();
    DrawWhole(texture, 10, 10, c.colour, Matrix::Identity(), 0, 0);
    EXPECT_TRUE(ArgbNear(c.shown, PixelAt(device.Frame(), 11, 11), 1)) << std::hex << c.colour;
  }
}

TEST_F(SpriteTest, QuarterTurnIsClockwiseAboutTheAnchor) {
  // Left half red, right half green; after a quarter turn about (400, 300) the picture's x axis
  // points down the screen and its y axis to the left.
  TileTexture& texture = Holding(
      MakePicture(100, 50, [](int x, int) { return x < 50 ? 0xFFFF0000u : 0xFF00FF00u; }), 100, 50);
  Begin();
  DrawTransformed(texture, 400, 300, 0, 0, 100, 50, 0xFFFFFFFF, 1, 1, 0.25f, 0, 0);
  Picture frame = device.Frame();
  EXPECT_EQ(PixelAt(frame, 375, 320), 0xFFFF0000u);
  EXPECT_EQ(PixelAt(frame, 360, 330), 0xFFFF0000u);
  EXPECT_EQ(PixelAt(frame, 375, 380), 0xFF00FF00u);
  EXPECT_EQ(PixelAt(frame, 390, 390), 0xFF00FF00u);
  EXPECT_EQ(PixelAt(frame, 420, 320), kBlack);  // nothing right of the anchor
  EXPECT_EQ(PixelAt(frame, 375, 290), kBlack);  // nor above it
  EXPECT_EQ(PixelAt(frame, 375, 410), kBlack);
}

TEST_F(SpriteTest, ScalingAboutTheAnchorIsExactWhenUnturned) {
  TileTexture& texture = Holding(MakePattern(10, 10), 10, 10);
  Begin();
  // Centred at (100, 100): the pivot is the middle (x + 0.5 for width 10, 5 pixels each side),
  // so doubling covers 90..110.
  DrawTransformed(texture, 100, 100, 0, 0, 10, 10, 0xFFFFFFFF, 2, 2, 0, 1, 1);
  // Mirrored about its left edge: the picture runs leftwards from x = 300.
  DrawTransformed(texture, 300, 100, 0, 0, 10, 10, 0xFFFFFFFF, -1, 1, 0, 0, 0);
  Picture frame = device.Frame();
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(PixelAt(frame, 90 + i, 90 + i), PatternAt(i / 2, i / 2)) << i;
  }
  EXPECT_EQ(PixelAt(frame, 89, 95), kBlack);
  EXPECT_EQ(PixelAt(frame, 110, 95), kBlack);
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(PixelAt(frame, 299 - i, 100), PatternAt(i, 0)) << i;
  EXPECT_EQ(PixelAt(frame, 300, 100), kBlack);
}

TEST_F(SpriteTest, TransparentTilesAndEmptyRectanglesCostNothing) {
  TileTexture& texture = manager.NewTexture(800, 600);
  Picture dot = MakePicture(1, 1, [](int, int) { return 0xFFFFFFFFu; });
  texture.Write(700, 500, 1, 1, dot.pixels.data(), 1);
  Begin();
  DrawWhole(texture, 0, 0, 0xFFFFFFFF, Matrix::Identity(), 0, 0);
  EXPECT_EQ(device.quads.size(), 1u);  // only the tile holding the dot
  DrawRectangle(texture, 0, 0, 0, 0, 0, 600, 0xFFFFFFFF, Matrix::Identity(), 0, 0);
  DrawRectangle(texture, 0, 0, 2000, 0, 100, 100, 0xFFFFFFFF, Matrix::Identity(), 0, 0);
  DrawRectangle(texture, 0, 0, INT32_MAX - 10, INT32_MIN, 100, 100, 0xFFFFFFFF, Matrix::Identity(),
                0, 0);
  EXPECT_EQ(device.quads.size(), 1u);
  EXPECT_EQ(PixelAt(device.Frame(), 700, 500), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace tamiru
