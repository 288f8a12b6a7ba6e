// Jumps and calls to a label far away, in scripts of growing length (the argument: lines).
//
// The long script reads like a story: blocks of a message command, two lines of text, the
// closing line, a wait, a comment and a label of its own (one label every six lines). Its first
// lines jump to the label "far" just before its last line, so every jump passes over the whole
// story. 1,000 lines stand for the demo's scripts (620 lines in ten files), 100,000 for a game a
// hundred times as long.
//
//   BM_JumpToFarLabel  one step of a script that has just been read: the LabelJump, the search
//                      for "far" and the ExitScp after it
//   BM_FirstJumpInNewText  the same step in a text never read before (each time with another
//                      first line): the first search in a text pays for the index of its labels
//   BM_CallAndJump     one ScpCall of the long script (reading it) and the called script's
//                      first step (the same jump), as a caller running the long script's
//                      subroutine at its end sees it, the script called before
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "script/script_context.h"
#include "script/standalone_script_host.h"

namespace tamiru {
namespace {

// A script of about `lines` lines whose second line jumps to the label on its next-to-last.
std::string LongScript(int lines) {
  std::string text = "// a long story\r\n#LabelJump,\"far\";\r\n";
  for (int block = 0; 2 + 6 * (block + 1) + 2 <= lines; ++block) {
    const std::string number = std::to_string(block);
    text += "#MsgDraw," + number + ",\"MSG1Lay\",\"MsgNormal\";\r\n";
    text += "\x82\xa0\x82\xa2\x82\xa4 line one of message " + number + "\r\n";
    text += "}\r\n#InputWait;\r\n// after message " + number + "\r\n";
    text += "@scene" + number + ";\r\n";
  }
  text += "@far;\r\n#ExitScp;\r\n";
  return text;
}

// A folder with the long script (long.txt) and a caller of it (call.txt).
class ScriptFolder {
 public:
  explicit ScriptFolder(int lines) : story(LongScript(lines)) {
    char pattern[] = "/tmp/tamiru-jump-bench-XXXXXX";
    if (mkdtemp(pattern) != nullptr)
      dir = pattern;
    Write("long.txt", story);
    Write("call.txt", "#ScpCall,\"" + LongPath() + "\";\r\n#ExitScp;\r\n");
  }
  ~ScriptFolder() {
    unlink(LongPath().c_str());
    unlink(CallPath().c_str());
    rmdir(dir.c_str());
  }

  bool Made() const { return !dir.empty(); }
  std::string LongPath() const { return dir + "/long.txt"; }
  std::string CallPath() const { return dir + "/call.txt"; }
  // Writes the long script again with another first (comment) line: a text not read before.
  void Rewrite(int edition) const { Write("long.txt", "// " + std::to_string(edition) + story); }

 private:
  void Write(const std::string& name, const std::string& text) const {
    if (FILE* file = fopen((dir + "/" + name).c_str(), "wb")) {
      fwrite(text.data(), 1, text.size(), file);
      fclose(file);
    }
  }

  std::string story;
  std::string dir;
};

void BM_JumpToFarLabel(benchmark::State& state) {
  ScriptFolder folder(static_cast<int>(state.range(0)));
  if (!folder.Made()) {
    state.SkipWithError("no temporary directory");
    return;
  }
  StandaloneScriptHost host;
  // One read and one jump before the timing: the first search in a text makes the index of its
  // labels (BM_FirstJumpInNewText measures that).
  ScriptContext(folder.LongPath(), kScriptKindScreen, host).StepScript();
  int32_t linesPassed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto script = std::make_unique<ScriptContext>(folder.LongPath(), kScriptKindScreen, host);
    state.ResumeTiming();
    if (script->StepScript() != 0 || script->endRequest != 4)
      state.SkipWithError("the jump failed");
    linesPassed = script->linesRead;
    state.PauseTiming();
    script.reset();
    state.ResumeTiming();
  }
  state.counters["linesPassed"] = linesPassed;
}
// A fixed number of runs: reading the script before each one (not timed) takes far longer than
// the jump itself.
BENCHMARK(BM_JumpToFarLabel)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

void BM_FirstJumpInNewText(benchmark::State& state) {
  ScriptFolder folder(static_cast<int>(state.range(0)));
  if (!folder.Made()) {
    state.SkipWithError("no temporary directory");
    return;
  }
  StandaloneScriptHost host;
  int edition = 0;
  for (auto _ : state) {
    state.PauseTiming();
    folder.Rewrite(++edition);
    auto script = std::make_unique<ScriptContext>(folder.LongPath(), kScriptKindScreen, host);
    state.ResumeTiming();
    if (script->StepScript() != 0 || script->endRequest != 4)
      state.SkipWithError("the jump failed");
    state.PauseTiming();
    script.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstJumpInNewText)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(30)
    ->Unit(benchmark::kMicrosecond);

void BM_CallAndJump(benchmark::State& state) {
  ScriptFolder folder(static_cast<int>(state.range(0)));
  if (!folder.Made()) {
    state.SkipWithError("no temporary directory");
    return;
  }
  StandaloneScriptHost host;
  ScriptContext(folder.LongPath(), kScriptKindScreen, host).StepScript();
  for (auto _ : state) {
    state.PauseTiming();
    auto caller = std::make_unique<ScriptContext>(folder.CallPath(), kScriptKindScreen, host);
    state.ResumeTiming();
    // The ScpCall reads the long script; the next frame runs its first step.
    if (caller->StepScript() != 0 || caller->Children().size() != 1)
      state.SkipWithError("the call failed");
    caller->RunScript();
    if (caller->Children().front()->endRequest != 4)
      state.SkipWithError("the called script did not reach its end");
    state.PauseTiming();
    caller.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CallAndJump)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tamiru
