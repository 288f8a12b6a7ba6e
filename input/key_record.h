// One frame's view of the keyboard (and, merged in, the game controllers) as logical keys.
#ifndef TAMIRU_INPUT_KEY_RECORD_H_
#define TAMIRU_INPUT_KEY_RECORD_H_

#include <array>
#include <cstdint>

namespace tamiru {

// Directions, in the record's order.
enum Direction : int { kDirUp = 0, kDirDown = 1, kDirLeft = 2, kDirRight = 3 };

// Logical buttons fed by the keyboard (0 to 9); a controller feeds them through the keys its
// buttons stand for (A decide, B Space, X Ctrl, Y S, Start C, Back B).
enum LogicalButton : int {
  kButtonDecide = 0,  // Return or keypad Enter
  kButtonSpace = 1,
  kButtonCtrl = 2,    // left or right Ctrl
  kButtonS = 3,
  kButtonL = 4,
  kButtonC = 5,
  kButtonA = 6,
  kButtonT = 7,
  kButtonB = 8,
  kButtonV = 9,
};

// Changed flags and axes are edges of one frame; held, released and pressed are levels that
// keep their values until the key changes again.
struct KeyRecord {
  std::array<uint8_t, 4> dirChanged{};
  std::array<uint8_t, 4> dirHeld{};
  std::array<uint8_t, 4> dirReleased{};
  std::array<uint8_t, 4> dirPressed{};
  std::array<uint8_t, 128> btnChanged{};
  std::array<uint8_t, 128> btnHeld{};
  std::array<uint8_t, 128> btnReleased{};
  std::array<uint8_t, 128> btnPressed{};
  double axisX = 0;
  double axisY = 0;

  // The button went up this frame.
  bool ButtonReleasedNow(int button) const {
    return btnChanged[button] != 0 && btnReleased[button] != 0;
  }
  bool DirectionReleasedNow(int direction) const {
    return dirChanged[direction] != 0 && dirReleased[direction] != 0;
  }
};

}  // namespace tamiru

#endif  // TAMIRU_INPUT_KEY_RECORD_H_
