// Pieces of scenery shared by the backgrounds, the event pictures and the title card: skies,
// clouds, trees, stars and glows. Each draws in the canvas's drawing units.
#ifndef TAMIRU_DEMO_GENERATOR_SCENERY_H_
#define TAMIRU_DEMO_GENERATOR_SCENERY_H_

#include <cstdint>
#include <vector>

#include "demo/generator/canvas.h"

namespace tamiru::demo {

// A gradient from the top of the picture (y = top) to y = bottom.
Paint VerticalGradient(float top, float bottom, std::vector<Stop> stops);

// A soft heap of a cloud whose flat base lies at `base`: lit `light` on top, `shade` below.
void DrawCloud(Canvas& canvas,
               Point base,
               float width,
               float height,
               Colour light,
               Colour shade,
               uint32_t seed);

struct TreeLook {
  Colour leavesLight;
  Colour leavesDark;
  Colour trunk;
  float roundness = 1;  // canopy height over width
};

// A tree standing at `foot`, `height` tall, its canopy `width` wide.
void DrawTree(Canvas& canvas,
              Point foot,
              float height,
              float width,
              const TreeLook& look,
              uint32_t seed);

// Light added around a point, fading to nothing at `radius`.
void DrawGlow(Canvas& canvas, Point centre, float radius, Colour colour);

// `count` stars in the box, brighter ones with a soft halo; fewer toward the bottom.
void DrawStars(Canvas& canvas, Bounds area, int count, uint32_t seed);

// A silhouette of roofs along `baseline` between x = left and x = right.
void DrawSkyline(Canvas& canvas,
                 float left,
                 float right,
                 float baseline,
                 float lowest,
                 float highest,
                 const Paint& paint,
                 uint32_t seed,
                 bool lit);

}  // namespace tamiru::demo

#endif  // TAMIRU_DEMO_GENERATOR_SCENERY_H_
