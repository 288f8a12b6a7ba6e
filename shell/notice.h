// A short line the game shows over its picture for a moment, to say that something the player
// asked for outside the story happened (a screenshot saved, the clipboard turned on).
//
// It lies at the bottom left of the picture on a dark strip for two and a half seconds. It
// belongs to no screen: the state dump never lists it, and it goes with the next notice.
#ifndef TAMIRU_SHELL_NOTICE_H_
#define TAMIRU_SHELL_NOTICE_H_

#include <memory>
#include <string>
#include <vector>

#include "layers/text_renderer.h"
#include "platform/graphics_device.h"

namespace tamiru {

class Notice {
 public:
  // Frames a notice stays: two and a half seconds at 62.5 frames a second.
  static constexpr int kFrames = 156;

  // Shows `utf8` from the next picture on.
  void Show(std::string_view utf8);
  // Counts one frame. True when the notice went (the picture must be drawn again).
  bool Tick();
  bool Shown() const { return framesLeft > 0; }
  // Draws the notice over the picture being drawn (between BeginScene and EndScene).
  void Draw(GraphicsDevice& device, TextRenderer& renderer, int32_t font);

 private:
  std::string text;  // Shift-JIS
  int framesLeft = 0;
  std::unique_ptr<DeviceTexture> white;
  std::unique_ptr<DeviceTexture> lettering;
  std::vector<Argb> pixels;
};

}  // namespace tamiru

#endif  // TAMIRU_SHELL_NOTICE_H_
