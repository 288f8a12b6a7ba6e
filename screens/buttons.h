// The buttons every screen shares: a normal picture in the button's own layer, and the over
// and click pictures shown in one hover layer laid over the button under the pointer.
//
// A button acts when the left button or the decide key goes up over it (or a keyboard shortcut
// stands for that); the screen plays the click sound and does the action. The panel itself
// plays the over sound, once each time the pointer comes onto another button.
#ifndef TAMIRU_SCREENS_BUTTONS_H_
#define TAMIRU_SCREENS_BUTTONS_H_

#include <cstdint>
#include <span>
#include <string>

#include "layers/layer_manager.h"
#include "screens/screen_context.h"

namespace tamiru {

// One button: the layer of its normal picture, the base name of its three pictures (base +
// "_n.png", "_o.png", "_c.png"), and where it lies. The pointer is over it when
// left <= x <= right and top <= y <= bottom.
struct ButtonSpec {
  int32_t layer = 0;
  const char* base = "";
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;

  std::string Picture(const char* suffix) const { return std::string(base) + suffix; }
  bool Contains(int32_t x, int32_t y) const {
    return x >= left && x <= right && y >= top && y <= bottom;
  }
};

// The input of one frame as buttons read it.
struct ButtonInput {
  int32_t x = 0;
  int32_t y = 0;
  bool pressed = false;   // the left button or the decide key is held
  bool released = false;  // a left click, the decide key going up, or a keyboard shortcut

  static ButtonInput FromFrame(const ScreenContext& ctx);
  // A keyboard shortcut for `button`: the frame's buttons take the pointer to be at its
  // left + 1, top + 1 and a release there. A click in the same frame acts only once. The
  // record of where the mouse really is stays as it is, so that the next screen lights only
  // the button the pointer is on.
  void Shortcut(const ButtonSpec& button);
  // The keyboard's cursor is on `button`: the frame's buttons take the pointer to be at its
  // left + 1, top + 1, and the decide key presses and releases it there.
  void PointAt(const ButtonSpec& button);
};

// The hover state of one screen's buttons.
class ButtonPanel {
 public:
  // Runs one frame: shows the click picture while a button is pressed, the over picture (with
  // the over sound) when the pointer comes onto another button, hides the hover layer when it
  // is over none. Returns the index in `buttons` of the button released over (the first hit
  // in order), or -1.
  int Frame(LayerManager& set,
            std::span<const ButtonSpec> buttons,
            int32_t hoverLayer,
            const ButtonInput& input,
            const ScreenContext& ctx);
  // Forgets the hovered and pressed buttons (the next hover plays the over sound again).
  void Reset();

  int32_t hovered() const { return lastHovered; }
  // The button under the pointer in the last frame (whether or not it acted), or -1.
  int32_t hit() const { return lastHit; }

 private:
  int32_t lastHit = -1;
  int32_t lastHovered = -1;
  int32_t lastPressed = -1;
};

// Shows (motion 4) or hides (motion 5) a layer of a set; positions outside the set are ignored.
void ShowLayer(LayerManager& set, int32_t layer, const ScreenContext& ctx, bool show);
// Places a layer's top-left corner.
void PlaceLayer(Layer& layer, double x, double y);

}  // namespace tamiru

#endif  // TAMIRU_SCREENS_BUTTONS_H_
