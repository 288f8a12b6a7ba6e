// The blind transition: the order in which each mode reveals its strips, the interval rules,
// the hand-over, and one wipe drawn on the device.
#include "graphics/blind.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "graphics/texture_manager.h"
#include "tests/graphics/test_pictures.h"

namespace tamiru {
namespace {

using testing::PixelAt;

// One frame as text: the strips drawn, "x+width" each in drawing order, or "whole".
std::string Frame(BlindState& state, int layerWidth) {
  std::string text;
  StepBlind(
      state, layerWidth, 6,
      [&](const BlindStrip& strip) {
        EXPECT_EQ(strip.height, 6);
        EXPECT_EQ(strip.y, state.y0);
        if (!text.empty())
          text += " ";
        text += std::to_string(static_cast<int>(strip.x)) + "+" + std::to_string(strip.width);
      },
      [&] { text += "whole"; });
  return text;
}

BlindState Wipe(int mode, int strips, int stripWidth) {
  BlindState state;
  state.mode = mode;
  state.stripCount = strips;
  state.stripWidth = stripWidth;
  return state;  // interval 0: a new strip every frame
}

TEST(BlindTest, EachModeRevealsInItsOrderThenHandsOver) {
  // A layer 8 pixels wide, strips 1 pixel wide, 2 groups.
  struct Case {
    int mode;
    std::vector<std::string> frames;
  };
  const Case cases[] = {
      // Venetian from the left: group 0 fills every other strip, then group 1 the rest.
      {0,
       {"0+1", "0+1 2+1", "0+1 2+1 4+1", "0+1 2+1 4+1 6+1", "0+1 2+1 4+1 6+1 1+1",
        "0+1 2+1 4+1 6+1 1+1 3+1", "0+1 2+1 4+1 6+1 1+1 3+1 5+1", "0+1 2+1 4+1 6+1 1+1 3+1 5+1 7+1",
        "whole"}},
      // From the right: each group starts one period past the right edge and runs to x0.
      {1,
       {"8+1", "8+1 6+1", "8+1 6+1 4+1", "8+1 6+1 4+1 2+1", "8+1 6+1 4+1 2+1 0+1",
        "8+1 6+1 4+1 2+1 0+1 9+1", "8+1 6+1 4+1 2+1 0+1 9+1 7+1", "8+1 6+1 4+1 2+1 0+1 9+1 7+1 5+1",
        "8+1 6+1 4+1 2+1 0+1 9+1 7+1 5+1 3+1", "8+1 6+1 4+1 2+1 0+1 9+1 7+1 5+1 3+1 1+1", "whole"}},
      // Alternate strips appear, then move right ahead of a growing block.
      {2, {"0+1", "0+1 2+1", "2+1 4+1 0+2", "4+1 6+1 0+4", "6+1 8+1 0+6", "8+1 10+1 0+8", "whole"}},
      // The same from the right.
      {3, {"8+1", "8+1 6+1", "6+1 4+1 6+2", "4+1 2+1 4+4", "2+1 0+1 2+6", "0+1 -2+1 0+8", "whole"}},
      {4, {"0+1", "0+1 2+1", "2+1 4+1 0+2", "4+1 6+1 0+4", "6+1 8+1 0+6", "8+1 10+1 0+8", "whole"}},
  };
  for (const Case& c : cases) {
    BlindState state = Wipe(c.mode, 2, 1);
    for (size_t f = 0; f < c.frames.size(); ++f) {
      EXPECT_EQ(state.handOver, f + 1 == c.frames.size() ? 1 : 0)
          << "mode " << c.mode << " frame " << f;
      EXPECT_EQ(Frame(state, 8), c.frames[f]) << "mode " << c.mode << " frame " << f;
    }
    EXPECT_EQ(state.stripCount, 0);
    EXPECT_EQ(Frame(state, 8), "whole");  // and so on until the layer hands the picture over
  }
}

TEST(BlindTest, StripsStartAtTheWipeOriginAndWaitTheInterval) {
  BlindState state = Wipe(0, 2, 10);
  state.x0 = 100;
  state.y0 = 40;
  state.interval = 2;
  std::vector<std::string> frames;
  for (int f = 0; f < 5; ++f)
    frames.push_back(Frame(state, 40));
  // The first strip waits two frames, then one more every two frames (interval 2, decrement 0).
  EXPECT_EQ(frames, (std::vector<std::string>{"", "", "100+10", "100+10", "100+10 120+10"}));
}

TEST(BlindTest, IntervalShrinksByTheDecrement) {
  // Modes 0 to 3 shorten the interval when a group's counter is a multiple of 4 as a strip is
  // added; mode 4 on every strip once the counter exceeds a quarter of the strip count.
  struct Case {
    int mode;
    std::vector<int> intervals;  // after each of the first six new strips
  };
  for (const Case& c : {Case{0, {99, 99, 99, 99, 98, 98}}, Case{4, {100, 100, 100, 99, 98, 97}}}) {
    BlindState state = Wipe(c.mode, 8, 1);
    state.interval = 100;
    state.intervalDecrement = 1;
    std::vector<int> seen;
    for (int strip = 0; strip < 6; ++strip) {
      state.frameCounter = state.interval;  // the interval has passed
      Frame(state, 1000);
      seen.push_back(state.interval);
    }
    EXPECT_EQ(seen, c.intervals) << "mode " << c.mode;
  }
}

TEST(BlindTest, SettingsThatCannotFinishCompleteAtOnce) {
  for (BlindState state : {Wipe(0, 2, 0), Wipe(2, 2, -3), Wipe(7, 2, 1)}) {
    EXPECT_EQ(Frame(state, 800), "whole");
    EXPECT_EQ(state.handOver, 1);
  }
  // More groups than the counters hold: treated as 16, and the wipe still ends.
  BlindState many = Wipe(0, 40, 50);
  int frames = 0;
  while (many.handOver == 0 && frames < 1000) {
    Frame(many, 800);
    ++frames;
  }
  EXPECT_EQ(many.handOver, 1);
  EXPECT_EQ(Frame(many, 800), "whole");
}

TEST(BlindTest, DrawnStripsShowThePictureWhereItLies) {
  testing::RecordingDevice device(64, 16);
  TextureManager manager(device, 64, 16);
  TileTexture& texture = manager.NewTexture(64, 16);
  Picture picture = testing::MakePattern(64, 16);
  texture.Write(0, 0, 64, 16, picture.pixels.data(), 64);
  BlindState state = Wipe(0, 4, 4);  // period 16: group 0 shows x 0..3, 16..19, ...
  BlindPicture layer{texture, 0, 0, 64, 16};
  device.Clear(0xFF000000);
  for (int f = 0; f < 4; ++f)
    ASSERT_EQ(DrawBlind(state, layer), kDeviceOk);
  Picture frame = device.Frame();
  for (int x = 0; x < 64; ++x) {
    Argb expected = x % 16 < 4 ? testing::PatternAt(x, 8) : 0xFF000000;
    EXPECT_EQ(PixelAt(frame, x, 8), expected) << x;
  }
  while (state.handOver == 0)
    DrawBlind(state, layer);
  device.Clear(0xFF000000);
  DrawBlind(state, layer);  // whole
  EXPECT_EQ(device.Frame().pixels, picture.pixels);
}

}  // namespace
}  // namespace tamiru
