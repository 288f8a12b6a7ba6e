/*
 * Turns one frame's mouse and decide-key state into a ButtonInput, and runs a screen's buttons
 * from it. Frame finds the first button under the point, shows its click or over picture in the
 * shared hover layer, and reports a release over it. ShowLayer and PlaceLayer are the layer
 * helpers every screen uses.
 */
#include "screens/buttons.h"

#include "layers/system_motions.h"

namespace tamiru {

ButtonInput ButtonInput::FromFrame(const ScreenContext& ctx) {
  const KeyRecord& keys = ctx.Keys();
  ButtonInput input;
  input.x = ctx.mouse.mouseX;
  input.y = ctx.mouse.mouseY;
  input.pressed = ctx.mouse.leftDown != 0 || keys.btnHeld[kButtonDecide] != 0;
  input.released = ctx.mouse.LeftClicked() || keys.ButtonReleasedNow(kButtonDecide);
  return input;
}

void ButtonInput::Shortcut(const ButtonSpec& button) {
  // One pixel inside the corner, so Contains is true for the button even when it is one pixel wide
  // or tall.
  x = button.left + 1;
  y = button.top + 1;
  // Cleared so that a held button in the same frame cannot make Frame take the press branch
  // instead of acting.
  pressed = false;
  released = true;
}

void ButtonInput::PointAt(const ButtonSpec& button) {
  x = button.left + 1;
  y = button.top + 1;
}

int ButtonPanel::Frame(LayerManager& set,
                       std::span<const ButtonSpec> buttons,
                       int32_t hoverLayer,
                       const ButtonInput& input,
                       const ScreenContext& ctx) {
  int32_t hit = -1;
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i].Contains(input.x, input.y)) {
      hit = static_cast<int32_t>(i);
      break;
    }
  }
  lastHit = hit;
  // Forgetting both buttons here makes the next button reached redraw its picture and play the
  // over sound again.
  if (hit < 0) {
    ShowLayer(set, hoverLayer, ctx, false);
    lastHovered = -1;
    lastPressed = -1;
    return -1;
  }
  const ButtonSpec& button = buttons[static_cast<size_t>(hit)];
  auto showInHover = [&](const char* suffix) {
    if (hoverLayer < 0 || hoverLayer >= set.size())
      return;
    Layer& hover = set.at(hoverLayer);
    hover.LoadPicture(button.Picture(suffix));
    PlaceLayer(hover, button.left, button.top);
    ShowLayer(set, hoverLayer, ctx, true);
  };
  // While held, the click picture is loaded only when the pressed button changes, not every frame.
  if (input.pressed && !input.released) {
    if (hit != lastPressed) {
      showInHover("_c.png");
      lastPressed = hit;
    }
    return -1;
  }
  lastPressed = -1;
  if (!input.released) {
    if (hit != lastHovered) {
      showInHover("_o.png");
      ctx.sounds.Over();
      lastHovered = hit;
    }
    return -1;
  }
  return hit;
}

void ButtonPanel::Reset() {
  lastHit = -1;
  lastHovered = -1;
  lastPressed = -1;
}

void ShowLayer(LayerManager& set, int32_t layer, const ScreenContext& ctx, bool show) {
  if (layer < 0 || layer >= set.size())
    return;
  // With no system motion for show or hide, the layer is left as it is.
  if (Motion* motion = ctx.SystemMotion(show ? kSysShow : kSysHide))
    set.at(layer).AttachMotion(motion);
}

void PlaceLayer(Layer& layer, double x, double y) {
  layer.parameters.at(MotionKeyword::kX) = x;
  layer.parameters.at(MotionKeyword::kY) = y;
}

}  // namespace tamiru
