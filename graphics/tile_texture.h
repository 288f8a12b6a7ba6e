// A picture of any size held as a grid of 256x256 device textures.
#ifndef TAMIRU_GRAPHICS_TILE_TEXTURE_H_
#define TAMIRU_GRAPHICS_TILE_TEXTURE_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics_device.h"

namespace tamiru {

class TextureManager;

// The part of a texture that holds the picture, in texture pixels; right and bottom exclusive.
struct ContentRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// A picture as ceil(width / 256) x ceil(height / 256) tiles of 256x256 ARGB texels, row-major.
// Whatever the tiles do not hold is transparent black, and a tile that holds nothing else has
// no device texture at all (Tile() is null), so a large layer showing a small picture costs
// only the tiles the picture touches. Made and owned by a TextureManager.
class TileTexture {
 public:
  static constexpr int kTileSize = 256;
  // The largest width and height a texture is made for.
  static constexpr int kMaxSide = 16384;
  // Opaque pure green: pictures read through the file layer show it as transparent black.
  static constexpr Argb kColourKey = 0xFF00FF00;

  explicit TileTexture(TextureManager& manager);
  ~TileTexture();

  TileTexture(const TileTexture&) = delete;
  TileTexture& operator=(const TileTexture&) = delete;

  // Releases the tiles, then makes room for width x height, all transparent black; the content
  // and allocated size become width x height. False when a side is negative or larger than
  // kMaxSide (the texture is then left without tiles).
  bool Create(int width, int height);
  // Releases every tile; the texture then holds nothing until it is created again.
  void Destroy();
  // Writes the colour into every texel of every tile.
  void Fill(Argb colour);

  // Decodes a picture file held in memory (PNG, JPEG or BMP) into the tiles, with opaque pure
  // green keyed to transparent black. A `content` rectangle whose right edge is 0 or less
  // stands for the whole allocated size; its width and height become the content size. The
  // picture lands 1:1 at the top-left corner of the work surface; tiles inside the surface
  // receive the picture or transparent black, tiles outside it keep their texels. A picture
  // larger than the grid widens it to hold all of the picture on the work surface. False, with
  // the tiles as they were, when there are no bytes or they cannot be decoded.
  bool LoadFromMemory(const uint8_t* data, size_t size, ContentRect content = {});
  // The same for a file on disk, without the colour key; the content size becomes the
  // picture's own size.
  bool LoadFromPath(const std::string& path);
  // Writes a width x height block of pixels (rows `pitch` pixels apart) with its top-left
  // corner at (x, y); the part outside the tiles is dropped. False when the device refused a
  // texture.
  bool Write(int x, int y, int width, int height, const Argb* pixels, int pitch);

  void SetContentSize(int width, int height) {
    contentWidth = width;
    contentHeight = height;
  }

  TextureManager& Manager() const { return manager; }
  bool Created() const { return created; }
  int ContentWidth() const { return contentWidth; }
  int ContentHeight() const { return contentHeight; }
  int AllocatedWidth() const { return allocatedWidth; }
  int AllocatedHeight() const { return allocatedHeight; }
  int TilesAcross() const { return tilesAcross; }
  int TilesDown() const { return tilesDown; }
  // The tile in `column`, `row`; null while it holds only transparent texels, or outside the
  // grid.
  DeviceTexture* Tile(int column, int row) const;
  // How many tiles have a device texture.
  int LiveTiles() const;

 private:
  // Puts a whole 256x256 block into the tile: drops the device texture when the block is
  // all transparent, makes one when needed.
  bool StoreTile(size_t index, const std::vector<Argb>& block);
  // Copies the picture into every tile inside the work surface.
  bool Place(const Picture& picture);

  TextureManager& manager;
  std::vector<std::unique_ptr<DeviceTexture>> tiles;
  int contentWidth = 0;
  int contentHeight = 0;
  int allocatedWidth = 0;
  int allocatedHeight = 0;
  int tilesAcross = 0;
  int tilesDown = 0;
  bool created = false;
};

}  // namespace tamiru

#endif  // TAMIRU_GRAPHICS_TILE_TEXTURE_H_
