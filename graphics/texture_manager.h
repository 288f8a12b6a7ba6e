// The pictures of one layer set, as tile textures on the graphics device.
#ifndef TAMIRU_GRAPHICS_TEXTURE_MANAGER_H_
#define TAMIRU_GRAPHICS_TEXTURE_MANAGER_H_

#include <memory>
#include <vector>

#include "graphics/tile_texture.h"
#include "platform/graphics_device.h"

namespace tamiru {

// Owns every TileTexture of one layer set and knows the screen they are shown on. Pictures are
// decoded as if into a work surface of the screen size rounded up to whole tiles (1024x768 for
// the 800x600 screen): a picture lands 1:1 at its top-left corner, the rest of the surface is
// transparent black, and a texture receives only the part the surface covers. The surface is
// never held in memory; the tiles are filled straight from the decoded picture.
//
// The device must outlive the textures' use for drawing; destroying the manager destroys them.
class TextureManager {
 public:
  static constexpr int kTileSize = TileTexture::kTileSize;
  static constexpr int kScreenWidth = 800;
  static constexpr int kScreenHeight = 600;

  explicit TextureManager(GraphicsDevice& device,
                          int screenWidth = kScreenWidth,
                          int screenHeight = kScreenHeight);
  ~TextureManager();

  TextureManager(const TextureManager&) = delete;
  TextureManager& operator=(const TextureManager&) = delete;

  // A new texture of width x height (tiles made as TileTexture::Create does), kept in the
  // list until the manager goes.
  TileTexture& NewTexture(int width, int height);

  GraphicsDevice& Device() const { return device; }
  int ScreenWidth() const { return screenWidth; }
  int ScreenHeight() const { return screenHeight; }
  // The work surface: the screen rounded up to whole tiles.
  int WorkWidth() const { return workWidth; }
  int WorkHeight() const { return workHeight; }
  const std::vector<std::unique_ptr<TileTexture>>& Textures() const { return textures; }

 private:
  GraphicsDevice& device;
  int screenWidth;
  int screenHeight;
  int workWidth;
  int workHeight;
  std::vector<std::unique_ptr<TileTexture>> textures;
};

}  // namespace tamiru

#endif  // TAMIRU_GRAPHICS_TEXTURE_MANAGER_H_
