// The title card: a spring sky with a branch of blossom, the game's title and its subtitle.
#include <cmath>
#include <numbers>

#include "demo/generator/drawings.h"
#include "demo/generator/exact_math.h"
#include "demo/generator/noise.h"
#include "demo/generator/scenery.h"

namespace tamiru::demo {

Canvas DrawTitleCard(Lettering& lettering) {
  Canvas canvas(kScreenWidth, kScreenHeight);
  canvas.FillAll(VerticalGradient(
      0, 600,
      {{0, Hex(0x8EC5EE)}, {0.45f, Hex(0xD6E8F6)}, {0.8f, Hex(0xFBE2EA)}, {1, Hex(0xF8CFDC)}}));
  // Soft light falling from the upper left.
  for (int i = 0; i < 4; ++i) {
    const float x = 80 + static_cast<float>(i) * 120;
    canvas.Fill(Polygon({{x, -10}, {x + 50, -10}, {x + 330, 610}, {x + 230, 610}}),
                Hex(0xFFFFFF, 0.06f), 60, Blend::kAdd);
  }
  DrawCloud(canvas, {140, 520}, 320, 80, Hex(0xFFFFFF, 0.8f), Hex(0xE8C8D8), 121);
  DrawCloud(canvas, {680, 540}, 300, 70, Hex(0xFFFFFF, 0.8f), Hex(0xE8C8D8), 122);

  // A branch of blossom reaching in from the upper right.
  const Colour bark = Hex(0x6A4A4A);
  canvas.Fill(Stroke({{830, 40}, {700, 80}, {600, 70}, {500, 110}}, {20, 13, 8, 3}), bark);
  canvas.Fill(Stroke({{700, 80}, {640, 140}, {590, 160}}, {8, 5, 2}), bark);
  canvas.Fill(Stroke({{620, 72}, {560, 30}, {520, 20}}, {6, 3, 1.5f}), bark);
  Sequence blossoms(123);
  const Point along[] = {{790, 50},  {700, 80},  {640, 74}, {560, 90}, {510, 108},
                         {650, 136}, {596, 158}, {560, 34}, {522, 22}, {740, 62}};
  for (const Point& p : along) {
    for (int i = 0; i < 4; ++i) {
      const float dx = blossoms.Between(-22, 22);
      const float dy = blossoms.Between(-18, 18);
      const float size = blossoms.Between(8, 13);
      const float turn = blossoms.Between(0, 1.2f);
      const Point c{p.x + dx, p.y + dy};
      for (int k = 0; k < 5; ++k) {
        const float angle = static_cast<float>(k) * 2 * std::numbers::pi_v<float> / 5 + turn;
        const Point petal{c.x + Cos(angle) * size * 0.55f, c.y + Sin(angle) * size * 0.55f};
        canvas.Fill(RotatedEllipse(petal, size * 0.52f, size * 0.36f, angle),
                    RadialGradient(c, size * 1.1f, {{0, Hex(0xFFFFFF)}, {1, Hex(0xF6B2C6)}}));
      }
      canvas.Fill(Circle(c, size * 0.2f), Hex(0xE0607E));
    }
  }
  Sequence petals(124);
  for (int i = 0; i < 60; ++i) {
    const float x = petals.Between(0, 800);
    const float y = petals.Between(60, 600);
    const float angle = petals.Between(0, std::numbers::pi_v<float>);
    const float size = petals.Between(3, 6);
    canvas.Fill(RotatedEllipse({x, y}, size, size * 0.6f, angle), Hex(0xF9C2D2, 0.9f));
  }

  // The title, in Mincho, with a soft glow so it reads over the sky; the subtitle below.
  const int32_t titleFont = lettering.Font(kMincho, 76);
  DrawTextCentred(canvas, lettering, titleFont, "はるかぜ通信", {400, 250},
                  {VerticalGradient(215, 290, {{0, Hex(0x3A3468)}, {1, Hex(0x6A3A6A)}}),
                   Hex(0xFFFFFF, 0.9f), 0, 0, 6, Hex(0xFFFFFF, 0.9f), 3});
  canvas.Fill(
      Rect(250, 306, 550, 307.5f),
      LinearGradient({250, 0}, {550, 0},
                     {{0, Hex(0x8A6A9A, 0)}, {0.5f, Hex(0x8A6A9A)}, {1, Hex(0x8A6A9A, 0)}}));
  const int32_t subtitleFont = lettering.Font(kGothic, 20);
  DrawTextCentred(canvas, lettering, subtitleFont, "tamiru demo", {400, 330},
                  {Solid(Hex(0x5A4A7A)), Hex(0xFFFFFF, 0.9f), 0, 0, 2, {}, 0});
  return canvas;
}

}  // namespace tamiru::demo
