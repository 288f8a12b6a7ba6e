// A text layer: a layer (the message window's picture) that also shows a text, one animated
// object per character.
//
// Setting a text makes one GlyphCell per character; rendering lays the characters out into
// the layer's text texture; each character then runs its own copy of the layer's motion, the
// later ones starting later, so that text can appear character by character and every
// character can move, turn and fade on its own.
#ifndef TAMIRU_LAYERS_TEXT_LAYER_H_
#define TAMIRU_LAYERS_TEXT_LAYER_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "layers/animated_object.h"
#include "layers/layer.h"
#include "layers/text_renderer.h"

namespace tamiru {

// One character of a text layer.
class GlyphCell : public AnimatedObject {
 public:
  GlyphCell(const Clock& clock, CrtRandom& random, std::string_view character);

  std::string character;  // one or two bytes of Shift-JIS
  // Where the character was rendered in the text texture, and its extent.
  int32_t glyphX = 0;
  int32_t glyphY = 0;
  int32_t glyphWidth = 0;
  int32_t glyphHeight = 0;
};

class TextLayer : public Layer {
 public:
  // Extra pixels between lines of a rendered text.
  static constexpr int kLineSpacing = 6;
  static constexpr int kTextureWidth = 800;
  static constexpr int kTextureHeight = 200;

  // A layer of width x height whose text starts at (textX, textY) on the screen (before the
  // layer's own X and Y); the text texture is textureWidth x textureHeight, the screen size
  // when either is 0 or less.
  TextLayer(LayerManager& manager,
            std::string_view name,
            int width,
            int height,
            int32_t id,
            int32_t textX,
            int32_t textY,
            int textureWidth,
            int textureHeight);
  ~TextLayer() override;

  // Replaces the characters by those of `text`, each reset (invisible) and running the layer's
  // current motion from its step 0.
  void SetText(std::string_view text);
  // Lays the characters out from the top-left of the text texture, each in the font of its
  // motion and in `colour`; only line feeds break lines.
  void RenderText(TextRenderer& renderer, Argb colour);
  // Attaches `attached` to every character, character i starting i x delay steps after the
  // first; a negative delay takes the motion's own start delay. A delay too large for the last
  // character's start to fit the 32-bit step counter is held to the largest that fits.
  void AttachMotionToText(Motion* attached, int32_t delay);
  // Runs every character's motion to its end at once: the whole text shows.
  void CompleteText();
  // Whether every character's motion has finished.
  bool TextFinished() const;

  void Update() override;
  bool IsFinished() const override;
  void MarkFinished() override;
  int Draw() override;
  uint64_t ExtraSignature() const override;

  const std::string& Text() const { return text; }
  const std::vector<std::unique_ptr<GlyphCell>>& Characters() const { return characters; }
  TileTexture& TextTexture() { return textTexture; }

  int32_t textX;
  int32_t textY;

 private:
  TileTexture& textTexture;
  std::string text;
  std::vector<std::unique_ptr<GlyphCell>> characters;
  // The text texture's texels, kept to render a whole text with one upload.
  std::vector<Argb> image;
  uint32_t textVersion = 0;
};

}  // namespace tamiru

#endif  // TAMIRU_LAYERS_TEXT_LAYER_H_
