// Feeds arbitrary bytes to the game as a saved game (the record with the variables after it)
// and as a page's slot list, read the way the load screen reads them; a save the game accepts
// is then resumed in a running scene the way a load resumes it (the scene's layers declared,
// its pictures and faces put back, its script stepped with clicks for a while).
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "layers/system_motions.h"
#include "layers/text_layer.h"
#include "platform/sdl_internal.h"
#include "records/player_files.h"
#include "records/save_files.h"
#include "script/script_context.h"
#include "script/standalone_script_host.h"

namespace tamiru {
namespace {

GraphicsDevice& Device() {
  static std::unique_ptr<GraphicsDevice> device = MakeSoftwareGraphicsDevice(800, 600);
  return *device;
}

// A game folder of its own, made once and made the current directory: a scenario script with
// messages and a choice, and the save folder the inputs are written into.
void MakeGameFolder() {
  static const bool made = [] {
    // In memory where the machine offers it: the inputs are written as files every time.
    char pattern[] = "/dev/shm/tamiru-save-fuzz-XXXXXX";
    char fallback[] = "/tmp/tamiru-save-fuzz-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (dir == nullptr)
      dir = mkdtemp(fallback);
    if (dir == nullptr || chdir(dir) != 0)
      abort();
    // The folder goes with the process.
    static std::string folder = dir;
    atexit([] { std::filesystem::remove_all(folder); });
    if (system("mkdir -p data/scp save") != 0)
      abort();
    FILE* script = fopen("data/scp/ch01.txt", "wb");
    if (script == nullptr)
      abort();
    const char* lines[] = {
        "#VarNum,\"route\",0;",
        "#MsgDraw,1,\"MSG1Lay\",\"Msg\";",
        "one",
        "}",
        "#InputWait;",
        "#SelectWait;",
        "\"lay_sel01\",\"left\",1,0,\"a\"",
        "}",
        "@left;",
        "#VarSet,\"route\",[route]+1;",
        "#LoveFlag,1;",
        "#MsgDraw,2,\"MSG1Lay\",\"Msg\",\"v.ogg\";",
        "two [route]",
        "}",
        "#InputWait;",
        "#ExitScp;",
    };
    for (const char* line : lines)
      fprintf(script, "%s\r\n", line);
    fclose(script);
    return true;
  }();
  (void)made;
}

// The scene's layers, made once (each layer set keeps a work surface of its own, too costly to
// make for every input) and reset for each input.
struct Scene {
  Scene() : scene(Device(), clock, random), faces(Device(), clock, random) {
    for (const char* name : {"lay_bg01", "ST1Lay", "STEF1Lay", "lay_sel01"})
      scene.CreatePictureLayer(name, 0, 0);
    scene.CreateTextLayer("MSG1Lay", 60, 450, 0, 0, TextLayer::kTextureWidth,
                          TextLayer::kTextureHeight);
    for (const char* name : {"lay_if10", "lay_if11", "lay_if12"})
      faces.CreateInterfaceLayer(name, 170, 128);
  }
  void Reset() {
    for (LayerManager* set : {&scene, &faces}) {
      for (int32_t i = 0; i < set->size(); ++i) {
        set->at(i).ResetParameters();
        set->at(i).DetachMotion();
        // The characters of a message hold motions of the input before: they go too.
        if (auto* text = dynamic_cast<TextLayer*>(&set->at(i)))
          text->SetText("");
      }
    }
  }

  VirtualClock clock;
  CrtRandom random;
  LayerManager scene;
  LayerManager faces;
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

class FuzzHost final : public StandaloneScriptHost {
 public:
  FuzzHost() : scene(TheScene()) {
    scene.Reset();
    BuildSystemMotions(motions);
    for (const char* name : {"Show", "FadeShow_S_C_F", "Msg"})
      motions.Create(name);
  }

  LayerManager* SceneLayers() override { return &scene.scene; }
  LayerManager* StandLayers() override { return &scene.faces; }
  BacklogStore* Backlog() override { return &backlog; }
  void LoveFlag(int32_t which, bool reset) override {
    (void)reset;
    if (which == 1 && gameState.loveCountA < INT32_MAX)
      ++gameState.loveCountA;
  }

  Scene& scene;
  BacklogStore backlog;
};

void WriteFile(const char* path, const uint8_t* data, size_t size) {
  FILE* file = fopen(path, "wb");
  if (file == nullptr)
    abort();
  fwrite(data, 1, size, file);
  fclose(file);
}

}  // namespace
}  // namespace tamiru

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tamiru;
  MakeGameFolder();
  WriteFile("save/save01.dat", data, size);
  // The same bytes as the first page's list, and a second save behind it for the list to show.
  WriteFile("save/svl01.dat", data, size < SlotList::kSize ? size : SlotList::kSize);
  WriteFile("save/save02.dat", data, size / 2);

  const PlayerFiles files;
  SlotList list;
  list.Load(files, 1);
  for (int32_t slot = 0; slot < SlotList::kSlots; ++slot) {
    list.Caption(slot);
    list.Summary(slot);
  }

  FuzzHost host;
  std::string reason;
  if (save_files::Load(files, 1, "", &host.gameState, &host.variables, &reason) !=
      save_files::Loaded::kLoaded) {
    return 0;
  }
  // Resumed as a load resumes it: the record's place, its pictures and faces put back.
  host.gameState.resumeLine = host.gameState.resumeLine - 1;
  host.gameState.resumeFlag = 1;
  ScriptContext script(host.gameState.scriptName, kScriptKindScreen, host);
  for (int frame = 0; frame < 24; ++frame) {
    host.clock.AdvanceMs(16);
    host.input = ScriptInput{};
    host.input.clickReleased = frame % 4 == 0;
    host.input.leftClicked = host.input.clickReleased;
    host.input.pointerX = (frame * 37) % 800;
    host.input.pointerY = (frame * 53) % 600;
    host.input.pointerMoved = frame % 3 == 0;
    const ScriptState state = script.RunScript();
    host.scene.scene.UpdateAll();
    host.scene.faces.UpdateAll();
    if (state != ScriptState::kRunning && state != ScriptState::kWaitingForChild)
      break;
  }
  return 0;
}
