// Quads on the software device: exact copies, colour modulation, blending, textures that
// outlive a Reset or their device.
#include <gtest/gtest.h>

#include "platform/graphics_device.h"
#include "platform/sdl_internal.h"
#include "tests/graphics/test_pictures.h"

namespace tamiru {
namespace {

using testing::ArgbNear;
using testing::PatternAt;
using testing::PixelAt;

// A quad placing the texels [u0, u1) x [v0, v1) of a size x size texture at (x, y) unscaled.
Quad Placed(float x, float y, int u0, int v0, int u1, int v1, int size) {
  float s = static_cast<float>(size);
  float w = static_cast<float>(u1 - u0);
  float h = static_cast<float>(v1 - v0);
  return {QuadVertex{x, y, u0 / s, v0 / s}, QuadVertex{x + w, y, u1 / s, v0 / s},
          QuadVertex{x, y + h, u0 / s, v1 / s}, QuadVertex{x + w, y + h, u1 / s, v1 / s}};
}

class GraphicsDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    device = MakeSoftwareGraphicsDevice(64, 48);
    ASSERT_NE(device, nullptr);
    texture = device->CreateTexture(16, 16);
    ASSERT_NE(texture, nullptr);
    Picture pattern = testing::MakePattern(16, 16);
    ASSERT_TRUE(texture->Update(0, 0, 16, 16, pattern.pixels.data(), 16));
    ASSERT_EQ(device->Clear(0xFF000000), kDeviceOk);
    ASSERT_EQ(device->PrepareFrame(), kDeviceOk);
  }

  Picture Frame() {
    Picture frame;
    EXPECT_TRUE(device->ReadPixels(&frame));
    return frame;
  }

  std::unique_ptr<GraphicsDevice> device;
  std::unique_ptr<DeviceTexture> texture;
};

TEST_F(GraphicsDeviceTest, UnscaledQuadPutsEachTexelOnOnePixel) {
  // Texels 4..12 x 2..10 at (20, 30): the top-left texel lands on pixel (20, 30), not half a
  // pixel off, and nothing spills past the edges.
  ASSERT_EQ(device->DrawQuad(*texture, Placed(20, 30, 4, 2, 12, 10, 16), 0xFFFFFFFF), kDeviceOk);
  Picture frame = Frame();
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      ASSERT_EQ(PixelAt(frame, 20 + x, 30 + y), PatternAt(4 + x, 2 + y)) << x << "," << y;
    }
  }
  EXPECT_EQ(PixelAt(frame, 19, 30), 0xFF000000u);
  EXPECT_EQ(PixelAt(frame, 28, 30), 0xFF000000u);
  EXPECT_EQ(PixelAt(frame, 20, 29), 0xFF000000u);
  EXPECT_EQ(PixelAt(frame, 20, 38), 0xFF000000u);
}

TEST_F(GraphicsDeviceTest, FractionalPositionsRoundToPixelCentres) {
  // An edge covers the pixels whose centres (x + 0.5) lie inside it: 10.4 starts at pixel 10,
  // 10.6 at pixel 11.
  device->DrawQuad(*texture, Placed(10.4f, 0, 0, 0, 4, 4, 16), 0xFFFFFFFF);
  device->DrawQuad(*texture, Placed(30.6f, 0, 0, 0, 4, 4, 16), 0xFFFFFFFF);
  Picture frame = Frame();
  EXPECT_EQ(PixelAt(frame, 10, 0), PatternAt(0, 0));
  EXPECT_EQ(PixelAt(frame, 13, 0), PatternAt(3, 0));
  EXPECT_EQ(PixelAt(frame, 14, 0), 0xFF000000u);
  EXPECT_EQ(PixelAt(frame, 30, 0), 0xFF000000u);
  EXPECT_EQ(PixelAt(frame, 31, 0), PatternAt(0, 0));
}

TEST_F(GraphicsDeviceTest, ColourModulatesEachDrawOnItsOwn) {
  // A white texel times the colour, blended over black by the colour's alpha. Each draw's
  // colour holds for that draw only, also after a turned quad (a different drawing path).
  Argb white[16 * 16];
  std::fill(std::begin(white), std::end(white), 0xFFFFFFFFu);
  texture->Update(0, 0, 16, 16, white, 16);
  device->DrawQuad(*texture, Placed(0, 0, 0, 0, 4, 4, 16), 0x80FFFFFF);
  device->DrawQuad(*texture, Placed(8, 0, 0, 0, 4, 4, 16), 0xFFFF8000);
  Quad turned = Placed(30, 20, 0, 0, 8, 8, 16);
  turned[1].y += 3;  // no longer a rectangle
  device->DrawQuad(*texture, turned, 0xFF0000FF);
  device->DrawQuad(*texture, Placed(16, 0, 0, 0, 4, 4, 16), 0xFFFFFFFF);
  device->DrawQuad(*texture, Placed(24, 0, 0, 0, 4, 4, 16), 0x00FFFFFF);
  Picture frame = Frame();
  EXPECT_TRUE(ArgbNear(0xFF808080, PixelAt(frame, 1, 1), 1));
  EXPECT_EQ(PixelAt(frame, 9, 1), 0xFFFF8000u);
  EXPECT_EQ(PixelAt(frame, 32, 22), 0xFF0000FFu);
  EXPECT_EQ(PixelAt(frame, 17, 1), 0xFFFFFFFFu);
  EXPECT_EQ(PixelAt(frame, 25, 1), 0xFF000000u);
}

TEST_F(GraphicsDeviceTest, TexelAlphaBlendsOverThePicture) {
  // (200, 100, 50) at alpha 128 over (10, 20, 30): about (105, 60, 40).
  device->Clear(0xFF0A141E);
  Argb texel = 0x80C86432;
  texture->Update(0, 0, 1, 1, &texel, 1);
  device->DrawQuad(*texture, Placed(5, 5, 0, 0, 1, 1, 16), 0xFFFFFFFF);
  EXPECT_TRUE(ArgbNear(0xFF693C28, PixelAt(Frame(), 5, 5), 1));
}

TEST_F(GraphicsDeviceTest, MirroredQuadFlipsTheTexels) {
  // Right edge left of the left edge: the texels run right to left.
  Quad mirrored = Placed(10, 10, 0, 0, 4, 1, 16);
  std::swap(mirrored[0].x, mirrored[1].x);
  std::swap(mirrored[2].x, mirrored[3].x);
  device->DrawQuad(*texture, mirrored, 0xFFFFFFFF);
  Picture frame = Frame();
  for (int x = 0; x < 4; ++x)
    EXPECT_EQ(PixelAt(frame, 10 + x, 10), PatternAt(3 - x, 0));
}

TEST_F(GraphicsDeviceTest, ScaledQuadReachingPastThePictureKeepsItsTexels) {
  // Texel row 0 four times wide from x = -10, and mirrored from x = 74 leftwards: each pixel
  // shows the texel under its centre, the same as if the picture went on.
  Quad wide = Placed(-10, 0, 0, 0, 16, 1, 16);
  wide[1].x = wide[3].x = 54;
  wide[2].y = wide[3].y = 4;
  Quad mirrored = wide;
  for (QuadVertex& corner : mirrored) {
    corner.x = 64 - corner.x;
    corner.y += 10;
  }
  device->DrawQuad(*texture, wide, 0xFFFFFFFF);
  device->DrawQuad(*texture, mirrored, 0xFFFFFFFF);
  Picture frame = Frame();
  for (int x = 0; x < 54; ++x) {
    ASSERT_EQ(PixelAt(frame, x, 1), PatternAt((x + 10) / 4, 0)) << x;
    ASSERT_EQ(PixelAt(frame, 63 - x, 11), PatternAt((x + 10) / 4, 0)) << x;
  }
  EXPECT_EQ(PixelAt(frame, 54, 1), 0xFF000000u);
}

TEST_F(GraphicsDeviceTest, FarAndBrokenCoordinatesDrawNothingAndDoNotCrash) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Quad far = Placed(1e30f, -1e30f, 0, 0, 16, 16, 16);
  Quad huge = Placed(-1e9f, -1e9f, 0, 0, 16, 16, 16);
  huge[1].x = huge[3].x = 1e9f;
  huge[2].y = huge[3].y = 1e9f;
  Quad hugeTurned = huge;
  hugeTurned[3].x += 1e8f;  // no longer a rectangle: triangles, cut to the picture first
  Quad broken = Placed(0, 0, 0, 0, 16, 16, 16);
  broken[2].x = nan;
  Quad endless = Placed(0, 0, 0, 0, 16, 16, 16);
  endless[1].x = endless[3].x = inf;
  for (const Quad& quad : {far, huge, hugeTurned, broken, endless}) {
    EXPECT_EQ(device->DrawQuad(*texture, quad, 0xFFFFFFFF), kDeviceOk);
  }
  // The huge quads cover the picture with a stretched texel or two; the rest drew nothing.
  Picture frame = Frame();
  EXPECT_EQ(PixelAt(frame, 32, 24) >> 24, 0xFFu);
}

TEST(GraphicsDeviceLifetimeTest, TexturesSurviveResetAndOutliveTheirDevice) {
  auto device = MakeSoftwareGraphicsDevice(32, 32);
  ASSERT_NE(device, nullptr);
  auto texture = device->CreateTexture(8, 8);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->Width(), 8);
  Argb red = 0xFFFF0000;
  ASSERT_TRUE(texture->Update(3, 3, 1, 1, &red, 1));
  EXPECT_FALSE(texture->Update(8, 0, 1, 1, &red, 1));  // outside
  EXPECT_FALSE(texture->Update(0, 0, 2, 1, &red, 1));  // pitch shorter than a row
  ASSERT_EQ(device->Reset(), kDeviceOk);
  device->Clear(0xFF000000);
  device->DrawQuad(*texture, Placed(0, 0, 0, 0, 8, 8, 8), 0xFFFFFFFF);
  Picture frame;
  ASSERT_TRUE(device->ReadPixels(&frame));
  EXPECT_EQ(PixelAt(frame, 3, 3), 0xFFFF0000u);
  EXPECT_EQ(PixelAt(frame, 2, 3), 0xFF000000u);  // a new texture is transparent black
  device.reset();
  texture.reset();  // frees into the renderer the texture still holds
}

}  // namespace
}  // namespace tamiru
