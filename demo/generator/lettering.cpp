/*
 * Lettering owns a FontRasteriser and a TextRenderer built on it. Each UTF-8 string is converted
 * to Shift JIS before the renderer measures or draws it. Render draws the text opaque white and
 * keeps only each pixel's alpha as coverage. DrawTextCentred paints a mask from Render as a
 * shadow, then an outline, then the text itself. DrawTextFrom and DrawTextSpaced measure the text
 * first and then place it through DrawTextCentred.
 */
#include "demo/generator/lettering.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "demo/generator/exact_math.h"
#include "platform/text_encoding.h"

namespace tamiru::demo {

std::unique_ptr<Lettering> Lettering::Open(std::string* error) {
  std::unique_ptr<FontRasteriser> fonts = OpenFontRasteriser(error);
  if (!fonts)
    return nullptr;
  // The constructor is private, so the pointer is made with `new` here.
  return std::unique_ptr<Lettering>(new Lettering(std::move(fonts)));
}

// `renderer` is built on `*fonts`, which works only because `fonts` is declared before `renderer`
// and is therefore already moved in.
Lettering::Lettering(std::unique_ptr<FontRasteriser> fontRasteriser)
    : fonts(std::move(fontRasteriser)), renderer(*fonts) {}

int32_t Lettering::Font(std::string_view face, int height) {
  return fonts->CreateFont(face, height, 0);
}

TextExtent Lettering::Measure(int32_t font, std::string_view utf8) {
  return renderer.Extent(font, Utf8ToShiftJis(utf8));
}

Mask Lettering::Render(int32_t font, std::string_view utf8, int margin) {
  const std::string sjis = Utf8ToShiftJis(utf8);
  const TextExtent extent = renderer.Extent(font, sjis);
  // The mask grows by the margin on each side: an extent of 40 by 16 with a margin of 3 gives 46
  // by 22.
  Mask mask{extent.cx + 2 * margin, extent.cy + 2 * margin, {}};
  std::vector<Argb> pixels(static_cast<size_t>(mask.width) * mask.height, 0);
  renderer.RenderBox({pixels.data(), mask.width, mask.width, mask.height}, margin, margin, sjis,
                     0xFFFFFFFFu, font, extent.cx, extent.cy);
  mask.coverage.resize(pixels.size());
  for (size_t i = 0; i < pixels.size(); ++i)
    mask.coverage[i] = static_cast<float>(pixels[i] >> 24) / 255.0f;
  return mask;
}

void DrawTextCentred(Canvas& canvas,
                     Lettering& lettering,
                     int32_t font,
                     std::string_view utf8,
                     Point centre,
                     const TextStyle& style) {
  // The margin leaves room for the blur or the outline, whichever needs more. A shadow blur of 2
  // with no outline gives max(8, 2) = 8.
  const int margin = std::max(style.shadowBlur * 3 + 2, style.outlineWidth + 2);
  const Mask text = lettering.Render(font, utf8, margin);
  // This is the mask's top-left corner. A centre x of 86 and a mask width of 50 give 61.
  const int x = static_cast<int>(std::lround(centre.x - text.width / 2.0f));
  const int y = static_cast<int>(std::lround(centre.y - text.height / 2.0f));
  if (style.shadow.a > 0) {
    Mask shadow = text;
    shadow.Blur(style.shadowBlur);
    canvas.FillMask(shadow, x + static_cast<int>(std::lround(style.shadowDx)),
                    y + static_cast<int>(std::lround(style.shadowDy)), Solid(style.shadow));
  }
  if (style.outline.a > 0 && style.outlineWidth > 0) {
    // The outline: the text's coverage spread to its neighbours within the width.
    Mask outline = text;
    const int w = style.outlineWidth;
    for (int my = 0; my < text.height; ++my) {
      for (int mx = 0; mx < text.width; ++mx) {
        float most = 0;
        for (int oy = -w; oy <= w; ++oy) {
          for (int ox = -w; ox <= w; ++ox) {
            const int sx = mx + ox;
            const int sy = my + oy;
            if (sx < 0 || sy < 0 || sx >= text.width || sy >= text.height)
              continue;
            // `reach` gives a rounded, soft edge. With a width of 2, the offset (0, 2) counts 0.5,
            // the offset (1, 2) counts about 0.26, and the offset (2, 2) counts 0, since its reach
            // of 2.5 − 2.83 is clamped to 0.
            const float reach = static_cast<float>(w) + 0.5f - Hypot(float(ox), float(oy));
            most = std::max(most, text.At(sx, sy) * std::clamp(reach, 0.0f, 1.0f));
          }
        }
        outline.At(mx, my) = most;
      }
    }
    canvas.FillMask(outline, x, y, Solid(style.outline));
  }
  // The text is painted last, so it covers its shadow and its outline.
  canvas.FillMask(text, x, y, style.paint);
}

void DrawTextFrom(Canvas& canvas,
                  Lettering& lettering,
                  int32_t font,
                  std::string_view utf8,
                  Point leftMiddle,
                  const TextStyle& style) {
  const float width = static_cast<float>(lettering.Measure(font, utf8).cx);
  // Render's margin is added equally on both sides, so centring on half the measured width puts
  // the text's left edge at `leftMiddle.x`.
  DrawTextCentred(canvas, lettering, font, utf8, {leftMiddle.x + width / 2, leftMiddle.y}, style);
}

void DrawTextSpaced(Canvas& canvas,
                    Lettering& lettering,
                    int32_t font,
                    std::string_view utf8,
                    float tracking,
                    Point centre,
                    const TextStyle& style) {
  // The characters one by one: a UTF-8 lead byte tells how many bytes its character takes.
  std::vector<std::string_view> characters;
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<uint8_t>(utf8[i]);
    // For example, 未 is encoded as E6 9C AA, so its lead byte of 0xE6 gives a length of 3.
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    characters.push_back(utf8.substr(i, length));
    i += length;
  }
  std::vector<float> widths;
  float total = 0;
  for (std::string_view character : characters) {
    widths.push_back(static_cast<float>(lettering.Measure(font, character).cx));
    total += widths.back();
  }
  if (!characters.empty())
    total += tracking * static_cast<float>(characters.size() - 1);
  float x = centre.x - total / 2;
  for (size_t i = 0; i < characters.size(); ++i) {
    // Each character is rendered on its own and centred on the middle of its measured width.
    DrawTextCentred(canvas, lettering, font, characters[i], {x + widths[i] / 2, centre.y}, style);
    x += widths[i] + tracking;
  }
}

}  // namespace tamiru::demo
