/*
 * Holds one short line of text and a frame countdown. Show converts the text and restarts the
 * count. Tick runs once a frame. Draw renders the text into a pixel buffer on each call, uploads
 * it to a new texture, and draws a tinted strip from a stretched 1x1 white texture with the
 * lettering on top.
 */
#include "shell/notice.h"

#include <algorithm>

#include "platform/text_encoding.h"
#include "shell/window_dialogs.h"

namespace tamiru {
namespace {

constexpr int kLeft = 12;
constexpr int kBottom = 588;
constexpr int kPadding = 8;
constexpr int kMaxWidth = 776;
constexpr Argb kStrip = 0xC0101018u;
constexpr Argb kLettering = 0xFFFFFFFFu;

}  // namespace

void Notice::Show(std::string_view utf8) {
  text = Utf8ToShiftJis(utf8);
  framesLeft = kFrames;
}

bool Notice::Tick() {
  if (framesLeft <= 0)
    return false;
  // True only on the step from 1 to 0; later calls return false.
  return --framesLeft == 0;
}

void Notice::Draw(GraphicsDevice& device, TextRenderer& renderer, int32_t font) {
  if (framesLeft <= 0)
    return;
  const TextExtent extent = renderer.Extent(font, text);
  // The width is capped at 776 minus both paddings, so the whole strip is never wider than 776.
  const int width = std::min(extent.cx, kMaxWidth - 2 * kPadding);
  const int height = std::max(extent.cy, 1);
  if (width <= 0)
    return;
  // The white texture is made once and kept. If its upload fails it is dropped and made again on
  // the next draw.
  if (!white) {
    white = device.CreateTexture(1, 1);
    const Argb opaqueWhite = 0xFFFFFFFFu;
    if (white && !white->Update(0, 0, 1, 1, &opaqueWhite, 1))
      white.reset();
  }
  // Made again on each draw so its size matches the current text.
  lettering = device.CreateTexture(width, height);
  if (!white || !lettering)
    return;
  pixels.assign(static_cast<size_t>(width) * height, 0);
  renderer.RenderBox({pixels.data(), width, width, height}, 0, 0, text, kLettering, font, width,
                     height);
  if (!lettering->Update(0, 0, width, height, pixels.data(), width))
    return;
  // With a text 20 high, the strip starts at y 552 and is 36 high, so its bottom edge stays at 588
  // whatever the height.
  const BoxRect strip{kLeft, kBottom - height - 2 * kPadding, width + 2 * kPadding,
                      height + 2 * kPadding};
  device.DrawQuad(*white, RectQuad(strip), kStrip);
  device.DrawQuad(*lettering, RectQuad({strip.x + kPadding, strip.y + kPadding, width, height}),
                  0xFFFFFFFFu);
}

}  // namespace tamiru
