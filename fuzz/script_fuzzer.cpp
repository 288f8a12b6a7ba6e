// Feeds arbitrary bytes to the script engine as a script file and steps it for a while, with
// clicks, skip and auto modes coming and going.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "script/script_context.h"
#include "script/standalone_script_host.h"

namespace tamiru {
namespace {

class FuzzHost final : public StandaloneScriptHost {
 public:
  bool AllLayerMotionsFinished() override { return (frame % 7) != 3; }

  int frame = 0;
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
    host.skipMode = (host.frame / 40) % 3;
    host.autoMode = (host.frame / 60) % 2;
    ScriptState state = script.RunScript();
    if (state != ScriptState::kRunning && state != ScriptState::kWaitingForChild) break;
  }
  return 0;
}
