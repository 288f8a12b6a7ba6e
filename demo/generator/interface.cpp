// The interface pictures of the game screen: the message window, the click-wait mark, the
// buttons, the choice bars and the falling-petal effect.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "demo/generator/drawings.h"
#include "demo/generator/exact_math.h"
#include "demo/generator/noise.h"
#include "demo/generator/scenery.h"

namespace tamiru::demo {
namespace {

// Only the falling petals need it, for their random turn between 0 and a full circle.
constexpr float kPi = std::numbers::pi_v<float>;

// One falling petal: an oval with a notch at its outer tip.
Shape Petal(Point centre, float length, float angle) {
  // The notch is centred on the point `length` away from the centre along `angle`, and its radius
  // is 0.28 of the length. For example, a centre of (100, 100), a length of 10 and an angle of 0
  // put a circle of radius 2.8 at (110, 100), and that circle is cut out of the oval.
  const Point tip{centre.x + Cos(angle) * length, centre.y + Sin(angle) * length};
  return Difference(RotatedEllipse(centre, length, length * 0.6f, angle),
                    Circle(tip, length * 0.28f));
}

}  // namespace

// The window fills a screen-sized canvas but covers only y 430 to 590. `opacity` scales the body
// gradient and the glass sheen directly, while the frame, the name plate and the blossoms follow
// the faster `frame` value below.
Canvas DrawMessageWindow(float opacity) {
  Canvas canvas(kScreenWidth, kScreenHeight);
  const Shape panel = RoundedRect(20, 430, 780, 590, 14);
  canvas.Fill(panel, VerticalGradient(430, 590,
                                      {{0, Hex(0x1C2A5A, opacity)}, {1, Hex(0x0C1430, opacity)}}));
  // A faint sheen on the upper part, as on glass.
  canvas.Fill(
      Intersection(panel, Rect(20, 430, 780, 500)),
      VerticalGradient(430, 500, {{0, Hex(0xFFFFFF, 0.10f * opacity)}, {1, Hex(0xFFFFFF, 0)}}));
  // The frame is there as soon as the window shows at all.
  const float frame = std::min(1.0f, opacity * 4);
  // `frame` reaches full strength at a quarter of the opacity: an opacity of 0.1 gives 0.4, and
  // any opacity of 0.25 or more gives 1, so the outline is crisp well before the body is.
  canvas.Fill(Outline(RoundedRect(21, 431, 779, 589, 13), 1.6f), Hex(0xDCE4FF, 0.85f * frame));
  canvas.Fill(Outline(RoundedRect(26, 436, 774, 584, 10), 1), Hex(0xDCE4FF, 0.22f * frame));
  // The name plate at the top left, with a line under the name.
  const Shape plate = RoundedRect(34, 442, 218, 472, 8);
  // The gradient runs along x only, from 34 to 218, so the plate's colour fades to nothing toward
  // its right end. The pink line under the name fades the same way.
  canvas.Fill(plate, LinearGradient({34, 0}, {218, 0},
                                    {{0, Hex(0x5A6AB0, 0.55f * frame)}, {1, Hex(0x5A6AB0, 0)}}));
  canvas.Fill(
      Rect(40, 471, 218, 472.5f),
      LinearGradient({40, 0}, {218, 0}, {{0, Hex(0xF4B8C8, 0.9f * frame)}, {1, Hex(0xF4B8C8, 0)}}));
  DrawBlossom(canvas, {46, 457}, 8, Hex(0xF7B6C8, 0.95f * frame));
  // Blossoms in the lower right corner.
  DrawBlossom(canvas, {752, 566}, 9, Hex(0xF7B6C8, 0.55f * frame));
  DrawBlossom(canvas, {734, 574}, 6, Hex(0xF7B6C8, 0.4f * frame));
  return canvas;
}

// The layers go from back to front: the glow, a dark outline, the white-to-pink arrow, a highlight
// on its upper left and a small bar below.
Canvas DrawClickMark() {
  Canvas canvas(27, 32);
  DrawGlow(canvas, {13.5f, 16}, 13, Hex(0xFFB6CF, 0.6f));
  const Shape arrow = Polygon({{4, 8}, {23, 8}, {13.5f, 24}});
  // The outline is filled before the arrow, so the arrow's fill covers whatever part of the
  // outline lies inside it.
  canvas.Fill(Outline(arrow, 2.5f), Hex(0x1A2244, 0.6f), 1.5f);
  canvas.Fill(arrow, VerticalGradient(8, 24, {{0, Hex(0xFFFFFF)}, {1, Hex(0xFFC2D6)}}));
  canvas.Fill(Polygon({{7, 9.5f}, {13.5f, 9.5f}, {11, 14}}), Hex(0xFFFFFF, 0.8f));
  canvas.Fill(RoundedRect(6, 27, 21, 29, 1), Hex(0xFFFFFF, 0.8f));
  return canvas;
}

// Every glass button comes from here. Only `look` changes from state to state, and its `press`
// value moves the label down.
Canvas DrawGlass(Lettering& lettering,
                 int width,
                 int height,
                 int fontHeight,
                 std::string_view label,
                 const GlassLook& look) {
  Canvas canvas(width, height);
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  // The corner radius and the sheen both scale with the height. For DrawGameButton's height of 26,
  // the radius is 7 and the sheen covers the top 12 pixels.
  const float radius = h * 7 / 26;
  const Shape body = RoundedRect(1, 1, w - 1, h - 1, radius);
  canvas.Fill(body, VerticalGradient(1, h - 1, {{0, look.top}, {1, look.bottom}}));
  canvas.Fill(Intersection(body, Rect(1, 1, w - 1, h * 12 / 26)), Hex(0xFFFFFF, look.sheen));
  canvas.Fill(Outline(RoundedRect(1.5f, 1.5f, w - 1.5f, h - 1.5f, radius - 0.5f), 1), look.border);
  if (!label.empty()) {
    const int32_t font = lettering.Font(kGothic, fontHeight);
    DrawTextCentred(canvas, lettering, font, label, {w / 2, h / 2 + 0.5f + look.press},
                    {Solid(look.text), Hex(0x000000, 0.6f), 0, 1, 0, {}, 0});
  }
  return canvas;
}

Canvas DrawGlassButton(Lettering& lettering,
                       int width,
                       int height,
                       int fontHeight,
                       std::string_view label,
                       ButtonState state) {
  // The colours of each state: lit blue under the mouse, sunk (darker at the top, the label
  // one pixel lower) when pressed, grey and flat when the button does nothing. In the order of
  // ButtonState.
  const GlassLook looks[] = {
      {Hex(0x2C3866, 0.88f), Hex(0x161D3C, 0.88f), Hex(0xC8D4FF, 0.7f), Hex(0xE4EAFF), 0.12f, 0},
      {Hex(0x5A7CC8, 0.95f), Hex(0x2C3E82, 0.95f), Hex(0xFFFFFF), Hex(0xFFFFFF), 0.12f, 0},
      {Hex(0x10152C, 0.95f), Hex(0x1C244A, 0.95f), Hex(0x8C9AD0, 0.8f), Hex(0xB8C2E8), 0.03f, 1},
      {Hex(0x3A3E4C, 0.6f), Hex(0x2A2D38, 0.6f), Hex(0x9A9EAC, 0.35f), Hex(0x8A8E9C), 0.04f, 0},
  };
  // The numeric value of `state` indexes the four-entry table directly, so the table's rows must
  // stay in the order of ButtonState's values.
  return DrawGlass(lettering, width, height, fontHeight, label, looks[static_cast<size_t>(state)]);
}

Canvas DrawGameButton(Lettering& lettering, std::string_view label, ButtonState state) {
  return DrawGlassButton(lettering, 40, 26, 11, label, state);
}

// Four colours, one ornament and a one-pixel `press` change with the state. When the button is
// pressed, the blossoms and the text move down one pixel and the text's shadow turns transparent.
Canvas DrawChoice(Lettering& lettering, std::string_view text, ButtonState state) {
  Canvas canvas(360, 44);
  const Shape bar = RoundedRect(3, 3, 357, 41, 19);
  Colour top = Hex(0xFDFDFF, 0.93f);
  Colour bottom = Hex(0xE2E7F5, 0.93f);
  Colour border = Hex(0x46548C);
  Colour ink = Hex(0x1E2850);
  Colour ornament = Hex(0xF2A2B8);
  float press = 0;
  if (state == ButtonState::kOver) {
    // The pink glow is filled before the bar, so the bar covers its inner part and only a halo
    // shows outside the bar.
    canvas.Fill(Outline(bar, 4), Hex(0xFF9AB6, 0.55f), 4);
    top = Hex(0xFFF4F7, 0.97f);
    bottom = Hex(0xFFCCDA, 0.97f);
    border = Hex(0xE0607E);
    ink = Hex(0x7A1F3C);
    ornament = Hex(0xE85A80);
  } else if (state == ButtonState::kPressed) {
    top = Hex(0xB4BDDA, 0.95f);
    bottom = Hex(0xCDD4EA, 0.95f);
    border = Hex(0x2A3462);
    ink = Hex(0x141C40);
    ornament = Hex(0xB87890);
    press = 1;
  }
  canvas.Fill(bar, VerticalGradient(3, 41, {{0, top}, {1, bottom}}));
  if (state == ButtonState::kPressed) {
    canvas.Fill(Intersection(bar, Rect(3, 3, 357, 12)),
                VerticalGradient(3, 12, {{0, Hex(0x0A1030, 0.25f)}, {1, Hex(0x0A1030, 0)}}));
  } else {
    canvas.Fill(Intersection(bar, Rect(3, 3, 357, 20)), Hex(0xFFFFFF, 0.35f));
  }
  canvas.Fill(Outline(RoundedRect(3.5f, 3.5f, 356.5f, 40.5f, 18.5f), 1.4f), border);
  DrawBlossom(canvas, {24, 22 + press}, 7, ornament);
  DrawBlossom(canvas, {336, 22 + press}, 7, ornament);
  const int32_t font = lettering.Font(kGothic, 20);
  DrawTextCentred(
      canvas, lettering, font, text, {180, 22.5f + press},
      {Solid(ink), Hex(0xFFFFFF, state == ButtonState::kPressed ? 0.0f : 0.7f), 0, 1, 0, {}, 0});
  return canvas;
}

Picture DrawSakuraEffect() {
  Canvas petals(kScreenWidth, kScreenHeight);
  // Each petal takes five draws from the sequence, in a fixed order, so adding or reordering a
  // draw moves every later petal.
  Sequence sequence(81);
  for (int i = 0; i < 46; ++i) {
    const float x = sequence.Between(10, 790);
    const float y = sequence.Between(10, 590);
    const float length = sequence.Between(6, 15);
    const float angle = sequence.Between(0, 2 * kPi);
    const float blush = sequence.Unit();
    const Point c{x, y};
    const Colour edge = Mix(Hex(0xF492B0), Hex(0xE6709A), blush);
    // The radial gradient's centre sits 0.6 of the length behind the petal's centre, on the side
    // away from the notch. The pale middle therefore lies toward the base, and the notched tip
    // takes the `edge` colour.
    petals.Fill(Petal(c, length, angle),
                RadialGradient({c.x - Cos(angle) * length * 0.6f, c.y - Sin(angle) * length * 0.6f},
                               length * 1.7f, {{0, Hex(0xFFE8F0)}, {1, edge}}));
  }
  // Inside a petal its colour, opaque; everywhere else the key colour.
  Picture picture = petals.ToPicture();
  // Pixels whose alpha is 128 or more become fully opaque in their own colour, and every other
  // pixel becomes opaque pure green. For example, an alpha of 0x7F turns into the key colour.
  for (Argb& pixel : picture.pixels)
    pixel = (pixel >> 24) >= 128 ? (pixel | 0xFF000000u) : 0xFF00FF00u;
  return picture;
}

}  // namespace tamiru::demo
