// The keyboard's cursor over the items of a screen that has no rows (the config screen, the
// galleries, the music room, the shortcut menu): the arrows move it from item to item, the
// screen lights the item it is on with its over picture and the decide key acts on it as a
// click would. The game pad's directions and buttons arrive as the same keys.
#ifndef TAMIRU_SCREENS_KEY_CURSOR_H_
#define TAMIRU_SCREENS_KEY_CURSOR_H_

#include <cstdint>
#include <span>

#include "input/key_record.h"
#include "input/mouse_state.h"
#include "screens/buttons.h"

namespace tamiru {

// A place the cursor can stop at: an item of the screen and the rectangle it covers.
struct CursorStop {
  int32_t item = 0;
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;

  static constexpr CursorStop Of(const ButtonSpec& button) {
    return {button.layer, button.left, button.top, button.right, button.bottom};
  }
};

class KeyCursor {
 public:
  // How the arrows move the cursor: all four to the nearest item that way across the screen
  // (no further at an edge), or Up and Down alone through the items in their order, wrapping
  // at both ends (Left and Right are then the screen's own).
  enum class Arrows { kAcross, kUpDown };

  // Follows this frame's arrows and pointer over `stops` (the items that react now; the first
  // arrow lands on the first of them) and returns the item the cursor is on, or -1 when the
  // pointer rules: as soon as the mouse moves, its hover wins again.
  int32_t Follow(std::span<const CursorStop> stops,
                 const KeyRecord& keys,
                 const MouseState& mouse,
                 Arrows arrows = Arrows::kAcross);
  // Whether the arrows brought the cursor onto another item in the last Follow.
  bool moved() const { return arrived; }
  int32_t item() const { return cursor; }
  // Puts the cursor on an item (or on none with -1).
  void Set(int32_t item) { cursor = item; }
  void Reset() { cursor = -1; }

 private:
  int32_t cursor = -1;
  bool arrived = false;
};

}  // namespace tamiru

#endif  // TAMIRU_SCREENS_KEY_CURSOR_H_
