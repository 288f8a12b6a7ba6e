// The music room: the background with the places of its nine tracks between two staves of
// music, and the tracks' buttons.
#include <string>
#include <string_view>

#include "demo/generator/drawings.h"
#include "demo/generator/noise.h"
#include "demo/generator/scenery.h"
#include "demo/generator/screen_parts.h"

namespace tamiru::demo {
namespace {

constexpr float kColumns[] = {35, 285, 535};
constexpr float kRows[] = {50, 230, 400};
constexpr float kWidth = kTrackWidth;
constexpr float kHeight = kTrackHeight;

// The staves run across the screen in the gaps between the rows of tracks, five lines each,
// kLineGap pixels apart, centred on these heights.
constexpr float kStaves[] = {177, 352};
constexpr float kLineGap = 9;

constexpr Bounds kTitleButton{703, 530, 780, 582};
constexpr Point kHeadingCentre{170, 540};
constexpr Point kHintCentre{462, 556};

// A note: an oval head `size` pixels wide each side with its stem up (five times as long), and
// a flag when `flag` is set.
void DrawNote(Canvas& canvas, Point head, float size, bool flag, Colour colour) {
  const float u = size / 6;
  canvas.Fill(RotatedEllipse(head, size, 4.2f * u, -0.35f), colour);
  const float stemX = head.x + 5.2f * u;
  const float stemTop = head.y - 30 * u;
  canvas.Fill(Rect(stemX - 0.8f * u, stemTop, stemX + 0.8f * u, head.y - u), colour);
  if (flag) {
    Path tail({stemX, stemTop});
    tail.CubicTo({stemX + 2 * u, stemTop + 8 * u}, {stemX + 11 * u, stemTop + 10 * u},
                 {stemX + 7 * u, stemTop + 20 * u});
    canvas.Fill(Stroke(tail.Points(), {2.4f * u, 1.2f * u}), colour);
  }
}

void DrawStaff(Canvas& canvas, const Accent& accent, float middle, uint32_t seed) {
  for (int line = -2; line <= 2; ++line) {
    const float y = middle + kLineGap * static_cast<float>(line);
    canvas.Fill(Rect(0, y - 0.5f, kScreenWidth, y + 0.5f),
                LinearGradient({0, 0}, {kScreenWidth, 0},
                               {{0, accent.vivid.WithAlpha(0)},
                                {0.15f, accent.vivid.WithAlpha(0.4f)},
                                {0.85f, accent.vivid.WithAlpha(0.4f)},
                                {1, accent.vivid.WithAlpha(0)}}));
  }
  // Notes wandering along it, on lines and between them.
  Sequence notes(seed);
  for (float x = 90; x < 740; x += notes.Between(50, 90)) {
    const int step = static_cast<int>(notes.Between(-4, 5));
    const float y = middle + kLineGap / 2 * static_cast<float>(step);
    DrawNote(canvas, {x, y}, 6, notes.Unit() < 0.4f, accent.ink.WithAlpha(0.32f));
  }
}

void DrawTrackPlace(Canvas& canvas, const Accent& accent, float left, float top) {
  const Shape place = RoundedRect(left - 3, top - 3, left + kWidth + 3, top + kHeight + 3, 17);
  canvas.Fill(Moved(place, 0, 3), accent.deep.WithAlpha(0.16f), 8);
  canvas.Fill(place, Hex(0xFFFFFF, 0.55f));
  canvas.Fill(Outline(place, 1), accent.vivid.WithAlpha(0.45f));
}

}  // namespace

Canvas DrawMusicRoom(Lettering& lettering) {
  const Accent accent = AccentOf(MenuScreen::kMusic);
  Canvas canvas(kScreenWidth, kScreenHeight);
  std::vector<Bounds> keepClear = {
      kTitleButton,
      {40, 500, 300, 580},
      {kHintCentre.x - 150, kHintCentre.y - 14, kHintCentre.x + 150, kHintCentre.y + 14}};
  for (float top : kRows) {
    for (float left : kColumns)
      keepClear.push_back({left - 3, top - 3, left + kWidth + 3, top + kHeight + 3});
  }
  DrawBackdrop(canvas, accent, keepClear, 201, Branch::kNone);
  DrawStaff(canvas, accent, kStaves[0], 202);
  DrawStaff(canvas, accent, kStaves[1], 203);
  for (float top : kRows) {
    for (float left : kColumns)
      DrawTrackPlace(canvas, accent, left, top);
  }
  DrawHeading(canvas, lettering, accent, "MUSIC", "音楽鑑賞", kHeadingCentre);
  DrawHint(canvas, lettering, accent, "曲をクリックすると再生します", kHintCentre);
  return canvas;
}

Canvas DrawTrackButton(Lettering& lettering,
                       int number,
                       std::string_view name,
                       std::string_view english,
                       ButtonState state) {
  // Pearl with golden ink at rest; lit gold under the mouse; deep gold with white ink and a
  // "playing" tag for the track that plays.
  const Accent accent = AccentOf(MenuScreen::kMusic);
  const Colour white = Hex(0xFFFFFF);
  struct Look {
    Colour top;
    Colour bottom;
    Colour border;
    Colour ink;      // the name
    Colour subtle;   // the English name
    Colour discTop;  // the number's disc
    Colour discBottom;
    Colour digits;
    float sheen;  // opacity of the light on the upper part
  };
  const Look looks[] = {
      {Hex(0xFFFFFF, 0.95f), Hex(0xFBF1D6, 0.95f), accent.vivid.WithAlpha(0.75f), accent.ink,
       Mix(accent.vivid, accent.deep, 0.3f), Mix(accent.vivid, white, 0.2f), accent.vivid, white,
       0.22f},
      {Hex(0xFFEDB8), Hex(0xF4CC66), white, Mix(accent.ink, accent.deep, 0.5f), accent.deep,
       Mix(accent.vivid, white, 0.4f), Mix(accent.vivid, accent.deep, 0.2f), white, 0.25f},
      {Mix(accent.vivid, accent.deep, 0.35f), accent.deep, Hex(0xFFE8A8), white, Hex(0xFFE8A8),
       white, Hex(0xFFF2CC), accent.deep, 0.08f},
  };
  const Look& look = ForState(looks, state);
  Canvas canvas(kTrackWidth, kTrackHeight);
  const Shape body = RoundedRect(1.5f, 1.5f, kWidth - 1.5f, kHeight - 1.5f, 16);
  if (state == ButtonState::kOver)
    canvas.Fill(Outline(body, 2), Hex(0xFFD870, 0.7f), 3);
  canvas.Fill(body, VerticalGradient(1.5f, kHeight - 1.5f, {{0, look.top}, {1, look.bottom}}));
  canvas.Fill(Intersection(body, Rect(0, 0, kWidth, 30)), white.WithAlpha(look.sheen));
  canvas.Fill(Outline(RoundedRect(2, 2, kWidth - 2, kHeight - 2, 15.5f), 1.3f), look.border);

  const Point disc{38, 37};
  canvas.Fill(Circle({disc.x, disc.y + 1.5f}, 24), accent.deep.WithAlpha(0.25f), 3);
  canvas.Fill(Circle(disc, 24), VerticalGradient(disc.y - 24, disc.y + 24,
                                                 {{0, look.discTop}, {1, look.discBottom}}));
  canvas.Fill(Outline(Circle(disc, 21.5f), 0.8f), white.WithAlpha(0.6f));
  const std::string digits = std::string(number < 10 ? "0" : "") + std::to_string(number);
  DrawTextCentred(canvas, lettering, lettering.Font(kGothic, 20), digits, {disc.x, disc.y + 0.5f},
                  {Solid(look.digits), {}, 0, 0, 0, {}, 0});

  DrawTextFrom(canvas, lettering, lettering.Font(kGothic, 17), name, {72, 28},
               {Solid(look.ink),
                state == ButtonState::kPressed ? Hex(0x000000, 0.5f) : Hex(0xFFFFFF, 0.8f),
                0,
                1,
                0,
                {},
                0});
  DrawTextFrom(canvas, lettering, lettering.Font(kPMincho, 12), english, {73, 53},
               {Solid(look.subtle), {}, 0, 0, 0, {}, 0});
  if (state == ButtonState::kPressed) {
    // The tag of the track that plays, with a note.
    const Shape tag = RoundedRect(160, 45, 220, 63, 9);
    canvas.Fill(tag, white.WithAlpha(0.95f));
    DrawNote(canvas, {169, 58.5f}, 2.6f, true, accent.deep);
    DrawTextCentred(canvas, lettering, lettering.Font(kGothic, 12), "再生中", {198, 54.5f},
                    {Solid(accent.deep), {}, 0, 0, 0, {}, 0});
  } else {
    DrawBlossom(canvas, {208, 54}, 6, Hex(0xF2A2B8, state == ButtonState::kOver ? 1.0f : 0.8f));
  }
  return canvas;
}

}  // namespace tamiru::demo
