// Drawing Shift-JIS text into pictures, one glyph at a time.
//
// A string is laid out on a pen that starts at the top-left of a box: each character's grey
// bitmap is placed by its glyph origin below the font's ascent, the pen moves by the cell
// increment, a line feed starts a new line one cell height lower. Grey levels become alpha
// scaled by the colour's own alpha, so text can be drawn half transparent. The box is drawn on
// a scratch surface of the screen rounded up to whole tiles and then copied into the target,
// replacing what was there (transparent pixels included).
#ifndef TAMIRU_LAYERS_TEXT_RENDERER_H_
#define TAMIRU_LAYERS_TEXT_RENDERER_H_

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "graphics/tile_texture.h"
#include "platform/font_rasteriser.h"
#include "platform/graphics_device.h"

namespace tamiru {

class Layer;

// The size a string takes: the sum of its cell increments, and the font's cell height.
struct TextExtent {
  int32_t cx = 0;
  int32_t cy = 0;
};

// Where a box of pixels is drawn: `pixels` rows of `pitch` pixels, `width` x `height` usable.
struct PixelTarget {
  Argb* pixels = nullptr;
  int pitch = 0;
  int width = 0;
  int height = 0;
};

class TextRenderer {
 public:
  // The scratch surface: the 800x600 screen rounded up to whole tiles.
  static constexpr int kWorkWidth = 1024;
  static constexpr int kWorkHeight = 768;

  explicit TextRenderer(FontRasteriser& fonts);

  FontRasteriser& Fonts() { return fonts; }
  // Whether `byte` starts a two-byte character in a string being drawn.
  static bool IsLeadByte(uint8_t byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFE);
  }

  TextExtent Extent(int32_t font, std::string_view text);

  // Renders `text` in `colour` into `target` in a box at (boxX, boxY), aligned by alignX and
  // alignY (0 left/top, 1 centre, 2 right/bottom: the box is moved left or up by half or all
  // of its size). A box width or height below 1 makes the box the string's extent; every line
  // feed adds a line to the box. `outSize`, when given, receives the string's extent.
  void RenderString(TileTexture& target,
                    std::string_view text,
                    int boxX,
                    int boxY,
                    Argb colour,
                    int32_t font,
                    int alignX,
                    int alignY,
                    TextExtent* outSize,
                    int boxWidth,
                    int boxHeight);
  // Renders `text` top-left into the picture of `layer`, in a box of the given size.
  void WriteStringIntoLayer(Layer& layer,
                            std::string_view text,
                            int32_t font,
                            Argb colour,
                            int boxWidth,
                            int boxHeight);
  // The same, with the pixels rendered only when the layer is next drawn (its text is the
  // layer's at once): for texts written ahead for a screen the player may never open. The
  // renderer must outlive the layer's picture.
  void WriteStringIntoLayerWhenDrawn(Layer& layer,
                                     std::string_view text,
                                     int32_t font,
                                     Argb colour,
                                     int boxWidth,
                                     int boxHeight);

  // Lays the string out into `target` with the box's top-left at (x, y) of the target: the
  // box (its width, and its height grown by a line per line feed) is cleared to transparent
  // black and the glyphs drawn into it; nothing outside the box or the target is written.
  // Returns the box's final height.
  int RenderBox(PixelTarget target,
                int x,
                int y,
                std::string_view text,
                Argb colour,
                int32_t font,
                int boxWidth,
                int boxHeight);

 private:
  FontRasteriser& fonts;
  std::unique_ptr<Argb[]> work;  // kWorkWidth x kWorkHeight
};

}  // namespace tamiru

#endif  // TAMIRU_LAYERS_TEXT_RENDERER_H_
