// Quads on the software device: exact copies, colour modulation, blending, textures that
// outlive a Reset or their device.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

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

// The software device keeps only the part of a texture up to its last texel that is not 0.
// Each quad is drawn twice on the same backdrop: with a texture holding a small picture in its
// top-left corner and 0 everywhere else (so little is stored), and with the same texture plus
// one texel of alpha 0 in its far corner (which blends to nothing but makes the device store
// the whole texture, as it always did). The two pictures must be the same, pixel for pixel, on
// both ways of blending unscaled quads.
class StoredPartTest : public ::testing::TestWithParam<UnscaledQuads> {
 protected:
  static constexpr int kSide = 256;

  void SetUp() override {
    device = MakeSoftwareGraphicsDevice(320, 240, GetParam());
    ASSERT_NE(device, nullptr);
    backdrop = device->CreateTexture(320, 240);
    Picture pattern = testing::MakePattern(320, 240);
    ASSERT_TRUE(backdrop->Update(0, 0, 320, 240, pattern.pixels.data(), 320));
    // 40 x 90 texels of picture: opaque, half-transparent and 0 ones mixed.
    content.assign(kSide * kSide, 0);
    for (int y = 0; y < 90; ++y) {
      for (int x = 0; x < 40; ++x) {
        const Argb alpha = (x + y) % 3 == 0 ? 0xFF000000u : (x + y) % 3 == 1 ? 0x80000000u : 0;
        content[static_cast<size_t>(y) * kSide + x] = alpha == 0 ? 0 : alpha | PatternAt(x, y);
      }
    }
  }

  // Texels of a whole texture: with `marked`, its far corner holds a texel of alpha 0, which
  // draws as nothing but makes the device store the texture whole.
  static std::vector<Argb> Marked(std::vector<Argb> texels, bool marked) {
    if (marked)
      texels.back() = 0x00010203;
    return texels;
  }

  // The picture after `prepare` (given whether it works on the texture stored whole) and
  // `draw` with each texture: the small one, then the one stored whole.
  std::pair<Picture, Picture> Both(const std::function<void(DeviceTexture&)>& draw,
                                   const std::function<void(DeviceTexture&, bool)>& prepare = {}) {
    const Quad screen = {QuadVertex{0, 0, 0, 0}, QuadVertex{320, 0, 1, 0}, QuadVertex{0, 240, 0, 1},
                         QuadVertex{320, 240, 1, 1}};
    std::pair<Picture, Picture> frames;
    for (Picture* frame : {&frames.first, &frames.second}) {
      const bool whole = frame == &frames.second;
      auto texture = device->CreateTexture(kSide, kSide);
      EXPECT_TRUE(texture->Update(0, 0, kSide, kSide, Marked(content, whole).data(), kSide));
      if (prepare)
        prepare(*texture, whole);
      device->Clear(0xFF000000);
      device->PrepareFrame();
      device->DrawQuad(*backdrop, screen, 0xFFFFFFFF);
      draw(*texture);
      EXPECT_TRUE(device->ReadPixels(frame));
    }
    return frames;
  }

  std::unique_ptr<GraphicsDevice> device;
  std::unique_ptr<DeviceTexture> backdrop;
  std::vector<Argb> content;
};

TEST_P(StoredPartTest, QuadsDrawTheSameAsFromTheWholeTexture) {
  // Unscaled copies (cut to the stored part), and quads that make the device store it whole.
  struct Case {
    const char* what;
    Quad quad;
    Argb colour;
  };
  Quad mirrored = Placed(10, 10, 0, 0, 256, 256, kSide);
  std::swap(mirrored[0].x, mirrored[1].x);
  std::swap(mirrored[2].x, mirrored[3].x);
  Quad scaled = Placed(-30, 5, 0, 0, 256, 256, kSide);
  scaled[1].x = scaled[3].x = 300;
  scaled[2].y = scaled[3].y = 230;
  Quad turned = Placed(60, 20, 0, 0, 256, 256, kSide);
  turned[1].y += 30;
  turned[3].y += 30;
  const Case cases[] = {
      {"whole tile", Placed(0, 0, 0, 0, 256, 256, kSide), 0xFFFFFFFF},
      {"fractional place", Placed(12.5f, 7.25f, 0, 0, 256, 256, kSide), 0xFFFFFFFF},
      {"faded and tinted", Placed(-5, -3, 0, 0, 256, 256, kSide), 0x80FF8040},
      {"part reaching past the picture", Placed(100, 50, 20, 60, 200, 250, kSide), 0xFFFFFFFF},
      {"part with nothing stored", Placed(100, 50, 41, 0, 200, 256, kSide), 0xFFFFFFFF},
      {"mirrored", mirrored, 0xFFFFFFFF},
      {"scaled past the picture", scaled, 0xC0FFFFFF},
      {"turned", turned, 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto [small, whole] =
        Both([&](DeviceTexture& texture) { device->DrawQuad(texture, c.quad, c.colour); });
    ASSERT_EQ(small.pixels, whole.pixels);
  }
}

TEST_P(StoredPartTest, WritesKeepEveryTexelWhereverTheyFall) {
  // After each kind of write the unscaled copy of the whole tile shows the same picture: a
  // block written past the stored part, zeros written over picture, a block at the far corner,
  // a block written after a whole write of nothing but 0 (nothing stored), and a whole write of
  // a smaller picture after a scaled draw stored the texture whole.
  const std::vector<Argb> block(30 * 20, 0xFF3366CC);
  const std::vector<Argb> zeros(10 * 10, 0);
  Quad scaled = Placed(0, 0, 0, 0, 256, 256, kSide);
  scaled[1].x = scaled[3].x = 128;
  std::vector<Argb> smaller(kSide * kSide, 0);
  smaller[5 * kSide + 7] = 0xFFFFFFFF;
  const std::function<void(DeviceTexture&, bool)> writes[] = {
      [&](DeviceTexture& t, bool) { t.Update(150, 100, 30, 20, block.data(), 30); },
      [&](DeviceTexture& t, bool) { t.Update(10, 10, 10, 10, zeros.data(), 10); },
      [&](DeviceTexture& t, bool) { t.Update(226, 236, 30, 20, block.data(), 30); },
      [&](DeviceTexture& t, bool whole) {
        const std::vector<Argb> nothing(kSide * kSide, 0);
        t.Update(0, 0, kSide, kSide, Marked(nothing, whole).data(), kSide);
        t.Update(150, 100, 30, 20, block.data(), 30);
      },
      [&](DeviceTexture& t, bool whole) {
        device->DrawQuad(t, scaled, 0xFFFFFFFF);
        t.Update(0, 0, kSide, kSide, Marked(smaller, whole).data(), kSide);
      },
  };
  for (size_t i = 0; i < std::size(writes); ++i) {
    SCOPED_TRACE(i);
    auto [small, whole] = Both(
        [&](DeviceTexture& texture) {
          device->DrawQuad(texture, Placed(20, 0, 0, 0, 256, 256, kSide), 0xFFFFFFFF);
        },
        writes[i]);
    ASSERT_EQ(small.pixels, whole.pixels);
  }
}

INSTANTIATE_TEST_SUITE_P(BothBlends,
                         StoredPartTest,
                         ::testing::Values(UnscaledQuads::kOwnBlend, UnscaledQuads::kSdlBlit));

}  // namespace
}  // namespace tamiru
