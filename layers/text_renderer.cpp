/*
 * Lays out and rasterises Shift-JIS strings through a FontRasteriser. ForEachCharacter decodes
 * one- and two-byte codes for both Extent, which sums cell increments, and RenderBox, which clears
 * a clipped box and writes grey glyph levels as alpha. RenderString renders on the scratch surface
 * `work` and copies the box into a texture. The two layer writers build on RenderString, one at
 * once and one deferred until the layer is drawn. The scratch surface is shared by every call, so
 * renders must not overlap.
 */
#include "layers/text_renderer.h"

#include <algorithm>

#include "graphics/sprite.h"
#include "layers/layer.h"

namespace tamiru {
namespace {

constexpr uint32_t kFullWidthSpace = 0x8140;
constexpr uint8_t kLineFeed = 0x0A;
constexpr uint8_t kSpace = 0x20;

// Walks a string character by character: `code` is the byte, or lead x 256 + trail for a
// two-byte character. A lead byte at the very end stands alone as lead x 256.
template <typename Visit>
void ForEachCharacter(std::string_view text, Visit visit) {
  // A lead byte at the end gets trail 0 and i jumps past the end, which ends the loop.
  for (size_t i = 0; i < text.size();) {
    auto byte = static_cast<uint8_t>(text[i]);
    if (TextRenderer::IsLeadByte(byte)) {
      uint32_t trail = i + 1 < text.size() ? static_cast<uint8_t>(text[i + 1]) : 0;
      visit(byte * 256u + trail, true);
      i += 2;
    } else {
      visit(byte, false);
      ++i;
    }
  }
}

}  // namespace

TextRenderer::TextRenderer(FontRasteriser& fontRasteriser)
    : fonts(fontRasteriser),
      // Left uninitialised: each text is drawn into a box cleared first, and only that box is
      // read back, so the memory is only touched (and paid for) where text is drawn.
      work(std::make_unique_for_overwrite<Argb[]>(static_cast<size_t>(kWorkWidth) * kWorkHeight)) {}

// A line feed adds its own cell increment to the width, and cy is always one line's height,
// whatever the line feeds.
TextExtent TextRenderer::Extent(int32_t font, std::string_view text) {
  TextExtent extent;
  ForEachCharacter(
      text, [&](uint32_t code, bool) { extent.cx += fonts.Glyph(font, code).cellIncrement; });
  extent.cy = fonts.Metrics(font).height;
  return extent;
}

int TextRenderer::RenderBox(PixelTarget target,
                            int x,
                            int y,
                            std::string_view text,
                            Argb colour,
                            int32_t font,
                            int boxWidth,
                            int boxHeight) {
  const FontMetrics metrics = fonts.Metrics(font);
  // The final box: one more line for every line feed.
  int height = boxHeight;
  // Every 0x0A byte adds one font height: a box of height 24 with two line feeds becomes 72.
  for (char c : text) {
    if (static_cast<uint8_t>(c) == kLineFeed)
      height += metrics.height;
  }
  // The part of the box inside the target.
  const int left = std::max(x, 0);
  const int top = std::max(y, 0);
  const int right = std::min(x + boxWidth, target.width);
  const int bottom = std::min(y + height, target.height);
  for (int row = top; row < bottom; ++row) {
    std::fill_n(target.pixels + static_cast<ptrdiff_t>(row) * target.pitch + left,
                std::max(right - left, 0), Argb{0});
  }
  // A box wholly outside the target still reports its height.
  if (right <= left || bottom <= top)
    return height;

  const uint32_t colourAlpha = colour >> 24;
  const Argb rgb = colour & 0xFFFFFFu;
  int penX = 0;
  int lineY = 0;
  ForEachCharacter(text, [&](uint32_t code, bool twoBytes) {
    // A line feed draws nothing and does not move the pen across; it only starts the next line one
    // font height down.
    if (!twoBytes && code == kLineFeed) {
      penX = 0;
      lineY += metrics.height;
      return;
    }
    const GlyphImage& glyph = fonts.Glyph(font, code);
    // Half- and full-width spaces and empty glyphs are not drawn but still advance the pen.
    if (code != kSpace && code != kFullWidthSpace && !glyph.levels.empty()) {
      const int originX = x + penX + glyph.originX;
      // Glyph rows start originY above the baseline, which is `ascent` below the line's top.
      const int originY = y + lineY + metrics.ascent - glyph.originY;
      for (int i = 0; i < glyph.boxHeight; ++i) {
        const int py = originY + i;
        if (py < top || py >= bottom)
          continue;
        const uint8_t* levels = glyph.levels.data() + static_cast<size_t>(i) * glyph.pitch;
        Argb* row = target.pixels + static_cast<ptrdiff_t>(py) * target.pitch;
        for (int j = 0; j < glyph.boxWidth; ++j) {
          const int px = originX + j;
          if (px < left || px >= right)
            continue;
          // Levels run from 0 to 65 and are scaled to 0 to 255, then scaled again by the colour's
          // alpha. For example, level 32 gives coverage 125, and at colour alpha 128 full coverage
          // gives alpha 128.
          const uint32_t coverage = levels[j] * 255u / 65u;
          const uint32_t alpha = coverage * colourAlpha / 255u;
          // Pixels are overwritten, not blended: overlapping glyphs keep the last one drawn, and
          // zero-alpha texels stay cleared.
          if (alpha != 0)
            row[px] = (alpha << 24) | rgb;
        }
      }
    }
    penX += glyph.cellIncrement;
  });
  return height;
}

void TextRenderer::RenderString(TileTexture& target,
                                std::string_view text,
                                int boxX,
                                int boxY,
                                Argb colour,
                                int32_t font,
                                int alignX,
                                int alignY,
                                TextExtent* outSize,
                                int boxWidth,
                                int boxHeight) {
  // The extent is taken before a missing box size is replaced, so outSize always holds the
  // string's own size.
  const TextExtent extent = Extent(font, text);
  if (outSize != nullptr)
    *outSize = extent;
  // Either dimension below 1 replaces both with the extent.
  if (boxWidth < 1 || boxHeight < 1) {
    boxWidth = extent.cx;
    boxHeight = extent.cy;
  }
  boxX -= AlignOffset(boxWidth, alignX);
  boxY -= AlignOffset(boxHeight, alignY);
  // The text is drawn at the scratch surface's top-left, and the box is then written at the
  // aligned place in the target.
  PixelTarget surface{work.get(), kWorkWidth, kWorkWidth, kWorkHeight};
  const int height = RenderBox(surface, 0, 0, text, colour, font, boxWidth, boxHeight);
  // The box as far as the scratch surface holds it replaces the target's pixels there.
  target.Write(boxX, boxY, std::min(boxWidth, kWorkWidth), std::min(height, kWorkHeight),
               work.get(), kWorkWidth);
}

void TextRenderer::WriteStringIntoLayer(Layer& layer,
                                        std::string_view text,
                                        int32_t font,
                                        Argb colour,
                                        int boxWidth,
                                        int boxHeight) {
  // The picture is drawn at once, and the text and a new pictureVersion are recorded on the layer.
  RenderString(layer.picture, text, 0, 0, colour, font, 0, 0, nullptr, boxWidth, boxHeight);
  layer.writtenText = std::string(text);
  ++layer.pictureVersion;
}

void TextRenderer::WriteStringIntoLayerWhenDrawn(Layer& layer,
                                                 std::string_view text,
                                                 int32_t font,
                                                 Argb colour,
                                                 int boxWidth,
                                                 int boxHeight) {
  // The text is copied into the closure because the caller's string_view may not outlive it;
  // `this` and the layer are captured by reference.
  layer.DeferPicture([this, &layer, written = std::string(text), font, colour, boxWidth,
                      boxHeight] {
    RenderString(layer.picture, written, 0, 0, colour, font, 0, 0, nullptr, boxWidth, boxHeight);
  });
  // The layer's text and version change now, even though its pixels change only when the deferred
  // render runs.
  layer.writtenText = std::string(text);
  ++layer.pictureVersion;
}

}  // namespace tamiru
