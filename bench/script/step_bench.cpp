// Stepping speed: one step through a long script of variable and IF commands.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "script/script_context.h"

namespace tamiru {
namespace {

class QuietDialogs final : public Dialogs {
 public:
  void Inform(std::string_view, std::string_view, DialogIcon) override {}
  bool AskYesNo(std::string_view, std::string_view, DialogIcon) override { return false; }
};

class BenchHost final : public ScriptHost {
 public:
  VariableStore& Variables() override { return variables; }
  const Clock& ScriptClock() override { return clock; }
  Dialogs& MessageBoxes() override { return dialogs; }
  const ScriptInput& Input() override { return input; }
  MotionTable& Motions() override { return motions; }
  int32_t& SkipMode() override { return skipMode; }
  int32_t& AutoMode() override { return autoMode; }

  VariableStore variables;
  MotionTable motions;
  VirtualClock clock;
  QuietDialogs dialogs;
  ScriptInput input;
  int32_t skipMode = 0;
  int32_t autoMode = 0;
};

// A script of `blocks` groups of seven lines: arithmetic on variables, a comparison whose
// branch is taken or passed over, a comment; then one command that ends the step.
std::string MakeScript(int blocks) {
  std::string text = "#VarNum,\"count\",0;\r\n#VarNum,\"total\",0;\r\n#VarStr,\"name\",\"x\";\r\n";
  for (int i = 0; i < blocks; ++i) {
    text += "#VarSet,\"count\",[count]+1;\r\n";
    text += "#VarSet,\"total\",([total]+[count]*3)%1000;\r\n";
    text += "// a comment line\r\n";
    text += "#IF,[count]%2,\"==\",0;\r\n";
    text += "#VarSet,\"name\",\"even[count]\";\r\n";
    text += "#ELSE;\r\n#VarSet,\"name\",\"odd\";\r\n#ENDIF;\r\n";
  }
  text += "#ExitScp;\r\n";
  return text;
}

void BM_StepLongScript(benchmark::State& state) {
  const int blocks = static_cast<int>(state.range(0));
  char dir[] = "/tmp/tamiru-step-bench-XXXXXX";
  if (mkdtemp(dir) == nullptr) {
    state.SkipWithError("no temporary directory");
    return;
  }
  std::string path = std::string(dir) + "/long.txt";
  std::string text = MakeScript(blocks);
  FILE* file = fopen(path.c_str(), "wb");
  fwrite(text.data(), 1, text.size(), file);
  fclose(file);

  int64_t lines = 0;
  for (auto _ : state) {
    state.PauseTiming();
    BenchHost host;
    ScriptContext script(path, kScriptKindScreen, host);
    state.ResumeTiming();
    if (script.StepScript() != 0) state.SkipWithError("the script failed");
    lines += script.linesRead;
  }
  state.counters["lines/s"] = benchmark::Counter(static_cast<double>(lines),
                                                 benchmark::Counter::kIsRate);
  unlink(path.c_str());
  rmdir(dir);
}
BENCHMARK(BM_StepLongScript)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tamiru
