// Defining many variables: `count` VarNum lines with distinct names, run by the game's script
// engine in one step of one script and read by the script checker. Each definition looks its
// name up first (a second definition is an error), so the time shows how look-ups grow with
// the number of variables already defined.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "script/script_context.h"
#include "script/standalone_script_host.h"
#include "tools/lint/script_linter.h"

namespace tamiru {
namespace {

// Defines v<first> to v<first + count - 1>.
std::string DefinitionScript(int first, int count) {
  std::string text;
  for (int i = first; i < first + count; ++i)
    text += "#VarNum,\"v" + std::to_string(i) + "\"," + std::to_string(i) + ";\r\n";
  text += "#ExitScp;\r\n";
  return text;
}

void BM_EngineDefinesVariables(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  char dir[] = "/tmp/tamiru-variable-bench-XXXXXX";
  if (mkdtemp(dir) == nullptr) {
    state.SkipWithError("no temporary directory");
    return;
  }
  const std::string path = std::string(dir) + "/define.txt";
  const std::string text = DefinitionScript(0, count);
  FILE* file = fopen(path.c_str(), "wb");
  fwrite(text.data(), 1, text.size(), file);
  fclose(file);

  for (auto _ : state) {
    state.PauseTiming();
    StandaloneScriptHost host;
    ScriptContext script(path, kScriptKindScreen, host);
    state.ResumeTiming();
    if (script.StepScript() != 0 || host.variables.Nums().size() != static_cast<size_t>(count))
      state.SkipWithError("the script did not define every variable");
  }
  unlink(path.c_str());
  rmdir(dir);
}
BENCHMARK(BM_EngineDefinesVariables)->Arg(80000)->Unit(benchmark::kMillisecond);

// The variables spread over `scripts` scripts checked together: each script is checked with
// the variables of all the others known.
void BM_CheckerDefinesVariables(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const int scripts = static_cast<int>(state.range(1));
  std::vector<ScriptSource> sources;
  for (int i = 0; i < scripts; ++i) {
    const std::string name = "define" + std::to_string(i) + ".txt";
    sources.push_back({name, name, DefinitionScript(i * count / scripts, count / scripts)});
  }
  LintOptions options;
  options.allScriptsKnown = true;
  for (auto _ : state) {
    std::vector<ScriptReport> reports = LintScripts(sources, options);
    benchmark::DoNotOptimize(reports.data());
  }
}
BENCHMARK(BM_CheckerDefinesVariables)
    ->Args({80000, 1})
    ->Args({80000, 100})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tamiru
