// Feeds arbitrary bytes to the game as a saved game (the record with the variables after it)
// and as a page's slot list, read the way the load screen reads them; a save the game accepts
// is then resumed in a running scene the way a load resumes it (the scene's layers declared,
// its pictures and faces put back, its script stepped with clicks for a while).
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "layers/system_motions.h"
#include "layers/text_layer.h"
#include "platform/sdl_internal.h"
#include "screens/player_files.h"
#include "screens/save_files.h"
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
    char pattern[] = "/tmp/tamiru-save-fuzz-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (dir == nullptr || chdir(dir) != 0)
      abort();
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

class FuzzHost final : public StandaloneScriptHost {
 public:
  FuzzHost() : scene(Device(), clock, random), faces(Device(), clock, random) {
    BuildSystemMotions(motions);
    for (const char* name : {"lay_bg01", "ST1Lay", "STEF1Lay", "lay_sel01"})
      scene.CreatePictureLayer(name, 0, 0);
    scene.CreateTextLayer("MSG1Lay", 60, 450, 0, 0, TextLayer::kTextureWidth,
                          TextLayer::kTextureHeight);
    for (const char* name : {"lay_if10", "lay_if11", "lay_if12"})
      faces.CreateInterfaceLayer(name, 170, 128);
    for (const char* name : {"Show", "FadeShow_S_C_F", "Msg"})
      motions.Create(name);
  }

  LayerManager* SceneLayers() override { return &scene; }
  LayerManager* StandLayers() override { return &faces; }
  BacklogStore* Backlog() override { return &backlog; }
  void LoveFlag(int32_t which, bool reset) override {
    (void)reset;
    if (which == 1 && gameState.loveCountA < INT32_MAX)
      ++gameState.loveCountA;
  }

  CrtRandom random;
  LayerManager scene;
  LayerManager faces;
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
  for (int frame = 0; frame < 60; ++frame) {
    host.clock.AdvanceMs(16);
    host.input = ScriptInput{};
    host.input.clickReleased = frame % 4 == 0;
    host.input.leftClicked = host.input.clickReleased;
    host.input.pointerX = (frame * 37) % 800;
    host.input.pointerY = (frame * 53) % 600;
    host.input.pointerMoved = frame % 3 == 0;
    const ScriptState state = script.RunScript();
    host.scene.UpdateAll();
    host.faces.UpdateAll();
    if (state != ScriptState::kRunning && state != ScriptState::kWaitingForChild)
      break;
  }
  return 0;
}
