/*
 * Drawing helpers for scenery, each painting onto a Canvas. The randomised ones (clouds, trees,
 * blossom clusters, stars, skylines, night windows) draw every choice from a Sequence built on
 * their seed, so a seed always gives the same picture. DrawCloud and DrawNightWindow first paint
 * onto a separate canvas the size of the target, then draw it back at the origin. DrawNightWindow
 * combines DrawStars, DrawGlow and DrawSkyline behind its frame.
 */
#include "demo/generator/scenery.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "demo/generator/exact_math.h"
#include "demo/generator/noise.h"

namespace tamiru::demo {

// Both ends share x = 0, so the colour changes only with y, from top to bottom.
Paint VerticalGradient(float top, float bottom, std::vector<Stop> stops) {
  return LinearGradient({0, top}, {0, bottom}, std::move(stops));
}

void DrawCloud(Canvas& canvas,
               Point base,
               float width,
               float height,
               Colour light,
               Colour shade,
               uint32_t seed) {
  // Puffs along an arch, the middle ones the biggest, cut flat at the base; drawn on a layer
  // of their own so the shading can follow their outline.
  Sequence sequence(seed);
  // The layer matches the canvas size, so the same coordinates work on both and it is drawn back
  // at 0, 0.
  Canvas layer(canvas.Width(), canvas.Height());
  const int puffs = 7;
  // A wide, low ellipse fills the base under the puffs.
  Shape heap = Ellipse({base.x, base.y - height * 0.3f}, width * 0.45f, height * 0.3f);
  for (int i = 0; i < puffs; ++i) {
    // t is the middle of each of seven slices across the width, from about 0.071 to 0.929; arch =
    // sin(pi t) is 1 for the middle puff and about 0.22 for the end ones. The middle puff's radius
    // is about 0.57 × height, times 0.8 to 1.15.
    const float t = (static_cast<float>(i) + 0.5f) / puffs;
    const float arch = Sin(t * std::numbers::pi_v<float>);
    const float r = height * (0.25f + 0.32f * arch) * sequence.Between(0.8f, 1.15f);
    const Point centre{base.x - width / 2 + width * t + sequence.Between(-8, 8),
                       base.y - r * 0.9f - height * 0.35f * arch};
    heap = Union(std::move(heap), Circle(centre, r));
  }
  // The rectangle's bottom edge is base.y, which cuts the heap flat there.
  heap = Intersection(std::move(heap),
                      Rect(base.x - width, base.y - height * 2, base.x + width, base.y));
  layer.Fill(heap, light.WithAlpha(1), 3);
  // kAtop keeps the shade inside the puffs already on the layer. The shade rises from clear at
  // base.y - height to 0.8 opacity at the base.
  layer.Fill(
      Rect(base.x - width, base.y - height * 2, base.x + width, base.y),
      VerticalGradient(
          base.y - height, base.y,
          {{0, shade.WithAlpha(0)}, {0.55f, shade.WithAlpha(0.35f)}, {1, shade.WithAlpha(0.8f)}}),
      0, Blend::kAtop);
  // The puffs are filled opaque and the whole layer is then drawn at light's opacity, so where
  // puffs overlap they are no more opaque than elsewhere.
  canvas.Draw(layer, 0, 0, light.a);
}

void DrawTree(Canvas& canvas,
              Point foot,
              float height,
              float width,
              const TreeLook& look,
              uint32_t seed) {
  // The canopy is centred half its height below the tree's top. For example, height 300, width 200
  // and roundness 0.8 give a 160-pixel canopy centred 220 pixels above the foot.
  const float canopyHeight = width * look.roundness;
  const Point crown{foot.x, foot.y - height + canopyHeight * 0.5f};
  // The trunk and two branches reaching into the canopy.
  const float trunkWidth = width * 0.09f;
  // The trunk runs from the foot up into the lower part of the canopy, with a small lean to the
  // right.
  canvas.Fill(Stroke({foot, {foot.x + trunkWidth * 0.2f, crown.y + canopyHeight * 0.2f}},
                     {trunkWidth, trunkWidth * 0.6f}),
              look.trunk);
  canvas.Fill(Stroke({{foot.x, crown.y + canopyHeight * 0.35f},
                      {foot.x - width * 0.22f, crown.y - canopyHeight * 0.05f}},
                     {trunkWidth * 0.5f, trunkWidth * 0.2f}),
              look.trunk);
  canvas.Fill(Stroke({{foot.x, crown.y + canopyHeight * 0.3f},
                      {foot.x + width * 0.2f, crown.y - canopyHeight * 0.1f}},
                     {trunkWidth * 0.45f, trunkWidth * 0.2f}),
              look.trunk);
  // Clumps of leaves: darker ones first and lower, then twigs showing between them, then
  // lighter clumps above, then specks that break up the outline.
  const int clumps = 30;
  // Layer 1's clumps are 0.75 the size, lifted by 0.08 of the canopy height, and lighter.
  for (int layer = 0; layer < 2; ++layer) {
    // Each part draws from its own sequence (seed + 17 and + 18, + 29, + 41), so drawing more from
    // one part does not shift the others.
    Sequence place(seed + 17 + static_cast<uint32_t>(layer));
    for (int i = 0; i < clumps; ++i) {
      const float angle = place.Between(0, 2 * std::numbers::pi_v<float>);
      // The square root spreads the clumps evenly over the ellipse instead of bunching them near
      // its middle; reach stays under 0.8.
      const float reach = std::sqrt(place.Unit()) * 0.8f;
      const Point c{crown.x + Cos(angle) * width * 0.42f * reach,
                    crown.y + Sin(angle) * canopyHeight * 0.4f * reach -
                        (layer == 1 ? canopyHeight * 0.08f : 0)};
      const float r = width * place.Between(0.09f, 0.16f) * (layer == 1 ? 0.75f : 1);
      // Clumps higher up are lighter: at the crown's centre lightness is 0.5, half a canopy height
      // above it 1, and half below 0, clamped.
      const float lightness = std::clamp(0.5f - (c.y - crown.y) / canopyHeight, 0.0f, 1.0f);
      // Dark clumps move at most 0.45 of the way toward light; light clumps go from 0.35 to all
      // the way.
      const Colour base = Mix(look.leavesDark, look.leavesLight,
                              layer == 0 ? lightness * 0.45f : 0.35f + lightness * 0.65f);
      canvas.Fill(Circle(c, r),
                  RadialGradient({c.x - r * 0.3f, c.y - r * 0.4f}, r * 1.4f,
                                 {{0, Mix(base, look.leavesLight, 0.3f)}, {1, base}}),
                  1.5f);
    }
    // Twigs go after the dark clumps and before the light ones, so the light clumps partly cover
    // them.
    if (layer == 0) {
      Sequence twigs(seed + 29);
      for (int i = 0; i < 5; ++i) {
        // Angles between -2.6 and -0.5 radians point upward on a y-down canvas.
        const float angle = twigs.Between(-2.6f, -0.5f);
        const float length = width * twigs.Between(0.25f, 0.4f);
        const Point from{foot.x + twigs.Between(-4, 4), crown.y + canopyHeight * 0.25f};
        canvas.Fill(
            Stroke({from, {from.x + Cos(angle) * length, from.y + Sin(angle) * length * 0.8f}},
                   {trunkWidth * 0.3f, 1.0f}),
            look.trunk.WithAlpha(0.85f));
      }
    }
  }
  Sequence specks(seed + 41);
  // 220 specks lie in a ring from 0.5 to 0.84 of the canopy's reach, near its edge; none is wider
  // than 4 pixels.
  for (int i = 0; i < 220; ++i) {
    const float angle = specks.Between(0, 2 * std::numbers::pi_v<float>);
    const float reach = 0.5f + 0.34f * std::sqrt(specks.Unit());
    const Point c{crown.x + Cos(angle) * width * 0.5f * reach,
                  crown.y + Sin(angle) * canopyHeight * 0.48f * reach - canopyHeight * 0.04f};
    const float r = std::min(width * specks.Between(0.006f, 0.016f), 4.0f);
    const float lightness = std::clamp(0.6f - (c.y - crown.y) / canopyHeight, 0.0f, 1.0f);
    const Colour colour =
        Mix(look.leavesDark, look.leavesLight, 0.3f + 0.7f * lightness * specks.Unit());
    canvas.Fill(Circle(c, r), colour);
  }
}

void DrawBlossom(Canvas& canvas, Point centre, float size, Colour colour) {
  constexpr float kPi = std::numbers::pi_v<float>;
  for (int i = 0; i < 5; ++i) {
    // The first petal points straight up (-pi/2 on a y-down canvas) and the others follow every 72
    // degrees, each petal long along its own angle.
    const float angle = static_cast<float>(i) * 2 * kPi / 5 - kPi / 2;
    const Point c{centre.x + Cos(angle) * size * 0.55f, centre.y + Sin(angle) * size * 0.55f};
    canvas.Fill(RotatedEllipse(c, size * 0.5f, size * 0.34f, angle), colour);
  }
  // The centre is mixed toward yellow but keeps colour's opacity.
  canvas.Fill(Circle(centre, size * 0.18f), Mix(colour, Hex(0xF6C744, colour.a), 0.7f));
}

// Four blossoms for each point, scattered up to 22 pixels across and 16 pixels down, each turned
// at random.
void DrawBlossomClusters(Canvas& canvas, const std::vector<Point>& around, uint32_t seed) {
  constexpr float kPi = std::numbers::pi_v<float>;
  Sequence blossoms(seed);
  for (const Point& p : around) {
    for (int i = 0; i < 4; ++i) {
      const float dx = blossoms.Between(-22, 22);
      const float dy = blossoms.Between(-16, 16);
      const float size = blossoms.Between(8, 13);
      const float turn = blossoms.Between(0, 1.2f);
      const Point c{p.x + dx, p.y + dy};
      for (int k = 0; k < 5; ++k) {
        const float angle = static_cast<float>(k) * 2 * kPi / 5 + turn;
        const Point petal{c.x + Cos(angle) * size * 0.55f, c.y + Sin(angle) * size * 0.55f};
        canvas.Fill(RotatedEllipse(petal, size * 0.52f, size * 0.36f, angle),
                    RadialGradient(c, size * 1.1f, {{0, Hex(0xFFFFFF)}, {1, Hex(0xF6B2C6)}}));
      }
      canvas.Fill(Circle(c, size * 0.2f), Hex(0xE0607E));
    }
  }
}

void DrawHairline(Canvas& canvas, Point centre, float width, float thickness, Colour colour) {
  const float left = centre.x - width / 2;
  const float right = centre.x + width / 2;
  // Clear at both ends and full colour in the middle, so the line fades out sideways.
  canvas.Fill(Rect(left, centre.y - thickness / 2, right, centre.y + thickness / 2),
              LinearGradient({left, 0}, {right, 0},
                             {{0, colour.WithAlpha(0)}, {0.5f, colour}, {1, colour.WithAlpha(0)}}));
}

void DrawGlow(Canvas& canvas, Point centre, float radius, Colour colour) {
  // The glow is additive, and its opacity falls to 45% of the centre's by a quarter of the radius
  // and to 12% by 0.6.
  canvas.Fill(Circle(centre, radius),
              RadialGradient(centre, radius,
                             {{0, colour},
                              {0.25f, colour.WithAlpha(colour.a * 0.45f)},
                              {0.6f, colour.WithAlpha(colour.a * 0.12f)},
                              {1, colour.WithAlpha(0)}}),
              0, Blend::kAdd);
}

void DrawStars(Canvas& canvas, Bounds area, int count, uint32_t seed) {
  Sequence sequence(seed);
  for (int i = 0; i < count; ++i) {
    const float x = sequence.Between(area.left, area.right);
    // depth sets both height and dimming: stars at the top of the area keep full brightness, while
    // those at the bottom keep 0.3 of it.
    const float depth = sequence.Unit();
    const float y = area.top + (area.bottom - area.top) * depth;
    // Cubing makes most stars faint: a draw of 0.5 gives 0.125. A glow needs brightness over 0.45,
    // which takes a draw above about 0.77 even at depth 0.
    const float brightness = Pow(sequence.Unit(), 3.0f) * (1 - depth * 0.7f);
    const float warmth = sequence.Unit();
    const Colour colour = Mix(Hex(0xCFE0FF), Hex(0xFFF1D6), warmth);
    const float r = 0.5f + brightness * 1.3f;
    canvas.Fill(Circle({x, y}, r), colour.WithAlpha(0.35f + 0.65f * brightness), 0, Blend::kAdd);
    if (brightness > 0.45f)
      DrawGlow(canvas, {x, y}, r * 6, colour.WithAlpha(0.25f * brightness));
  }
}

void DrawSkyline(Canvas& canvas,
                 float left,
                 float right,
                 float baseline,
                 float lowest,
                 float highest,
                 const Paint& paint,
                 uint32_t seed,
                 bool lit) {
  // Buildings are 28 to 70 pixels wide and overlap by up to 6 pixels or leave gaps of up to 4. The
  // last one may run past right. Window draws come from the same sequence, so the same seed gives
  // a different skyline with lit on than with it off.
  Sequence sequence(seed);
  float x = left;
  while (x < right) {
    const float w = sequence.Between(28, 70);
    const float h = sequence.Between(lowest, highest);
    const float top = baseline - h;
    // The extra pixel below the baseline hides any seam with the ground drawn under it.
    canvas.Fill(Rect(x, top, x + w, baseline + 1), paint);
    if (sequence.Unit() < 0.3f)  // a small structure on the roof
      canvas.Fill(Rect(x + w * 0.3f, top - 8, x + w * 0.45f, top + 1), paint);
    if (lit) {
      // A grid of windows 8 pixels apart across and 9 down, each lit with probability 0.22.
      for (float wy = top + 6; wy < baseline - 6; wy += 9) {
        for (float wx = x + 5; wx < x + w - 6; wx += 8) {
          if (sequence.Unit() < 0.22f) {
            const Colour glow = Mix(Hex(0xFFD98A), Hex(0xFFF4D0), sequence.Unit());
            canvas.Fill(Rect(wx, wy, wx + 3.5f, wy + 4.5f), glow.WithAlpha(0.85f));
          }
        }
      }
    }
    x += w + sequence.Between(-6, 4);
  }
}

void DrawNightWindow(Canvas& canvas,
                     Bounds window,
                     Point cross,
                     Point moon,
                     float moonRadius,
                     int stars,
                     uint32_t seed) {
  // The frame reaches 14 pixels beyond the window on three sides and 20 below.
  canvas.Fill(Rect(window.left - 14, window.top - 14, window.right + 14, window.bottom + 20),
              Hex(0x2B3150));
  canvas.Fill(Rect(window.left, window.top, window.right, window.bottom),
              VerticalGradient(window.top, window.bottom,
                               {{0, Hex(0x0A1230)}, {0.7f, Hex(0x1B2E66)}, {1, Hex(0x345089)}}));
  // Stars, moon and skyline go on their own canvas so one clip keeps them all inside the pane.
  Canvas outside(canvas.Width(), canvas.Height());
  DrawStars(outside, window, stars, seed);
  const float r = moonRadius;
  DrawGlow(outside, moon, r * 5, Hex(0xBFD4FF, 0.45f));
  // The highlight sits up and to the left of the moon's centre: for r = 30 it is 8 pixels each
  // way, with a radius of 40.
  outside.Fill(Circle(moon, r),
               RadialGradient({moon.x - r * 8 / 30, moon.y - r * 8 / 30}, r * 4 / 3,
                              {{0, Hex(0xFFFCEB)}, {1, Hex(0xE8DFB8)}}));
  // Its seas, placed for a moon 30 pixels round and scaled with it.
  const float unit = r / 30;
  outside.Fill(Circle({moon.x + 9 * unit, moon.y - 6 * unit}, 6 * unit), Hex(0xD8CFA8, 0.5f),
               3 * unit);
  outside.Fill(Circle({moon.x - 10 * unit, moon.y + 9 * unit}, 8 * unit), Hex(0xD8CFA8, 0.45f),
               4 * unit);
  outside.Fill(Circle({moon.x + 4 * unit, moon.y + 14 * unit}, 4 * unit), Hex(0xD8CFA8, 0.4f),
               2 * unit);
  // seed + 1 keeps the buildings independent of the stars' draws. The skyline is 10 pixels wider
  // than the pane on each side, and the clip trims it.
  DrawSkyline(outside, window.left - 10, window.right + 10, window.bottom, 20, 70,
              Solid(Hex(0x0E1328)), seed + 1, true);
  outside.Clip(Rect(window.left, window.top, window.right, window.bottom));
  canvas.Draw(outside, 0, 0);
  const Colour bar = Hex(0x3A4168);
  // The bars go on after the outside layer so they cover it; the vertical bar is 6 pixels wide and
  // the horizontal one 5.
  canvas.Fill(Rect(cross.x - 3, window.top, cross.x + 3, window.bottom), bar);
  canvas.Fill(Rect(window.left, cross.y - 2.5f, window.right, cross.y + 2.5f), bar);
  canvas.Fill(Rect(window.left - 20, window.bottom + 12, window.right + 20, window.bottom + 24),
              Hex(0x3C4366));
}

}  // namespace tamiru::demo
