/*
 * Shows a text as one GlyphCell per character on top of the layer's own picture. SetText splits
 * the Shift-JIS bytes into cells. RenderText draws every cell into the CPU image, records where
 * each glyph landed and uploads the image to the text texture in one write. AttachMotionToText
 * staggers the cells' start steps. Update and Draw then advance and draw each cell as its own
 * rectangle of the texture, transformed about the glyph's centre. Glyph positions stay 0 until
 * RenderText runs, so it must follow SetText before the text can be drawn in place. textVersion
 * and each cell's parameters feed ExtraSignature.
 */
#include "layers/text_layer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "graphics/sprite.h"
#include "layers/fingerprint.h"
#include "layers/layer_manager.h"
#include "platform/text_encoding.h"

namespace tamiru {
namespace {

using K = MotionKeyword;

}  // namespace

GlyphCell::GlyphCell(const Clock& clock, CrtRandom& random, std::string_view glyph)
    : AnimatedObject(clock, random), character(glyph) {}

TextLayer::TextLayer(LayerManager& owner,
                     std::string_view layerName,
                     int layerWidth,
                     int layerHeight,
                     int32_t layerId,
                     int32_t originX,
                     int32_t originY,
                     int textureWidth,
                     int textureHeight)
    : Layer(owner, layerName, layerWidth, layerHeight, LayerKind::kText, layerId),
      textX(originX),
      textY(originY),
      textTexture(owner.Textures().NewTexture(
          textureWidth > 0 && textureHeight > 0 ? textureWidth : owner.Textures().ScreenWidth(),
          textureWidth > 0 && textureHeight > 0 ? textureHeight
                                                : owner.Textures().ScreenHeight())) {
  // The image covers the texture's whole allocated size, which may be larger than requested, and
  // starts fully transparent; the content size is set to that same size so Draw aligns on the
  // whole texture.
  image.assign(static_cast<size_t>(textTexture.AllocatedWidth()) *
                   static_cast<size_t>(textTexture.AllocatedHeight()),
               0);
  textTexture.SetContentSize(textTexture.AllocatedWidth(), textTexture.AllocatedHeight());
}

TextLayer::~TextLayer() = default;

void TextLayer::SetText(std::string_view newText) {
  text.assign(newText);
  characters.clear();
  for (size_t i = 0; i < newText.size();) {
    // A lead byte takes its trail byte with it, unless it is the last byte, in which case it
    // becomes a one-byte cell. For example, "\x82\xA0A" gives two cells.
    size_t length =
        IsShiftJisLeadByte(static_cast<uint8_t>(newText[i])) && i + 1 < newText.size() ? 2 : 1;
    characters.push_back(
        std::make_unique<GlyphCell>(manager.clock(), manager.random(), newText.substr(i, length)));
    i += length;
  }
  // Each new cell gets the layer's current motion, so a text set later runs whatever motion the
  // layer has at that moment.
  for (auto& cell : characters)
    cell->AttachMotion(motion);
  ++textVersion;
}

void TextLayer::RenderText(TextRenderer& renderer, Argb colour) {
  // The whole image is cleared, so no glyph left over from a longer earlier text survives.
  std::fill(image.begin(), image.end(), Argb{0});
  const int width = textTexture.AllocatedWidth();
  PixelTarget target{image.data(), width, width, textTexture.AllocatedHeight()};
  int penX = 0;
  int penY = 0;
  for (auto& cell : characters) {
    // A cell without a motion renders in the default font.
    const int32_t font =
        cell->motion != nullptr ? cell->motion->fontId : FontRasteriser::kDefaultFont;
    const TextExtent extent = renderer.Extent(font, cell->character);
    // The box is exactly this one character's extent, so each call clears and draws only that
    // character's cell.
    renderer.RenderBox(target, penX, penY, cell->character, colour, font, extent.cx, extent.cy);
    cell->glyphX = penX;
    cell->glyphY = penY;
    cell->glyphWidth = extent.cx;
    cell->glyphHeight = extent.cy;
    // The pen also advances past a line feed before being reset, which does not matter because the
    // reset follows immediately.
    penX += extent.cx;
    if (cell->character == "\n") {
      penX = 0;
      penY += extent.cy + kLineSpacing;
    }
  }
  // One upload of the full image after all cells are drawn, rather than one per character.
  textTexture.Write(0, 0, width, textTexture.AllocatedHeight(), image.data(), width);
  ++textVersion;
}

// The delay falls back to the motion's start delay when negative, then to 0 when still negative
// (which includes a null motion).
void TextLayer::AttachMotionToText(Motion* attached, int32_t delay) {
  if (attached != nullptr && delay < 0)
    delay = attached->startDelay;
  if (delay < 0)
    delay = 0;
  // Character i starts at step -i x delay. A delay from a damaged settings file can be anything,
  // so it is held to what keeps the last character's start within the 32-bit step counter
  // (which is far more than any text speed the settings offer).
  if (characters.size() > 1) {
    // Example: with 1001 characters the delay is capped at 2147483647 / 1000 = 2147483 steps, so
    // the last start, -1000 x delay, still fits.
    const size_t mostPerCharacter =
        static_cast<size_t>(std::numeric_limits<int32_t>::max()) / (characters.size() - 1);
    delay = static_cast<int32_t>(std::min(static_cast<size_t>(delay), mostPerCharacter));
  }
  int32_t start = 0;
  for (size_t i = 0; i < characters.size(); ++i) {
    GlyphCell& cell = *characters[i];
    cell.AttachMotion(attached);
    // Starts count down: with a delay of 10, three characters get steps 0, -10 and -20, so later
    // characters reach step 0 later.
    cell.step = start;
    if (i + 1 < characters.size())
      start -= delay;
  }
  ++textVersion;
}

// Each unfinished cell with a motion gets one Update with skip forced on, and then its own skip
// setting is put back.
void TextLayer::CompleteText() {
  for (auto& cell : characters) {
    if (cell->motion == nullptr || cell->finished)
      continue;
    const bool skipping = cell->skip;
    cell->skip = true;
    cell->Update();
    cell->skip = skipping;
  }
}

// An empty text counts as finished.
bool TextLayer::TextFinished() const {
  for (const auto& cell : characters) {
    if (!cell->IsFinished())
      return false;
  }
  return true;
}

void TextLayer::Update() {
  Layer::Update();
  for (auto& cell : characters) {
    // Skipping shortens the characters' motions as it does the layer's.
    cell->skip = skip;
    cell->Update();
  }
}

bool TextLayer::IsFinished() const {
  return TextFinished() && Layer::IsFinished();
}

void TextLayer::MarkFinished() {
  Layer::MarkFinished();
  for (auto& cell : characters)
    cell->finished = true;
}

int TextLayer::Draw() {
  // The window picture first, like any picture layer.
  int result = Layer::Draw();
  const int textureWidth = textTexture.ContentWidth();
  const int textureHeight = textTexture.ContentHeight();
  // Align 0 means no offset, 1 means half the size, and any other value means the whole size. With
  // an 800-wide texture, align 1 gives -400.
  const int ox = alignX == 0 ? 0 : alignX == 1 ? -(textureWidth / 2) : -textureWidth;
  const int oy = alignY == 0 ? 0 : alignY == 1 ? -(textureHeight / 2) : -textureHeight;
  // The sum is truncated toward zero, so the whole text moves by whole pixels while each cell's
  // own offset below keeps its fraction.
  const int bx = static_cast<int>(std::trunc(textX + ox + parameters.at(K::kX)));
  const int by = static_cast<int>(std::trunc(textY + parameters.at(K::kY) + oy));
  for (const auto& cell : characters) {
    // Only the first byte is checked: line feeds and other control bytes are skipped, while
    // two-byte characters (whose lead bytes are at least 0x81) are drawn.
    if (cell->character.empty() || static_cast<uint8_t>(cell->character[0]) < 0x20)
      continue;
    const double cellX = cell->parameters.at(K::kX);
    const double cellY = cell->parameters.at(K::kY);
    const auto pivotX = static_cast<float>(bx + cell->glyphX + cell->glyphWidth / 2 + cellX);
    const auto pivotY = static_cast<float>(by + cell->glyphY + cell->glyphHeight / 2 + cellY);
    // Each cell is scaled by its W and H and turned by its T about its glyph's centre plus its own
    // offset, and then the layer's matrix applies.
    const Matrix placement =
        AboutPivot(pivotX, pivotY, static_cast<float>(cell->parameters.at(K::kW)),
                   static_cast<float>(cell->parameters.at(K::kH)),
                   static_cast<float>(cell->parameters.at(K::kT))) *
        matrix;
    // The source rectangle is the glyph's place in the text texture; a nonzero result from any
    // cell replaces the picture's, so the last failing cell's result is returned.
    int drawn =
        DrawRectangle(textTexture, static_cast<float>(bx + cell->glyphX + cellX),
                      static_cast<float>(by + cell->glyphY + cellY), cell->glyphX, cell->glyphY,
                      cell->glyphWidth, cell->glyphHeight, cell->Colour(), placement, 0, 0);
    if (drawn != 0)
      result = drawn;
  }
  return result;
}

// The signature covers the text and layout through textVersion, plus each cell's position, scale,
// turn and colour.
uint64_t TextLayer::ExtraSignature() const {
  Fingerprint print;
  print.Add(textVersion);
  for (const auto& cell : characters) {
    for (int32_t keyword : {K::kX, K::kY, K::kW, K::kH, K::kT})
      print.Add(cell->parameters.at(keyword));
    print.Add(cell->Colour());
  }
  return print.Value();
}

}  // namespace tamiru
