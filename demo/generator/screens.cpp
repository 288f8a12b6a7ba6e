// The screens around the story: the maker's logo, the notice before the title and the veil of
// the shortcut menu.
#include "demo/generator/drawings.h"
#include "demo/generator/scenery.h"

namespace tamiru::demo {
namespace {

// The maker's emblem: a letter sealed with a blossom inside a double ring.
void DrawEmblem(Canvas& canvas, Point c) {
  const Colour rose = Hex(0xE88AA6);
  const Colour plum = Hex(0x8A6A9A);
  // The disc's rim lies on its edge at radius 56, and a thinner, half-faded ring at 62 makes the
  // double ring.
  canvas.Fill(Circle(c, 56), RadialGradient(c, 56, {{0, Hex(0xFFFFFF)}, {1, Hex(0xFFE6EE)}}));
  canvas.Fill(Outline(Circle(c, 56), 1.6f), rose);
  canvas.Fill(Outline(Circle(c, 62), 0.8f), rose.WithAlpha(0.5f));
  // The letter is 64 wide and 42 tall, sitting slightly below c. Its shadow is offset 1.5 right
  // and 2 down.
  const Shape letter = RoundedRect(c.x - 32, c.y - 20, c.x + 32, c.y + 22, 3);
  canvas.Fill(Moved(letter, 1.5f, 2), Hex(0x8A6A9A, 0.18f), 3);
  canvas.Fill(letter, Hex(0xFFFFFF));
  canvas.Fill(Outline(letter, 1.4f), plum);
  // The flap runs from one unit inside the top corners down to 4 below c, where the blossom is
  // then centred as the seal. The two fainter strokes rise from the bottom corners and stop 9
  // units either side of it.
  canvas.Fill(Stroke({{c.x - 31, c.y - 19}, {c.x, c.y + 4}, {c.x + 31, c.y - 19}}, {1.4f}), plum);
  canvas.Fill(Stroke({{c.x - 31, c.y + 21}, {c.x - 9, c.y - 2}}, {1}), plum.WithAlpha(0.6f));
  canvas.Fill(Stroke({{c.x + 31, c.y + 21}, {c.x + 9, c.y - 2}}, {1}), plum.WithAlpha(0.6f));
  DrawBlossom(canvas, {c.x, c.y + 4}, 12, Hex(0xF08AA8));
  // Petals blown off to the right.
  const Point petals[] = {{c.x + 74, c.y - 30}, {c.x + 92, c.y - 8}, {c.x + 84, c.y + 26}};
  // Each petal turns 0.9 radians more than the last: 0.4, 1.3, then 2.2.
  float angle = 0.4f;
  for (const Point& p : petals) {
    canvas.Fill(RotatedEllipse(p, 5, 3, angle), Hex(0xF6A8C0, 0.8f));
    angle += 0.9f;
  }
}

}  // namespace

Canvas DrawLogo(Lettering& lettering) {
  Canvas canvas(kScreenWidth, kScreenHeight);
  // The wash is centred at (400, 280) and whitens outward. The emblem sits above that at 226 and
  // the word at 338, with the word's gradient set from 318 to 360 to span its 46-high letters.
  canvas.FillAll(RadialGradient({400, 280}, 520,
                                {{0, Hex(0xFFF3F6)}, {0.6f, Hex(0xFFFBFC)}, {1, Hex(0xFFFFFF)}}));
  DrawEmblem(canvas, {400, 226});
  const int32_t wordFont = lettering.Font(kPMincho, 46);
  DrawTextSpaced(canvas, lettering, wordFont, "hanadayori", 9, {400, 338},
                 {VerticalGradient(318, 360, {{0, Hex(0x4A3A6A)}, {1, Hex(0x7A4A7A)}}),
                  Hex(0xE88AA6, 0.25f),
                  0,
                  2,
                  3,
                  {},
                  0});
  DrawHairline(canvas, {400, 374}, 240, 1.2f, Hex(0xE88AA6));
  const int32_t nameFont = lettering.Font(kGothic, 15);
  // The maker's name is set small, 58 units under the word, below the hairline.
  DrawTextSpaced(canvas, lettering, nameFont, "はなだより工房", 6, {400, 396},
                 {Solid(Hex(0x8A7A9A)), {}, 0, 0, 0, {}, 0});
  return canvas;
}

Canvas DrawAttention(Lettering& lettering) {
  Canvas canvas(kScreenWidth, kScreenHeight);
  canvas.FillAll(VerticalGradient(0, 600, {{0, Hex(0xFFFFFF)}, {1, Hex(0xFBEEF3)}}));
  const Colour faint = Hex(0xF6B6C8, 0.35f);
  // The two blossoms on the left (x < 400) are drawn at 16 and the two on the right at 12.
  for (const Point& p : {Point{60, 70}, Point{96, 110}, Point{742, 520}, Point{704, 556}})
    DrawBlossom(canvas, p, p.x < 400 ? 16 : 12, faint);

  // The panel, 130..670 by 150..450, is centred on (400, 300), the same x as all the text.
  const Shape panel = RoundedRect(130, 150, 670, 450, 16);
  canvas.Fill(Moved(panel, 0, 4), Hex(0x8A7AB0, 0.14f), 12);
  canvas.Fill(panel, Hex(0xFFFFFF, 0.92f));
  canvas.Fill(Outline(panel, 1.2f), Hex(0xB8A8D0));
  canvas.Fill(Outline(RoundedRect(137, 157, 663, 443, 11), 0.8f), Hex(0xF2A2B8, 0.6f));

  const int32_t headingFont = lettering.Font(kMincho, 30);
  DrawTextSpaced(canvas, lettering, headingFont, "ご注意", 8, {400, 202},
                 {Solid(Hex(0x3A3468)), {}, 0, 0, 0, {}, 0});
  // These blossoms sit at fixed x, 78 either side of the heading. DrawHint, by contrast, places
  // its blossoms from the measured text.
  DrawBlossom(canvas, {322, 202}, 8, Hex(0xF2A2B8));
  DrawBlossom(canvas, {478, 202}, 8, Hex(0xF2A2B8));
  DrawHairline(canvas, {400, 234}, 380, 1, Hex(0x8A7AB0));

  const int32_t bodyFont = lettering.Font(kGothic, 18);
  const TextStyle body{Solid(Hex(0x2A2850)), {}, 0, 0, 0, {}, 0};
  // The three notice lines are 32 apart. The last line follows after a gap of 56 and is set apart
  // in its own colour.
  DrawTextCentred(canvas, lettering, bodyFont, "この物語はフィクションです。", {400, 278}, body);
  DrawTextCentred(canvas, lettering, bodyFont, "登場する人物・団体・名称などは架空のものであり、",
                  {400, 310}, body);
  DrawTextCentred(canvas, lettering, bodyFont, "実在のものとは関係ありません。", {400, 342}, body);
  DrawTextCentred(canvas, lettering, bodyFont, "本作は tamiru の体験版です。", {400, 398},
                  {Solid(Hex(0x7A4A7A)), {}, 0, 0, 0, {}, 0});
  return canvas;
}

Canvas DrawShortcutVeil(Lettering& lettering) {
  Canvas canvas(kScreenWidth, kScreenHeight);
  // The veil, a little deeper toward the corners so the button there stands out.
  canvas.FillAll(Solid(Hex(0x0A1028, 0.4f)));
  canvas.FillAll(
      RadialGradient({400, 300}, 560,
                     {{0, Hex(0x0A1028, 0)}, {0.55f, Hex(0x0A1028, 0)}, {1, Hex(0x0A1028, 0.3f)}}));

  // The panel, in the message window's colours.
  const Shape panel = RoundedRect(216, 236, 584, 352, 14);
  canvas.Fill(panel,
              VerticalGradient(236, 352, {{0, Hex(0x1C2A5A, 0.82f)}, {1, Hex(0x0C1430, 0.82f)}}));
  // The sheen is the panel cut to its top 44 units, so it keeps the rounded top corners and fades
  // to nothing by y 280.
  canvas.Fill(Intersection(panel, Rect(216, 236, 584, 280)),
              VerticalGradient(236, 280, {{0, Hex(0xFFFFFF, 0.1f)}, {1, Hex(0xFFFFFF, 0)}}));
  // The rim is inset one unit with radius 13 so its 1.6-wide line stays on the panel. A fainter
  // rim sits 6 units in.
  canvas.Fill(Outline(RoundedRect(217, 237, 583, 351, 13), 1.6f), Hex(0xDCE4FF, 0.85f));
  canvas.Fill(Outline(RoundedRect(222, 242, 578, 346, 10), 1), Hex(0xDCE4FF, 0.22f));
  DrawBlossom(canvas, {238, 258}, 8, Hex(0xF7B6C8, 0.9f));
  DrawBlossom(canvas, {563, 332}, 6, Hex(0xF7B6C8, 0.5f));

  const int32_t titleFont = lettering.Font(kMincho, 30);
  DrawTextSpaced(canvas, lettering, titleFont, "一時停止中", 6, {400, 280},
                 {Solid(Hex(0xFFFFFF)), Hex(0x000000, 0.6f), 0, 1, 2, {}, 0});
  DrawHairline(canvas, {400, 306}, 220, 1.5f, Hex(0xF4B8C8));
  const int32_t hintFont = lettering.Font(kGothic, 14);
  DrawTextCentred(canvas, lettering, hintFont, "右クリックか「ゲームに戻る」で再開します",
                  {400, 328}, {Solid(Hex(0xDCE4FF)), Hex(0x000000, 0.6f), 0, 1, 0, {}, 0});
  return canvas;
}

}  // namespace tamiru::demo
