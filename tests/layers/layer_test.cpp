// Layers and layer sets drawn on the software device.
#include "layers/layer_manager.h"

#include <gtest/gtest.h>

#include "platform/sdl_internal.h"
#include "tests/graphics/test_pictures.h"
#include "tests/support/temp_dir.h"

namespace tamiru {
namespace {

using testing::PixelAt;

class LayerTest : public ::testing::Test {
 protected:
  LayerTest() : device(800, 600), layers(device, clock, random) {}

  // Attaches a motion of (step, keyword, value) items to a layer.
  void Attach(Layer& layer, std::initializer_list<MotionItem> items) {
    int32_t id = motions.Create("m" + std::to_string(motions.size()));
    for (const MotionItem& item : items) motions.AddItem(id, item.step, item.keyword, item.value);
    layer.AttachMotion(&motions.at(id));
  }
  Picture Draw() {
    device.Clear(0xFF000000u);
    layers.DrawAll();
    device.quads.clear();
    return device.Frame();
  }

  testing::TempDir dir;
  testing::ScopedCurrentDir inDir{dir.path()};
  VirtualClock clock;
  CrtRandom random;
  testing::RecordingDevice device;
  LayerManager layers;
  MotionTable motions;
};

TEST_F(LayerTest, FindIsExactAndFirstWins) {
  layers.CreatePictureLayer("lay_bg01", 0, 0);
  layers.CreatePictureLayer("lay_bg1", 100, 100);
  layers.CreatePictureLayer("lay_bg1", 100, 100);
  EXPECT_EQ(layers.Find("lay_bg01"), 0);
  EXPECT_EQ(layers.Find("lay_bg1"), 1);
  EXPECT_EQ(layers.Find("lay_BG01"), -1);
  EXPECT_EQ(layers.Find("lay_bg"), -1);
  // A size of 0 or less stands for the screen.
  EXPECT_EQ(layers.at(0).width, 800);
  EXPECT_EQ(layers.at(0).height, 600);
  EXPECT_EQ(layers.at(1).id, 1);
}

TEST_F(LayerTest, OnlyLayersWithOpacityOrAFadeAreDrawn) {
  dir.WriteFile("p.png", testing::EncodePng(testing::MakePattern(64, 64)));
  Layer& layer = layers.CreatePictureLayer("l", 64, 64);
  ASSERT_TRUE(layer.LoadPicture("p"));  // found with ".png" appended
  EXPECT_EQ(layer.pictureName, "p");
  layers.UpdateAll();
  layers.DrawAll();
  EXPECT_TRUE(device.quads.empty());  // a new layer is invisible

  Attach(layer, {{0, MotionKeyword::kVA, 0.05}});
  layers.UpdateAll();  // step 0 applies in the first update after attaching
  EXPECT_DOUBLE_EQ(layer.parameters.at(MotionKeyword::kVA), 0.05);
  layers.DrawAll();
  EXPECT_FALSE(device.quads.empty());
  device.quads.clear();

  Attach(layer, {{0, MotionKeyword::kVA, 0}, {0, MotionKeyword::kA, 1}});
  layers.UpdateAll();
  Picture frame = Draw();
  EXPECT_EQ(PixelAt(frame, 10, 20), testing::PatternAt(10, 20) | 0xFF000000u);
}

TEST_F(LayerTest, SourceOffsetShowsThatRectangle) {
  dir.WriteFile("big.png", testing::EncodePng(testing::MakePattern(800, 600)));
  Layer& layer = layers.CreatePictureLayer("l", 400, 300);
  ASSERT_TRUE(layer.LoadPicture("big.png"));
  Attach(layer, {{0, MotionKeyword::kA, 1}, {0, MotionKeyword::kSX, 100},
                 {0, MotionKeyword::kSY, 50}});
  layers.UpdateAll();
  Picture frame = Draw();
  EXPECT_EQ(PixelAt(frame, 0, 0), testing::PatternAt(100, 50) | 0xFF000000u);
  EXPECT_EQ(PixelAt(frame, 399, 299), testing::PatternAt(499, 349) | 0xFF000000u);
  EXPECT_EQ(PixelAt(frame, 400, 10), 0xFF000000u);
  EXPECT_EQ(PixelAt(frame, 10, 300), 0xFF000000u);
}

TEST_F(LayerTest, CrossTransitionHandsThePictureOver) {
  dir.WriteFile("data/bg/new.png", testing::EncodePng(testing::MakePattern(32, 32)));
  dir.WriteFile("data/dmy/null.png", testing::EncodePng(testing::MakePicture(1, 1, [](int, int) {
                  return Argb{0};
                })));
  Layer& target = layers.CreatePictureLayer("lay_bg", 0, 0);
  Layer& temp = layers.CreatePictureLayer("lay_tmp", 0, 0);
  temp.LoadPicture("data/bg/new.png");
  temp.StartTransition(kTransitionCross, 0);
  Attach(temp, {{0, MotionKeyword::kA, 1}, {1, MotionKeyword::kEnd, 0}});
  layers.UpdateAll();  // step 0
  EXPECT_EQ(temp.handOver, 0);
  layers.UpdateAll();  // step 1: END
  EXPECT_TRUE(temp.finished);
  EXPECT_EQ(target.pictureName, "");
  layers.UpdateAll();  // the finished cross hands over in the next update
  EXPECT_EQ(target.pictureName, "data/bg/new.png");
  EXPECT_EQ(temp.pictureName, kNullPicture);
  EXPECT_EQ(temp.transitionState, kTransitionNone);
  EXPECT_EQ(temp.handOver, 2);
  // The emptied layer's motion starts again from step 0 in the same update.
  EXPECT_EQ(temp.step, 1);
}

TEST_F(LayerTest, ColourIsFormedWithoutClamping) {
  Layer& layer = layers.CreatePictureLayer("l", 10, 10);
  layer.parameters.at(MotionKeyword::kA) = 0.5;
  EXPECT_EQ(layer.Colour(), 0x7FFFFFFFu);
  layer.parameters.at(MotionKeyword::kA) = 1;
  layer.parameters.at(MotionKeyword::kB) = 0;
  EXPECT_EQ(layer.Colour(), 0xFFFFFF00u);
  // A channel past 1 spills into the channel above it, as the bits are OR-ed together.
  layer.parameters.at(MotionKeyword::kB) = 2;  // 510 = 0x1FE
  EXPECT_EQ(layer.Colour(), 0xFFFFFFFEu);
  layer.parameters.at(MotionKeyword::kA) = 0;
  layer.parameters.at(MotionKeyword::kR) = -0.003;  // -0.765 truncates to 0
  layer.parameters.at(MotionKeyword::kG) = 0;
  layer.parameters.at(MotionKeyword::kB) = 0;
  EXPECT_EQ(layer.Colour(), 0u);
  // A negative channel sets every bit above it.
  layer.parameters.at(MotionKeyword::kB) = -1.0 / 255;
  EXPECT_EQ(layer.Colour(), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace tamiru
