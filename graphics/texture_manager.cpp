/*
 * Sets up a manager whose work surface is each screen side rounded up to whole tiles, and creates
 * textures it keeps owning in a list.
 */
#include "graphics/texture_manager.h"

namespace tamiru {
namespace {

int RoundUpToTiles(int size) {
  if (size <= 0)
    return 0;
  return (size + TextureManager::kTileSize - 1) / TextureManager::kTileSize *
         TextureManager::kTileSize;
}

}  // namespace

TextureManager::TextureManager(GraphicsDevice& device, int screenWidth, int screenHeight)
    : device(device),
      screenWidth(screenWidth),
      screenHeight(screenHeight),
      workWidth(RoundUpToTiles(screenWidth)),
      workHeight(RoundUpToTiles(screenHeight)) {}

TextureManager::~TextureManager() = default;

TileTexture& TextureManager::NewTexture(int width, int height) {
  textures.push_back(std::make_unique<TileTexture>(*this));
  // The texture stays in the list even when Create rejects the size; it then has no tiles.
  textures.back()->Create(width, height);
  return *textures.back();
}

}  // namespace tamiru
