// The blind transition: a layer's picture revealed strip by strip over many frames.
#ifndef TAMIRU_GRAPHICS_BLIND_H_
#define TAMIRU_GRAPHICS_BLIND_H_

#include <array>
#include <cstdint>
#include <functional>

#include "graphics/matrix.h"
#include "graphics/tile_texture.h"

namespace tamiru {

// The settings and running state of one blind transition, owned by the layer that shows it.
// Strips are `stripWidth` pixels wide and as high as the layer; they are cut from the picture
// at the same position they are drawn at, starting from the wipe origin (x0, y0).
//
// Modes: 0 venetian strips from the left, `stripCount` groups each filling every
// stripCount-th strip in turn; 1 the same from the right; 2 alternate strips, then a solid
// block growing behind them, from the left; 3 the same from the right; 4 as 2, speeding up
// once a quarter of the strips are shown. A new strip appears every `interval` frames, and the
// interval shrinks by `intervalDecrement` as the wipe goes on. When the picture is whole,
// stripCount drops to 0 and handOver becomes 1: the layer then hands the picture over.
struct BlindState {
  static constexpr int kMaxGroups = 16;

  int32_t mode = 0;
  int32_t stripCount = 0;  // groups of strips, at most kMaxGroups
  int32_t interval = 0;    // frames between two new strips
  int32_t stripWidth = 0;  // pixels
  int32_t intervalDecrement = 0;
  double x0 = 0;  // wipe origin, screen pixels (the layer's recorded position)
  double y0 = 0;
  std::array<int32_t, kMaxGroups> groupCounters{};  // strips shown per group
  int32_t currentGroup = 0;
  int32_t offset = 0;  // kept with the state; the drawing does not read it
  int32_t frameCounter = 0;
  int32_t handOver = 0;  // 0 running, 1 complete: hand the picture over, 2 handed over

  // Clears the running state (counters, group, offset, frame counter) for a new wipe.
  void ClearProgress();
};

// One strip of a frame: the picture rectangle at (x, y), width x height, drawn at the same
// screen position.
struct BlindStrip {
  double x = 0;
  double y = 0;
  int width = 0;
  int height = 0;
};

// Runs one frame of the wipe over a layer `layerWidth` x `layerHeight` pixels: advances the
// state and calls `strip` for each strip to draw, in drawing order, or `whole` once when the
// picture is complete (stripCount 0) and is shown entire.
void StepBlind(BlindState& state,
               int layerWidth,
               int layerHeight,
               const std::function<void(const BlindStrip&)>& strip,
               const std::function<void()>& whole);

// What a layer draws its blind from: its picture and placement.
struct BlindPicture {
  const TileTexture& texture;
  float x = 0;  // the layer's position: where the whole picture goes
  float y = 0;
  int width = 0;  // the layer's size
  int height = 0;
  Argb colour = 0xFFFFFFFF;
  Matrix matrix;
  int alignX = 0;
  int alignY = 0;
};

// One frame of the wipe drawn on the device: each strip with DrawRectangle (the layer's
// colour, matrix and alignment), the complete picture with DrawWhole at the layer's position.
// The result of the first failing draw, else 0.
int DrawBlind(BlindState& state, const BlindPicture& picture);

}  // namespace tamiru

#endif  // TAMIRU_GRAPHICS_BLIND_H_
