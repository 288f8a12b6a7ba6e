// The mouse as the window procedure records it and the screens read it.
#ifndef TAMIRU_INPUT_MOUSE_STATE_H_
#define TAMIRU_INPUT_MOUSE_STATE_H_

#include <cstdint>

namespace tamiru {

// Positions are pixels of the 800x600 picture. The changed flags, `mouseMoved` and
// `wheelDelta` are edges cleared at the end of every frame; down and up are levels. A click is
// a button's changed and up flags both set in the same frame.
struct MouseState {
  int32_t mouseX = 0;
  int32_t mouseY = 0;
  int32_t wheelDelta = 0;  // multiples of 120; positive = away from the player
  uint8_t leftChanged = 0;
  uint8_t middleChanged = 0;
  uint8_t rightChanged = 0;
  uint8_t leftDown = 0;
  uint8_t middleDown = 0;
  uint8_t rightDown = 0;
  uint8_t leftUp = 0;
  uint8_t middleUp = 0;
  uint8_t rightUp = 0;
  uint8_t mouseMoved = 0;

  // A button went down (`down` true) or up: its changed edge and its two levels.
  static void SetButton(uint8_t* changed, uint8_t* downLevel, uint8_t* upLevel, bool down) {
    *changed = 1;
    *downLevel = down ? 1 : 0;
    *upLevel = down ? 0 : 1;
  }

  bool LeftClicked() const { return leftChanged && leftUp; }
  bool RightClicked() const { return rightChanged && rightUp; }
  void ClearEdges() {
    mouseMoved = 0;
    leftChanged = middleChanged = rightChanged = 0;
    wheelDelta = 0;
  }
};

}  // namespace tamiru

#endif  // TAMIRU_INPUT_MOUSE_STATE_H_
