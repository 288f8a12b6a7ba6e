// Frame cost (the time per iteration) of drawing pictures on the software device (the headless
// renderer), the cost of loading a picture into a layer, and what a small picture in a screen-sized
// layer keeps in memory.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdio.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "bench/support/process_memory.h"
#include "graphics/sprite.h"
#include "graphics/texture_manager.h"
#include "platform/png_file.h"
#include "platform/sdl_internal.h"

namespace tamiru {
namespace {

// An opaque picture with some variety, as a PNG file's bytes.
std::vector<uint8_t> PngOf(int width, int height) {
  Picture picture{width, height, std::vector<Argb>(static_cast<size_t>(width) * height)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      picture.pixels[static_cast<size_t>(y) * width + x] =
          0xFF000000u | static_cast<Argb>(x & 0xFF) << 16 | static_cast<Argb>(y & 0xFF) << 8 |
          static_cast<Argb>((x ^ y) & 0xFF);
    }
  }
  char path[] = "/tmp/tamiru-bench-XXXXXX";
  int fd = mkstemp(path);
  if (fd >= 0)
    close(fd);
  WritePng(path, picture);
  std::vector<uint8_t> bytes;
  if (FILE* file = fopen(path, "rb")) {
    int c;
    while ((c = fgetc(file)) != EOF)
      bytes.push_back(static_cast<uint8_t>(c));
    fclose(file);
  }
  unlink(path);
  return bytes;
}

// What an 800x600 layer holding a 300x200 picture keeps: resident memory and heap added by
// the manager, the texture and the load, and the size of the device textures it holds. Runs
// first, before other benchmarks leave freed memory to reuse.
void BM_SmallPictureMemory(benchmark::State& state) {
  auto device = MakeSoftwareGraphicsDevice(800, 600);
  std::vector<uint8_t> png = PngOf(300, 200);
  double added = 0;
  double allocated = 0;
  int tiles = 0;
  for (auto _ : state) {
    double before = ResidentBytes();
    double heapBefore = static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd);
    auto manager = std::make_unique<TextureManager>(*device);
    TileTexture& layer = manager->NewTexture(800, 600);
    layer.LoadFromMemory(png.data(), png.size());
    added = ResidentBytes() - before;
    allocated = static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd) - heapBefore;
    tiles = layer.LiveTiles();
    benchmark::DoNotOptimize(manager);
  }
  state.counters["resident_kb"] = added / 1024;
  state.counters["allocated_kb"] = allocated / 1024;
  state.counters["tile_kb"] = tiles * TileTexture::kTileSize * TileTexture::kTileSize * 4 / 1024.0;
}
BENCHMARK(BM_SmallPictureMemory)->Iterations(1);

// A full-screen background: twelve tiles, every texel opaque.
void BM_DrawFullPicture(benchmark::State& state) {
  auto device = MakeSoftwareGraphicsDevice(800, 600);
  TextureManager manager(*device);
  TileTexture& background = manager.NewTexture(800, 600);
  std::vector<uint8_t> png = PngOf(800, 600);
  background.LoadFromMemory(png.data(), png.size());
  for (auto _ : state) {
    device->Clear(0xFF000000);
    device->PrepareFrame();
    DrawWhole(background, 0, 0, 0xFFFFFFFF, Matrix::Identity(), 0, 0);
  }
}
BENCHMARK(BM_DrawFullPicture)->Unit(benchmark::kMillisecond);

// The same background at half opacity: every texel blended.
void BM_DrawFullPictureBlended(benchmark::State& state) {
  auto device = MakeSoftwareGraphicsDevice(800, 600);
  TextureManager manager(*device);
  TileTexture& background = manager.NewTexture(800, 600);
  std::vector<uint8_t> png = PngOf(800, 600);
  background.LoadFromMemory(png.data(), png.size());
  for (auto _ : state) {
    device->Clear(0xFF000000);
    device->PrepareFrame();
    DrawWhole(background, 0, 0, 0x80FFFFFF, Matrix::Identity(), 0, 0);
  }
}
BENCHMARK(BM_DrawFullPictureBlended)->Unit(benchmark::kMillisecond);

// Nine small pictures (buttons, icons), each in its own 800x600 layer.
void BM_DrawNineSmallPictures(benchmark::State& state) {
  auto device = MakeSoftwareGraphicsDevice(800, 600);
  TextureManager manager(*device);
  std::vector<uint8_t> png = PngOf(40, 26);
  std::vector<TileTexture*> icons;
  for (int i = 0; i < 9; ++i) {
    icons.push_back(&manager.NewTexture(800, 600));
    icons.back()->LoadFromMemory(png.data(), png.size(), {0, 0, 40, 26});
  }
  for (auto _ : state) {
    device->Clear(0xFF000000);
    device->PrepareFrame();
    for (int i = 0; i < 9; ++i) {
      DrawWhole(*icons[i], static_cast<float>(100 + 60 * i), 500, 0xFFFFFFFF, Matrix::Identity(), 0,
                0);
    }
  }
}
BENCHMARK(BM_DrawNineSmallPictures)->Unit(benchmark::kMillisecond);

// One 800x600 texture drawn whole at half opacity on the software device, every texel blended:
// by the device's own loop (argument 0) and by SDL's blitter (1), the path it replaces.
void BM_DeviceQuadHalfOpacity(benchmark::State& state) {
  const UnscaledQuads blend =
      state.range(0) == 0 ? UnscaledQuads::kOwnBlend : UnscaledQuads::kSdlBlit;
  auto device = MakeSoftwareGraphicsDevice(800, 600, blend);
  auto texture = device->CreateTexture(800, 600);
  Picture picture{800, 600, std::vector<Argb>(800 * 600)};
  for (size_t i = 0; i < picture.pixels.size(); ++i)
    picture.pixels[i] = 0xFF000000u | static_cast<Argb>(i * 2654435761u >> 8);
  texture->Update(0, 0, 800, 600, picture.pixels.data(), 800);
  const Quad whole = {QuadVertex{0, 0, 0, 0}, QuadVertex{800, 0, 1, 0}, QuadVertex{0, 600, 0, 1},
                      QuadVertex{800, 600, 1, 1}};
  device->Clear(0xFF000000);
  device->PrepareFrame();
  for (auto _ : state)
    device->DrawQuad(*texture, whole, 0x80FFFFFF);
  state.SetLabel(state.range(0) == 0 ? "own blend" : "SDL blit");
}
BENCHMARK(BM_DeviceQuadHalfOpacity)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Decoding an 800x600 PNG into a layer.
void BM_LoadFullPicture(benchmark::State& state) {
  auto device = MakeSoftwareGraphicsDevice(800, 600);
  TextureManager manager(*device);
  TileTexture& layer = manager.NewTexture(800, 600);
  std::vector<uint8_t> png = PngOf(800, 600);
  for (auto _ : state)
    layer.LoadFromMemory(png.data(), png.size());
}
BENCHMARK(BM_LoadFullPicture)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tamiru
