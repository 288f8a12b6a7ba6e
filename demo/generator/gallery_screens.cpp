// The picture gallery and the scene gallery: their backgrounds with twelve frames, the
// thumbnails (seen, not yet seen, none), the button back to the title and the viewer's
// backdrop.
#include <algorithm>
#include <string_view>
#include <vector>

#include "demo/generator/drawings.h"
#include "demo/generator/exact_math.h"
#include "demo/generator/scenery.h"
#include "demo/generator/screen_parts.h"

namespace tamiru::demo {
namespace {

// The places of the twelve thumbnails, as the galleries lay them out.
constexpr float kColumns[] = {25, 195, 360};
constexpr float kRows[] = {25, 150, 280, 405};
constexpr float kWidth = kThumbnailWidth;
constexpr float kHeight = kThumbnailHeight;

constexpr Bounds kPanel{12, 12, 533, 536};
// The page plate around the arrows (x 533..564 and 651..682, y 543..574) and the window of the
// page number (x 566..599, y 543..572).
constexpr Bounds kPagePlate{527, 539, 688, 578};
constexpr Bounds kDigitWindow{564, 541, 601, 574};
constexpr Bounds kTitleButton{703, 530, 780, 582};

constexpr Point kHeadingCentre{662, 40};
// The right-hand side between the heading and the page plate: a small picture of what the
// gallery holds and a card with advice.
constexpr Bounds kEmblem{566, 250, 766, 370};
constexpr Bounds kHintCard{562, 414, 770, 490};

void DrawPlace(Canvas& canvas, const Accent& accent, float left, float top) {
  const Shape mat = RoundedRect(left - 2, top - 2, left + kWidth + 2, top + kHeight + 2, 5);
  canvas.Fill(Moved(mat, 0, 2), accent.deep.WithAlpha(0.22f), 5);
  canvas.Fill(mat, Hex(0xFFFFFF, 0.92f));
  canvas.Fill(Outline(mat, 1), accent.vivid.WithAlpha(0.45f));
  // What shows where a number has nothing: a pale hollow with a faint blossom.
  canvas.Fill(
      RoundedRect(left + 3, top + 3, left + kWidth - 3, top + kHeight - 3, 3),
      VerticalGradient(top, top + kHeight,
                       {{0, accent.pale.WithAlpha(0.35f)}, {1, accent.pale.WithAlpha(0.55f)}}));
  DrawBlossom(canvas, {left + kWidth / 2, top + kHeight / 2}, 12, Hex(0xFFFFFF, 0.6f));
}

void DrawPagePlateWithBlossom(Canvas& canvas, const Accent& accent) {
  DrawPagePlate(canvas, accent, kPagePlate, kDigitWindow);
  // A small blossom between the number and the next-page arrow.
  DrawBlossom(canvas, {(kDigitWindow.right + 651) / 2 + 12, 558.5f}, 6, Hex(0xF2A2B8));
}

// A landscape in little, for the photographs and film frames of the emblems: a sky, a hill and
// a blossom tree, `dusk` choosing the evening colours.
void DrawTinyView(Canvas& canvas, Bounds box, bool dusk) {
  canvas.Fill(Rect(box.left, box.top, box.right, box.bottom),
              VerticalGradient(box.top, box.bottom,
                               dusk ? std::vector<Stop>{{0, Hex(0x6A5A9A)}, {1, Hex(0xF4B0A8)}}
                                    : std::vector<Stop>{{0, Hex(0x8EC5EE)}, {1, Hex(0xE8F2FA)}}));
  const float w = box.right - box.left;
  const float h = box.bottom - box.top;
  Path hill({box.left, box.bottom - h * 0.25f});
  hill.QuadTo({box.left + w * 0.5f, box.bottom - h * 0.5f}, {box.right, box.bottom - h * 0.3f})
      .LineTo({box.right, box.bottom})
      .LineTo({box.left, box.bottom});
  canvas.Fill(Polygon(hill.Points()), dusk ? Hex(0x4A3A5E) : Hex(0x9CCB8A));
  const Point crown{box.left + w * 0.68f, box.bottom - h * 0.56f};
  canvas.Fill(Line({crown.x, crown.y}, {crown.x, box.bottom - h * 0.36f}, w * 0.03f),
              Hex(0x5B4038));
  canvas.Fill(Ellipse(crown, w * 0.13f, h * 0.16f), dusk ? Hex(0xD890A8) : Hex(0xFBC8D6));
}

// The corners of a `width` x `height` box turned by `turn` radians about `centre`.
std::vector<Point> TurnedBox(Point centre, float width, float height, float turn) {
  const float cs = Cos(turn);
  const float sn = Sin(turn);
  std::vector<Point> corners;
  for (const Point& corner : {Point{-width / 2, -height / 2}, Point{width / 2, -height / 2},
                              Point{width / 2, height / 2}, Point{-width / 2, height / 2}}) {
    corners.push_back(
        {centre.x + corner.x * cs - corner.y * sn, centre.y + corner.x * sn + corner.y * cs});
  }
  return corners;
}

// A paint that shows `picture` turned by `turn` radians about `centre`, where the picture's
// middle lands; between its pixels it blends the four nearest.
Paint TurnedPicture(const Canvas& picture, Point centre, float turn) {
  const float cs = Cos(turn);
  const float sn = Sin(turn);
  const Picture pixels = picture.ToPicture();
  return [=](Point p) {
    const float dx = p.x - centre.x;
    const float dy = p.y - centre.y;
    const float x = std::clamp(dx * cs + dy * sn + static_cast<float>(pixels.width) / 2 - 0.5f,
                               0.0f, static_cast<float>(pixels.width - 1));
    const float y = std::clamp(-dx * sn + dy * cs + static_cast<float>(pixels.height) / 2 - 0.5f,
                               0.0f, static_cast<float>(pixels.height - 1));
    const int x0 = static_cast<int>(x);
    const int y0 = static_cast<int>(y);
    const int x1 = std::min(x0 + 1, pixels.width - 1);
    const int y1 = std::min(y0 + 1, pixels.height - 1);
    auto at = [&](int px, int py) {
      return Hex(pixels.pixels[static_cast<size_t>(py) * pixels.width + px] & 0xFFFFFF);
    };
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    return Mix(Mix(at(x0, y0), at(x1, y0), fx), Mix(at(x0, y1), at(x1, y1), fx), fy);
  };
}

// The picture gallery's emblem: two photographs, one tilted over the other.
void DrawPhotographs(Canvas& canvas, const Accent& accent) {
  const Point c{(kEmblem.left + kEmblem.right) / 2, (kEmblem.top + kEmblem.bottom) / 2};
  struct Photo {
    Point centre;
    float turn;  // radians, clockwise
    bool dusk;
  };
  for (const Photo& photo :
       {Photo{{c.x - 28, c.y - 6}, -0.16f, true}, Photo{{c.x + 26, c.y + 8}, 0.1f, false}}) {
    Canvas view(112, 84);
    DrawTinyView(view, {0, 0, 112, 84}, photo.dusk);
    canvas.Fill(Moved(Polygon(TurnedBox(photo.centre, 126, 98, photo.turn)), 0, 4),
                accent.deep.WithAlpha(0.18f), 8);
    const Shape card = Polygon(TurnedBox(photo.centre, 126, 98, photo.turn));
    canvas.Fill(card, Hex(0xFFFFFF));
    canvas.Fill(Outline(card, 0.8f), accent.vivid.WithAlpha(0.5f));
    canvas.Fill(
        Polygon(
            TurnedBox({photo.centre.x + Sin(photo.turn) * 4, photo.centre.y - Cos(photo.turn) * 4},
                      112, 84, photo.turn)),
        TurnedPicture(view,
                      {photo.centre.x + Sin(photo.turn) * 4, photo.centre.y - Cos(photo.turn) * 4},
                      photo.turn));
  }
  DrawBlossom(canvas, {c.x + 84, c.y - 46}, 11, Hex(0xF2A2B8));
  DrawBlossom(canvas, {c.x + 100, c.y - 30}, 7, Hex(0xF7B6C8));
}

// The scene gallery's emblem: a strip of film with three frames.
void DrawFilmStrip(Canvas& canvas, const Accent& accent) {
  const float top = kEmblem.top + 22;
  const float bottom = kEmblem.bottom - 22;
  const Shape strip = RoundedRect(kEmblem.left - 6, top, kEmblem.right + 6, bottom, 4);
  canvas.Fill(Moved(strip, 0, 4), accent.deep.WithAlpha(0.16f), 10);
  canvas.Fill(strip, Mix(accent.deep, Hex(0x101018), 0.4f));
  for (float x = kEmblem.left + 2; x < kEmblem.right; x += 14) {
    canvas.Fill(RoundedRect(x, top + 4, x + 7, top + 10, 1.5f), Hex(0xFFFFFF, 0.85f));
    canvas.Fill(RoundedRect(x, bottom - 10, x + 7, bottom - 4, 1.5f), Hex(0xFFFFFF, 0.85f));
  }
  const float frameWidth = (kEmblem.right - kEmblem.left - 16) / 3;
  for (int i = 0; i < 3; ++i) {
    const float left = kEmblem.left + 4 + static_cast<float>(i) * (frameWidth + 4);
    DrawTinyView(canvas, {left, top + 15, left + frameWidth, bottom - 15}, i == 1);
  }
  DrawBlossom(canvas, {kEmblem.right + 2, top - 6}, 11, Hex(0xF2A2B8));
  DrawBlossom(canvas, {kEmblem.right - 16, top - 14}, 7, Hex(0xF7B6C8));
}

void DrawHintCard(Canvas& canvas,
                  Lettering& lettering,
                  const Accent& accent,
                  std::string_view first,
                  std::string_view second) {
  DrawFrostedPanel(canvas, kHintCard, accent);
  const int32_t font = lettering.Font(kGothic, 15);
  const TextStyle style{Solid(accent.ink), Hex(0xFFFFFF, 0.9f), 0, 0, 2, {}, 0};
  const float middle = (kHintCard.left + kHintCard.right) / 2;
  DrawTextCentred(canvas, lettering, font, first, {middle, kHintCard.top + 27}, style);
  DrawTextCentred(canvas, lettering, font, second, {middle, kHintCard.top + 50}, style);
}

}  // namespace

Canvas DrawGalleryScreen(Lettering& lettering, MenuScreen gallery) {
  const bool pictures = gallery == MenuScreen::kPictures;
  const Accent accent = AccentOf(gallery);
  Canvas canvas(kScreenWidth, kScreenHeight);
  DrawBackdrop(canvas, accent,
               {kPanel, {540, 0, 790, 72}, kEmblem.Grown(16), kHintCard, kPagePlate, kTitleButton},
               pictures ? 181 : 191);
  // A branch in bloom reaching in from the right-hand edge, below the heading.
  const Colour bark = Hex(0x6A4A4A);
  canvas.Fill(Stroke({{812, 118}, {752, 140}, {700, 138}, {652, 160}}, {14, 9, 5, 2}), bark);
  canvas.Fill(Stroke({{752, 140}, {730, 176}, {716, 188}}, {5, 3, 1.5f}), bark);
  DrawBlossomClusters(canvas, {{788, 128}, {750, 138}, {700, 140}, {660, 158}, {726, 176}},
                      pictures ? 182 : 192);

  DrawFrostedPanel(canvas, kPanel, accent);
  for (float top : kRows) {
    for (float left : kColumns)
      DrawPlace(canvas, accent, left, top);
  }
  if (pictures) {
    DrawHeading(canvas, lettering, accent, "CG", "イベントＣＧ", kHeadingCentre);
    DrawPhotographs(canvas, accent);
    DrawHintCard(canvas, lettering, accent, "絵をクリックすると", "大きく表示します");
  } else {
    DrawHeading(canvas, lettering, accent, "SCENE", "シーン回想", kHeadingCentre);
    DrawFilmStrip(canvas, accent);
    DrawHintCard(canvas, lettering, accent, "絵をクリックすると", "その場面を再生します");
  }
  DrawPagePlateWithBlossom(canvas, accent);
  return canvas;
}

Canvas DrawLockedThumbnail(Lettering& lettering) {
  // Pearl and lavender, the colours of the title menu, so that it sits in either gallery.
  Canvas canvas(kThumbnailWidth, kThumbnailHeight);
  const Shape card = RoundedRect(0.5f, 0.5f, kWidth - 0.5f, kHeight - 0.5f, 5);
  canvas.Fill(card, VerticalGradient(0, kHeight, {{0, Hex(0xFFFFFF)}, {1, Hex(0xE6E0F2)}}));
  // Faint diagonal stripes, as on a sealed envelope.
  canvas.Fill(
      card,
      [](Point p) {
        const float t = (p.x + p.y) / 14;
        return Hex(0x8A7AB0, t - static_cast<float>(static_cast<int>(t)) < 0.5f ? 0.07f : 0.0f);
      },
      0, Blend::kAtop);
  canvas.Fill(Outline(RoundedRect(1, 1, kWidth - 1, kHeight - 1, 4.5f), 1.2f), Hex(0x8A7AB0, 0.7f));
  canvas.Fill(Outline(RoundedRect(5, 5, kWidth - 5, kHeight - 5, 3), 0.8f), Hex(0xF2A2B8, 0.7f));
  const int32_t mark = lettering.Font(kMincho, 48);
  DrawTextCentred(canvas, lettering, mark, "？", {kWidth / 2, 50},
                  {Solid(Hex(0x8A7AB0)), Hex(0xFFFFFF, 0.9f), 0, 0, 2, {}, 0});
  const int32_t font = lettering.Font(kGothic, 14);
  DrawTextSpaced(canvas, lettering, font, "未収集", 3, {kWidth / 2, 94},
                 {Solid(Hex(0x5A5080)), {}, 0, 0, 0, {}, 0});
  DrawBlossom(canvas, {kWidth / 2 - 42, 94}, 5, Hex(0xF2A2B8));
  DrawBlossom(canvas, {kWidth / 2 + 42, 94}, 5, Hex(0xF2A2B8));
  return canvas;
}

Canvas DrawEmptyThumbnail() {
  Canvas canvas(kThumbnailWidth, kThumbnailHeight);
  canvas.Fill(RoundedRect(3, 3, kWidth - 3, kHeight - 3, 3), Hex(0xFFFFFF, 0.15f));
  canvas.Fill(Outline(RoundedRect(6.5f, 6.5f, kWidth - 6.5f, kHeight - 6.5f, 3), 1),
              Hex(0xFFFFFF, 0.6f));
  return canvas;
}

Canvas DrawThumbnail(Lettering& lettering,
                     MenuScreen gallery,
                     const Canvas& picture,
                     std::string_view title,
                     ButtonState state) {
  const Accent accent = AccentOf(gallery);
  const Colour white = Hex(0xFFFFFF);
  Canvas canvas = picture.Shrunk(picture.Width() / kThumbnailWidth);
  const Shape whole = RoundedRect(0, 0, kWidth, kHeight, 4);
  const float press = state == ButtonState::kPressed ? 1.0f : 0.0f;
  // The picture lit under the mouse, darker and shaded along its top when pressed.
  if (state == ButtonState::kOver) {
    canvas.Fill(whole, white.WithAlpha(0.08f), 0, Blend::kAdd);
  } else if (state == ButtonState::kPressed) {
    canvas.Fill(whole, accent.deep.WithAlpha(0.35f));
    canvas.Fill(Rect(0, 0, kWidth, 10),
                VerticalGradient(0, 10, {{0, Hex(0x000000, 0.35f)}, {1, Hex(0x000000, 0)}}));
  }
  if (!title.empty()) {
    // The scene's title on a dark band along the bottom, after a small "play" triangle.
    const float top = 92 + press;
    canvas.Fill(Rect(0, top, kWidth, kHeight), accent.deep.WithAlpha(0.72f));
    canvas.Fill(Rect(0, top, kWidth, top + 1), accent.pale.WithAlpha(0.6f));
    canvas.Fill(Polygon({{13, top + 7}, {21, top + 12.5f}, {13, top + 18}}), white);
    const int32_t font = lettering.Font(kGothic, 14);
    DrawTextCentred(canvas, lettering, font, title, {86, top + 13},
                    {Solid(white), Hex(0x000000, 0.6f), 0, 1, 0, {}, 0});
  }
  // The frame: white at rest, as a photograph's; the gallery's colour with a glow inside under
  // the mouse; deep when pressed.
  switch (state) {
    case ButtonState::kOver:
      canvas.Fill(Outline(RoundedRect(3, 3, kWidth - 3, kHeight - 3, 3), 3), accent.pale, 8);
      canvas.Fill(Outline(RoundedRect(2, 2, kWidth - 2, kHeight - 2, 3), 4), accent.vivid);
      canvas.Fill(Outline(RoundedRect(0.5f, 0.5f, kWidth - 0.5f, kHeight - 0.5f, 4), 1), white);
      break;
    case ButtonState::kPressed:
      canvas.Fill(Outline(RoundedRect(2, 2, kWidth - 2, kHeight - 2, 3), 4), accent.deep);
      break;
    default:
      canvas.Fill(Outline(RoundedRect(1.5f, 1.5f, kWidth - 1.5f, kHeight - 1.5f, 3.5f), 3), white);
      canvas.Fill(Outline(RoundedRect(3.5f, 3.5f, kWidth - 3.5f, kHeight - 3.5f, 2), 0.8f),
                  accent.deep.WithAlpha(0.3f));
      break;
  }
  canvas.Clip(whole);
  return canvas;
}

Canvas DrawBackToTitleButton(Lettering& lettering, MenuScreen screen, ButtonState state) {
  return DrawAccentButton(
      lettering, AccentOf(screen), static_cast<int>(kTitleButton.right - kTitleButton.left),
      static_cast<int>(kTitleButton.bottom - kTitleButton.top), 14, "タイトル", state, false);
}

Canvas DrawViewerBackdrop() {
  // Night blue, a little lighter in the middle: stretched over the screen, it frames a picture
  // without drawing the eye.
  Canvas canvas(255, 255);
  canvas.FillAll(VerticalGradient(0, 255, {{0, Hex(0x1C2036)}, {1, Hex(0x0A0C18)}}));
  canvas.FillAll(
      RadialGradient({127.5f, 120}, 180, {{0, Hex(0x3A4068, 0.5f)}, {1, Hex(0x3A4068, 0)}}));
  return canvas;
}

}  // namespace tamiru::demo
