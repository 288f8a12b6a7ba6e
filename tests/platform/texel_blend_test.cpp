// Unscaled quads blended by the software device itself, held against SDL's own blitter: the same
// pixels for every texel alpha, with and without colour modulation, at the picture's edges and
// beyond them; and the four-at-a-time blend held against the one-at-a-time one.
#include "platform/texel_blend.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/graphics_device.h"
#include "platform/sdl_internal.h"

namespace tamiru {
namespace {

constexpr int kPictureWidth = 64;
constexpr int kPictureHeight = 48;
// Not a multiple of four, so rows end with pixels the wide loop leaves to the narrow one.
constexpr int kTextureWidth = 37;
constexpr int kTextureHeight = 29;

// A fixed sequence of varied values (a linear congruential generator).
class Noise {
 public:
  explicit Noise(uint32_t seed) : state(seed) {}
  uint32_t Next() {
    state = state * 1664525u + 1013904223u;
    return state;
  }

 private:
  uint32_t state;
};

// Texels of every alpha (texel i has alpha i mod 256, so 0 and 255 come up too) and varied
// colours.
std::vector<Argb> TexelsOfEveryAlpha(int count) {
  Noise noise(7);
  std::vector<Argb> texels(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    texels[static_cast<size_t>(i)] = static_cast<Argb>(i % 256) << 24 | (noise.Next() >> 8);
  return texels;
}

// One quad to draw: the texels [u0, u1) x [v0, v1) of the texture, unscaled, at (x, y).
struct Placement {
  const char* name;
  float x, y;
  int u0, v0, u1, v1;
};

struct Colour {
  const char* name;
  Argb colour;
};

void PrintTo(const Placement& placement, std::ostream* out) {
  *out << placement.name;
}
void PrintTo(const Colour& colour, std::ostream* out) {
  *out << colour.name;
}

constexpr Placement kPlacements[] = {
    {"Inside", 10, 7, 0, 0, kTextureWidth, kTextureHeight},
    {"PartOfTheTexture", 21, 3, 3, 2, 34, 27},
    {"CutByTheLeftAndTopEdges", -5, -3, 0, 0, kTextureWidth, kTextureHeight},
    {"CutByTheRightAndBottomEdges", 40, 30, 0, 0, kTextureWidth, kTextureHeight},
    {"CutOnThreeSides", -20, 30, 0, 0, kTextureWidth, kTextureHeight},
    {"OutsideThePicture", 70, 0, 0, 0, kTextureWidth, kTextureHeight},
};

// SDL's blitter differs with the modulation: white leaves only the texels' alpha (its per-pixel
// alpha blitter), anything else goes through its general blitter.
constexpr Colour kColours[] = {
    {"Opaque", 0xFFFFFFFF},         {"Transparent", 0x00FFFFFF},
    {"HalfOpaque", 0x80FFFFFF},     {"AlmostTransparent", 0x01FFFFFF},
    {"AlmostOpaque", 0xFEFFFFFF},   {"Tinted", 0xFFFF8040},
    {"TintedAndFaded", 0xC0306090},
};

class UnscaledQuadTest : public ::testing::TestWithParam<std::tuple<Placement, Colour>> {
 protected:
  // The picture after drawing the case's quad over a varied opaque background.
  Picture Draw(UnscaledQuads unscaledQuads) {
    const auto& [placement, colour] = GetParam();
    auto device = MakeSoftwareGraphicsDevice(kPictureWidth, kPictureHeight, unscaledQuads);
    EXPECT_NE(device, nullptr);
    if (device == nullptr)
      return {};
    Noise noise(3);
    std::vector<Argb> background(static_cast<size_t>(kPictureWidth) * kPictureHeight);
    for (Argb& pixel : background)
      pixel = 0xFF000000u | noise.Next() >> 8;
    auto backgroundTexture = device->CreateTexture(kPictureWidth, kPictureHeight);
    auto texture = device->CreateTexture(kTextureWidth, kTextureHeight);
    std::vector<Argb> texels = TexelsOfEveryAlpha(kTextureWidth * kTextureHeight);
    EXPECT_TRUE(backgroundTexture->Update(0, 0, kPictureWidth, kPictureHeight, background.data(),
                                          kPictureWidth));
    EXPECT_TRUE(texture->Update(0, 0, kTextureWidth, kTextureHeight, texels.data(), kTextureWidth));
    EXPECT_EQ(device->Clear(0xFF000000), kDeviceOk);
    EXPECT_EQ(device->PrepareFrame(), kDeviceOk);
    EXPECT_EQ(device->DrawQuad(
                  *backgroundTexture,
                  Placed(0, 0, 0, 0, kPictureWidth, kPictureHeight, kPictureWidth, kPictureHeight),
                  0xFFFFFFFF),
              kDeviceOk);
    EXPECT_EQ(device->DrawQuad(*texture,
                               Placed(placement.x, placement.y, placement.u0, placement.v0,
                                      placement.u1, placement.v1, kTextureWidth, kTextureHeight),
                               colour.colour),
              kDeviceOk);
    Picture picture;
    EXPECT_TRUE(device->ReadPixels(&picture));
    return picture;
  }

  static Quad Placed(float x, float y, int u0, int v0, int u1, int v1, int width, int height) {
    const float w = static_cast<float>(u1 - u0);
    const float h = static_cast<float>(v1 - v0);
    const float tw = static_cast<float>(width);
    const float th = static_cast<float>(height);
    return {QuadVertex{x, y, u0 / tw, v0 / th}, QuadVertex{x + w, y, u1 / tw, v0 / th},
            QuadVertex{x, y + h, u0 / tw, v1 / th}, QuadVertex{x + w, y + h, u1 / tw, v1 / th}};
  }
};

TEST_P(UnscaledQuadTest, OwnBlendShowsTheSamePixelsAsSdl) {
  const Picture own = Draw(UnscaledQuads::kOwnBlend);
  const Picture sdl = Draw(UnscaledQuads::kSdlBlit);
  ASSERT_EQ(own.pixels.size(), sdl.pixels.size());
  for (size_t i = 0; i < own.pixels.size(); ++i) {
    ASSERT_EQ(own.pixels[i], sdl.pixels[i])
        << std::hex << "at (" << std::dec << i % kPictureWidth << ", " << i / kPictureWidth << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(PlacementsAndColours,
                         UnscaledQuadTest,
                         ::testing::Combine(::testing::ValuesIn(kPlacements),
                                            ::testing::ValuesIn(kColours)),
                         [](const auto& param) {
                           return std::string(std::get<0>(param.param).name) +
                                  std::get<1>(param.param).name;
                         });

TEST(TexelBlendTest, FourAtATimeMatchesOneAtATime) {
  // Rows of every texel alpha over varied pixels, for colours that take either rule, and a
  // start that is not a multiple of four.
  Noise noise(11);
  const std::vector<Argb> texels = TexelsOfEveryAlpha(1027);
  std::vector<Argb> pixels(texels.size());
  for (Argb& pixel : pixels)
    pixel = noise.Next();
  for (Argb colour : {0xFFFFFFFFu, 0x80FFFFFFu, 0xFF102030u, 0x7FFEFDFCu, 0x01FFFFFFu}) {
    for (int start : {0, 1, 3}) {
      std::vector<Argb> wide = pixels;
      std::vector<Argb> narrow = pixels;
      const int count = static_cast<int>(texels.size()) - start;
      BlendTexels(texels.data() + start, wide.data() + start, count, colour);
      BlendTexelsPortable(texels.data() + start, narrow.data() + start, count, colour);
      ASSERT_EQ(wide, narrow) << std::hex << colour << " from " << start;
    }
  }
}

}  // namespace
}  // namespace tamiru
