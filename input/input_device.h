// The keyboard and the game controllers polled once per frame into the key record.
//
// All devices are merged into record 0 of sixteen; the others are only cleared. The keyboard
// is read through the window's key levels, so a headless run's scripted keys arrive the same
// way as real ones. A controller's buttons and directions are the keys they stand for (A
// Return, B Space, X Ctrl, Y S, Start C, Back B, the direction pad and the left stick the
// arrows): a key is down while the keyboard or any controller holds it.
#ifndef TAMIRU_INPUT_INPUT_DEVICE_H_
#define TAMIRU_INPUT_INPUT_DEVICE_H_

#include <array>

#include "input/key_record.h"
#include "platform/window.h"

namespace tamiru {

class InputDevice {
 public:
  static constexpr int kRecordCount = 16;

  explicit InputDevice(const Window& window);

  // Clears the frame's edges and reads the keys into record 0.
  void Poll();
  // Reads `key` as up until it is next seen up: a key the application took for itself (Shift+C)
  // does not also act in the game when it is released.
  void HoldBack(Key key) { heldBack[static_cast<size_t>(key)] = true; }
  const KeyRecord& Record(int index = 0) const { return records[index]; }

 private:
  // Applies one key level to a (changed, held, released, pressed) quadruple.
  static void Apply(bool now, uint8_t* changed, uint8_t* held, uint8_t* released,
                    uint8_t* pressed);

  // Reads the controllers into the keys they hold and the sticks' movement.
  void ReadControllers(double* axisX, double* axisY);
  // The key's level as the game reads it (held-back keys are up).
  bool IsDown(Key key);

  const Window& window;
  std::array<KeyRecord, kRecordCount> records{};
  std::array<bool, static_cast<size_t>(Key::kCount)> heldBack{};
  // The keys some controller holds this frame.
  std::array<bool, static_cast<size_t>(Key::kCount)> padHeld{};
};

}  // namespace tamiru

#endif  // TAMIRU_INPUT_INPUT_DEVICE_H_
