// The three backgrounds: a school street on a spring day, a park at dusk and a room at night.
#include <cmath>
#include <numbers>

#include "demo/generator/drawings.h"
#include "demo/generator/exact_math.h"
#include "demo/generator/noise.h"
#include "demo/generator/scenery.h"

namespace tamiru::demo {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// One look shared by both cherry trees of the street.
const TreeLook kCherry{Hex(0xFBD3DE), Hex(0xD9839F), Hex(0x5B4038), 0.78f};

// Petals drifting over a scene.
void DrawDriftingPetals(Canvas& canvas, Bounds area, int count, uint32_t seed) {
  // Every position, size, angle and tint is drawn from a Sequence built on the caller's seed.
  Sequence sequence(seed);
  for (int i = 0; i < count; ++i) {
    const float x = sequence.Between(area.left, area.right);
    const float y = sequence.Between(area.top, area.bottom);
    const float size = sequence.Between(2.0f, 4.5f);
    // Half a turn covers every orientation, since an ellipse rotated by pi looks the same.
    const float angle = sequence.Between(0, kPi);
    const Colour colour = Mix(Hex(0xFFE4EC), Hex(0xF4A9BF), sequence.Unit());
    canvas.Fill(RotatedEllipse({x, y}, size, size * 0.55f, angle), colour.WithAlpha(0.9f));
  }
}

// A wire hanging between two points.
Shape Wire(Point from, Point to, float sag, float width) {
  Path path(from);
  // A quadratic curve's middle lies halfway between the chord's midpoint and the control point.
  // Lowering the control point by 2 x sag therefore makes the wire hang exactly `sag` below the
  // straight line, since y grows downward.
  path.QuadTo({(from.x + to.x) / 2, (from.y + to.y) / 2 + sag * 2}, to);
  return Stroke(path.Points(), {width});
}

// A window of the school: a frame, sky-coloured glass with a sheen, and a middle bar.
void DrawSchoolWindow(Canvas& canvas, float x, float y, float w, float h) {
  // The frame reaches 2 px past the glass on each side and 3 px below it.
  canvas.Fill(Rect(x - 2, y - 2, x + w + 2, y + h + 3), Hex(0xA9A39A));
  canvas.Fill(
      Rect(x, y, x + w, y + h),
      VerticalGradient(y, y + h, {{0, Hex(0xB5D8F2)}, {0.55f, Hex(0x7FA9CC)}, {1, Hex(0x5E7F9E)}}));
  // A translucent white band slanting from the bottom left to the top right of the glass.
  canvas.Fill(
      Polygon(
          {{x + w * 0.15f, y + h}, {x + w * 0.55f, y}, {x + w * 0.75f, y}, {x + w * 0.35f, y + h}}),
      Hex(0xFFFFFF, 0.18f));
  canvas.Fill(Rect(x + w / 2 - 1, y, x + w / 2 + 1, y + h), Hex(0xC9C3B9));
  canvas.Fill(Rect(x - 3, y + h + 1, x + w + 3, y + h + 4), Hex(0xDCD5CA));
}

}  // namespace

// Each Fill paints over what is already there, so the scene is built from the sky forward and the
// order of the calls is its depth.
Canvas DrawSchoolStreet() {
  Canvas canvas(kScreenWidth, kScreenHeight);
  canvas.FillAll(
      VerticalGradient(0, 380, {{0, Hex(0x3C7FD0)}, {0.55f, Hex(0x74B2E6)}, {1, Hex(0xCDE8F6)}}));
  DrawGlow(canvas, {90, 20}, 360, Hex(0xFFF4D6, 0.45f));
  DrawCloud(canvas, {200, 170}, 270, 70, Hex(0xFFFFFF), Hex(0xA9BCD6), 11);
  DrawCloud(canvas, {640, 120}, 210, 55, Hex(0xFFFFFF), Hex(0xA9BCD6), 12);
  DrawCloud(canvas, {420, 235}, 150, 36, Hex(0xFFFFFF, 0.85f), Hex(0xB4C6DC), 13);

  // Far town in the haze.
  DrawSkyline(canvas, -10, 810, 345, 25, 80, Solid(Hex(0xA8C2DA)), 21, false);
  // A band fading from transparent at y 300 to 0.7 alpha at 350 hides the skyline's foot, at 345,
  // in haze.
  canvas.Fill(Rect(0, 300, 800, 350),
              VerticalGradient(300, 350, {{0, Hex(0xCDE4F4, 0)}, {1, Hex(0xCDE4F4, 0.7f)}}));

  // The school: a long block with three floors of windows and a clock above the entrance.
  const float left = 250;
  const float top = 205;
  const float bottom = 420;
  // The clock tower is drawn before the block, whose top at y 205 covers the tower's lowest two
  // pixels.
  canvas.Fill(Rect(470, 132, 562, top + 2),
              VerticalGradient(132, top, {{0, Hex(0xF3EDE2)}, {1, Hex(0xE3DACB)}}));
  canvas.Fill(Rect(464, 124, 568, 136), Hex(0xCFC6B6));
  canvas.Fill(Circle({516, 170}, 24), Hex(0xBDB5A8));
  canvas.Fill(Circle({516, 170}, 21), Hex(0xFBFAF6));
  // Twelve marks 30 degrees apart. x uses Sin and y uses -Cos, so hour 0 points straight up. Hour
  // 3 gives a = pi/2 and a mark from (532, 170) to (535, 170).
  for (int hour = 0; hour < 12; ++hour) {
    const float a = static_cast<float>(hour) * kPi / 6;
    canvas.Fill(
        Line({516 + Sin(a) * 16, 170 - Cos(a) * 16}, {516 + Sin(a) * 19, 170 - Cos(a) * 19}, 1.6f),
        Hex(0x4A4A52));
  }
  canvas.Fill(Line({516, 170}, {516 + 9, 170 - 7}, 2.4f), Hex(0x33333A));  // ten to two
  canvas.Fill(Line({516, 170}, {516 - 13, 170 - 8}, 1.6f), Hex(0x33333A));
  // The block runs to x 810, past the 800 where the other layers end, so its right end never
  // shows.
  canvas.Fill(Rect(left, top, 810, bottom),
              VerticalGradient(top, bottom, {{0, Hex(0xF2ECE1)}, {1, Hex(0xD8CEBE)}}));
  canvas.Fill(Rect(left - 6, top - 8, 810, top + 4), Hex(0xCEC5B5));
  canvas.Fill(Rect(left - 6, top + 4, 810, top + 7), Hex(0xB9B0A0, 0.6f));
  for (int floor = 0; floor < 3; ++floor) {
    // Floors are 64 px apart from y 225 (225, 289 and 353), each with a ledge 50 px below its
    // window tops.
    const float wy = top + 20 + static_cast<float>(floor) * 64;
    canvas.Fill(Rect(left, wy + 50, 810, wy + 54), Hex(0xCBC1B0));
    for (int column = 0; column < 10; ++column) {
      // Columns are 56 px apart from x 272; the tenth starts at 776 and runs past 800.
      const float wx = left + 22 + static_cast<float>(column) * 56;
      // The gap left at x 496 on the row at y 353 is where the entrance below is painted.
      if (floor == 2 && column == 4)
        continue;  // the entrance
      DrawSchoolWindow(canvas, wx, wy, 42, 38);
    }
  }
  // The door spans x 490 to 544, from y 353 (top + 148, the third floor's row) down to the block's
  // foot at 420.
  canvas.Fill(Rect(left + 22 + 4 * 56 - 6, top + 148, left + 22 + 4 * 56 + 48, bottom),
              VerticalGradient(top + 148, bottom, {{0, Hex(0x6E7F90)}, {1, Hex(0x3E4A57)}}));
  // The shadow the roof edge casts down the wall.
  canvas.Fill(
      Rect(left, top + 4, 810, top + 24),
      VerticalGradient(top + 4, top + 24, {{0, Hex(0x7A6E5E, 0.25f)}, {1, Hex(0x7A6E5E, 0)}}));

  // Lawn and hedges behind the wall.
  canvas.Fill(Rect(0, 405, 800, 460),
              VerticalGradient(405, 460, {{0, Hex(0x7DB56A)}, {1, Hex(0x4F8A48)}}));
  Sequence hedge(31);
  // Circles every 26 px with radii of at least 16 always overlap, so the hedge has no gaps.
  for (float x = -10; x < 820; x += 26) {
    const float r = hedge.Between(16, 24);
    canvas.Fill(
        Circle({x, 430 - r * 0.3f}, r),
        RadialGradient({x - 6, 420 - r * 0.5f}, r * 1.6f, {{0, Hex(0x8CC874)}, {1, Hex(0x3F7A3E)}}),
        1.5f);
  }

  // The cherries come after the hedge, so they stand in front of it. They come before the wall,
  // which covers them where the two overlap.
  DrawTree(canvas, {118, 470}, 360, 300, kCherry, 41);
  DrawTree(canvas, {705, 470}, 330, 270, kCherry, 42);

  // The school wall with its capping and joints.
  canvas.Fill(Rect(0, 440, 800, 486),
              VerticalGradient(440, 486, {{0, Hex(0xE1DDD5)}, {1, Hex(0xBDB8AF)}}));
  canvas.Fill(Rect(0, 434, 800, 443), Hex(0xF0ECE6));
  canvas.Fill(Rect(0, 443, 800, 446), Hex(0x9D978D, 0.5f));
  for (float x = 40; x < 800; x += 96)
    canvas.Fill(Rect(x, 446, x + 1.5f, 486), Hex(0x9D978D, 0.45f));

  // Pavement and road.
  canvas.Fill(Rect(0, 486, 800, 530),
              VerticalGradient(486, 530, {{0, Hex(0xCBC4B9)}, {1, Hex(0xB4AEA4)}}));
  // Slanting joints every 46 px. Each line leans 18 px to the left, so starting at -20 and running
  // past 800 fills both edges.
  for (float x = -20; x < 820; x += 46)
    canvas.Fill(Line({x, 486}, {x - 18, 530}, 1.2f), Hex(0x8E887E, 0.5f));
  canvas.Fill(Rect(0, 507, 800, 508.2f), Hex(0x8E887E, 0.4f));
  canvas.Fill(Rect(0, 530, 800, 536), Hex(0xE9E6E0));
  canvas.Fill(Rect(0, 536, 800, 600),
              VerticalGradient(536, 600, {{0, Hex(0x74777D)}, {1, Hex(0x55585E)}}));
  canvas.Fill(Rect(0, 548, 800, 552), Hex(0xF3F1EA, 0.9f));
  for (float x = 20; x < 800; x += 150)
    canvas.Fill(Rect(x, 578, x + 80, 583), Hex(0xF3F1EA, 0.85f));
  // Shadows of the trees on the pavement.
  canvas.Fill(Ellipse({140, 505}, 150, 16), Hex(0x3A3530, 0.28f), 18);
  canvas.Fill(Ellipse({690, 505}, 130, 14), Hex(0x3A3530, 0.28f), 18);

  // A telegraph pole with its wires across the sky.
  canvas.Fill(Rect(38, 40, 54, 560),
              LinearGradient({38, 0}, {54, 0},
                             {{0, Hex(0x9B978F)}, {0.4f, Hex(0xC2BEB6)}, {1, Hex(0x77736C)}}));
  // Two crossarms; the wires start at their ends, at y 88 on the upper arm and y 122 on the lower.
  canvas.Fill(Rect(20, 86, 74, 92), Hex(0x5F5C57));
  canvas.Fill(Rect(26, 120, 68, 125), Hex(0x5F5C57));
  canvas.Fill(Ellipse({46, 562}, 22, 5), Hex(0x2E2B28, 0.35f), 4);
  const Colour wire = Hex(0x2D2F36, 0.75f);
  canvas.Fill(Wire({24, 88}, {820, 62}, 26, 1.4f), wire);
  canvas.Fill(Wire({70, 88}, {820, 80}, 30, 1.4f), wire);
  canvas.Fill(Wire({30, 122}, {820, 112}, 34, 1.2f), wire);

  // Petals come last, so they drift in front of everything, the trees and the pole included.
  DrawDriftingPetals(canvas, {0, 120, 800, 560}, 70, 51);
  return canvas;
}

Canvas DrawEveningPark() {
  Canvas canvas(kScreenWidth, kScreenHeight);
  canvas.FillAll(VerticalGradient(0, 420,
                                  {{0, Hex(0x2E2460)},
                                   {0.3f, Hex(0x6A4484)},
                                   {0.62f, Hex(0xD0698A)},
                                   {0.85f, Hex(0xF39A62)},
                                   {1, Hex(0xFFCF86)}}));
  // A wide glow and a small bright one at the same spot low on the horizon, where the sun has set.
  DrawGlow(canvas, {520, 410}, 420, Hex(0xFF9E5A, 0.55f));
  DrawGlow(canvas, {520, 405}, 70, Hex(0xFFE7B0, 0.9f));
  // Long thin clouds, lit from below by the sun that has just set.
  Sequence streaks(61);
  for (int i = 0; i < 9; ++i) {
    const float y = streaks.Between(90, 330);
    const float x = streaks.Between(40, 760);
    const float w = streaks.Between(90, 220);
    // Warmth runs from 0 at y 90 to 1 at y 330, so lower clouds take the warmer colour and a
    // brighter underside; y 210 gives 0.5.
    const float warmth = (y - 90) / 240;
    const Colour colour = Mix(Hex(0x8A5A9A), Hex(0xFFB38A), warmth);
    canvas.Fill(Ellipse({x, y}, w, streaks.Between(5, 11)), colour.WithAlpha(0.55f), 10);
    // The lit underside sits 10 px right of and 3 px below its cloud, and it is added rather than
    // blended, so it only brightens.
    canvas.Fill(Ellipse({x + 10, y + 3}, w * 0.7f, 3), Hex(0xFFD7A8, 0.35f * warmth), 5,
                Blend::kAdd);
  }

  // The town beyond the park, its first windows lit.
  DrawSkyline(canvas, -10, 810, 405, 20, 70,
              VerticalGradient(330, 405, {{0, Hex(0x6B4A78)}, {1, Hex(0x4A3560)}}), 62, true);
  canvas.Fill(Rect(0, 360, 800, 410),
              VerticalGradient(360, 410, {{0, Hex(0xF0A07A, 0)}, {1, Hex(0xF0A07A, 0.35f)}}));

  // The lawn, and the path winding toward the town.
  canvas.Fill(Rect(0, 400, 800, 600),
              VerticalGradient(400, 600, {{0, Hex(0x4A3A5E)}, {1, Hex(0x241C33)}}));
  // The path is 340 px wide at the bottom (300 to 640) and narrows to 30 px (470 to 500) at the
  // horizon, so it recedes toward the town.
  Path path({300, 600});
  path.CubicTo({360, 520}, {560, 470}, {470, 402})
      .LineTo({500, 402})
      .CubicTo({640, 470}, {560, 540}, {640, 600});
  canvas.Fill(
      Polygon(path.Points()),
      VerticalGradient(400, 600, {{0, Hex(0xD99A8E)}, {0.5f, Hex(0x9C6E80)}, {1, Hex(0x6A4C66)}}));

  const TreeLook dusk{Hex(0x5C3F70), Hex(0x2A1E3C), Hex(0x1E1628), 0.85f};
  const TreeLook far{Hex(0x8A5A86), Hex(0x5C4070), Hex(0x4A3560), 0.9f};
  // The small far trees come first, so the two large near trees at the sides are painted over
  // them.
  DrawTree(canvas, {250, 410}, 150, 120, far, 63);
  DrawTree(canvas, {380, 408}, 120, 95, far, 64);
  DrawTree(canvas, {700, 412}, 160, 130, far, 65);
  DrawTree(canvas, {70, 520}, 470, 330, dusk, 66);
  DrawTree(canvas, {790, 540}, 430, 300, dusk, 67);

  // A bench beside the path.
  const Colour wood = Hex(0x2A2030);
  canvas.Fill(RoundedRect(250, 452, 392, 460, 2), wood);
  canvas.Fill(RoundedRect(250, 432, 392, 440, 2), wood);
  canvas.Fill(RoundedRect(246, 464, 396, 472, 2), wood);
  for (float x : {262.0f, 380.0f}) {
    canvas.Fill(Rect(x - 3, 428, x + 3, 500), wood);
  }
  canvas.Fill(Ellipse({321, 502}, 80, 7), Hex(0x120C1A, 0.45f), 8);

  // The lamp: its post, its lantern, and the light it throws.
  const float lx = 585;
  canvas.Fill(Rect(lx - 4, 210, lx + 4, 500),
              LinearGradient({lx - 4, 0}, {lx + 4, 0},
                             {{0, Hex(0x1A1422)}, {0.5f, Hex(0x3A2E44)}, {1, Hex(0x16111E)}}));
  canvas.Fill(RoundedRect(lx - 10, 492, lx + 10, 504, 3), Hex(0x1A1422));
  canvas.Fill(Polygon({{lx - 16, 196}, {lx + 16, 196}, {lx + 11, 230}, {lx - 11, 230}}),
              Hex(0xFFE9B8));
  canvas.Fill(Polygon({{lx - 22, 196}, {lx, 180}, {lx + 22, 196}}), Hex(0x1A1422));
  canvas.Fill(Rect(lx - 13, 228, lx + 13, 234), Hex(0x1A1422));
  // Both glows centre on y 213, the middle of the lantern's glass from 196 to 230.
  DrawGlow(canvas, {lx, 213}, 170, Hex(0xFFC46E, 0.75f));
  DrawGlow(canvas, {lx, 213}, 40, Hex(0xFFF0C8, 0.8f));
  // A pool of light added on the ground around the post's foot at y 505.
  canvas.Fill(Ellipse({lx, 505}, 150, 34),
              RadialGradient({lx, 505}, 150, {{0, Hex(0xFFB060, 0.35f)}, {1, Hex(0xFFB060, 0)}}), 0,
              Blend::kAdd);
  // Where the lamp catches the bench.
  canvas.Fill(RoundedRect(330, 432, 392, 434, 1), Hex(0xFFB870, 0.6f));
  canvas.Fill(RoundedRect(330, 452, 392, 454, 1), Hex(0xFFB870, 0.5f));

  // Grass in the foreground.
  Sequence blades(68);
  // Blades from y 540 to 610 reach below 600, where the lawn ends. Drawn last, they stand in front
  // of the bench, the lamp and the path.
  for (int i = 0; i < 260; ++i) {
    const float x = blades.Between(-10, 810);
    const float y = blades.Between(540, 610);
    const float h = blades.Between(10, 26);
    const float lean = blades.Between(-6, 6);
    canvas.Fill(Stroke({{x, y}, {x + lean, y - h}}, {2.5f, 0.6f}), Hex(0x1C1528, 0.9f));
  }
  return canvas;
}

Canvas DrawNightRoom() {
  Canvas canvas(kScreenWidth, kScreenHeight);
  // Wall and floor.
  canvas.FillAll(VerticalGradient(0, 470, {{0, Hex(0x161B33)}, {1, Hex(0x222A4A)}}));
  canvas.Fill(Rect(0, 462, 800, 600),
              VerticalGradient(462, 600, {{0, Hex(0x2C2436)}, {1, Hex(0x1A1520)}}));
  // Board joints 30, 36 and 42 px apart, widening toward the viewer.
  for (float y : {486.0f, 516.0f, 552.0f, 594.0f})
    canvas.Fill(Rect(0, y, 800, y + 1.2f), Hex(0x120E16, 0.7f));
  // A skirting strip covers the seam where the wall meets the floor at y 462.
  canvas.Fill(Rect(0, 456, 800, 464), Hex(0x2E3350));

  // The window: night sky, the moon, the town, the frame and its bars.
  const Bounds window{110, 80, 390, 350};
  DrawNightWindow(canvas, window, {251, 212.5f}, {300, 150}, 30, 90, 71);

  // Curtains, their folds lit by the moon on the inner edge.
  for (int side = 0; side < 2; ++side) {
    // The left curtain hangs from 70 to 150 and the right from 430 to 350. Every shape is built
    // from inner - outer, whose sign flips between the two, so they come out mirrored.
    const float outer = side == 0 ? 70 : 430;
    const float inner = side == 0 ? 150 : 350;
    Path curtain({outer, 60});
    // From the rod the curtain curves in to a waist at y 330, then flares back out to its hem at y
    // 440.
    curtain.LineTo({inner, 60})
        .CubicTo({inner - (inner - outer) * 0.1f, 200}, {inner - (inner - outer) * 0.55f, 300},
                 {(outer + inner) / 2, 330})
        .CubicTo({(outer + inner) / 2 + (outer - inner) * 0.05f, 380}, {inner, 430},
                 {inner + (inner - outer) * 0.05f, 440})
        .LineTo({outer, 440});
    canvas.Fill(Polygon(curtain.Points()), LinearGradient({outer, 0}, {inner, 0},
                                                          {{0, Hex(0x1F2850)},
                                                           {0.5f, Hex(0x34447A)},
                                                           {0.8f, Hex(0x2A376A)},
                                                           {1, Hex(0x4A5E9A)}}));
    for (int fold = 1; fold < 4; ++fold) {
      // Folds at 1/4.5, 2/4.5 and 3/4.5 of the width from the outer edge: 87.8, 105.6 and 123.3 on
      // the left curtain.
      const float fx = outer + (inner - outer) * static_cast<float>(fold) / 4.5f;
      canvas.Fill(Stroke({{fx, 64}, {fx + (inner - outer) * 0.05f, 300}, {fx, 436}}, {5, 7, 3}),
                  Hex(0x141A38, 0.45f), 4);
    }
    // The tie-back wraps the waist at its middle x: 110 on the left, 390 on the right.
    canvas.Fill(RoundedRect((outer + inner) / 2 - 24, 322, (outer + inner) / 2 + 24, 334, 5),
                Hex(0x8C7A5A));
  }
  // The rod is drawn after both curtains, so it covers their tops at y 60.
  canvas.Fill(RoundedRect(50, 50, 450, 60, 4), Hex(0x4A4F6E));

  // Moonlight falling through the window onto the floor.
  canvas.Fill(Polygon({{window.left, window.bottom + 24},
                       {window.right, window.bottom + 24},
                       {480, 600},
                       {150, 600}}),
              VerticalGradient(374, 600, {{0, Hex(0x9FB8FF, 0.07f)}, {1, Hex(0x9FB8FF, 0.02f)}}), 6,
              Blend::kAdd);

  // The desk, the lamp and its warm light.
  const Point bulb{668, 300};
  // The glow goes first, so the desk, the books and the lamp are painted over it.
  DrawGlow(canvas, {bulb.x, bulb.y + 30}, 330, Hex(0xFFA24A, 0.5f));
  canvas.Fill(Rect(500, 380, 800, 392), Hex(0x5A4034));
  canvas.Fill(Rect(500, 392, 800, 560),
              VerticalGradient(392, 560, {{0, Hex(0x3C2A24)}, {1, Hex(0x241915)}}));
  canvas.Fill(Rect(520, 404, 640, 470), Hex(0x2E201B));
  canvas.Fill(RoundedRect(572, 432, 590, 438, 3), Hex(0x9A7A50));
  canvas.Fill(Rect(500, 380, 800, 383), Hex(0xE0A870, 0.5f));
  // Books standing at the back of the desk.
  const struct Book {
    float x, w, h;
    uint32_t colour;
  } books[] = {{520, 16, 60, 0x7A3A3A},
               {537, 12, 52, 0x3A5A7A},
               {550, 18, 64, 0x8A7A4A},
               {569, 14, 48, 0x4A6A4A},
               {584, 12, 56, 0x6A4A7A}};
  // Each book starts 1 px after the one before it ends (520 + 16 + 1 = 537) and stands up from the
  // desk top at y 380.
  for (const Book& book : books) {
    canvas.Fill(RoundedRect(book.x, 380 - book.h, book.x + book.w, 381, 2), Hex(book.colour));
    canvas.Fill(Rect(book.x + 2, 380 - book.h + 8, book.x + book.w - 2, 380 - book.h + 11),
                Hex(0xE8D8A8, 0.6f));
  }
  // The lamp: a round base, a bent arm and a shade lit from inside.
  const Colour metal = Hex(0x2A2A34);
  canvas.Fill(Ellipse({720, 378}, 30, 7), metal);
  canvas.Fill(Stroke({{720, 376}, {735, 320}, {690, 282}}, {6}), metal);
  canvas.Fill(
      Polygon({{bulb.x - 20, 268}, {bulb.x + 12, 268}, {bulb.x + 34, 306}, {bulb.x - 40, 306}}),
      LinearGradient({0, 268}, {0, 306}, {{0, Hex(0xE8B470)}, {1, Hex(0xFFD79A)}}));
  // The bright rim at the shade's open bottom, y 306, with a glow just below it.
  canvas.Fill(Ellipse({bulb.x - 3, 306}, 37, 5), Hex(0xFFF2CC));
  DrawGlow(canvas, {bulb.x - 3, 312}, 60, Hex(0xFFE0A0, 0.7f));
  canvas.Fill(
      Ellipse({bulb.x - 3, 384}, 110, 10),
      RadialGradient({bulb.x - 3, 384}, 110, {{0, Hex(0xFFC880, 0.55f)}, {1, Hex(0xFFC880, 0)}}), 0,
      Blend::kAdd);

  // The corner of the bed in the foreground.
  canvas.Fill(RoundedRect(-40, 470, 330, 640, 20),
              VerticalGradient(470, 600, {{0, Hex(0x5A6CA0)}, {1, Hex(0x2A3358)}}));
  // The pillow is painted, then the same rounded shape again with a gradient from clear to shadow,
  // so it darkens toward its lower edge.
  canvas.Fill(RoundedRect(-40, 455, 120, 500, 22), Hex(0xC8CCE0));
  canvas.Fill(RoundedRect(-40, 455, 120, 500, 22),
              VerticalGradient(455, 500, {{0, Hex(0x000000, 0)}, {1, Hex(0x1A2040, 0.5f)}}), 0,
              Blend::kAtop);
  for (int i = 0; i < 4; ++i) {
    const float x = 40 + static_cast<float>(i) * 70;
    canvas.Fill(Stroke({{x, 500}, {x + 20, 560}, {x + 10, 600}}, {3}), Hex(0x202848, 0.5f), 4);
  }
  // Everything far from the lamp sinks a little deeper into the night.
  canvas.FillAll(
      RadialGradient({600, 330}, 700,
                     {{0, Hex(0x000010, 0)}, {0.6f, Hex(0x000010, 0)}, {1, Hex(0x000010, 0.4f)}}));
  return canvas;
}

}  // namespace tamiru::demo
