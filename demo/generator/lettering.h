// Text for the demo pictures, set with the game's own text renderer and the installed
// Japanese fonts, and turned into masks the canvas paints through.
#ifndef TAMIRU_DEMO_GENERATOR_LETTERING_H_
#define TAMIRU_DEMO_GENERATOR_LETTERING_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "demo/generator/canvas.h"
#include "layers/text_renderer.h"
#include "platform/font_rasteriser.h"

namespace tamiru::demo {

inline constexpr std::string_view kGothic = "ＭＳ ゴシック";
inline constexpr std::string_view kMincho = "ＭＳ 明朝";
// Mincho with proportional Latin letters, for words set in the Latin alphabet.
inline constexpr std::string_view kPMincho = "ＭＳ Ｐ明朝";

class Lettering {
 public:
  // Null, with `error` set, when no Japanese font is installed.
  static std::unique_ptr<Lettering> Open(std::string* error);

  // A font of the face (see FontRasteriser::CreateFont) with a cell height of `height` pixels.
  int32_t Font(std::string_view face, int height);
  // The size of one line of UTF-8 text.
  TextExtent Measure(int32_t font, std::string_view utf8);
  // One line of UTF-8 text as coverage, with `margin` empty pixels on every side (room for a
  // blur or an outline).
  Mask Render(int32_t font, std::string_view utf8, int margin);

 private:
  explicit Lettering(std::unique_ptr<FontRasteriser> fonts);

  std::unique_ptr<FontRasteriser> fonts;
  TextRenderer renderer;
};

// How a line of text is laid on a canvas.
struct TextStyle {
  Paint paint;
  Colour shadow;       // transparent: none
  float shadowDx = 0;  // pixels
  float shadowDy = 0;
  int shadowBlur = 0;    // pixels
  Colour outline;        // transparent: none
  int outlineWidth = 0;  // pixels
};

// Draws one line of text centred on `centre` (pixels; the transform is not used).
void DrawTextCentred(Canvas& canvas,
                     Lettering& lettering,
                     int32_t font,
                     std::string_view utf8,
                     Point centre,
                     const TextStyle& style);

// Draws one line with its left edge at `leftMiddle.x` and centred on `leftMiddle.y` from top to
// bottom (pixels).
void DrawTextFrom(Canvas& canvas,
                  Lettering& lettering,
                  int32_t font,
                  std::string_view utf8,
                  Point leftMiddle,
                  const TextStyle& style);

// Draws one line with `tracking` pixels of extra room between its characters, centred on
// `centre` as DrawTextCentred does.
void DrawTextSpaced(Canvas& canvas,
                    Lettering& lettering,
                    int32_t font,
                    std::string_view utf8,
                    float tracking,
                    Point centre,
                    const TextStyle& style);

}  // namespace tamiru::demo

#endif  // TAMIRU_DEMO_GENERATOR_LETTERING_H_
