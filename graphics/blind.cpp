#include "graphics/blind.h"

#include <algorithm>
#include <cmath>

#include "graphics/sprite.h"

namespace tamiru {
namespace {

using StripFn = std::function<void(const BlindStrip&)>;

void Complete(BlindState& state) {
  state.stripCount = 0;
  state.handOver = 1;
}

// A new strip every `interval` frames; the interval shrinks as the wipe goes on.
void AdvanceCounter(BlindState& state, int groups) {
  if (state.frameCounter < state.interval)
    return;
  if (state.currentGroup < BlindState::kMaxGroups) {
    int32_t& counter = state.groupCounters[state.currentGroup];
    bool faster = state.mode == 4 ? counter > groups / 4 : counter % 4 == 0;
    if (faster)
      state.interval -= state.intervalDecrement;
    ++counter;
  }
  state.frameCounter = 0;
}

// Modes 0 and 1: group g fills every groups-th strip, starting g strips in.
void DrawVenetian(BlindState& state,
                  int groups,
                  int64_t w,
                  int64_t layerWidth,
                  int height,
                  const StripFn& strip) {
  const bool fromRight = state.mode == 1;
  const int64_t period = groups * w;
  const int last = std::min(state.currentGroup, groups - 1);
  for (int g = 0; g <= last; ++g) {
    for (int64_t k = 0; k < state.groupCounters[g]; ++k) {
      int64_t offset = fromRight ? layerWidth - k * period + g * w : g * w + k * period;
      strip({state.x0 + static_cast<double>(offset), state.y0, static_cast<int>(w), height});
      // The group is complete once its next strip would lie past the layer's far edge.
      int64_t next = (k + 1) * period;
      if (fromRight ? next > layerWidth : next >= layerWidth) {
        state.currentGroup = std::max(state.currentGroup, g + 1);
        break;
      }
    }
  }
  if (state.currentGroup >= groups)
    Complete(state);
}

// Modes 2 to 4: alternate strips appear one by one (counter 0); once there are `groups` of
// them they move on across the layer (counter 1) with a solid block growing behind.
void DrawComb(BlindState& state,
              int groups,
              int64_t w,
              int64_t layerWidth,
              int height,
              const StripFn& strip) {
  const bool fromRight = state.mode == 3;
  auto at = [&](int64_t offset, int64_t width) {
    int64_t x = fromRight ? layerWidth - offset : offset;
    strip({state.x0 + static_cast<double>(x), state.y0, static_cast<int>(width), height});
  };
  if (state.groupCounters[0] < groups) {
    for (int64_t k = 0; k < state.groupCounters[0] && 2 * w * k < layerWidth; ++k) {
      at(2 * w * k, w);
    }
    return;
  }
  state.currentGroup = 1;
  const int64_t block = 2 * w * state.groupCounters[1];
  for (int64_t k = 0; k < groups && 2 * w * k < layerWidth; ++k)
    at(2 * w * k + block, w);
  if (block > 0) {
    // From the right the block's left edge is the layer's width less the block.
    int64_t x = fromRight ? layerWidth - block : 0;
    strip({state.x0 + static_cast<double>(x), state.y0,
           static_cast<int>(std::min<int64_t>(block, INT32_MAX)), height});
  }
  if (block >= layerWidth)
    Complete(state);
}

}  // namespace

void BlindState::ClearProgress() {
  groupCounters.fill(0);
  currentGroup = 0;
  offset = 0;
  frameCounter = 0;
}

void StepBlind(BlindState& state,
               int layerWidth,
               int layerHeight,
               const StripFn& strip,
               const std::function<void()>& whole) {
  const int groups = std::min(state.stripCount, int32_t{BlindState::kMaxGroups});
  AdvanceCounter(state, groups);
  // A wipe that cannot make progress (no width to its strips, an unknown mode) completes
  // at once rather than never.
  if (groups > 0 && (state.stripWidth <= 0 || state.mode < 0 || state.mode > 4)) {
    Complete(state);
  }
  if (state.stripCount <= 0) {
    whole();
    return;
  }
  if (state.mode <= 1) {
    DrawVenetian(state, groups, state.stripWidth, layerWidth, layerHeight, strip);
  } else {
    DrawComb(state, groups, state.stripWidth, layerWidth, layerHeight, strip);
  }
  ++state.frameCounter;
}

int DrawBlind(BlindState& state, const BlindPicture& picture) {
  int result = kDeviceOk;
  auto keep = [&](int drawn) {
    if (result == kDeviceOk)
      result = drawn;
  };
  StepBlind(
      state, picture.width, picture.height,
      [&](const BlindStrip& s) {
        // The strip is cut from the picture where it is drawn.
        int source = static_cast<int>(std::clamp(s.x, double{INT32_MIN}, double{INT32_MAX}));
        int sourceY = static_cast<int>(std::clamp(s.y, double{INT32_MIN}, double{INT32_MAX}));
        keep(DrawRectangle(picture.texture, static_cast<float>(s.x), static_cast<float>(s.y),
                           source, sourceY, s.width, s.height, picture.colour, picture.matrix,
                           picture.alignX, picture.alignY));
      },
      [&] {
        keep(DrawWhole(picture.texture, picture.x, picture.y, picture.colour, picture.matrix,
                       picture.alignX, picture.alignY));
      });
  return result;
}

}  // namespace tamiru
