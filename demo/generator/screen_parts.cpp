/*
 * Draws the parts the menu-screen pictures share, all coloured from one Accent that AccentOf picks
 * for each screen. DrawBackdrop fills the whole canvas, so it has to come before DrawFrostedPanel,
 * DrawHeading, DrawPagePlate and DrawHint, which all paint over it into the same canvas. The
 * button functions return their own canvases instead. AccentGlass picks one of three GlassLooks by
 * ButtonState through ForState, and DrawGlass renders that look. The blossoms are added after the
 * glass so they can follow the look's press offset.
 */
#include "demo/generator/screen_parts.h"

#include <numbers>

#include "demo/generator/noise.h"
#include "demo/generator/scenery.h"

namespace tamiru::demo {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Edges count as inside, so a petal centre lying exactly on a grown box's border is still kept
// out.
bool Inside(const Bounds& box, Point p) {
  return p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom;
}

}  // namespace

// Each listed screen gets its own six colours, in the Accent field order. kConfig breaks out of
// the switch and gets the set after it, as does any value outside the enum.
Accent AccentOf(MenuScreen screen) {
  switch (screen) {
    case MenuScreen::kSave:
      return {Hex(0xFFF5F8), Hex(0xF6D0DC), Hex(0x66284E),
              Hex(0xD65A88), Hex(0xFFB4CA), Hex(0x5A2450)};
    case MenuScreen::kLoad:
      return {Hex(0xF2F7FD), Hex(0xCCDDF2), Hex(0x1E2E64),
              Hex(0x4C74C8), Hex(0xB4CEFF), Hex(0x223266)};
    case MenuScreen::kBacklog:
      return {Hex(0xF3FAF5), Hex(0xCFE8D9), Hex(0x1C4638),
              Hex(0x3C9A78), Hex(0xB0E2CA), Hex(0x1E463A)};
    case MenuScreen::kPictures:
      return {Hex(0xFFF8F2), Hex(0xF8DAC6), Hex(0x683224),
              Hex(0xDE7A52), Hex(0xFFC4A4), Hex(0x5C2C20)};
    case MenuScreen::kScenes:
      return {Hex(0xF0FAFD), Hex(0xC6E4F0), Hex(0x15445A),
              Hex(0x2A98BE), Hex(0xA6DEF2), Hex(0x183E52)};
    case MenuScreen::kMusic:
      return {Hex(0xFFFCF0), Hex(0xF4E2B0), Hex(0x5A4212),
              Hex(0xCF9A24), Hex(0xF4D68C), Hex(0x56400F)};
    case MenuScreen::kConfig:
      break;
  }
  return {Hex(0xF9F5FD), Hex(0xE4D8F2), Hex(0x3A2C6C), Hex(0x7A60C0), Hex(0xD0C2FF), Hex(0x3A3468)};
}

void DrawBackdrop(Canvas& canvas,
                  const Accent& accent,
                  const std::vector<Bounds>& keepClear,
                  uint32_t seed,
                  Branch branch) {
  // The wash is measured against kScreenHeight, not the canvas's own height.
  canvas.FillAll(VerticalGradient(0, kScreenHeight, {{0, accent.washTop}, {1, accent.washBottom}}));
  // Four additive shafts of light start 130 units apart from x = 40. Each leans right, from 50
  // wide at y = -10 to 100 wide at y = 610, so both ends lie off the screen. For example, i = 0
  // runs from 40..90 at the top to 270..370 at the bottom.
  for (int i = 0; i < 4; ++i) {
    const float x = 40 + static_cast<float>(i) * 130;
    canvas.Fill(Polygon({{x, -10}, {x + 50, -10}, {x + 330, 610}, {x + 230, 610}}),
                Hex(0xFFFFFF, 0.06f), 60, Blend::kAdd);
  }
  // Each part gets its own seed: seed for the petals, seed + 1 for the cloud and seed + 2 for the
  // blossoms.
  DrawCloud(canvas, {790, 606}, 260, 70, Hex(0xFFFFFF, 0.8f), accent.pale, seed + 1);
  if (branch == Branch::kLowerLeft) {
    // The branch comes in from the lower left corner, under the panel.
    const Colour bark = Hex(0x6A4A4A);
    // The limb tapers through four widths. The twig starts at the limb's second point (60, 566),
    // so the two join.
    canvas.Fill(Stroke({{-20, 596}, {60, 566}, {140, 560}, {214, 540}}, {16, 10, 6, 2.5f}), bark);
    canvas.Fill(Stroke({{60, 566}, {96, 530}, {112, 512}}, {6, 3.5f, 1.5f}), bark);
    // The cluster points lie along the limb and the twig; (140, 560) is itself a limb point.
    DrawBlossomClusters(canvas, {{16, 582}, {64, 562}, {100, 530}, {140, 560}, {190, 546}},
                        seed + 2);
  }
  // The petals come last so they drift over the branch and the cloud.
  Sequence petals(seed);
  for (int i = 0; i < 60; ++i) {
    // All four draws (x, y, angle, size) happen before the keepClear test. A skipped petal still
    // uses up its draws, so keepClear changes which petals show but not where the others fall.
    const Point p{petals.Between(0, kScreenWidth), petals.Between(0, kScreenHeight)};
    const float angle = petals.Between(0, kPi);
    const float size = petals.Between(3, 6);
    bool clear = true;
    // A petal is dropped when its centre lies within a box grown by the petal's own size. With
    // keepClear empty, all 60 petals are drawn.
    for (const Bounds& box : keepClear)
      clear = clear && !Inside(box.Grown(size), p);
    if (clear)
      canvas.Fill(RotatedEllipse(p, size, size * 0.6f, angle), Hex(0xF9C2D2, 0.85f));
  }
}

// The panel is built from four layers, bottom first: a soft shadow 4 units down, the translucent
// body that is lighter at the top, a vivid rim, and an inner rim inset by 6 with radius 11 to
// follow the outer 16.
void DrawFrostedPanel(Canvas& canvas, Bounds box, const Accent& accent) {
  const Shape panel = RoundedRect(box.left, box.top, box.right, box.bottom, 16);
  canvas.Fill(Moved(panel, 0, 4), accent.deep.WithAlpha(0.12f), 12);
  canvas.Fill(panel, VerticalGradient(box.top, box.bottom,
                                      {{0, Hex(0xFFFFFF, 0.62f)}, {1, Hex(0xFFFFFF, 0.42f)}}));
  canvas.Fill(Outline(panel, 1.2f), accent.vivid.WithAlpha(0.55f));
  canvas.Fill(
      Outline(RoundedRect(box.left + 6, box.top + 6, box.right - 6, box.bottom - 6, 11), 0.8f),
      accent.pale.WithAlpha(0.8f));
}

void DrawHeading(Canvas& canvas,
                 Lettering& lettering,
                 const Accent& accent,
                 std::string_view latin,
                 std::string_view name,
                 Point centre) {
  const int32_t latinFont = lettering.Font(kPMincho, 13);
  // The Latin word sits 26 units above the centre and the hairline 26 below it.
  DrawTextSpaced(canvas, lettering, latinFont, latin, 5, {centre.x, centre.y - 26},
                 {Solid(accent.vivid), Hex(0xFFFFFF, 0.9f), 0, 0, 1, {}, 0});
  const int32_t nameFont = lettering.Font(kMincho, 32);
  DrawTextCentred(canvas, lettering, nameFont, name, centre,
                  {VerticalGradient(centre.y - 16, centre.y + 16,
                                    {{0, accent.ink}, {1, Mix(accent.ink, accent.vivid, 0.5f)}}),
                   Hex(0xFFFFFF, 0.95f), 0, 0, 3, Hex(0xFFFFFF, 0.85f), 2});
  // Half the measured name width puts each blossom 16 units beyond the name's ends. A 128-wide
  // name centred at x 680 gets blossoms at 600 and 760.
  const float half = static_cast<float>(lettering.Measure(nameFont, name).cx) / 2;
  DrawBlossom(canvas, {centre.x - half - 16, centre.y + 1}, 8, Hex(0xF2A2B8));
  DrawBlossom(canvas, {centre.x + half + 16, centre.y + 1}, 8, Hex(0xF2A2B8));
  DrawHairline(canvas, {centre.x, centre.y + 26}, 190, 1.2f, accent.vivid);
}

// The plate goes first (shadow 2 down, white gradient, vivid rim), then the dark window on top of
// it. The window's gradient leans 30% toward vivid at the bottom.
void DrawPagePlate(Canvas& canvas, const Accent& accent, Bounds plate, Bounds window) {
  const Shape body = RoundedRect(plate.left, plate.top, plate.right, plate.bottom, 19);
  canvas.Fill(Moved(body, 0, 2), accent.deep.WithAlpha(0.15f), 6);
  canvas.Fill(body, VerticalGradient(plate.top, plate.bottom,
                                     {{0, Hex(0xFFFFFF, 0.85f)}, {1, Hex(0xFFFFFF, 0.65f)}}));
  canvas.Fill(Outline(body, 1.2f), accent.vivid.WithAlpha(0.6f));
  const Shape glass = RoundedRect(window.left, window.top, window.right, window.bottom, 6);
  canvas.Fill(glass, VerticalGradient(window.top, window.bottom,
                                      {{0, accent.deep.WithAlpha(0.9f)},
                                       {1, Mix(accent.deep, accent.vivid, 0.3f).WithAlpha(0.9f)}}));
  canvas.Fill(Outline(glass, 1), accent.pale.WithAlpha(0.8f));
}

void DrawHint(Canvas& canvas,
              Lettering& lettering,
              const Accent& accent,
              std::string_view text,
              Point centre) {
  const int32_t font = lettering.Font(kGothic, 15);
  DrawTextCentred(canvas, lettering, font, text, centre,
                  {Solid(accent.ink), Hex(0xFFFFFF, 0.9f), 0, 0, 2, {}, 0});
  // The blossoms are placed as in DrawHeading but at the text's own height and smaller.
  const float half = static_cast<float>(lettering.Measure(font, text).cx) / 2;
  DrawBlossom(canvas, {centre.x - half - 16, centre.y}, 6, Hex(0xF2A2B8));
  DrawBlossom(canvas, {centre.x + half + 16, centre.y}, 6, Hex(0xF2A2B8));
}

// Rest mixes deep with vivid, over lightens vivid toward white, and pressed darkens deep toward
// black. ForState indexes the table by the enum's value, so the order here must match
// ButtonState's, and kInert is asserted out.
GlassLook AccentGlass(const Accent& accent, ButtonState state) {
  const Colour white = Hex(0xFFFFFF);
  const GlassLook looks[] = {
      {Mix(accent.deep, accent.vivid, 0.45f).WithAlpha(0.9f), accent.deep.WithAlpha(0.92f),
       accent.pale.WithAlpha(0.8f), Mix(white, accent.pale, 0.15f), 0.14f, 0},
      {Mix(accent.vivid, white, 0.3f).WithAlpha(0.96f), accent.vivid.WithAlpha(0.96f), white, white,
       0.16f, 0},
      {Mix(accent.deep, Hex(0x000000), 0.45f).WithAlpha(0.96f), accent.deep.WithAlpha(0.96f),
       accent.pale.WithAlpha(0.7f), Mix(white, accent.pale, 0.45f), 0.03f, 1},
  };
  return ForState(looks, state);
}

Canvas DrawAccentButton(Lettering& lettering,
                        const Accent& accent,
                        int width,
                        int height,
                        int fontHeight,
                        std::string_view label,
                        ButtonState state,
                        bool blossoms) {
  const GlassLook look = AccentGlass(accent, state);
  Canvas canvas = DrawGlass(lettering, width, height, fontHeight, label, look);
  if (blossoms) {
    const Colour blossom = Mix(accent.pale, Hex(0xFFFFFF), 0.3f).WithAlpha(0.9f);
    // Blossom size is 3/16 of the height. A 48-high button gets 9-unit blossoms centred 16 in from
    // each end (9 + 7), at y 24 plus the press offset.
    const float size = static_cast<float>(height) * 3 / 16;
    const float middle = static_cast<float>(height) / 2 + look.press;
    DrawBlossom(canvas, {size + 7, middle}, size, blossom);
    DrawBlossom(canvas, {static_cast<float>(width) - size - 7, middle}, size, blossom);
  }
  return canvas;
}

Canvas DrawMenuButton(Lettering& lettering,
                      MenuScreen screen,
                      std::string_view label,
                      ButtonState state) {
  // The screen's glass; under the mouse a glow around it, for which the glass leaves four
  // pixels all round.
  const Accent accent = AccentOf(screen);
  const GlassLook look = AccentGlass(accent, state);
  // The canvas is 8 larger each way than the 172 x 56 glass drawn at (4, 4). The glow's rect,
  // 3..177 by 3..61, therefore reaches one unit past the glass all round before its softening.
  Canvas canvas(180, 64);
  if (state == ButtonState::kOver)
    canvas.Fill(RoundedRect(3, 3, 177, 61, 17), accent.pale.WithAlpha(0.9f), 6);
  canvas.Draw(DrawGlass(lettering, 172, 56, 20, label, look), 4, 4);
  // A blossom at each end, clear of the longest label (six characters, x 30..150).
  const Colour blossom = Mix(accent.pale, Hex(0xFFFFFF), 0.3f).WithAlpha(0.9f);
  // The blossoms are 13 units inside the glass ends at 4 and 176. They sit at its middle, y 32,
  // plus look.press, so they sink with a pressed button.
  DrawBlossom(canvas, {17, 32 + look.press}, 6, blossom);
  DrawBlossom(canvas, {163, 32 + look.press}, 6, blossom);
  return canvas;
}

}  // namespace tamiru::demo
