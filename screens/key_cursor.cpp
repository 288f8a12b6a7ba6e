#include "screens/key_cursor.h"

#include <cstdlib>
#include <limits>

namespace tamiru {
namespace {

// The place of `item` among the stops, or -1.
int IndexOf(std::span<const CursorStop> stops, int32_t item) {
  for (size_t i = 0; i < stops.size(); ++i) {
    if (stops[i].item == item)
      return static_cast<int>(i);
  }
  return -1;
}

// The stop nearest to `from` in `direction`, among those whose centre lies beyond the near
// edge of `from` that way (an item of the same row set a little higher is not above it):
// distance along the direction counts once, distance across it twice, so that the item
// straight ahead is taken before a closer one off to the side. -1 when there is none. Centres
// are taken doubled, in whole numbers.
int Nearest(std::span<const CursorStop> stops, int from, int direction) {
  const CursorStop& here = stops[static_cast<size_t>(from)];
  const int64_t x = int64_t{here.left} + here.right;
  const int64_t y = int64_t{here.top} + here.bottom;
  int best = -1;
  int64_t bestScore = std::numeric_limits<int64_t>::max();
  for (size_t i = 0; i < stops.size(); ++i) {
    const int64_t cx = int64_t{stops[i].left} + stops[i].right;
    const int64_t cy = int64_t{stops[i].top} + stops[i].bottom;
    int64_t beyond = 0;  // how far the centre lies past the near edge
    int64_t along = 0;
    int64_t across = 0;
    switch (direction) {
      case kDirUp:
        beyond = 2 * int64_t{here.top} - cy, along = y - cy, across = cx - x;
        break;
      case kDirDown:
        beyond = cy - 2 * int64_t{here.bottom}, along = cy - y, across = cx - x;
        break;
      case kDirLeft:
        beyond = 2 * int64_t{here.left} - cx, along = x - cx, across = cy - y;
        break;
      default:
        beyond = cx - 2 * int64_t{here.right}, along = cx - x, across = cy - y;
        break;
    }
    if (beyond <= 0)
      continue;
    const int64_t score = along + 2 * std::llabs(across);
    if (score < bestScore) {
      bestScore = score;
      best = static_cast<int>(i);
    }
  }
  return best;
}

}  // namespace

int32_t KeyCursor::Follow(std::span<const CursorStop> stops,
                          const KeyRecord& keys,
                          const MouseState& mouse,
                          Arrows arrows) {
  arrived = false;
  // An item that no longer reacts (another page) lets the cursor go.
  const int at = IndexOf(stops, cursor);
  if (at < 0)
    cursor = -1;
  int direction = -1;
  for (int d : {kDirUp, kDirDown, kDirLeft, kDirRight}) {
    if (arrows == Arrows::kUpDown && (d == kDirLeft || d == kDirRight))
      continue;
    if (keys.DirectionReleasedNow(d)) {
      direction = d;
      break;
    }
  }
  if (direction >= 0 && !stops.empty()) {
    const int count = static_cast<int>(stops.size());
    int next = 0;
    if (at >= 0 && arrows == Arrows::kUpDown)
      next = (at + (direction == kDirUp ? count - 1 : 1)) % count;
    else if (at >= 0)
      next = Nearest(stops, at, direction);
    if (next >= 0 && next != at) {
      cursor = stops[static_cast<size_t>(next)].item;
      arrived = true;
    }
  }
  if (mouse.mouseMoved) {
    cursor = -1;
    arrived = false;
  }
  return cursor;
}

}  // namespace tamiru
