/*
 * Holds a picture as a grid of square device textures, one per tile, with a null entry for a tile
 * whose texels all have alpha 0. Create sizes the grid; Fill, Place and Write fill it, making a
 * device texture only for a tile with some visible texel. Loading decodes a picture and places it
 * from the top-left, widening the grid for a larger picture up to the manager's work surface. Tile
 * and LiveTiles read the grid.
 */
#include "graphics/tile_texture.h"

#include <algorithm>

#include "graphics/texture_manager.h"
#include "platform/picture_decoder.h"

namespace tamiru {
namespace {

constexpr int kTile = TileTexture::kTileSize;

bool Transparent(Argb pixel) {
  // Only alpha 0 counts; a texel with alpha 1 keeps its tile.
  return (pixel >> 24) == 0;
}

int TilesFor(int size) {
  // Size 0 gives 0 tiles; one texel past a multiple of the tile adds a whole tile.
  return (size + kTile - 1) / kTile;
}

}  // namespace

TileTexture::TileTexture(TextureManager& manager) : manager(manager) {}

TileTexture::~TileTexture() = default;

bool TileTexture::Create(int width, int height) {
  // The old grid is dropped first, so a rejected size leaves no tiles and the texture not created.
  Destroy();
  if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide)
    return false;
  contentWidth = allocatedWidth = width;
  contentHeight = allocatedHeight = height;
  tilesAcross = TilesFor(width);
  tilesDown = TilesFor(height);
  tiles.resize(static_cast<size_t>(tilesAcross) * tilesDown);
  created = true;
  return true;
}

void TileTexture::Destroy() {
  tiles.clear();
  tilesAcross = 0;
  tilesDown = 0;
  created = false;
}

void TileTexture::Fill(Argb colour) {
  // Every new layer is filled with transparent black: no tile then needs texels at all.
  if (Transparent(colour)) {
    for (std::unique_ptr<DeviceTexture>& tile : tiles)
      tile.reset();
    return;
  }
  std::vector<Argb> block(static_cast<size_t>(kTile) * kTile, colour);
  // Any colour with alpha gives every tile its own device texture holding the same block.
  for (size_t i = 0; i < tiles.size(); ++i)
    StoreTile(i, block);
}

bool TileTexture::LoadFromMemory(const uint8_t* data, size_t size, ContentRect content) {
  if (data == nullptr)
    return false;
  // A non-positive right edge means no content rectangle was given, so the allocated size is used.
  if (content.right <= 0)
    content = {0, 0, allocatedWidth, allocatedHeight};
  // The content size is set before decoding, so it changes even when decoding fails.
  contentWidth = content.right - content.left;
  contentHeight = content.bottom - content.top;
  Picture picture;
  if (!DecodePicture(data, size, &picture))
    return false;
  // Texels equal to kColourKey become transparent black, so tiles holding only keyed texels stay
  // null.
  std::replace(picture.pixels.begin(), picture.pixels.end(), kColourKey, Argb{0});
  return Place(picture);
}

bool TileTexture::LoadFromPath(const std::string& path) {
  Picture picture;
  if (!DecodePictureFile(path, &picture))
    return false;
  contentWidth = picture.width;
  contentHeight = picture.height;
  return Place(picture);
}

bool TileTexture::Place(const Picture& picture) {
  // A picture larger than the texture (a strip of digits shown one cell at a time through the
  // source offset) widens the grid to hold all of it that lies on the work surface, so that
  // every cell of the strip can be shown and none is cut at a tile's edge.
  const int neededAcross = std::min(TilesFor(picture.width), manager.WorkWidth() / kTile);
  const int neededDown = std::min(TilesFor(picture.height), manager.WorkHeight() / kTile);
  // Only a created texture grows, and growing drops every existing tile before the loop below
  // refills them.
  if (created && (neededAcross > tilesAcross || neededDown > tilesDown)) {
    tilesAcross = std::max(tilesAcross, neededAcross);
    tilesDown = std::max(tilesDown, neededDown);
    allocatedWidth = std::max(allocatedWidth, std::min(picture.width, manager.WorkWidth()));
    allocatedHeight = std::max(allocatedHeight, std::min(picture.height, manager.WorkHeight()));
    tiles.clear();
    tiles.resize(static_cast<size_t>(tilesAcross) * tilesDown);
  }
  // The work surface covers whole tiles; the picture's part outside it is dropped.
  const int columns = std::min(tilesAcross, manager.WorkWidth() / kTile);
  const int rows = std::min(tilesDown, manager.WorkHeight() / kTile);
  std::vector<Argb> block(static_cast<size_t>(kTile) * kTile);
  bool ok = true;
  for (int ty = 0; ty < rows; ++ty) {
    for (int tx = 0; tx < columns; ++tx) {
      std::fill(block.begin(), block.end(), Argb{0});
      const int left = tx * kTile;
      const int top = ty * kTile;
      // Past the picture's edge w or h clamps to 0, so such a tile stays transparent and ends
      // null; width T + 5 copies 5 texels per row into column 1.
      const int w = std::clamp(picture.width - left, 0, kTile);
      const int h = std::clamp(picture.height - top, 0, kTile);
      for (int y = 0; y < h; ++y) {
        const Argb* from = &picture.pixels[static_cast<size_t>(top + y) * picture.width + left];
        std::copy(from, from + w, &block[static_cast<size_t>(y) * kTile]);
      }
      // StoreTile is called before the && so every tile is stored even after a failure.
      ok = StoreTile(static_cast<size_t>(ty) * tilesAcross + tx, block) && ok;
    }
  }
  return ok;
}

bool TileTexture::StoreTile(size_t index, const std::vector<Argb>& block) {
  std::unique_ptr<DeviceTexture>& tile = tiles[index];
  // An all-transparent block frees the tile's device texture.
  if (std::all_of(block.begin(), block.end(), Transparent)) {
    tile.reset();
    return true;
  }
  if (!tile)
    tile = manager.Device().CreateTexture(kTile, kTile);
  // A failed creation leaves the slot null and reports false.
  return tile != nullptr && tile->Update(0, 0, kTile, kTile, block.data(), kTile);
}

bool TileTexture::Write(int x, int y, int width, int height, const Argb* pixels, int pitch) {
  // A null, empty or pitch-below-width write is ignored and counts as success.
  if (pixels == nullptr || width <= 0 || height <= 0 || pitch < width)
    return true;
  // The written rectangle, cut to the grid, in 64 bits so that no sum overflows.
  const int64_t x0 = std::max<int64_t>(x, 0);
  const int64_t y0 = std::max<int64_t>(y, 0);
  const int64_t x1 = std::min<int64_t>(int64_t{x} + width, int64_t{tilesAcross} * kTile);
  const int64_t y1 = std::min<int64_t>(int64_t{y} + height, int64_t{tilesDown} * kTile);
  bool ok = true;
  // A rectangle wholly off the grid gives no iterations: the first tile already starts at or past
  // the clipped far edge.
  for (int64_t ty = y0 / kTile; ty * kTile < y1; ++ty) {
    for (int64_t tx = x0 / kTile; tx * kTile < x1; ++tx) {
      // The part of the rectangle on this tile.
      const int64_t left = std::max(x0, tx * kTile);
      const int64_t top = std::max(y0, ty * kTile);
      const int w = static_cast<int>(std::min(x1, (tx + 1) * kTile) - left);
      const int h = static_cast<int>(std::min(y1, (ty + 1) * kTile) - top);
      // Steps (top - y) rows and (left - x) columns into the caller's pixels, to the texel at this
      // tile's part.
      const Argb* from = pixels + (top - y) * pitch + (left - x);
      std::unique_ptr<DeviceTexture>& tile = tiles[static_cast<size_t>(ty * tilesAcross + tx)];
      // A null tile gets a device texture only when its part holds a visible texel; transparent
      // writes leave it null.
      if (!tile) {
        bool empty = true;
        for (int row = 0; row < h && empty; ++row) {
          empty = std::all_of(from + row * pitch, from + row * pitch + w, Transparent);
        }
        if (empty)
          continue;
        tile = manager.Device().CreateTexture(kTile, kTile);
        if (!tile) {
          ok = false;
          continue;
        }
      }
      // Offsets are in the tile's own texels: left = T + 3 on column 1 writes from column 3.
      ok = tile->Update(static_cast<int>(left - tx * kTile), static_cast<int>(top - ty * kTile), w,
                        h, from, pitch) &&
           ok;
    }
  }
  return ok;
}

DeviceTexture* TileTexture::Tile(int column, int row) const {
  // Positions outside the grid give null, the same as a transparent tile.
  if (column < 0 || row < 0 || column >= tilesAcross || row >= tilesDown)
    return nullptr;
  return tiles[static_cast<size_t>(row) * tilesAcross + column].get();
}

int TileTexture::LiveTiles() const {
  return static_cast<int>(
      std::count_if(tiles.begin(), tiles.end(), [](const auto& tile) { return tile != nullptr; }));
}

}  // namespace tamiru
