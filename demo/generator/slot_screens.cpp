// The save and load screens: the background with its ten slot rows, the light over the row
// under the pointer, the mark of the newest save, the page digits and the page buttons.
#include "demo/generator/drawings.h"
#include "demo/generator/scenery.h"
#include "demo/generator/screen_parts.h"

namespace tamiru::demo {
namespace {

// The rows, where the screen writes each slot's caption (two lines from x 60) and summary
// (from x 220): row i spans y kRowsTop + kRowPitch i and kRowHeight down.
constexpr float kRowsLeft = 50;
constexpr float kRowsRight = 562;
constexpr float kRowsTop = 34;
constexpr float kRowPitch = 42;
constexpr float kRowHeight = 32;
constexpr int kRows = 10;
// Between the caption and the summary.
constexpr float kRowDivider = 212;

// The page plate around the two page buttons (x 593..624 and 723..754, y 98..130) and the
// window the screen shows the page's two digits in (x 630..663, y 100..129).
constexpr Bounds kPagePlate{586, 95, 761, 133};
constexpr Bounds kDigitWindow{627, 98, 666, 131};

// The right-hand column's buttons, x 590..770 from y 260 to 534.
constexpr Bounds kButtons{586, 256, 774, 538};

constexpr Bounds kRowsPanel{34, 18, 578, 460};
constexpr Point kHintCentre{306, 484};

void DrawRow(Canvas& canvas, const Accent& accent, float top) {
  const float bottom = top + kRowHeight;
  const Shape band = RoundedRect(kRowsLeft, top, kRowsRight, bottom, 6);
  canvas.Fill(band, VerticalGradient(top, bottom,
                                     {{0, Mix(accent.deep, accent.vivid, 0.2f).WithAlpha(0.84f)},
                                      {1, accent.deep.WithAlpha(0.86f)}}));
  canvas.Fill(Intersection(band, Rect(kRowsLeft, top, kRowsRight, top + 13)), Hex(0xFFFFFF, 0.08f));
  canvas.Fill(
      Outline(RoundedRect(kRowsLeft + 0.5f, top + 0.5f, kRowsRight - 0.5f, bottom - 0.5f, 5.5f), 1),
      accent.pale.WithAlpha(0.55f));
  canvas.Fill(RoundedRect(kRowsLeft + 2, top + 6, kRowsLeft + 5, bottom - 6, 1.5f), accent.pale);
  canvas.Fill(Rect(kRowDivider, top + 6, kRowDivider + 1, bottom - 6),
              accent.pale.WithAlpha(0.35f));
}

void DrawPagePlateWithWord(Canvas& canvas, Lettering& lettering, const Accent& accent) {
  DrawPagePlate(canvas, accent, kPagePlate, kDigitWindow);
  // The word between the digits and the next-page button.
  const int32_t font = lettering.Font(kPMincho, 13);
  DrawTextSpaced(canvas, lettering, font, "PAGE", 2, {694.5f, 115},
                 {Solid(accent.ink), {}, 0, 0, 0, {}, 0});
}

}  // namespace

Canvas DrawSlotScreen(Lettering& lettering, MenuScreen screen) {
  const bool save = screen == MenuScreen::kSave;
  const Accent accent = AccentOf(screen);
  Canvas canvas(kScreenWidth, kScreenHeight);
  DrawBackdrop(canvas, accent,
               {kRowsPanel,
                {590, 0, 770, 70},
                kPagePlate,
                kButtons,
                {kHintCentre.x - 170, kHintCentre.y - 14, kHintCentre.x + 170, kHintCentre.y + 14}},
               save ? 141 : 151);
  DrawFrostedPanel(canvas, kRowsPanel, accent);
  for (int i = 0; i < kRows; ++i)
    DrawRow(canvas, accent, kRowsTop + kRowPitch * static_cast<float>(i));
  DrawHeading(canvas, lettering, accent, save ? "SAVE" : "LOAD", save ? "セーブ" : "ロード");
  DrawPagePlateWithWord(canvas, lettering, accent);
  DrawHint(canvas, lettering, accent,
           save ? "スロットをクリックするとセーブします" : "スロットをクリックするとロードします",
           kHintCentre);
  return canvas;
}

Canvas DrawSlotHighlight(MenuScreen screen) {
  const Accent accent = AccentOf(screen);
  const float w = kRowsRight - kRowsLeft;
  Canvas canvas(static_cast<int>(w), static_cast<int>(kRowHeight));
  const Shape band = RoundedRect(0, 0, w, kRowHeight, 6);
  // A light tint with a glow inside a bright rim; the tint stays light enough that the white
  // text over it keeps its contrast.
  canvas.Fill(band, accent.pale.WithAlpha(0.24f));
  canvas.Fill(Outline(RoundedRect(1, 1, w - 1, kRowHeight - 1, 5), 3), accent.pale.WithAlpha(0.45f),
              4);
  canvas.Fill(Outline(RoundedRect(1, 1, w - 1, kRowHeight - 1, 5), 1.8f),
              Mix(accent.pale, Hex(0xFFFFFF), 0.5f));
  return canvas;
}

Canvas DrawNewestMark(Lettering& lettering, MenuScreen screen) {
  const Accent accent = AccentOf(screen);
  const Colour white = Hex(0xFFFFFF);
  Canvas canvas(116, 41);
  // The screen lays the mark over the top right-hand corner of the newest slot's row, so the
  // badge sits at the picture's top right: over the row's rim, above the summary's letters,
  // and the rest of the picture is clear.
  const Shape badge = RoundedRect(56, 1, 114, 18, 8.5f);
  canvas.Fill(Moved(badge, 0, 1.5f), accent.deep.WithAlpha(0.45f), 2);
  canvas.Fill(badge,
              VerticalGradient(1, 18, {{0, Mix(accent.vivid, white, 0.35f)}, {1, accent.vivid}}));
  canvas.Fill(Outline(badge, 1.2f), white.WithAlpha(0.95f));
  DrawBlossom(canvas, {65, 9.5f}, 6, white.WithAlpha(0.95f));
  const int32_t font = lettering.Font(kGothic, 12);
  DrawTextSpaced(canvas, lettering, font, "NEW", 2, {91, 9.5f},
                 {Solid(white), accent.deep.WithAlpha(0.8f), 0, 1, 1, {}, 0});
  return canvas;
}

Canvas DrawDigitStrip(Lettering& lettering) {
  Canvas canvas(kDigitWidth, kDigitHeight * 10);
  const int32_t font = lettering.Font(kGothic, 24);
  const char* const digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  for (int d = 0; d < 10; ++d) {
    const Point centre{kDigitWidth / 2.0f, static_cast<float>(kDigitHeight * d) + 15};
    DrawTextCentred(canvas, lettering, font, digits[d], centre,
                    {Solid(Hex(0xFFFFFF)), {}, 0, 0, 0, Hex(0x1A2244, 0.85f), 2});
  }
  return canvas;
}

Canvas DrawPageButton(PageDirection direction, ButtonState state) {
  // The title menu's colours: pearl at rest, blush under the mouse, lavender and one pixel
  // lower when pressed.
  struct Look {
    Colour top;
    Colour bottom;
    Colour line;
    Colour ink;
    float press;  // pixels the arrow lies lower
  };
  const Look looks[] = {
      {Hex(0xFFFFFF, 0.95f), Hex(0xECE8F6, 0.95f), Hex(0x8A7AB0), Hex(0x3A3468), 0},
      {Hex(0xFFF4F7), Hex(0xFFC2D4), Hex(0xE0607E), Hex(0x7A1F3C), 0},
      {Hex(0x9AA2CC), Hex(0xB8BEDE), Hex(0x2A3462), Hex(0x141C40), 1},
  };
  const Look& look = ForState(looks, state);
  Canvas canvas(31, 31);
  const Point c{15.5f, 15.5f};
  if (state == ButtonState::kOver)
    canvas.Fill(Circle(c, 14.5f), Hex(0xFF9AB6, 0.7f), 3);
  else
    canvas.Fill(Circle({c.x, c.y + 1}, 13.5f), Hex(0x1A2244, 0.2f), 2);
  canvas.Fill(Circle(c, 13), VerticalGradient(2.5f, 28.5f, {{0, look.top}, {1, look.bottom}}));
  canvas.Fill(Outline(Circle(c, 12.6f), 1.2f), look.line);
  const float s = direction == PageDirection::kNext ? 1.0f : -1.0f;
  canvas.Fill(Polygon({{c.x - 3.5f * s, c.y - 6 + look.press},
                       {c.x + 5.5f * s, c.y + look.press},
                       {c.x - 3.5f * s, c.y + 6 + look.press}}),
              look.ink);
  return canvas;
}

}  // namespace tamiru::demo
