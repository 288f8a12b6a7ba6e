// Feeds arbitrary bytes to the script engine as a script file and steps it for a while, with
// clicks, keys, skip and auto modes coming and going, on a scene with layers, faces, buttons
// and text drawn in the installed fonts.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "layers/system_motions.h"
#include "layers/text_renderer.h"
#include "platform/font_rasteriser.h"
#include "platform/sdl_internal.h"
#include "script/script_context.h"
#include "script/standalone_script_host.h"

namespace tamiru {
namespace {

// The device and the fonts are made once: they hold nothing a script can change.
GraphicsDevice& Device() {
  static std::unique_ptr<GraphicsDevice> device = MakeSoftwareGraphicsDevice(800, 600);
  return *device;
}
TextRenderer* Renderer() {
  static std::unique_ptr<FontRasteriser> fonts = [] {
    std::string error;
    return OpenFontRasteriser(&error);
  }();
  static std::unique_ptr<TextRenderer> renderer =
      fonts ? std::make_unique<TextRenderer>(*fonts) : nullptr;
  return renderer.get();
}

class FuzzHost final : public StandaloneScriptHost {
 public:
  FuzzHost()
      : scene(Device(), clock, random), faces(Device(), clock, random),
        buttons(Device(), clock, random) {
    BuildSystemMotions(motions);
    for (const char* name : {"lay_if10", "lay_if11", "lay_if12"})
      faces.CreateInterfaceLayer(name, 170, 128);
    buttons.CreateInterfaceLayer("", 27, 32);
  }

  bool AllLayerMotionsFinished() override {
    return (frame % 7) != 3 && StandaloneScriptHost::AllLayerMotionsFinished();
  }
  LayerManager* SceneLayers() override { return &scene; }
  LayerManager* StandLayers() override { return &faces; }
  LayerManager* ButtonLayers() override { return &buttons; }
  TextRenderer* Text() override { return Renderer(); }
  BacklogStore* Backlog() override { return &backlog; }
  int32_t TextSpeed() override { return frame % 4; }
  bool SkipReadOnly() override { return true; }
  int64_t PrepareVoice(std::string_view file) override {
    return static_cast<int64_t>(file.size()) * 4000;
  }

  void UpdateLayers() {
    scene.UpdateAll();
    faces.UpdateAll();
    buttons.UpdateAll();
  }

  int frame = 0;
  CrtRandom random;
  LayerManager scene;
  LayerManager faces;
  LayerManager buttons;
  BacklogStore backlog;
};

// A private directory holding the script, made once; the engine opens scripts relative to the
// current directory, so the path is absolute.
const std::string& ScriptPath() {
  static const std::string path = [] {
    char pattern[] = "/tmp/tamiru-script-fuzz-XXXXXX";
    const char* dir = mkdtemp(pattern);
    return std::string(dir != nullptr ? dir : "/tmp") + "/fuzz.txt";
  }();
  return path;
}

}  // namespace
}  // namespace tamiru

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tamiru;
  const std::string& path = ScriptPath();
  FILE* file = fopen(path.c_str(), "wb");
  if (file == nullptr) return 0;
  fwrite(data, 1, size, file);
  fclose(file);

  FuzzHost host;
  ScriptContext script(path, kScriptKindScreen, host);
  for (host.frame = 0; host.frame < 200; ++host.frame) {
    host.clock.AdvanceMs(16);
    host.input = ScriptInput{};
    host.input.clickReleased = host.frame % 5 == 0;
    host.input.pointerX = (host.frame * 37) % 900 - 50;
    host.input.pointerY = (host.frame * 53) % 700 - 50;
    host.input.ctrlPressed = host.frame % 50 > 45;
    host.input.ctrlReleased = host.frame % 50 == 46;
    host.input.leftClicked = host.input.clickReleased;
    host.input.pointerMoved = host.frame % 3 == 0;
    host.input.upReleased = host.frame % 11 == 0;
    host.input.downReleased = host.frame % 13 == 0;
    host.input.decideReleased = host.frame % 17 == 0;
    host.skipMode = (host.frame / 40) % 3;
    host.autoMode = (host.frame / 60) % 2;
    ScriptState state = script.RunScript();
    host.UpdateLayers();
    if (state != ScriptState::kRunning && state != ScriptState::kWaitingForChild) break;
  }
  return 0;
}
