// Text drawn with the installed Japanese fonts: string layout into pictures, and text layers
// whose characters run their own motions.
#include "layers/text_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "layers/layer_manager.h"
#include "platform/text_encoding.h"
#include "tests/graphics/test_pictures.h"

namespace tamiru {
namespace {

using testing::PixelAt;

class TextTest : public ::testing::Test {
 protected:
  TextTest() : device(800, 600), layers(device, clock, random) {
    std::string error;
    fonts = OpenFontRasteriser(&error);
    if (!fonts) return;
    renderer = std::make_unique<TextRenderer>(*fonts);
    messageFont = fonts->CreateFont("ＭＳ ゴシック", 22, 11);
  }
  void SetUp() override {
    if (!fonts) GTEST_SKIP() << "no Japanese font installed";
  }

  // A box of `width` x `height` transparent pixels with the string laid out in it.
  std::vector<Argb> Box(std::string_view text, Argb colour, int width, int height) {
    std::vector<Argb> pixels(static_cast<size_t>(width) * height, 0xDEADBEEFu);
    renderer->RenderBox({pixels.data(), width, width, height}, 0, 0, text, colour, messageFont,
                        width, height);
    return pixels;
  }
  int32_t AddMotion(std::initializer_list<MotionItem> items, int32_t font) {
    int32_t id = motions.Create("m" + std::to_string(motions.size()));
    for (const MotionItem& item : items) motions.AddItem(id, item.step, item.keyword, item.value);
    motions.at(id).fontId = font;
    return id;
  }
  Picture Draw() {
    device.Clear(0xFF000000u);
    layers.DrawAll();
    return device.Frame();
  }

  VirtualClock clock;
  CrtRandom random;
  testing::RecordingDevice device;
  LayerManager layers;
  MotionTable motions;
  std::unique_ptr<FontRasteriser> fonts;
  std::unique_ptr<TextRenderer> renderer;
  int32_t messageFont = 0;
};

TEST_F(TextTest, HalfTransparentColourScalesEveryGreyLevel) {
  TextExtent extent = renderer->Extent(messageFont, "ABC");
  EXPECT_EQ(extent.cx, 33);  // three half-width cells of 11
  EXPECT_EQ(extent.cy, 22);
  std::vector<Argb> pixels = Box("ABC", 0x80FFFFFFu, extent.cx, extent.cy);
  uint32_t highest = 0;
  for (Argb p : pixels) {
    highest = std::max(highest, p >> 24);
    if (p != 0) {
      EXPECT_EQ(p & 0xFFFFFFu, 0xFFFFFFu);
    }
  }
  // Full coverage is level 64: 64 x 255 / 65 = 251, then 251 x 128 / 255 = 125.
  EXPECT_EQ(highest, 125u);
}

TEST_F(TextTest, LineFeedStartsTheNextLineOneCellLower) {
  const int cy = fonts->Metrics(messageFont).height;
  const int width = 40;
  std::vector<Argb> one = Box("A", 0xFFFFFFFFu, width, cy);
  // The box grows by a line for the line feed.
  std::vector<Argb> two(static_cast<size_t>(width) * cy * 2, 0xDEADBEEFu);
  const int height = renderer->RenderBox({two.data(), width, width, 2 * cy}, 0, 0, "A\nA",
                                         0xFFFFFFFFu, messageFont, width, cy);
  EXPECT_EQ(height, 2 * cy);
  for (int y = 0; y < cy; ++y) {
    for (int x = 0; x < width; ++x) {
      const size_t at = static_cast<size_t>(y) * width + x;
      ASSERT_EQ(two[at], one[at]) << x << "," << y;
      ASSERT_EQ(two[at + static_cast<size_t>(cy) * width], one[at]) << x << "," << y;
    }
  }

  // Rendered as a text, the next line is 6 pixels further down.
  TextLayer& text = layers.CreateTextLayer("lay_txt", 0, 0, 0, 0, 800, 200);
  text.AttachMotion(&motions.at(AddMotion({}, messageFont)));
  text.SetText("A\nB");
  text.RenderText(*renderer, 0xFFFFFFFFu);
  const auto& cells = text.Characters();
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[1]->glyphX, 11);
  EXPECT_EQ(cells[1]->glyphWidth, 0);
  EXPECT_EQ(cells[2]->glyphX, 0);
  EXPECT_EQ(cells[2]->glyphY, cy + TextLayer::kLineSpacing);
}

TEST_F(TextTest, SpacesAdvanceWithoutDrawing) {
  const std::string fullWidth = Utf8ToShiftJis("　");
  EXPECT_EQ(renderer->Extent(messageFont, fullWidth).cx, 22);
  EXPECT_EQ(renderer->Extent(messageFont, " ").cx, 11);
  for (const std::string& blank : {fullWidth, std::string(" ")}) {
    std::vector<Argb> pixels = Box(blank, 0xFFFFFFFFu, 22, 22);
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](Argb p) { return p == 0; }));
  }
  // What follows a space starts a cell later.
  std::vector<Argb> after = Box(fullWidth + "A", 0xFFFFFFFFu, 33, 22);
  for (int y = 0; y < 22; ++y) {
    for (int x = 0; x < 22; ++x) EXPECT_EQ(after[static_cast<size_t>(y) * 33 + x], 0u);
  }
}

TEST_F(TextTest, RenderStringReplacesTheBoxAndAligns) {
  // An opaque red picture; a centred string clears its box and leaves the rest.
  Layer& layer = layers.CreatePictureLayer("lay_pic", 200, 100);
  Picture red{200, 100, std::vector<Argb>(200 * 100, 0xFFFF0000u)};
  layer.picture.Write(0, 0, 200, 100, red.pixels.data(), 200);
  TextExtent size;
  renderer->RenderString(layer.picture, "AB", 100, 50, 0xFFFFFFFFu, messageFont, 1, 1, &size,
                         0, 0);
  EXPECT_EQ(size.cx, 22);
  EXPECT_EQ(size.cy, 22);
  layer.AttachMotion(&motions.at(AddMotion({{0, MotionKeyword::kA, 1}}, -1)));
  layer.Update();
  Picture frame = Draw();
  // The box is 22 x 22 with its centre at (100, 50): x 89..110, y 39..60.
  EXPECT_EQ(PixelAt(frame, 88, 50), 0xFFFF0000u);
  EXPECT_EQ(PixelAt(frame, 111, 50), 0xFFFF0000u);
  EXPECT_EQ(PixelAt(frame, 100, 38), 0xFFFF0000u);
  EXPECT_EQ(PixelAt(frame, 100, 61), 0xFFFF0000u);
  int white = 0, black = 0;
  for (int y = 39; y < 61; ++y) {
    for (int x = 89; x < 111; ++x) {
      Argb p = PixelAt(frame, x, y);
      if ((p & 0xFFu) > 240) ++white;  // full coverage is 251 of 255
      if (p == 0xFF000000u) ++black;
      EXPECT_NE(p, 0xFFFF0000u) << x << "," << y;
    }
  }
  EXPECT_GT(white, 10);
  EXPECT_GT(black, 200);
}

// A text written for when the layer is drawn is the layer's text at once, reaches the picture
// only when the layer is drawn, and then looks exactly as if written at once, the later write
// over the earlier one.
TEST_F(TextTest, ATextWrittenForWhenDrawnLooksTheSameOnceDrawn) {
  Layer& now = layers.CreateInterfaceLayer("now", 200, 40);
  Layer& later = layers.CreateInterfaceLayer("later", 200, 40);
  const int32_t show = AddMotion({{0, MotionKeyword::kA, 1}}, -1);
  for (Layer* layer : {&now, &later}) {
    layer->AttachMotion(&motions.at(show));
    layer->Update();
  }
  later.parameters.at(MotionKeyword::kY) = 100;
  later.Update();
  renderer->WriteStringIntoLayer(now, "No.01 -----", messageFont, 0xFFFFFFFFu, 200, 40);
  renderer->WriteStringIntoLayer(now, "No.02", messageFont, 0xFFFFFFFFu, 100, 40);
  const uint32_t version = later.pictureVersion;
  renderer->WriteStringIntoLayerWhenDrawn(later, "No.01 -----", messageFont, 0xFFFFFFFFu, 200,
                                          40);
  renderer->WriteStringIntoLayerWhenDrawn(later, "No.02", messageFont, 0xFFFFFFFFu, 100, 40);
  EXPECT_EQ(later.writtenText, "No.02");
  EXPECT_EQ(later.pictureVersion, version + 2);

  const Picture frame = Draw();
  int lit = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 200; ++x) {
      EXPECT_EQ(PixelAt(frame, x, y + 100), PixelAt(frame, x, y)) << x << "," << y;
      lit += PixelAt(frame, x, y) != 0xFF000000u;
    }
  }
  EXPECT_GT(lit, 100);
}

TEST_F(TextTest, CharactersStartStaggeredAndDrawWhereTheyWereRendered) {
  TextLayer& text = layers.CreateTextLayer("lay_msg", 100, 50, 0, 0, 800, 200);
  // Each character shows two steps after it starts.
  const int32_t show = AddMotion({{0, MotionKeyword::kStepTime, 1},
                                  {0, MotionKeyword::kA, 0},
                                  {2, MotionKeyword::kA, 1},
                                  {3, MotionKeyword::kEnd, 1}},
                                 messageFont);
  text.AttachMotion(&motions.at(show));
  const std::string block = Utf8ToShiftJis("■■■■");
  text.SetText(block);
  text.AttachMotionToText(&motions.at(show), 2);
  text.RenderText(*renderer, 0xFFFFFFFFu);
  const auto& cells = text.Characters();
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_EQ(cells[3]->step, -6);  // the fourth character starts 6 steps after the first
  auto shown = [&] {
    return std::count_if(cells.begin(), cells.end(), [](const auto& cell) {
      return cell->parameters.at(MotionKeyword::kA) > 0;
    });
  };
  text.Update();
  text.Update();
  text.Update();
  EXPECT_EQ(shown(), 1);
  EXPECT_FALSE(text.IsFinished());
  for (int i = 0; i < 6; ++i) text.Update();
  EXPECT_EQ(shown(), 4);
  text.Update();
  EXPECT_TRUE(text.IsFinished());

  // The squares stand at the text origin, one full cell (22 pixels) apart.
  Picture frame = Draw();
  for (int i = 0; i < 4; ++i) {
    const int x = 100 + 22 * i + 11;
    EXPECT_TRUE(testing::ArgbNear(0xFFFFFFFFu, PixelAt(frame, x, 50 + 11), 5)) << i;
  }
  EXPECT_EQ(PixelAt(frame, 100 + 88 + 5, 50 + 11), 0xFF000000u);
}

TEST_F(TextTest, CompletingShowsEveryCharacterAtOnce) {
  TextLayer& text = layers.CreateTextLayer("lay_msg", 0, 0, 0, 0, 800, 200);
  const int32_t show = AddMotion({{0, MotionKeyword::kStepTime, 1},
                                  {0, MotionKeyword::kA, 0},
                                  {2, MotionKeyword::kA, 1},
                                  {3, MotionKeyword::kEnd, 1}},
                                 messageFont);
  text.AttachMotion(&motions.at(show));
  text.SetText(Utf8ToShiftJis("あいうえお\n"));
  text.AttachMotionToText(&motions.at(show), 5);
  text.Update();
  EXPECT_FALSE(text.TextFinished());
  text.CompleteText();
  EXPECT_TRUE(text.TextFinished());
  for (const auto& cell : text.Characters()) EXPECT_EQ(cell->parameters.at(MotionKeyword::kA), 1);
}

// A text speed read from a damaged settings file reaches the layer as it is. The characters'
// starts stay in order within the step counter, and the text can still be shown whole. No font
// is needed: nothing is rendered.
TEST(TextDelayTest, DelaysTooLargeForTheStepCounterAreHeldToTheLargestThatFits) {
  constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
  const struct {
    size_t characters;
    int32_t delay;
    int32_t perCharacter;  // the delay used
  } cases[] = {
      {1, kMost, 0},  // a single character starts at once whatever the delay
      {2, kMost, kMost},
      {3, kMost, kMost / 2},
      {100, kMost, kMost / 99},
      {100, kMost / 99 + 1, kMost / 99},
      {100, 5, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.characters);
    VirtualClock clock;
    CrtRandom random;
    testing::RecordingDevice device(800, 600);
    LayerManager layers(device, clock, random);
    MotionTable motions;
    const int32_t show = motions.Create("show");
    motions.AddItem(show, 0, MotionKeyword::kStepTime, 1);
    motions.AddItem(show, 0, MotionKeyword::kA, 1);
    motions.AddItem(show, 1, MotionKeyword::kEnd, 1);
    TextLayer& text = layers.CreateTextLayer("lay_msg", 0, 0, 0, 0, 800, 200);
    text.SetText(std::string(c.characters, 'a'));
    text.AttachMotionToText(&motions.at(show), c.delay);
    const auto& cells = text.Characters();
    for (size_t i = 0; i < cells.size(); ++i)
      ASSERT_EQ(cells[i]->step, -static_cast<int64_t>(i) * c.perCharacter) << i;
    text.Update();
    text.CompleteText();
    EXPECT_TRUE(text.TextFinished());
  }
}

}  // namespace
}  // namespace tamiru
