// Tile textures: the grid, loading pictures into it (placement, colour key, work surface,
// failures) and which tiles need a device texture at all.
#include "graphics/tile_texture.h"

#include <gtest/gtest.h>

#include "graphics/sprite.h"
#include "graphics/texture_manager.h"
#include "tests/graphics/test_pictures.h"
#include "tests/support/temp_dir.h"

namespace tamiru {
namespace {

using testing::MakePattern;
using testing::MakePicture;
using testing::PatternAt;
using testing::PixelAt;

constexpr Argb kBlue = 0xFF0000FF;

const uint8_t* Bytes(const std::string& file) {
  return reinterpret_cast<const uint8_t*>(file.data());
}

class TileTextureTest : public ::testing::Test {
 protected:
  // Draws the texture whole at (0, 0) over opaque blue and reads the picture back.
  Picture Shown(const TileTexture& texture) {
    device.Clear(kBlue);
    device.PrepareFrame();
    EXPECT_EQ(DrawWhole(texture, 0, 0, 0xFFFFFFFF, Matrix::Identity(), 0, 0), kDeviceOk);
    return device.Frame();
  }

  testing::RecordingDevice device{800, 600};
  TextureManager manager{device};
};

TEST_F(TileTextureTest, GridOfWholeTiles) {
  struct Case {
    int width, height, across, down;
  };
  for (Case c : {Case{800, 600, 4, 3}, Case{257, 10, 2, 1}, Case{256, 256, 1, 1}, Case{1, 1, 1, 1},
                 Case{0, 0, 0, 0}}) {
    TileTexture& texture = manager.NewTexture(c.width, c.height);
    EXPECT_TRUE(texture.Created());
    EXPECT_EQ(texture.TilesAcross(), c.across) << c.width << "x" << c.height;
    EXPECT_EQ(texture.TilesDown(), c.down) << c.width << "x" << c.height;
    EXPECT_EQ(texture.ContentWidth(), c.width);
    EXPECT_EQ(texture.LiveTiles(), 0);  // nothing but transparent black yet
  }
  TileTexture& refused = manager.NewTexture(-1, 10);
  EXPECT_FALSE(refused.Created());
  EXPECT_FALSE(refused.Create(TileTexture::kMaxSide + 1, 1));
  EXPECT_EQ(manager.WorkWidth(), 1024);
  EXPECT_EQ(manager.WorkHeight(), 768);
}

TEST_F(TileTextureTest, SmallPictureOccupiesTheTopLeftAndOnlyItsTiles) {
  // 300x200 lands 1:1 at the top-left of an 800x600 layer; everything else is transparent, and
  // only the two tiles the picture touches hold a device texture.
  TileTexture& texture = manager.NewTexture(800, 600);
  std::string png = testing::EncodePng(MakePattern(300, 200));
  ASSERT_TRUE(texture.LoadFromMemory(Bytes(png), png.size()));
  EXPECT_EQ(texture.ContentWidth(), 800);  // the nominal size of a file-layer picture
  EXPECT_EQ(texture.ContentHeight(), 600);
  EXPECT_EQ(texture.LiveTiles(), 2);
  EXPECT_NE(texture.Tile(1, 0), nullptr);
  EXPECT_EQ(texture.Tile(0, 1), nullptr);
  Picture frame = Shown(texture);
  for (auto [x, y] : {std::pair{0, 0}, {255, 0}, {256, 0}, {299, 199}, {150, 100}}) {
    EXPECT_EQ(PixelAt(frame, x, y), PatternAt(x, y)) << x << "," << y;
  }
  for (auto [x, y] : {std::pair{300, 0}, {0, 200}, {300, 200}, {799, 599}, {512, 10}}) {
    EXPECT_EQ(PixelAt(frame, x, y), kBlue) << x << "," << y;
  }
}

TEST_F(TileTextureTest, PureGreenIsKeyedOnlyThroughMemory) {
  // A 40x26 BMP on a pure-green background with a red square.
  Picture art = MakePicture(40, 26, [](int x, int y) {
    return x >= 10 && x < 20 && y >= 5 && y < 15 ? 0xFFFF0000u : 0xFF00FF00u;
  });
  std::string bmp = testing::EncodeBmp(art);
  TileTexture& keyed = manager.NewTexture(800, 600);
  ASSERT_TRUE(keyed.LoadFromMemory(Bytes(bmp), bmp.size()));
  Picture frame = Shown(keyed);
  EXPECT_EQ(PixelAt(frame, 0, 0), kBlue);
  EXPECT_EQ(PixelAt(frame, 39, 25), kBlue);
  EXPECT_EQ(PixelAt(frame, 12, 7), 0xFFFF0000u);

  // From a path: no key, and the content size is the picture's own.
  testing::TempDir dir;
  std::string path = dir.WriteFile("art.bmp", bmp);
  TileTexture& plain = manager.NewTexture(800, 600);
  ASSERT_TRUE(plain.LoadFromPath(path));
  EXPECT_EQ(plain.ContentWidth(), 40);
  EXPECT_EQ(plain.ContentHeight(), 26);
  frame = Shown(plain);
  EXPECT_EQ(PixelAt(frame, 0, 0), 0xFF00FF00u);
  EXPECT_EQ(PixelAt(frame, 40, 0), kBlue);
  EXPECT_FALSE(plain.LoadFromPath(dir.Join("missing.png")));
}

TEST_F(TileTextureTest, ContentRectangleSetsTheNominalSize) {
  TileTexture& texture = manager.NewTexture(400, 300);
  std::string png = testing::EncodePng(MakePattern(8, 8));
  ASSERT_TRUE(texture.LoadFromMemory(Bytes(png), png.size(), {0, 0, 100, 50}));
  EXPECT_EQ(texture.ContentWidth(), 100);
  EXPECT_EQ(texture.ContentHeight(), 50);
  ASSERT_TRUE(texture.LoadFromMemory(Bytes(png), png.size(), {0, 0, 0, 50}));
  EXPECT_EQ(texture.ContentWidth(), 400);  // right edge 0: the allocated size
  EXPECT_EQ(texture.ContentHeight(), 300);
}

TEST_F(TileTextureTest, FailedLoadLeavesTheTilesAsTheyWere) {
  TileTexture& texture = manager.NewTexture(800, 600);
  std::string png = testing::EncodePng(MakePattern(300, 200));
  ASSERT_TRUE(texture.LoadFromMemory(Bytes(png), png.size()));
  std::string gif = "GIF89a\x01\x00\x01\x00";
  EXPECT_FALSE(texture.LoadFromMemory(Bytes(gif), gif.size()));
  EXPECT_FALSE(texture.LoadFromMemory(Bytes(png), png.size() / 2));  // cut short
  EXPECT_FALSE(texture.LoadFromMemory(nullptr, 100));
  EXPECT_EQ(texture.LiveTiles(), 2);
  EXPECT_EQ(PixelAt(Shown(texture), 299, 199), PatternAt(299, 199));
}

TEST_F(TileTextureTest, LoadReplacesTheWorkSurfaceAndKeepsTilesBeyondIt) {
  // A texture larger than the 1024x768 work surface: a load rewrites the tiles inside the
  // surface (picture or transparent) and leaves the others as they were.
  TileTexture& texture = manager.NewTexture(1100, 800);
  ASSERT_EQ(texture.TilesAcross(), 5);
  ASSERT_EQ(texture.TilesDown(), 4);
  texture.Fill(0xFFFF0000);
  EXPECT_EQ(texture.LiveTiles(), 20);
  std::string png = testing::EncodePng(MakePattern(300, 200));
  ASSERT_TRUE(texture.LoadFromMemory(Bytes(png), png.size()));
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 5; ++column) {
      bool beyond = column >= 4 || row >= 3;
      bool picture = row == 0 && column < 2;
      EXPECT_EQ(texture.Tile(column, row) != nullptr, beyond || picture) << column << "," << row;
    }
  }
  texture.Fill(0);  // transparent black everywhere: no tile needs a texture
  EXPECT_EQ(texture.LiveTiles(), 0);
}

// A 16x29 layer showing one cell of a 16x290 strip of digits through its source offset: the
// strip is held whole, so the last cell (rows 261 to 289, all on the second tile row) shows.
TEST_F(TileTextureTest, AStripLargerThanItsLayerIsHeldWhole) {
  TileTexture& texture = manager.NewTexture(16, 29);
  ASSERT_EQ(texture.TilesDown(), 1);
  std::string png = testing::EncodePng(MakePattern(16, 290));
  ASSERT_TRUE(texture.LoadFromMemory(Bytes(png), png.size()));
  EXPECT_EQ(texture.TilesDown(), 2);
  EXPECT_NE(texture.Tile(0, 1), nullptr);
  for (int cell : {7, 8, 9}) {
    SCOPED_TRACE(cell);
    device.Clear(kBlue);
    device.PrepareFrame();
    ASSERT_EQ(DrawRectangle(texture, 100, 50, 0, 29 * cell, 16, 29, 0xFFFFFFFF,
                            Matrix::Identity(), 0, 0),
              kDeviceOk);
    const Picture frame = device.Frame();
    for (auto [x, y] : {std::pair{0, 0}, {15, 0}, {0, 28}, {15, 28}})
      EXPECT_EQ(PixelAt(frame, 100 + x, 50 + y), PatternAt(x, 29 * cell + y)) << x << "," << y;
    EXPECT_EQ(PixelAt(frame, 100, 79), kBlue);
  }
}

TEST_F(TileTextureTest, WriteMakesOnlyTheTilesItPaints) {
  TileTexture& texture = manager.NewTexture(800, 600);
  Picture block = MakePicture(20, 10, [](int x, int) { return x < 10 ? 0u : 0xFF00FF00u; });
  // Straddles tiles 0 and 1 of the top row; the transparent left half touches only tile 0.
  ASSERT_TRUE(texture.Write(250, 3, 20, 10, block.pixels.data(), 20));
  EXPECT_EQ(texture.Tile(0, 0), nullptr);
  EXPECT_NE(texture.Tile(1, 0), nullptr);
  ASSERT_TRUE(texture.Write(-5, 598, 20, 10, block.pixels.data(), 20));  // cut at the edges
  EXPECT_EQ(texture.LiveTiles(), 2);
  Picture frame = Shown(texture);
  EXPECT_EQ(PixelAt(frame, 259, 3), kBlue);
  EXPECT_EQ(PixelAt(frame, 260, 3), 0xFF00FF00u);
  EXPECT_EQ(PixelAt(frame, 269, 12), 0xFF00FF00u);
  EXPECT_EQ(PixelAt(frame, 270, 12), kBlue);
  EXPECT_EQ(PixelAt(frame, 5, 599), 0xFF00FF00u);
}

}  // namespace
}  // namespace tamiru
