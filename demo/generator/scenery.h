// Pieces of scenery shared by the backgrounds, the event pictures and the interface: skies,
// clouds, trees, blossoms, stars and glows. Each draws in the canvas's drawing units.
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

// A five-petal blossom with a golden centre, its petals reaching `size` from the centre; a
// small ornament of the interface pictures.
void DrawBlossom(Canvas& canvas, Point centre, float size, Colour colour);

// Blossoms in full bloom along a branch: four around each point, scattered by `seed`.
void DrawBlossomClusters(Canvas& canvas, const std::vector<Point>& around, uint32_t seed);

// A level line `width` long and `thickness` thick (pixels) that fades in from both ends.
void DrawHairline(Canvas& canvas, Point centre, float width, float thickness, Colour colour);

// Light added around a point, fading to nothing at `radius`.
void DrawGlow(Canvas& canvas, Point centre, float radius, Colour colour);

// `count` stars in the box, brighter ones with a soft halo; fewer toward the bottom.
void DrawStars(Canvas& canvas, Bounds area, int count, uint32_t seed);

// A window at night filling `window`, in its frame with a sill below: the sky, `stars` stars,
// the moon with its glow and a lit town along the bottom, behind two bars that cross at
// `cross`. `seed` picks the stars and `seed` + 1 the roofs.
void DrawNightWindow(Canvas& canvas,
                     Bounds window,
                     Point cross,
                     Point moon,
                     float moonRadius,
                     int stars,
                     uint32_t seed);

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
