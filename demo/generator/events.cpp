// The event pictures: the library at night, two people under a tree at dusk, and a night sky
// with or without a shooting star.
#include <cmath>
#include <numbers>

#include "demo/generator/drawings.h"
#include "demo/generator/exact_math.h"
#include "demo/generator/noise.h"
#include "demo/generator/scenery.h"

namespace tamiru::demo {
namespace {

enum class Figure { kLongHairedGirl, kBoy };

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

Canvas DrawNightLibrary() {
  Canvas canvas(kScreenWidth, kScreenHeight);
  canvas.FillAll(VerticalGradient(0, 400, {{0, Hex(0x121830)}, {1, Hex(0x1E2646)}}));

  // The tall window behind the table: the night sky, a small moon, the lights of the town.
  const Bounds window{282, 46, 518, 318};
  DrawNightWindow(canvas, window, {400, 152.5f}, {462, 104}, 18, 70, 93);

  // Shelves of books on both sides, their spines in muted colours.
  const uint32_t spines[] = {0x7A3A3A, 0x3A5A7A, 0x8A7A4A, 0x4A6A4A, 0x6A4A7A, 0x8A5A3A, 0x5A5A6A};
  Sequence books(95);
  for (const float left : {0.0f, 572.0f}) {
    const float right = left + 228;
    canvas.Fill(Rect(left, 10, right, 400), Hex(0x2A2024));
    for (float shelf = 28; shelf < 380; shelf += 70) {
      float x = left + 10;
      while (x < right - 24) {
        const float w = books.Between(9, 20);
        const float h = books.Between(40, 58);
        const Colour spine = Mix(Hex(spines[books.Next() % 7]), Hex(0x1A1626), 0.45f);
        canvas.Fill(Rect(x, shelf + 60 - h, x + w - 1, shelf + 60), spine);
        canvas.Fill(Rect(x + 2, shelf + 66 - h, x + w - 3, shelf + 68 - h), Hex(0xE8D8A8, 0.35f));
        x += w + books.Between(0, 2);
      }
      canvas.Fill(Rect(left, shelf + 60, right, shelf + 68), Hex(0x4A3630));
    }
    canvas.Fill(Rect(left, 10, left + 8, 400), Hex(0x3A2A28));
    canvas.Fill(Rect(right - 8, 10, right, 400), Hex(0x3A2A28));
  }

  // The lamp on the table and its warm light.
  const Point bulb{612, 318};
  DrawGlow(canvas, {bulb.x, bulb.y + 20}, 320, Hex(0xFFA24A, 0.45f));

  // Rin at the table, reading, dark against the window, lit at the edge by the moon and the lamp.
  Shape rin = Ellipse({400, 236}, 23, 24);
  rin = Union(std::move(rin), Rect(393, 254, 407, 274));
  rin = Union(std::move(rin), RoundedRect(368, 268, 432, 392, 20));
  for (const float side : {-1.0f, 1.0f}) {
    rin = Union(std::move(rin),
                Stroke({{400 + side * 30, 290}, {400 + side * 48, 336}, {400 + side * 26, 370}},
                       {14, 12, 10}));
  }
  canvas.Fill(Moved(rin, -2, -2), Hex(0xA8C0FF, 0.8f), 1.5f);
  canvas.Fill(Moved(rin, 3, 0), Hex(0xFFB874, 0.8f), 1.5f);
  canvas.Fill(rin, Hex(0x181628));

  // The table: its top catching the lamplight, then its front in shadow.
  canvas.Fill(Polygon({{-20, 372}, {820, 372}, {860, 430}, {-60, 430}}),
              LinearGradient({200, 0}, {720, 0}, {{0, Hex(0x3A2A26)}, {1, Hex(0x6A4A36)}}));
  canvas.Fill(Rect(0, 372, 800, 374), Hex(0xE0A870, 0.4f));
  canvas.Fill(Rect(0, 430, 800, 600),
              VerticalGradient(430, 600, {{0, Hex(0x2A1E1C)}, {1, Hex(0x140E10)}}));
  canvas.Fill(Rect(0, 430, 800, 433), Hex(0xB07850, 0.5f));
  // The stack of overdue books beside her.
  float stackTop = 392;
  for (const uint32_t colour : {0x3A5A7A, 0x7A3A3A, 0x8A7A4A, 0x4A6A4A}) {
    canvas.Fill(RoundedRect(226, stackTop - 12, 318, stackTop, 2),
                Mix(Hex(colour), Hex(0x1A1626), 0.3f));
    canvas.Fill(Rect(230, stackTop - 9, 314, stackTop - 3), Hex(0xE8DCC0, 0.35f));
    stackTop -= 12;
  }
  // The open book in her hands, one page lifting as she turns it.
  canvas.Fill(Polygon({{352, 372}, {400, 378}, {400, 404}, {340, 398}}), Hex(0xE8DCC0));
  canvas.Fill(Polygon({{400, 378}, {448, 372}, {460, 398}, {400, 404}}), Hex(0xF6ECD4));
  Path page({400, 378});
  page.QuadTo({404, 350}, {430, 352}).LineTo({440, 376}).QuadTo({414, 372}, {400, 404});
  canvas.Fill(Polygon(page.Points()), Hex(0xFFF6E2));
  canvas.Fill(Line({400, 378}, {400, 404}, 1.2f), Hex(0x8A7A60));

  // The lamp: a round base, a stem and a green shade lit from below.
  const Colour brass = Hex(0x8A6A3A);
  canvas.Fill(Ellipse({bulb.x, 384}, 24, 6), brass);
  canvas.Fill(Rect(bulb.x - 2.5f, 322, bulb.x + 2.5f, 382), brass);
  canvas.Fill(
      Polygon({{bulb.x - 34, 322}, {bulb.x - 26, 300}, {bulb.x + 26, 300}, {bulb.x + 34, 322}}),
      VerticalGradient(300, 322, {{0, Hex(0x1E4A36)}, {1, Hex(0x3A7A5A)}}));
  canvas.Fill(Ellipse({bulb.x, 322}, 34, 4), Hex(0xFFF2CC));
  DrawGlow(canvas, {bulb.x, 328}, 70, Hex(0xFFE0A0, 0.6f));
  canvas.Fill(
      Ellipse({bulb.x - 40, 388}, 170, 16),
      RadialGradient({bulb.x - 40, 388}, 170, {{0, Hex(0xFFC880, 0.45f)}, {1, Hex(0xFFC880, 0)}}),
      0, Blend::kAdd);

  // Moonlight on the table below the window; the corners sink into the night.
  canvas.Fill(Polygon({{window.left, 372}, {window.right, 372}, {560, 430}, {240, 430}}),
              Hex(0x9FB8FF, 0.05f), 8, Blend::kAdd);
  canvas.FillAll(RadialGradient(
      {430, 300}, 640,
      {{0, Hex(0x000010, 0)}, {0.55f, Hex(0x000010, 0)}, {1, Hex(0x000010, 0.45f)}}));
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

Canvas DrawStarryNight(bool shootingStar) {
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
  if (shootingStar) {
    // A tapering trail, brightest at its head.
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
  }
  // Hills and a small town at the horizon.
  Path hills({0, 500});
  hills.CubicTo({150, 470}, {300, 490}, {420, 480}).CubicTo({560, 470}, {680, 500}, {800, 488});
  hills.LineTo({800, 600}).LineTo({0, 600});
  DrawSkyline(canvas, 440, 760, 498, 10, 34, Solid(Hex(0x0A0E22)), 113, true);
  canvas.Fill(Polygon(hills.Points()),
              VerticalGradient(470, 600, {{0, Hex(0x0C1028)}, {1, Hex(0x05060F)}}));
  DrawGlow(canvas, {600, 500}, 200, Hex(0xFFB070, 0.12f));
  // One small figure sitting on the hill, looking up, the message just read still glowing in
  // the hand.
  const Colour dark = Hex(0x05060F);
  canvas.Fill(Circle({250, 458}, 7), dark);
  canvas.Fill(Polygon({{243, 462}, {257, 462}, {264, 490}, {236, 490}}), dark);
  canvas.Fill(Polygon({{243, 454}, {257, 454}, {258, 476}, {242, 476}}), dark);
  DrawGlow(canvas, {262, 476}, 14, Hex(0xCFE0FF, 0.5f));
  canvas.Fill(RoundedRect(259.5f, 472, 264.5f, 480, 1), Hex(0xDCE8FF));
  return canvas;
}

}  // namespace tamiru::demo
