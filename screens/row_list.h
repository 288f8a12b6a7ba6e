// The lists of equal rows that the title menu, the save and load slots and the message
// history's voice rows share: where the rows lie, the keyboard's cursor over them, and the
// highlight that follows the pointer.
#ifndef TAMIRU_SCREENS_ROW_LIST_H_
#define TAMIRU_SCREENS_ROW_LIST_H_

#include <cstdint>

#include "input/key_record.h"
#include "layers/layer_manager.h"
#include "screens/screen_context.h"

namespace tamiru {

// Rows one below the other: row k spans left <= x <= right and
// top + step * k <= y <= top + step * k + height.
struct RowColumn {
  int32_t left = 0;
  int32_t right = 0;
  int32_t top = 0;
  int32_t step = 0;
  int32_t height = 0;
  int32_t rows = 0;

  constexpr int32_t RowTop(int32_t row) const { return top + step * row; }
  // The first row holding the point, or -1.
  int32_t RowAt(int32_t x, int32_t y) const;
};

// The keyboard's cursor over a column: Up and Down move it, wrapping at both ends (the first
// press lands on the top row); the mouse takes over again as soon as it moves.
class RowCursor {
 public:
  // Follows this frame's arrows and pointer and returns the row picked (the cursor's, else the
  // one under the pointer), or -1.
  int32_t Pick(const RowColumn& column, const KeyRecord& keys, const MouseState& mouse);
  void Reset() { cursor = -1; }
  // The keyboard's row, or -1 while the pointer rules.
  int32_t row() const { return cursor; }
  // Whether the arrows moved the cursor in the last Pick.
  bool moved() const { return arrived; }

 private:
  int32_t cursor = -1;  // the keyboard's row, or -1
  bool arrived = false;
};

// The highlight layer laid over the picked row: it moves there with the over sound when the
// picked row changes, and hides when no row is picked.
class RowHighlight {
 public:
  void Follow(int32_t row, const RowColumn& column, LayerManager& set, int32_t layer,
              ScreenContext& ctx);
  // Hides the highlight (when `set` is given) and forgets the row.
  void Hide(LayerManager* set, int32_t layer, const ScreenContext& ctx);
  int32_t row() const { return shown; }

 private:
  int32_t shown = -1;
};

}  // namespace tamiru

#endif  // TAMIRU_SCREENS_ROW_LIST_H_
