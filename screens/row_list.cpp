/*
 * Maps points to the rows of a RowColumn, moves a keyboard row cursor that gives way to the mouse,
 * and moves a single highlight layer onto the chosen row.
 */
#include "screens/row_list.h"

#include "screens/buttons.h"

namespace tamiru {

int32_t RowColumn::RowAt(int32_t x, int32_t y) const {
  if (x < left || x > right)
    return -1;
  for (int32_t row = 0; row < rows; ++row) {
    // Both edges count, so where two rows touch, the upper one wins.
    if (y >= RowTop(row) && y <= RowTop(row) + height)
      return row;
  }
  return -1;
}

int32_t RowCursor::Pick(const RowColumn& column, const KeyRecord& keys,
                        const MouseState& mouse) {
  const int32_t before = cursor;
  if (keys.DirectionReleasedNow(kDirUp))
    cursor = cursor < 0 ? 0 : (cursor + column.rows - 1) % column.rows;
  if (keys.DirectionReleasedNow(kDirDown))
    cursor = cursor < 0 ? 0 : (cursor + 1) % column.rows;
  if (mouse.mouseMoved)
    cursor = -1;
  arrived = cursor >= 0 && cursor != before;
  if (cursor >= 0)
    return column.RowAt(column.left + 1, column.RowTop(cursor) + 1);
  return column.RowAt(mouse.mouseX, mouse.mouseY);
}

void RowHighlight::Follow(int32_t row, const RowColumn& column, LayerManager& set,
                          int32_t layer, ScreenContext& ctx) {
  // Nothing is moved, redrawn or sounded while the row stays the same; Hide resets shown so the
  // next row change redraws.
  if (row == shown)
    return;
  if (row >= 0) {
    PlaceLayer(set.at(layer), column.left, column.RowTop(row));
    ShowLayer(set, layer, ctx, true);
    ctx.sounds.Over();
  } else {
    ShowLayer(set, layer, ctx, false);
  }
  shown = row;
}

void RowHighlight::Hide(LayerManager* set, int32_t layer, const ScreenContext& ctx) {
  if (set != nullptr)
    ShowLayer(*set, layer, ctx, false);
  shown = -1;
}

}  // namespace tamiru
