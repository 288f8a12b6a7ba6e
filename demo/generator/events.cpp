// The event pictures: a rooftop at sunset, two people under a tree at dusk, and a night sky
// with a shooting star.
#include <cmath>
#include <numbers>

#include "demo/generator/drawings.h"
#include "demo/generator/exact_math.h"
#include "demo/generator/noise.h"
#include "demo/generator/scenery.h"

namespace tamiru::demo {
namespace {

enum class Figure { kLongHairedGirl, kShortHairedGirl, kBoy };

// A person seen against the light, standing with the feet at `foot`, `height` tall.
Shape Silhouette(Point foot, float height, Figure figure) {
  const float u = height / 100;  // a hundredth of the height
  const float x = foot.x;
  const float top = foot.y - height;
  const bool boy = figure == Figure::kBoy;
  const float shoulders = boy ? 12 : 10;
  Shape body = Circle({x, top + 8 * u}, 7.5f * u);
  body = Union(std::move(body), Rect(x - 2.5f * u, top + 14 * u, x + 2.5f * u, top + 20 * u));
  if (boy) {
    // A jacket down to the hips, then trousers.
    body = Union(std::move(body), Polygon({{x - shoulders * u, top + 20 * u},
                                           {x + shoulders * u, top + 20 * u},
                                           {x + 11 * u, top + 50 * u},
                                           {x - 11 * u, top + 50 * u}}));
    body = Union(std::move(body), Polygon({{x - 10 * u, top + 48 * u},
                                           {x + 10 * u, top + 48 * u},
                                           {x + 8 * u, foot.y},
                                           {x + 1 * u, foot.y},
                                           {x, top + 62 * u},
                                           {x - 1 * u, foot.y},
                                           {x - 8 * u, foot.y}}));
  } else {
    // Shoulders to the hem of the skirt, then the legs.
    body = Union(std::move(body), Polygon({{x - shoulders * u, top + 21 * u},
                                           {x + shoulders * u, top + 21 * u},
                                           {x + 12 * u, top + 30 * u},
                                           {x + 9 * u, top + 52 * u},
                                           {x + 13 * u, top + 66 * u},
                                           {x - 13 * u, top + 66 * u},
                                           {x - 9 * u, top + 52 * u},
                                           {x - 12 * u, top + 30 * u}}));
    body = Union(std::move(body),
                 Stroke({{x - 4 * u, top + 64 * u}, {x - 4.5f * u, foot.y}}, {5 * u, 3.5f * u}));
    body = Union(std::move(body),
                 Stroke({{x + 4 * u, top + 64 * u}, {x + 4.5f * u, foot.y}}, {5 * u, 3.5f * u}));
  }
  const float arm = shoulders + 1.5f;
  body = Union(
      std::move(body),
      Stroke({{x - arm * u, top + 23 * u}, {x - (arm + 2) * u, top + 52 * u}}, {5 * u, 4 * u}));
  body = Union(
      std::move(body),
      Stroke({{x + arm * u, top + 23 * u}, {x + (arm + 2) * u, top + 52 * u}}, {5 * u, 4 * u}));
  switch (figure) {
    case Figure::kLongHairedGirl:
      body = Union(std::move(body), Polygon({{x - 8 * u, top + 6 * u},
                                             {x + 8 * u, top + 6 * u},
                                             {x + 10 * u, top + 40 * u},
                                             {x, top + 43 * u},
                                             {x - 10 * u, top + 40 * u}}));
      break;
    case Figure::kShortHairedGirl:
      body = Union(std::move(body), Ellipse({x, top + 9 * u}, 9 * u, 9.5f * u));
      break;
    case Figure::kBoy:
      body = Union(std::move(body), Ellipse({x, top + 7 * u}, 8.2f * u, 8 * u));
      break;
  }
  return body;
}

// A silhouette with a rim of light on the side facing the light.
void DrawBacklit(Canvas& canvas, const Shape& figure, Colour fill, Colour rim, float rimDx) {
  canvas.Fill(Moved(figure, rimDx, -1), rim, 1.5f);
  canvas.Fill(figure, fill);
}

}  // namespace

Canvas DrawSunsetRooftop() {
  Canvas canvas(kScreenWidth, kScreenHeight);
  canvas.FillAll(VerticalGradient(
      0, 420,
      {{0, Hex(0x3A3A80)}, {0.35f, Hex(0xB05A7A)}, {0.7f, Hex(0xF59A52)}, {1, Hex(0xFFD98C)}}));
  const Point sun{540, 350};
  DrawGlow(canvas, sun, 460, Hex(0xFF9A40, 0.6f));
  canvas.Fill(Circle(sun, 46), RadialGradient(sun, 46, {{0, Hex(0xFFFBE8)}, {1, Hex(0xFFE0A0)}}),
              2);
  DrawGlow(canvas, sun, 110, Hex(0xFFF0C0, 0.7f));
  Sequence streaks(91);
  for (int i = 0; i < 8; ++i) {
    const float y = streaks.Between(60, 300);
    const float x = streaks.Between(0, 800);
    const float w = streaks.Between(120, 260);
    const float h = streaks.Between(6, 14);
    const float warm = y / 300;
    canvas.Fill(Ellipse({x, y}, w, h), Mix(Hex(0x6A3A7A), Hex(0xF08A70), warm).WithAlpha(0.6f), 12);
    canvas.Fill(Ellipse({x + 14, y + h * 0.5f}, w * 0.7f, 2.5f), Hex(0xFFD090, 0.5f * warm), 4,
                Blend::kAdd);
  }
  DrawSkyline(canvas, -10, 810, 408, 30, 110,
              VerticalGradient(300, 408, {{0, Hex(0x5A3458)}, {1, Hex(0x3A2040)}}), 92, true);
  canvas.Fill(Rect(0, 350, 800, 410),
              VerticalGradient(350, 410, {{0, Hex(0xFFB070, 0)}, {1, Hex(0xFFB070, 0.35f)}}));

  // The roof: the parapet, the floor in the low light, a water tank at the side.
  canvas.Fill(Rect(0, 404, 800, 600),
              VerticalGradient(404, 600, {{0, Hex(0x9A6A62)}, {1, Hex(0x4A3036)}}));
  for (float y : {440.0f, 490.0f, 560.0f})
    canvas.Fill(Rect(0, y, 800, y + 1.5f), Hex(0x3A2430, 0.4f));
  for (float x = -200; x < 1000; x += 110)
    canvas.Fill(Line({400 + (x - 400) * 0.3f, 404}, {x, 600}, 1.5f), Hex(0x3A2430, 0.35f));
  canvas.Fill(Rect(0, 396, 800, 410), Hex(0x5C3A44));
  canvas.Fill(Rect(0, 396, 800, 399), Hex(0xFFB482, 0.7f));
  canvas.Fill(RoundedRect(650, 250, 800, 420, 10),
              LinearGradient({650, 0}, {800, 0}, {{0, Hex(0x6A4452)}, {1, Hex(0x3A2232)}}));
  canvas.Fill(Rect(650, 250, 652.5f, 420), Hex(0xFFB482, 0.6f));
  for (float y = 280; y < 410; y += 30)
    canvas.Fill(Rect(650, y, 800, y + 2), Hex(0x2A1624, 0.5f));

  // The fence: posts, rails and a diamond mesh, with long shadows across the floor.
  const Colour iron = Hex(0x2E1C2A);
  for (float x = 30; x < 800; x += 125) {
    canvas.Fill(Polygon({{x, 470}, {x + 8, 470}, {x - 260, 600}, {x - 290, 600}}),
                Hex(0x2A1424, 0.25f), 6);
    canvas.Fill(Rect(x, 250, x + 8, 472), iron);
  }
  canvas.Fill(Rect(0, 246, 800, 254), iron);
  canvas.Fill(Rect(0, 462, 800, 468), iron);
  Canvas mesh(kScreenWidth, kScreenHeight);
  for (float x = -220; x < 820; x += 14) {
    mesh.Fill(Line({x, 254}, {x + 208, 462}, 0.9f), iron.WithAlpha(0.5f));
    mesh.Fill(Line({x + 208, 254}, {x, 462}, 0.9f), iron.WithAlpha(0.5f));
  }
  canvas.Draw(mesh, 0, 0);

  // Rin at the fence, looking at the sun.
  DrawBacklit(canvas, Silhouette({300, 520}, 250, Figure::kShortHairedGirl), Hex(0x2A1830),
              Hex(0xFFC27A), 3);
  canvas.Fill(Ellipse({300, 522}, 46, 7), Hex(0x1A0C18, 0.45f), 6);
  return canvas;
}

Canvas DrawTwoUnderTree() {
  Canvas canvas(kScreenWidth, kScreenHeight);
  canvas.FillAll(VerticalGradient(
      0, 460,
      {{0, Hex(0x1E2A5E)}, {0.45f, Hex(0x6A5A9A)}, {0.78f, Hex(0xE89AA8)}, {1, Hex(0xFCE2B8)}}));
  DrawStars(canvas, {0, 0, 800, 200}, 60, 101);
  DrawGlow(canvas, {560, 470}, 380, Hex(0xFFC8A0, 0.4f));
  // Far hills, then the near hill the tree stands on.
  Path far({0, 440});
  far.CubicTo({200, 400}, {380, 430}, {520, 420}).CubicTo({640, 410}, {720, 400}, {800, 430});
  far.LineTo({800, 600}).LineTo({0, 600});
  canvas.Fill(Polygon(far.Points()), Hex(0x5A4A7A));
  Path hill({0, 520});
  hill.CubicTo({160, 470}, {300, 440}, {420, 446}).CubicTo({560, 452}, {700, 500}, {800, 540});
  hill.LineTo({800, 600}).LineTo({0, 600});
  const TreeLook night{Hex(0x3E2E52), Hex(0x1A1226), Hex(0x140E1C), 0.72f};
  DrawTree(canvas, {330, 470}, 418, 440, night, 102);
  canvas.Fill(Polygon(hill.Points()),
              VerticalGradient(440, 600, {{0, Hex(0x2E2444)}, {1, Hex(0x181226)}}));
  // Hinata and the narrator, side by side in the tree's shade.
  const Colour dark = Hex(0x120C1C);
  const Colour rim = Hex(0xF8B8A8, 0.9f);
  DrawBacklit(canvas, Silhouette({458, 452}, 142, Figure::kLongHairedGirl), dark, rim, 2);
  DrawBacklit(canvas, Silhouette({502, 454}, 160, Figure::kBoy), dark, rim, 2);
  // Petals in the evening air.
  Sequence petals(103);
  for (int i = 0; i < 50; ++i) {
    const float x = petals.Between(100, 800);
    const float y = petals.Between(80, 560);
    const float angle = petals.Between(0, std::numbers::pi_v<float>);
    canvas.Fill(RotatedEllipse({x, y}, 3.5f, 2, angle), Hex(0xFFD6E2, 0.8f));
  }
  return canvas;
}

Canvas DrawShootingStar() {
  Canvas canvas(kScreenWidth, kScreenHeight);
  canvas.FillAll(
      VerticalGradient(0, 520, {{0, Hex(0x040716)}, {0.6f, Hex(0x101C48)}, {1, Hex(0x2E3E78)}}));
  // The Milky Way: a band of soft, uneven light across the sky.
  canvas.FillAll(
      [](Point p) {
        const float across = (p.y - 460 + p.x * 0.55f) / 120;
        const float band = Exp(-across * across);
        const float cloud = FractalNoise(p.x / 90, p.y / 90, 111, 5);
        const float light = band * std::max(0.0f, cloud - 0.3f) * 0.55f;
        return Colour{0.75f, 0.72f, 1.0f, light};
      },
      Blend::kAdd);
  DrawStars(canvas, {0, 0, 800, 480}, 650, 112);
  // The shooting star: a tapering trail, brightest at its head.
  const Point head{560, 150};
  const Point tail{250, 40};
  canvas.Fill(Stroke({tail, head}, {0.5f, 7}),
              LinearGradient(
                  tail, head,
                  {{0, Hex(0x9FC4FF, 0)}, {0.7f, Hex(0xCFE0FF, 0.5f)}, {1, Hex(0xFFFFFF, 0.9f)}}),
              6, Blend::kAdd);
  canvas.Fill(Stroke({tail, head}, {0.2f, 2.2f}),
              LinearGradient(tail, head, {{0, Hex(0xFFFFFF, 0)}, {1, Hex(0xFFFFFF)}}), 0,
              Blend::kAdd);
  DrawGlow(canvas, head, 60, Hex(0xE8F0FF, 0.8f));
  canvas.Fill(Circle(head, 3), Hex(0xFFFFFF));
  // Hills and a small town at the horizon.
  Path hills({0, 500});
  hills.CubicTo({150, 470}, {300, 490}, {420, 480}).CubicTo({560, 470}, {680, 500}, {800, 488});
  hills.LineTo({800, 600}).LineTo({0, 600});
  DrawSkyline(canvas, 440, 760, 498, 10, 34, Solid(Hex(0x0A0E22)), 113, true);
  canvas.Fill(Polygon(hills.Points()),
              VerticalGradient(470, 600, {{0, Hex(0x0C1028)}, {1, Hex(0x05060F)}}));
  DrawGlow(canvas, {600, 500}, 200, Hex(0xFFB070, 0.12f));
  // Two small figures sitting on the hill, looking up.
  const Colour dark = Hex(0x05060F);
  canvas.Fill(Circle({250, 458}, 7), dark);
  canvas.Fill(Polygon({{243, 462}, {257, 462}, {264, 490}, {236, 490}}), dark);
  canvas.Fill(Polygon({{243, 454}, {257, 454}, {258, 476}, {242, 476}}), dark);
  canvas.Fill(Circle({276, 460}, 6.5f), dark);
  canvas.Fill(Polygon({{270, 465}, {283, 465}, {290, 490}, {262, 490}}), dark);
  return canvas;
}

}  // namespace tamiru::demo
