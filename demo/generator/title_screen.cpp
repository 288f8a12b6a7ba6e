// The title screen: a spring sky with a branch of blossom and the game's title above, and the
// rows of its menu, which the screen lays over the lower half of the sky.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "demo/generator/drawings.h"
#include "demo/generator/noise.h"
#include "demo/generator/scenery.h"

namespace tamiru::demo {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Where the title screen lays its four rows (x 144..656, y 310..584): nothing busy is drawn
// there, so the labels stay easy to read.
constexpr Bounds kRowsArea{144, 304, 656, 590};

bool InRowsArea(Point p) {
  return p.x >= kRowsArea.left && p.x <= kRowsArea.right && p.y >= kRowsArea.top &&
         p.y <= kRowsArea.bottom;
}

// A branch of blossom reaching in from the upper right, kept above and beside the title.
void DrawBranch(Canvas& canvas) {
  const Colour bark = Hex(0x6A4A4A);
  canvas.Fill(Stroke({{830, 26}, {720, 62}, {640, 52}, {556, 72}}, {20, 13, 8, 3}), bark);
  canvas.Fill(Stroke({{720, 62}, {690, 96}, {660, 110}}, {8, 5, 2}), bark);
  canvas.Fill(Stroke({{648, 54}, {600, 22}, {566, 12}}, {6, 3, 1.5f}), bark);
  DrawBlossomClusters(canvas,
                      {{790, 38},
                       {720, 62},
                       {664, 56},
                       {600, 64},
                       {560, 72},
                       {690, 96},
                       {660, 110},
                       {604, 24},
                       {568, 14},
                       {750, 48}},
                      123);
}

// The ribbon of a row fades out toward both ends: its opacity across the row, 0..1.
float RibbonReach(float x) {
  const float fromEnd = std::min(x - 16, 496 - x);
  return std::clamp(fromEnd / 110, 0.0f, 1.0f);
}

}  // namespace

Canvas DrawTitleScreen(Lettering& lettering) {
  Canvas canvas(kScreenWidth, kScreenHeight);
  canvas.FillAll(VerticalGradient(
      0, 600,
      {{0, Hex(0x8EC5EE)}, {0.4f, Hex(0xD6E8F6)}, {0.75f, Hex(0xFBE8EE)}, {1, Hex(0xF8D4DF)}}));
  // Soft light falling from the upper left.
  for (int i = 0; i < 4; ++i) {
    const float x = 80 + static_cast<float>(i) * 120;
    canvas.Fill(Polygon({{x, -10}, {x + 50, -10}, {x + 330, 610}, {x + 230, 610}}),
                Hex(0xFFFFFF, 0.05f), 60, Blend::kAdd);
  }
  // Clouds low in the corners, beside the rows.
  DrawCloud(canvas, {40, 600}, 300, 90, Hex(0xFFFFFF, 0.85f), Hex(0xE8C8D8), 121);
  DrawCloud(canvas, {780, 604}, 280, 80, Hex(0xFFFFFF, 0.85f), Hex(0xE8C8D8), 122);
  DrawBranch(canvas);
  // Petals drifting on the wind, none over the rows.
  Sequence petals(124);
  for (int i = 0; i < 70; ++i) {
    const Point p{petals.Between(0, 800), petals.Between(40, 600)};
    const float angle = petals.Between(0, kPi);
    const float size = petals.Between(3, 6);
    if (!InRowsArea(p))
      canvas.Fill(RotatedEllipse(p, size, size * 0.6f, angle), Hex(0xF9C2D2, 0.9f));
  }

  // The title in Mincho with a white rim so it reads over the sky, a line, and the episode.
  const int32_t titleFont = lettering.Font(kMincho, 76);
  DrawTextCentred(canvas, lettering, titleFont, "はるかぜ通信", {400, 172},
                  {VerticalGradient(137, 210, {{0, Hex(0x3A3468)}, {1, Hex(0x6A3A6A)}}),
                   Hex(0xFFFFFF, 0.9f), 0, 0, 6, Hex(0xFFFFFF, 0.9f), 3});
  canvas.Fill(
      Rect(230, 226, 570, 227.5f),
      LinearGradient({230, 0}, {570, 0},
                     {{0, Hex(0x8A6A9A, 0)}, {0.5f, Hex(0x8A6A9A)}, {1, Hex(0x8A6A9A, 0)}}));
  const int32_t episodeFont = lettering.Font(kMincho, 20);
  DrawTextCentred(canvas, lettering, episodeFont, "第一話　春風の放課後", {400, 256},
                  {Solid(Hex(0x5A4A7A)), Hex(0xFFFFFF, 0.9f), 0, 0, 2, {}, 0});
  DrawBlossom(canvas, {290, 256}, 7, Hex(0xF2A2B8));
  DrawBlossom(canvas, {510, 256}, 7, Hex(0xF2A2B8));
  const int32_t smallFont = lettering.Font(kGothic, 12);
  DrawTextCentred(canvas, lettering, smallFont, "tamiru demo", {728, 584},
                  {Solid(Hex(0x7A6A8A)), Hex(0xFFFFFF, 0.8f), 0, 0, 1, {}, 0});
  return canvas;
}

Canvas DrawTitleRow(Lettering& lettering, std::string_view label, ButtonState state) {
  Canvas canvas(512, 64);
  // A ribbon across the row: pale and half clear at rest, blush pink under the mouse, a
  // deeper lavender and one pixel lower when pressed.
  Colour top = Hex(0xFFFFFF, 0.62f);
  Colour bottom = Hex(0xF4F0FA, 0.62f);
  Colour line = Hex(0x8A7AB0, 0.55f);
  Colour ink = Hex(0x3A3468);
  Colour halo = Hex(0xFFFFFF, 0.85f);
  Colour ornament = Hex(0xF2A2B8, 0.7f);
  float press = 0;
  if (state == ButtonState::kOver) {
    top = Hex(0xFFF4F7, 0.95f);
    bottom = Hex(0xFFC8D8, 0.95f);
    line = Hex(0xE0607E);
    ink = Hex(0x7A1F3C);
    ornament = Hex(0xE85A80);
  } else if (state == ButtonState::kPressed) {
    top = Hex(0x9AA2CC, 0.95f);
    bottom = Hex(0xB8BEDE, 0.95f);
    line = Hex(0x2A3462);
    ink = Hex(0x141C40);
    halo = Hex(0xFFFFFF, 0.3f);
    ornament = Hex(0xB87890);
    press = 1;
  }
  if (state == ButtonState::kOver) {
    // A soft pink glow around the ribbon.
    canvas.Fill(
        RoundedRect(16, 8, 496, 56, 20),
        [](Point p) { return Hex(0xFF9AB6, 0.5f * RibbonReach(p.x)); }, 8);
  }
  const Paint ribbon = [top, bottom](Point p) {
    const Colour c = Mix(top, bottom, std::clamp((p.y - 12) / 40, 0.0f, 1.0f));
    return c.WithAlpha(c.a * RibbonReach(p.x));
  };
  canvas.Fill(Rect(16, 12, 496, 52), ribbon);
  if (state == ButtonState::kPressed) {
    canvas.Fill(Rect(16, 12, 496, 20), [](Point p) {
      return Hex(0x0A1030, 0.22f * RibbonReach(p.x) * std::clamp((20 - p.y) / 8, 0.0f, 1.0f));
    });
  }
  const Paint hairline = [line](Point p) { return line.WithAlpha(line.a * RibbonReach(p.x)); };
  canvas.Fill(Rect(16, 11, 496, 12.2f), hairline);
  canvas.Fill(Rect(16, 51.8f, 496, 53), hairline);

  const int32_t font = lettering.Font(kMincho, 26);
  const float half = static_cast<float>(lettering.Measure(font, label).cx) / 2;
  DrawBlossom(canvas, {256 - half - 26, 32 + press}, 8, ornament);
  DrawBlossom(canvas, {256 + half + 26, 32 + press}, 8, ornament);
  DrawTextCentred(canvas, lettering, font, label, {256, 32.5f + press},
                  {Solid(ink), halo, 0, 0, 2, {}, 0});
  return canvas;
}

}  // namespace tamiru::demo
