// Feeds arbitrary bytes to the picture decoders: directly, and as a layer picture loaded
// through a tile texture on the software device (colour key, placement, tile upkeep).
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "graphics/texture_manager.h"
#include "graphics/tile_texture.h"
#include "platform/picture_decoder.h"
#include "platform/sdl_internal.h"

namespace {

struct Layer {
  Layer()
      : device(tamiru::MakeSoftwareGraphicsDevice(800, 600)),
        manager(*device),
        texture(manager.NewTexture(800, 600)) {}
  std::unique_ptr<tamiru::GraphicsDevice> device;
  tamiru::TextureManager manager;
  tamiru::TileTexture& texture;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Layer layer;

  tamiru::DecodedPicture picture;
  if (!tamiru::DecodePicture(data, size, &picture))
    return 0;
  if (picture.width <= 0 || picture.height <= 0 || picture.width > tamiru::kMaxPictureSide ||
      picture.height > tamiru::kMaxPictureSide ||
      picture.pixels.size() != static_cast<size_t>(picture.width) * picture.height) {
    std::abort();  // a decoded picture must be whole and within the limits
  }
  // Only pictures that decode reach the tiles; the rest would take the same path as above.
  if (!layer.texture.LoadFromMemory(data, size))
    std::abort();
  return 0;
}
