// Fonts: finding the installed Japanese faces and turning characters into grey-level bitmaps
// with the metrics the text layout works with.
//
// The layout measures and places text the way the game's original platform did: a font has a
// cell height, an ascent above the baseline and a descent below it; every character has a
// black box (the bitmap's size), a glyph origin (where the black box starts, relative to the
// pen on the baseline: x to the right, y upward) and a cell increment (how far the pen moves).
// Grey levels run from 0 (empty) to 64 (fully covered), 65 levels; bitmap rows are padded to a
// multiple of 4 bytes.
//
// Characters are given as Shift-JIS codes: a single byte, or lead byte x 256 + trail byte.
#ifndef TAMIRU_PLATFORM_FONT_RASTERISER_H_
#define TAMIRU_PLATFORM_FONT_RASTERISER_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tamiru {

// The metrics of a font as a whole, in pixels.
struct FontMetrics {
  int32_t height = 0;  // ascent + descent: the cell height every line of text takes
  int32_t ascent = 0;
  int32_t descent = 0;
};

// One character rendered in one font.
struct GlyphImage {
  int32_t originX = 0;   // left edge of the black box, right of the pen
  int32_t originY = 0;   // top edge of the black box, above the baseline
  int32_t boxWidth = 0;  // black box, in pixels; 0 x 0 when nothing is drawn
  int32_t boxHeight = 0;
  int32_t cellIncrement = 0;  // how far the pen advances after the character
  int32_t pitch = 0;          // bytes from one bitmap row to the next: a multiple of 4
  // pitch x boxHeight grey levels 0..64, top row first; empty when nothing is drawn (a space,
  // a control character).
  std::vector<uint8_t> levels;
};

class FontRasteriser {
 public:
  // The font used where none is given: the Gothic face at a cell height of 16.
  static constexpr int32_t kDefaultFont = 0;

  virtual ~FontRasteriser() = default;

  // The installed faces that cover Japanese, UTF-8, each family once, sorted by name (so that
  // the same fonts give the same list on every machine).
  virtual const std::vector<std::string>& FaceNames() const = 0;
  // Makes a font of face `face` (UTF-8; "ＭＳ ゴシック" and "ＭＳ 明朝" name the installed
  // Gothic and Mincho faces, a face that is not installed falls back to the first one listed)
  // with cell height `height` and average character width `width` (0: the face's own
  // proportions). Returns the font's number, or -1 when no font can be made at all. Making the
  // same font twice returns the same number.
  virtual int32_t CreateFont(std::string_view face, int32_t height, int32_t width) = 0;
  // The metrics of font `font`; an unknown number means the default font.
  virtual FontMetrics Metrics(int32_t font) = 0;
  // The character `code` in font `font` (an unknown number means the default font). Rendered
  // once and kept: the reference stays valid as long as the rasteriser. A code that is not a
  // character of the code page renders as the font's missing-character glyph; control
  // characters (below 0x20) have no bitmap and a cell increment of 0.
  virtual const GlyphImage& Glyph(int32_t font, uint32_t code) = 0;
  // Whether the face of font `font` (an unknown number means the default font) has a glyph of
  // its own for the character `code`; false for a code that is not a character of the code
  // page, which Glyph draws as the face's missing-character glyph.
  virtual bool HasGlyph(int32_t font, uint32_t code) = 0;
};

// The rasteriser over the system's installed fonts. Null, with `error` set, when no Japanese
// face is installed or the font libraries cannot start.
std::unique_ptr<FontRasteriser> OpenFontRasteriser(std::string* error);

// OpenFontRasteriser run on a worker thread from construction on, so that fontconfig reading its
// configuration and caches (a good part of a start) overlaps what the caller does meanwhile, such
// as making the window.
class FontRasteriserOpening {
 public:
  FontRasteriserOpening();
  ~FontRasteriserOpening();
  FontRasteriserOpening(const FontRasteriserOpening&) = delete;
  FontRasteriserOpening& operator=(const FontRasteriserOpening&) = delete;

  // Waits for the rasteriser and hands it out, as OpenFontRasteriser would; null, with `error`
  // set, when it could not be opened or was taken already.
  std::unique_ptr<FontRasteriser> Take(std::string* error);

 private:
  struct Opened;
  std::unique_ptr<Opened> opened;
};

}  // namespace tamiru

#endif  // TAMIRU_PLATFORM_FONT_RASTERISER_H_
