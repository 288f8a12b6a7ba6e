// The message history: the background with its three dark bands for the white text, the
// light over a row, the voice mark, the six paging buttons and the way back to the game.
#include "demo/generator/drawings.h"
#include "demo/generator/scenery.h"
#include "demo/generator/screen_parts.h"

namespace tamiru::demo {
namespace {

// The screen writes row k's text into 705x133 from (kRowLeft, kRowTop + kRowPitch k).
constexpr float kRowLeft = 36;
constexpr float kRowTop = 35;
constexpr float kRowPitch = 180;
constexpr float kRowWidth = 705;
constexpr float kRowHeight = 133;
constexpr int kRows = 3;

// Each band reaches from the voice mark's left edge to ten pixels past the text, and from
// five pixels above the text to six below it; the voice mark's place sits on the band's upper
// left like the tab of a folder, its bottom edge on the band's top.
constexpr float kBandLeft = 10;
constexpr float kBandRight = kRowLeft + kRowWidth + 10;
constexpr float kBandAbove = 5;
constexpr float kBandBelow = 6;
constexpr Bounds kTab{10, 3, 109, 31};

// The rail the six buttons (x 766..792, y 115..485) stand on.
constexpr Bounds kRail{760, 108, 798, 492};
// The button back to the game.
constexpr Bounds kReturn{599, 557, 792, 589};

constexpr Point kHeadingCentre{150, 572};
constexpr Point kHintCentre{428, 573};

// The shape of a tab: rounded above, square below.
Shape Tab(const Bounds& box, float radius) {
  return Union(RoundedRect(box.left, box.top, box.right, box.bottom, radius),
               Rect(box.left, box.top + radius, box.right, box.bottom));
}

void DrawBand(Canvas& canvas, const Accent& accent, float rowTop) {
  const float top = rowTop - kBandAbove;
  const float bottom = rowTop + kRowHeight + kBandBelow;
  // The empty place of the voice mark: a faint tab, which the mark covers when the row has a
  // voice.
  const Bounds tab{kTab.left, kTab.top + rowTop - kRowTop, kTab.right, top + 1};
  canvas.Fill(Tab(tab, 8), accent.deep.WithAlpha(0.32f));
  canvas.Fill(
      Outline(Tab({tab.left + 0.5f, tab.top + 0.5f, tab.right - 0.5f, tab.bottom + 2}, 7.5f), 1),
      accent.pale.WithAlpha(0.7f));
  DrawBlossom(canvas, {(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2 + 1}, 6,
              Hex(0xFFFFFF, 0.45f));

  // The band: dark glass, a shade lighter at the top, with a rim and a mark at its left end,
  // where no text goes.
  const Shape band = RoundedRect(kBandLeft, top, kBandRight, bottom, 10);
  canvas.Fill(Moved(band, 0, 3), accent.deep.WithAlpha(0.18f), 8);
  canvas.Fill(band, VerticalGradient(top, bottom,
                                     {{0, Mix(accent.deep, accent.vivid, 0.22f).WithAlpha(0.86f)},
                                      {1, accent.deep.WithAlpha(0.9f)}}));
  canvas.Fill(Intersection(band, Rect(kBandLeft, top, kBandRight, top + 28)),
              VerticalGradient(top, top + 28, {{0, Hex(0xFFFFFF, 0.1f)}, {1, Hex(0xFFFFFF, 0)}}));
  canvas.Fill(
      Outline(RoundedRect(kBandLeft + 0.5f, top + 0.5f, kBandRight - 0.5f, bottom - 0.5f, 9.5f),
              1.2f),
      accent.pale.WithAlpha(0.6f));
  canvas.Fill(RoundedRect(kBandLeft + 9, top + 14, kBandLeft + 12, bottom - 14, 1.5f),
              LinearGradient({0, top + 14}, {0, bottom - 14},
                             {{0, accent.pale}, {1, accent.pale.WithAlpha(0.2f)}}));
}

void DrawRail(Canvas& canvas, const Accent& accent) {
  const Shape rail = RoundedRect(kRail.left, kRail.top, kRail.right, kRail.bottom, 12);
  canvas.Fill(Moved(rail, 0, 3), accent.deep.WithAlpha(0.14f), 8);
  canvas.Fill(rail, VerticalGradient(kRail.top, kRail.bottom,
                                     {{0, Hex(0xFFFFFF, 0.7f)}, {1, Hex(0xFFFFFF, 0.5f)}}));
  canvas.Fill(Outline(rail, 1.2f), accent.vivid.WithAlpha(0.55f));
  // Blossoms at both ends of the rail, above the first button and below the last.
  DrawBlossom(canvas, {(kRail.left + kRail.right) / 2, kRail.top - 14}, 8, Hex(0xF2A2B8));
  DrawBlossom(canvas, {(kRail.left + kRail.right) / 2, kRail.bottom + 14}, 8, Hex(0xF2A2B8));
}

// An arrow head pointing up (`up`) or down, centred on `centre`, 12 wide and 8 high.
Shape ArrowHead(Point centre, bool up) {
  const float s = up ? 1.0f : -1.0f;
  return Polygon({{centre.x, centre.y - 4 * s},
                  {centre.x + 6, centre.y + 4 * s},
                  {centre.x - 6, centre.y + 4 * s}});
}

// The bar an arrow stops at, 14 wide, centred on `centre`.
Shape StopBar(Point centre) {
  return RoundedRect(centre.x - 7, centre.y - 1.3f, centre.x + 7, centre.y + 1.3f, 1);
}

}  // namespace

Canvas DrawBacklogScreen(Lettering& lettering) {
  const Accent accent = AccentOf(MenuScreen::kBacklog);
  Canvas canvas(kScreenWidth, kScreenHeight);
  std::vector<Bounds> keepClear = {
      kRail.Grown(26),
      kReturn,
      {20, 536, 280, 600},
      {kHintCentre.x - 130, kHintCentre.y - 14, kHintCentre.x + 130, kHintCentre.y + 14}};
  for (int k = 0; k < kRows; ++k) {
    const float top = kRowTop + kRowPitch * static_cast<float>(k);
    keepClear.push_back({kTab.left, top - 32, kBandRight, top + kRowHeight + kBandBelow});
  }
  DrawBackdrop(canvas, accent, keepClear, 171, Branch::kNone);
  for (int k = 0; k < kRows; ++k)
    DrawBand(canvas, accent, kRowTop + kRowPitch * static_cast<float>(k));
  DrawRail(canvas, accent);
  DrawHeading(canvas, lettering, accent, "BACKLOG", "バックログ", kHeadingCentre);
  DrawHint(canvas, lettering, accent, "ボイスの行をクリックで再生", kHintCentre);
  return canvas;
}

Canvas DrawBacklogHighlight() {
  const Accent accent = AccentOf(MenuScreen::kBacklog);
  Canvas canvas(static_cast<int>(kRowWidth), static_cast<int>(kRowHeight));
  const float w = kRowWidth;
  const float h = kRowHeight;
  // A light tint with a glow inside a bright rim; the tint stays light enough that the white
  // text over it keeps its contrast.
  canvas.Fill(RoundedRect(0, 0, w, h, 8), accent.pale.WithAlpha(0.2f));
  canvas.Fill(Outline(RoundedRect(1, 1, w - 1, h - 1, 7), 4), accent.pale.WithAlpha(0.45f), 6);
  canvas.Fill(Outline(RoundedRect(1, 1, w - 1, h - 1, 7), 1.8f),
              Mix(accent.pale, Hex(0xFFFFFF), 0.5f));
  return canvas;
}

Canvas DrawVoiceMark(Lettering& lettering) {
  const Accent accent = AccentOf(MenuScreen::kBacklog);
  const Colour white = Hex(0xFFFFFF);
  Canvas canvas(static_cast<int>(kTab.right - kTab.left), static_cast<int>(kTab.bottom - kTab.top));
  const Bounds box{0, 0, kTab.right - kTab.left, kTab.bottom - kTab.top};
  const Shape tab = Tab(box, 8);
  canvas.Fill(tab, VerticalGradient(0, box.bottom,
                                    {{0, Mix(accent.vivid, white, 0.25f)},
                                     {1, Mix(accent.vivid, accent.deep, 0.3f)}}));
  canvas.Fill(Intersection(tab, Rect(0, 0, box.right, 11)), white.WithAlpha(0.18f));
  canvas.Fill(Outline(Tab({0.5f, 0.5f, box.right - 0.5f, box.bottom + 2}, 7.5f), 1.2f),
              white.WithAlpha(0.9f));
  // A speaker with two waves.
  const Colour ink = white;
  const Point c{18, 14.5f};
  canvas.Fill(
      Union(RoundedRect(c.x - 6, c.y - 3, c.x - 2, c.y + 3, 0.8f), Polygon({{c.x - 3, c.y - 3},
                                                                            {c.x + 3, c.y - 7.5f},
                                                                            {c.x + 3, c.y + 7.5f},
                                                                            {c.x - 3, c.y + 3}})),
      ink);
  const Shape ahead = Polygon({{c.x + 4, c.y}, {c.x + 20, c.y - 16}, {c.x + 20, c.y + 16}});
  canvas.Fill(Intersection(Outline(Circle({c.x + 2, c.y}, 5.5f), 1.5f), ahead), ink);
  canvas.Fill(Intersection(Outline(Circle({c.x + 2, c.y}, 9.5f), 1.5f), ahead), ink);
  const int32_t font = lettering.Font(kGothic, 15);
  DrawTextSpaced(canvas, lettering, font, "ボイス", 2, {64, 15},
                 {Solid(ink), accent.deep.WithAlpha(0.8f), 0, 1, 1, {}, 0});
  return canvas;
}

Canvas DrawBacklogButton(BacklogStep step, ButtonState state) {
  const Accent accent = AccentOf(MenuScreen::kBacklog);
  const GlassLook look = AccentGlass(accent, state);
  Canvas canvas(26, 60);
  const Shape body = RoundedRect(1, 1, 25, 59, 8);
  canvas.Fill(body, VerticalGradient(1, 59, {{0, look.top}, {1, look.bottom}}));
  canvas.Fill(Intersection(body, Rect(1, 1, 25, 27)), Hex(0xFFFFFF, look.sheen));
  canvas.Fill(Outline(RoundedRect(1.5f, 1.5f, 24.5f, 58.5f, 7.5f), 1), look.border);
  // The icon: toward the oldest messages the arrows point up, toward the newest down; a
  // double arrow goes three messages at a time, a bar means all the way.
  const float x = 13;
  const float y = 30 + look.press;
  Shape icon = ArrowHead({x, y}, true);
  switch (step) {
    case BacklogStep::kOldest:
      icon = Union(StopBar({x, y - 6}), ArrowHead({x, y + 3}, true));
      break;
    case BacklogStep::kThreeBack:
      icon = Union(ArrowHead({x, y - 3.5f}, true), ArrowHead({x, y + 3.5f}, true));
      break;
    case BacklogStep::kOneBack:
      icon = ArrowHead({x, y}, true);
      break;
    case BacklogStep::kOneForward:
      icon = ArrowHead({x, y}, false);
      break;
    case BacklogStep::kThreeForward:
      icon = Union(ArrowHead({x, y - 3.5f}, false), ArrowHead({x, y + 3.5f}, false));
      break;
    case BacklogStep::kNewest:
      icon = Union(ArrowHead({x, y - 3}, false), StopBar({x, y + 6}));
      break;
  }
  canvas.Fill(Moved(icon, 0, 1), Hex(0x000000, 0.35f), 1.5f);
  canvas.Fill(icon, look.text);
  return canvas;
}

Canvas DrawBacklogReturnButton(Lettering& lettering, ButtonState state) {
  return DrawAccentButton(
      lettering, AccentOf(MenuScreen::kBacklog), static_cast<int>(kReturn.right - kReturn.left),
      static_cast<int>(kReturn.bottom - kReturn.top), 16, "ゲームに戻る", state, true);
}

}  // namespace tamiru::demo
