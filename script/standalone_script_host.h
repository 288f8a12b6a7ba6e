// A script host that stands on its own: its own variables, motions and virtual clock, no
// scene, and message boxes that nobody sees unless others are plugged in. Benchmarks, fuzzing
// and tests run scripts on it (and override what they need to watch).
#ifndef TAMIRU_SCRIPT_STANDALONE_SCRIPT_HOST_H_
#define TAMIRU_SCRIPT_STANDALONE_SCRIPT_HOST_H_

#include "script/script_host.h"

namespace tamiru {

// Boxes that are answered at once: OK, and "no" to every question.
class SilentDialogs final : public Dialogs {
 public:
  void Inform(std::string_view, std::string_view, DialogIcon) override {}
  bool AskYesNo(std::string_view, std::string_view, DialogIcon) override { return false; }
};

class StandaloneScriptHost : public ScriptHost {
 public:
  VariableStore& Variables() override { return variables; }
  const Clock& ScriptClock() override { return clock; }
  Dialogs& MessageBoxes() override { return *dialogs; }
  const ScriptInput& Input() override { return input; }
  MotionTable& Motions() override { return motions; }
  int32_t& SkipMode() override { return skipMode; }
  int32_t& AutoMode() override { return autoMode; }
  int32_t& IfMode() override { return ifMode; }
  GameStateBlock& GameState() override { return gameState; }

  VariableStore variables;
  MotionTable motions;
  GameStateBlock gameState;
  VirtualClock clock;
  SilentDialogs silentDialogs;
  Dialogs* dialogs = &silentDialogs;  // where the script error boxes go
  ScriptInput input;
  int32_t skipMode = 0;
  int32_t autoMode = 0;
  int32_t ifMode = 1;
};

}  // namespace tamiru

#endif  // TAMIRU_SCRIPT_STANDALONE_SCRIPT_HOST_H_
