/*
 * Draws a rectangle of a tile texture by visiting each tile it overlaps and sending the device one
 * textured quad per non-null tile, with corners placed from the anchor and passed through the
 * matrix. DrawTransformed builds a pivot matrix about the anchor and DrawWhole passes the
 * texture's content size; both end in DrawRectangle, which keeps the first non-zero quad result.
 */
#include "graphics/sprite.h"

#include <algorithm>
#include <cstdint>

#include "graphics/texture_manager.h"

namespace tamiru {
namespace {

constexpr int kTile = TileTexture::kTileSize;

}  // namespace

int AlignOffset(int size, int align) {
  // Integer half: width 27 with align 1 gives 13.
  if (align == 1)
    return size / 2;
  if (align == 2)
    return size;
  return 0;
}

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
                  int alignY) {
  // An empty or negative rectangle draws nothing and counts as success.
  if (width <= 0 || height <= 0)
    return kDeviceOk;
  GraphicsDevice& device = texture.Manager().Device();
  const float ax = x - static_cast<float>(AlignOffset(width, alignX));
  const float ay = y - static_cast<float>(AlignOffset(height, alignY));
  // Texture pixels in 64 bits: source positions come from animated values and may be far off.
  const int64_t sx = sourceX;
  const int64_t sy = sourceY;
  int result = kDeviceOk;
  for (int row = 0; row < texture.TilesDown(); ++row) {
    const int64_t tt = int64_t{row} * kTile;
    // Skips tile rows outside the source rows [sy, sy + height); a tile that only touches an edge
    // is passed over.
    if (!(sy < tt + kTile && tt < sy + height))
      continue;
    for (int column = 0; column < texture.TilesAcross(); ++column) {
      const int64_t tl = int64_t{column} * kTile;
      if (!(sx < tl + kTile && tl < sx + width))
        continue;
      DeviceTexture* tile = texture.Tile(column, row);
      if (tile == nullptr)
        continue;  // transparent: drawing it changes nothing
      // The part of the tile inside the source rectangle, in texels of the tile.
      const int64_t u0 = tl < sx ? sx - tl : 0;
      const int64_t v0 = tt < sy ? sy - tt : 0;
      // With tile size T, a source from T - 10 of width 30 gives u0 = T - 10, u1 = T on column 0
      // and u0 = 0, u1 = 20 on column 1.
      const int64_t u1 = sx + width < tl + kTile ? sx + width - tl : kTile;
      const int64_t v1 = sy + height < tt + kTile ? sy + height - tt : kTile;
      // Edges are the tile's texel span shifted by the tile's distance from the source origin, so
      // neighbouring quads share edges exactly.
      const float left = ax + static_cast<float>(tl - sx + u0);
      const float right = ax + static_cast<float>(tl - sx + u1);
      const float top = ay + static_cast<float>(tt - sy + v0);
      const float bottom = ay + static_cast<float>(tt - sy + v1);
      const PointF corners[4] = {matrix.Apply({left, top}), matrix.Apply({right, top}),
                                 matrix.Apply({left, bottom}), matrix.Apply({right, bottom})};
      // Coordinates are fractions of the whole tile; corners run top-left, top-right, bottom-left,
      // bottom-right, so i % 2 picks u and i / 2 picks v.
      const float us[2] = {static_cast<float>(u0) / kTile, static_cast<float>(u1) / kTile};
      const float vs[2] = {static_cast<float>(v0) / kTile, static_cast<float>(v1) / kTile};
      Quad quad;
      for (int i = 0; i < 4; ++i) {
        quad[i] = {corners[i].x, corners[i].y, us[i % 2], vs[i / 2]};
      }
      // Every quad is still drawn after a failure; only the first non-zero result is kept.
      int drawn = device.DrawQuad(*tile, quad, colour);
      if (result == kDeviceOk)
        result = drawn;
    }
  }
  return result;
}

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
                    int alignY) {
  // The anchor is resolved to the top-left corner here, so DrawRectangle gets align 0 and does not
  // shift it again.
  const float ax = x - static_cast<float>(AlignOffset(width, alignX));
  const float ay = y - static_cast<float>(AlignOffset(height, alignY));
  // The pivot is the anchor itself, at the true middle for a centred rectangle.
  auto pivotOffset = [](int size, int align) {
    if (align == 1)
      return static_cast<float>(size) * 0.5f;
    if (align == 2)
      return static_cast<float>(size);
    return 0.0f;
  };
  // For width 27 with align 1 the corner uses 13 but the pivot 13.5, placing the pivot at the
  // rectangle's true middle.
  const float px = ax + pivotOffset(width, alignX);
  const float py = ay + pivotOffset(height, alignY);
  return DrawRectangle(texture, ax, ay, sourceX, sourceY, width, height, colour,
                       AboutPivot(px, py, scaleX, scaleY, rotation), 0, 0);
}

int DrawWhole(const TileTexture& texture,
              float x,
              float y,
              Argb colour,
              const Matrix& matrix,
              int alignX,
              int alignY) {
  // The content size, not the allocated size, bounds the rectangle, so tiles added to hold a wider
  // picture are not drawn.
  return DrawRectangle(texture, x, y, 0, 0, texture.ContentWidth(), texture.ContentHeight(), colour,
                       matrix, alignX, alignY);
}

}  // namespace tamiru
