// One frame of a scene (every update of the frame, then the drawing) on the software device.
//
// The busy scene is what a visual novel shows most of the time: a full-screen background,
// three 400x600 characters sliding in, an 800x200 message window fading in and nine 40x26
// buttons. The stress scene has ten full-screen layers moving, scaling and turning.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "layers/layer_manager.h"
#include "platform/png_file.h"
#include "platform/sdl_internal.h"

namespace tamiru {
namespace {

// Writes a picture of the given size, opaque with a soft pattern, as a PNG named `path`.
void WritePicture(const std::string& path, int width, int height, Argb tint) {
  Picture picture;
  picture.width = width;
  picture.height = height;
  picture.pixels.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      picture.pixels[static_cast<size_t>(y) * width + x] =
          0xFF000000u | ((tint & 0x00FFFFFFu) ^ (static_cast<Argb>((x * 3) ^ (y * 5)) & 0x3F3F3Fu));
    }
  }
  WritePng(path, picture);
}

class Scene {
 public:
  explicit Scene(bool stress) : device(MakeSoftwareGraphicsDevice(800, 600)) {
    char pattern[] = "/tmp/tamiru-scene-bench-XXXXXX";
    dir = mkdtemp(pattern);
    layers = std::make_unique<LayerManager>(*device, clock, random);
    if (stress) {
      WritePicture(dir + "/full.png", 800, 600, 0x336699);
      for (int i = 0; i < 10; ++i) {
        Add("full", 0, 0, MakeMotion(stress, i));
      }
    } else {
      WritePicture(dir + "/bg.png", 800, 600, 0x203040);
      WritePicture(dir + "/chara.png", 400, 600, 0xC08060);
      WritePicture(dir + "/window.png", 800, 200, 0x101010);
      WritePicture(dir + "/button.png", 40, 26, 0x8080FF);
      Add("bg", 0, 0, MakeMotion(false, 0));
      for (int i = 0; i < 3; ++i) Add("chara", 400, 600, MakeMotion(false, 1));
      Add("window", 800, 200, MakeMotion(false, 2));
      for (int i = 0; i < 9; ++i) Add("button", 40, 26, MakeMotion(false, 3));
    }
  }
  ~Scene() {
    layers.reset();
    std::string command = "rm -rf '" + dir + "'";
    if (system(command.c_str()) != 0) fprintf(stderr, "could not remove %s\n", dir.c_str());
  }

  void Frame() {
    clock.AdvanceMs(16);
    layers->UpdateAll();
    layers->UpdateAll();
    device->Clear(0xFF000000u);
    layers->DrawAll();
    device->Present();
  }

 private:
  tamiru::Motion* MakeMotion(bool stress, int kind) {
    int32_t id = motions.Create("m" + std::to_string(motions.size()));
    auto add = [&](int32_t step, int32_t keyword, double value) {
      motions.AddItem(id, step, keyword, value);
    };
    add(0, MotionKeyword::kRealTime, 0);
    add(0, MotionKeyword::kA, 1);
    if (stress) {
      add(0, MotionKeyword::kX, -40.0 * kind);
      add(0, MotionKeyword::kVX, 0.5 + kind * 0.1);
      add(0, MotionKeyword::kVW, 0.0005);
      add(0, MotionKeyword::kVT, 0.0003 * (kind + 1));
      add(0, MotionKeyword::kA, 0.3);
    } else if (kind == 1) {
      add(0, MotionKeyword::kX, -400);
      add(0, MotionKeyword::kVX, 2);
    } else if (kind == 2) {
      add(0, MotionKeyword::kY, 400);
      add(0, MotionKeyword::kA, 0);
      add(0, MotionKeyword::kVA, 0.002);
    } else if (kind == 3) {
      add(0, MotionKeyword::kX, 700);
      add(0, MotionKeyword::kY, 560);
    }
    return &motions.at(id);
  }

  void Add(const std::string& picture, int width, int height, tamiru::Motion* motion) {
    Layer& layer = layers->CreatePictureLayer("l" + std::to_string(layers->size()), width, height);
    layer.LoadPictureFromPath(dir + "/" + picture + ".png");
    layer.AttachMotion(motion);
  }

  VirtualClock clock;
  CrtRandom random;
  MotionTable motions;
  std::unique_ptr<GraphicsDevice> device;
  std::unique_ptr<LayerManager> layers;
  std::string dir;
};

// Resident memory of this process in kilobytes.
long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

void BM_BusySceneFrame(benchmark::State& state) {
  Scene scene(false);
  for (auto _ : state) scene.Frame();
  state.counters["rssKb"] = static_cast<double>(ResidentKb());
}
BENCHMARK(BM_BusySceneFrame)->Unit(benchmark::kMillisecond);

void BM_StressSceneFrame(benchmark::State& state) {
  Scene scene(true);
  for (auto _ : state) scene.Frame();
  state.counters["rssKb"] = static_cast<double>(ResidentKb());
}
BENCHMARK(BM_StressSceneFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tamiru
