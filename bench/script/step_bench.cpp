// Stepping speed: one step through a long script of variable and IF commands.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "script/script_context.h"
#include "script/standalone_script_host.h"

namespace tamiru {
namespace {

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
    StandaloneScriptHost host;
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
