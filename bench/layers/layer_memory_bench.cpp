// What a full-screen layer costs once its picture is loaded, with many of them loaded at once
// (the argument: layers). Every layer is an 800x600 picture layer, as #Layer makes it, loaded
// with an opaque 800x600 picture through the data files, as #LayerLoad loads it; the software
// device (the headless renderer) holds the textures in the process's memory.
//
// The demo holds at most three full-screen pictures at a time (a background, a second
// background and an event picture); 300 is a hundred times that.
//
// Counters, per layer: heapBytes and residentBytes (what the process's heap and resident set
// grew by while the layers were made and loaded, divided by the layers), pixelBytes (the
// picture's own 800 x 600 x 4 bytes, to compare), loadUs (the processor time of one load: the
// file read, the picture decoded and put into the layer's tiles).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/process_memory.h"
#include "layers/layer_manager.h"
#include "platform/png_file.h"
#include "platform/sdl_internal.h"

namespace tamiru {
namespace {

// Processor time of this process, in seconds.
double ProcessorSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double HeapBytes() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd);
}

// An opaque 800x600 picture with a soft pattern, as a PNG file in a folder of its own.
class PictureFile {
 public:
  PictureFile() {
    char pattern[] = "/tmp/tamiru-layer-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
      return;
    dir = pattern;
    Picture picture{800, 600, std::vector<Argb>(800 * 600)};
    for (int y = 0; y < 600; ++y) {
      for (int x = 0; x < 800; ++x) {
        picture.pixels[static_cast<size_t>(y) * 800 + x] =
            0xFF000000u | static_cast<Argb>((x * 3) ^ (y * 5)) * 0x010101u;
      }
    }
    WritePng(Path(), picture);
  }
  ~PictureFile() {
    unlink(Path().c_str());
    rmdir(dir.c_str());
  }
  std::string Path() const { return dir + "/bg.png"; }

 private:
  std::string dir;
};

void BM_FullScreenLayers(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  PictureFile file;
  auto device = MakeSoftwareGraphicsDevice(800, 600);
  VirtualClock clock;
  CrtRandom random;
  double heap = 0, resident = 0, loadSeconds = 0;
  for (auto _ : state) {
    malloc_trim(0);
    const double heapBefore = HeapBytes();
    const double residentBefore = ResidentBytes();
    auto layers = std::make_unique<LayerManager>(*device, clock, random);
    for (int i = 0; i < count; ++i) {
      Layer& layer = layers->CreatePictureLayer("lay_bg" + std::to_string(i), 800, 600);
      const double start = ProcessorSeconds();
      if (!layer.LoadPicture(file.Path()))
        state.SkipWithError("the picture did not load");
      loadSeconds += ProcessorSeconds() - start;
    }
    heap = HeapBytes() - heapBefore;
    resident = ResidentBytes() - residentBefore;
    benchmark::DoNotOptimize(layers);
  }
  state.counters["heapBytes"] = heap / count;
  state.counters["residentBytes"] = resident / count;
  state.counters["pixelBytes"] = 800.0 * 600 * 4;
  state.counters["loadUs"] =
      loadSeconds * 1e6 / (static_cast<double>(count) * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FullScreenLayers)
    ->Arg(3)
    ->Arg(30)
    ->Arg(300)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tamiru
