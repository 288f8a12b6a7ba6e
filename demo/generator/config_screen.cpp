// The config screen: the background with every row's label and the sliders' tracks, the
// radio buttons and the slider knob.
#include <string_view>

#include "demo/generator/drawings.h"
#include "demo/generator/scenery.h"
#include "demo/generator/screen_parts.h"

namespace tamiru::demo {
namespace {

// The rows, top to bottom: three of radio buttons, 30 pixels high, then five sliders, 40
// pixels high, whose knobs (32 wide) move with their left edge from kKnobLeftmost to
// kKnobRightmost.
struct Row {
  std::string_view label;
  float top;
  float height;
  std::string_view low;  // the sliders' end marks; empty for radio rows
  std::string_view high;
};
constexpr Row kRows[] = {
    {"画面モード", 45, 30, "", ""},        {"エフェクト速度", 80, 30, "", ""},
    {"スキップ", 118, 30, "", ""},         {"BGM音量", 170, 40, "小", "大"},
    {"ボイス音量", 215, 40, "小", "大"},   {"効果音量", 260, 40, "小", "大"},
    {"文字速度", 345, 40, "遅い", "速い"}, {"オート速度", 390, 40, "遅い", "速い"},
};
constexpr float kKnobLeftmost = 330;
constexpr float kKnobRightmost = 480;
constexpr float kKnobWidth = 32;

constexpr Bounds kPanel{30, 30, 566, 446};
constexpr float kLabelLeft = 66;
// Between the groups of rows: the display, the sounds, the text.
constexpr float kGroupBreaks[] = {159, 322.5f};
// The right-hand column's three buttons, x 590..770, y 330..534.
constexpr Bounds kButtons{586, 326, 774, 538};
constexpr Point kHintCentre{298, 476};

// The track a knob slides along: a groove that blushes toward the high end, with a tick at
// every fourth of the way.
void DrawTrack(Canvas& canvas, const Accent& accent, float middle) {
  const float left = kKnobLeftmost + 8;
  const float right = kKnobRightmost + kKnobWidth - 8;
  const Shape groove = RoundedRect(left, middle - 4, right, middle + 4, 4);
  canvas.Fill(groove, LinearGradient({left, 0}, {right, 0},
                                     {{0, accent.pale.WithAlpha(0.8f)}, {1, Hex(0xE87A9E)}}));
  canvas.Fill(Intersection(groove, Rect(left, middle - 4, right, middle - 1)),
              accent.deep.WithAlpha(0.25f));
  canvas.Fill(Outline(groove, 1), accent.deep.WithAlpha(0.45f));
  for (int k = 0; k <= 4; ++k) {
    const float x = kKnobLeftmost + kKnobWidth / 2 +
                    (kKnobRightmost - kKnobLeftmost) * static_cast<float>(k) / 4;
    canvas.Fill(Line({x, middle + 9}, {x, middle + 14}, 1.2f), accent.ink.WithAlpha(0.45f));
  }
}

void DrawRowOf(Canvas& canvas, Lettering& lettering, const Accent& accent, const Row& row) {
  const float middle = row.top + row.height / 2;
  canvas.Fill(
      RoundedRect(kPanel.left + 12, row.top - 3, kPanel.right - 12, row.top + row.height + 3, 9),
      Hex(0xFFFFFF, 0.45f));
  DrawBlossom(canvas, {kLabelLeft - 13, middle}, 6, Hex(0xF2A2B8));
  const int32_t labelFont = lettering.Font(kGothic, 17);
  DrawTextFrom(canvas, lettering, labelFont, row.label, {kLabelLeft, middle},
               {Solid(accent.ink), Hex(0xFFFFFF, 0.8f), 0, 0, 1, {}, 0});
  if (row.low.empty())
    return;
  DrawTrack(canvas, accent, middle);
  const int32_t markFont = lettering.Font(kGothic, 14);
  const TextStyle mark{Solid(accent.ink.WithAlpha(0.8f)), {}, 0, 0, 0, {}, 0};
  const float lowWidth = static_cast<float>(lettering.Measure(markFont, row.low).cx);
  DrawTextFrom(canvas, lettering, markFont, row.low, {kKnobLeftmost - 6 - lowWidth, middle}, mark);
  DrawTextFrom(canvas, lettering, markFont, row.high, {kKnobRightmost + kKnobWidth + 6, middle},
               mark);
}

}  // namespace

Canvas DrawConfigScreen(Lettering& lettering) {
  const Accent accent = AccentOf(MenuScreen::kConfig);
  Canvas canvas(kScreenWidth, kScreenHeight);
  DrawBackdrop(canvas, accent,
               {kPanel,
                {590, 0, 770, 70},
                {600, 130, 800, 250},
                kButtons,
                {kHintCentre.x - 150, kHintCentre.y - 14, kHintCentre.x + 150, kHintCentre.y + 14}},
               161);
  // A branch in bloom reaching into the right-hand column from the edge.
  const Colour bark = Hex(0x6A4A4A);
  canvas.Fill(Stroke({{812, 150}, {740, 178}, {680, 176}, {628, 196}}, {14, 9, 5, 2}), bark);
  canvas.Fill(Stroke({{740, 178}, {716, 214}, {700, 226}}, {5, 3, 1.5f}), bark);
  DrawBlossomClusters(canvas, {{786, 162}, {738, 176}, {686, 178}, {640, 194}, {712, 214}}, 162);

  DrawFrostedPanel(canvas, kPanel, accent);
  for (float y : kGroupBreaks)
    DrawHairline(canvas, {(kPanel.left + kPanel.right) / 2, y}, 460, 1, accent.vivid);
  for (const Row& row : kRows)
    DrawRowOf(canvas, lettering, accent, row);
  DrawHeading(canvas, lettering, accent, "CONFIG", "コンフィグ");
  DrawHint(canvas, lettering, accent, "変えた設定はすぐに反映されます", kHintCentre);
  return canvas;
}

Canvas DrawRadioButton(Lettering& lettering, int width, std::string_view label, ButtonState state) {
  // Not chosen: a pale outline with grey ink. Chosen: filled rose with white ink. Under the
  // mouse: blush with a rose rim.
  Canvas canvas(width, 30);
  const float w = static_cast<float>(width);
  const Shape pill = RoundedRect(1.5f, 1.5f, w - 1.5f, 28.5f, 13.5f);
  struct Look {
    Colour top;
    Colour bottom;
    Colour border;
    Colour ink;
    Colour halo;  // around the label
    float sheen;  // opacity of the light on the upper part
  };
  const Look looks[] = {
      {Hex(0xFFFFFF, 0.7f), Hex(0xF2EEF8, 0.6f), Hex(0x9A90BC, 0.8f), Hex(0x7A7498),
       Hex(0xFFFFFF, 0.8f), 0},
      {Hex(0xFFF4F7, 0.97f), Hex(0xFFC8D8, 0.97f), Hex(0xE0607E), Hex(0x7A1F3C),
       Hex(0xFFFFFF, 0.8f), 0},
      {Hex(0xF79AB6), Hex(0xD65A88), Hex(0xA83466), Hex(0xFFFFFF), Hex(0x7A1F3C, 0.7f), 0.25f},
  };
  const Look& look = ForState(looks, state);
  canvas.Fill(pill, VerticalGradient(1.5f, 28.5f, {{0, look.top}, {1, look.bottom}}));
  if (look.sheen > 0)
    canvas.Fill(Intersection(pill, Rect(0, 0, w, 13)), Hex(0xFFFFFF, look.sheen));
  canvas.Fill(Outline(pill, 1.2f), look.border);
  const int32_t font = lettering.Font(kGothic, 15);
  DrawTextCentred(
      canvas, lettering, font, label, {w / 2, 15.5f},
      {Solid(look.ink), look.halo, 0, state == ButtonState::kPressed ? 1.0f : 0.0f, 1, {}, 0});
  return canvas;
}

Canvas DrawSliderKnob(ButtonState state) {
  // Rose glass with a white blossom, as the settings show it; pearl with a rose blossom; and
  // lit, with a glow, under the mouse.
  struct Look {
    Colour top;
    Colour bottom;
    Colour border;
    Colour blossom;
  };
  const Look looks[] = {
      {Hex(0xFFFFFF), Hex(0xE4DEF2), Hex(0x8A7AB0), Hex(0xF08AA8)},
      {Hex(0xFFEEF3), Hex(0xF78FB0), Hex(0xFFFFFF, 0.95f), Hex(0xFFFFFF)},
      {Hex(0xFFB8CC), Hex(0xDE5C86), Hex(0xFFFFFF, 0.95f), Hex(0xFFFFFF)},
  };
  const Look& look = ForState(looks, state);
  Canvas canvas(32, 40);
  const Shape body = RoundedRect(6, 3, 26, 37, 8);
  if (state == ButtonState::kOver)
    canvas.Fill(RoundedRect(4, 1, 28, 39, 10), Hex(0xFF9AB6, 0.8f), 4);
  else
    canvas.Fill(Moved(body, 0, 1.5f), Hex(0x1A2244, 0.3f), 3);
  canvas.Fill(body, VerticalGradient(3, 37, {{0, look.top}, {1, look.bottom}}));
  canvas.Fill(Intersection(body, Rect(6, 3, 26, 16)), Hex(0xFFFFFF, 0.3f));
  canvas.Fill(Outline(RoundedRect(6.5f, 3.5f, 25.5f, 36.5f, 7.5f), 1.3f), look.border);
  DrawBlossom(canvas, {16, 20}, 6.5f, look.blossom);
  return canvas;
}

}  // namespace tamiru::demo
