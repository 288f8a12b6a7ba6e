// Drawing rectangles cut from tile textures as quads on the graphics device.
//
// A rectangle of a TileTexture is placed by an anchor point on the screen (its left, centre or
// right edge and top, centre or bottom edge, by the align values 0, 1, 2), optionally moved,
// scaled and turned by a Matrix, multiplied by an ARGB colour and blended over the picture by
// alpha. It is drawn one tile at a time, one quad per tile it touches; tiles holding nothing
// (transparent) cost nothing. Unscaled, unturned rectangles at whole pixel positions put every
// texel exactly on a pixel.
#ifndef TAMIRU_GRAPHICS_SPRITE_H_
#define TAMIRU_GRAPHICS_SPRITE_H_

#include "graphics/matrix.h"
#include "graphics/tile_texture.h"
#include "platform/graphics_device.h"

namespace tamiru {

// How far an anchor lies from the rectangle's left (or top) edge: 0 for align 0, size / 2
// (integer division) for align 1, size for align 2; other values count as 0.
int AlignOffset(int size, int align);

// Draws the rectangle of `texture` at source (sourceX, sourceY), width x height texels, with
// its anchor at (x, y), each corner then transformed by `matrix` (screen pixels to screen
// pixels). The result of the first failing quad, else 0.
int DrawRectangle(const TileTexture& texture,
                  float x,
                  float y,
                  int sourceX,
                  int sourceY,
                  int width,
                  int height,
                  Argb colour,
                  const Matrix& matrix,
                  int alignX,
                  int alignY);

// The same rectangle scaled by (scaleX, scaleY) and turned by `rotation` turns (positive is
// clockwise) about its anchor: the left or top edge for align 0, the middle for 1, the right
// or bottom edge for 2.
int DrawTransformed(const TileTexture& texture,
                    float x,
                    float y,
                    int sourceX,
                    int sourceY,
                    int width,
                    int height,
                    Argb colour,
                    float scaleX,
                    float scaleY,
                    float rotation,
                    int alignX,
                    int alignY);

// The whole content of the texture: source (0, 0) and its content size.
int DrawWhole(const TileTexture& texture,
              float x,
              float y,
              Argb colour,
              const Matrix& matrix,
              int alignX,
              int alignY);

}  // namespace tamiru

#endif  // TAMIRU_GRAPHICS_SPRITE_H_
