// The commands of the script language: variables, control flow and waits here; the display,
// message and sound commands as far as the scene has them.
#include <iterator>

#include "script/motion_commands.h"
#include "script/script_context.h"

namespace tamiru {

// Reads a required number. A status of -1 means the parameter is absent and is recorded as
// kParameterMissing; any other negative status is an evaluation error that EvalStatusError maps to
// its error kind. On failure *value is left as it was. NumberOr is the optional form, which puts a
// fallback in place of -1.
bool ScriptContext::ReadNumber(double* value) {
  EvalResult r = NumParam();
  if (r.status == -1) {
    Record(ScriptErrorKind::kParameterMissing);
    return false;
  }
  if (r.status < 0) {
    Record(EvalStatusError(r.status));
    return false;
  }
  *value = r.value;
  return true;
}

// StringParam returns 0 on success and otherwise the error kind, which is recorded as it is. Here
// a missing string is an error, unlike the optional strings in DrawLayer and DrawMessage.
bool ScriptContext::ReadString(std::string* out) {
  int32_t error = StringParam(out);
  if (error != 0) Record(error);
  return error == 0;
}

// The command's enumeration value indexes the handler table directly. command.command must
// therefore be one of the enumerated commands, from the first up to kMovieLoad.
void ScriptContext::Execute(const CommandInfo& command) {
  // One handler per command, in the order of the Command enumeration.
  using Handler = void (*)(ScriptContext&, Command);
  struct Entry {
    Command command;
    Handler run;
  };
  // The lambdas capture nothing, so each converts to a plain function pointer and the table can be
  // constexpr. Handlers that serve several commands, such as DeclareLayer and RunSystemCommand,
  // get the command to tell them apart.
  static constexpr Entry kHandlers[] = {
      {Command::kVarNum, [](ScriptContext& c, Command) { c.DeclareNumber(); }},
      {Command::kVarStr, [](ScriptContext& c, Command) { c.DeclareString(); }},
      {Command::kVarSet, [](ScriptContext& c, Command) { c.SetVariable(); }},
      {Command::kLabelJump, [](ScriptContext& c, Command) { c.JumpToLabel(); }},
      {Command::kIf, [](ScriptContext& c, Command) { c.TestCondition(); }},
      {Command::kElse, [](ScriptContext& c, Command) { c.EnterElse(); }},
      {Command::kEndIf, [](ScriptContext& c, Command) { c.conditionState = 0; }},
      {Command::kScpCall, [](ScriptContext& c, Command) { c.StartScript(/*call=*/true); }},
      {Command::kScpProcess, [](ScriptContext& c, Command) { c.StartScript(/*call=*/false); }},
      {Command::kExitScp, [](ScriptContext& c, Command) { c.endRequest = 4; }},
      // Only ends the step.
      {Command::kDeleteScp, [](ScriptContext&, Command) {}},
      {Command::kTitleBack,
       [](ScriptContext& c, Command) {
         // The script ends through the same endRequest value as kExitScp, and then the host is
         // asked to go back to the title.
         c.endRequest = 4;
         c.host.TitleBack();
       }},
      {Command::kWaitTime, [](ScriptContext& c, Command) { c.WaitTime(); }},
      {Command::kInputWait, [](ScriptContext& c, Command) { c.WaitForInput(); }},
      // Only ends the step: the next step waits until every layer's motion has finished.
      {Command::kMoveWait, [](ScriptContext&, Command) {}},
      {Command::kLayer, [](ScriptContext& c, Command k) { c.DeclareLayer(k); }},
      {Command::kSelLayer, [](ScriptContext& c, Command k) { c.DeclareLayer(k); }},
      {Command::kTextLayer, [](ScriptContext& c, Command k) { c.DeclareLayer(k); }},
      {Command::kLayerLoad, [](ScriptContext& c, Command) { c.LoadLayer(); }},
      {Command::kTextLayerLoad, [](ScriptContext& c, Command) { c.LoadTextLayer(); }},
      {Command::kLayerDraw, [](ScriptContext& c, Command) { c.DrawLayer(); }},
      {Command::kTextLayerDraw, [](ScriptContext& c, Command) { c.DrawTextLayer(); }},
      {Command::kMove, [](ScriptContext& c, Command) { c.DefineMotion(false); }},
      {Command::kMsgMove, [](ScriptContext& c, Command) { c.DefineMotion(true); }},
      {Command::kMsgDraw, [](ScriptContext& c, Command) { c.DrawMessage(); }},
      {Command::kSelectWait, [](ScriptContext& c, Command) { c.OpenChoiceMenu(); }},
      {Command::kReset, [](ScriptContext& c, Command) { c.ResetScene(); }},
      {Command::kBgmLoad, [](ScriptContext& c, Command k) { c.RunSystemCommand(k); }},
      {Command::kBgmDraw, [](ScriptContext& c, Command k) { c.RunSystemCommand(k); }},
      {Command::kSeLoad, [](ScriptContext& c, Command k) { c.RunSystemCommand(k); }},
      {Command::kSeDraw, [](ScriptContext& c, Command k) { c.RunSystemCommand(k); }},
      {Command::kCgFlag, [](ScriptContext& c, Command k) { c.RunSystemCommand(k); }},
      {Command::kSceFlag, [](ScriptContext& c, Command k) { c.RunSystemCommand(k); }},
      {Command::kLoveFlag, [](ScriptContext& c, Command k) { c.RunSystemCommand(k); }},
      {Command::kIfMode, [](ScriptContext& c, Command k) { c.RunSystemCommand(k); }},
      {Command::kSetCaption, [](ScriptContext& c, Command k) { c.RunSystemCommand(k); }},
      {Command::kMsgBox, [](ScriptContext& c, Command k) { c.RunSystemCommand(k); }},
      {Command::kMovieLoad, [](ScriptContext& c, Command k) { c.RunSystemCommand(k); }},
  };
  // Together with the loop below, this keeps the table in step with the enumeration: a missing,
  // extra or misplaced entry fails the build, so each command lands on its own handler.
  static_assert(std::size(kHandlers) == static_cast<size_t>(Command::kMovieLoad) + 1);
  static_assert([] {
    for (size_t i = 0; i < std::size(kHandlers); ++i) {
      if (kHandlers[i].command != static_cast<Command>(i)) return false;
    }
    return true;
  }());
  kHandlers[static_cast<size_t>(command.command)].run(*this, command.command);
}

// The name is required, and the initial value defaults to 0 when omitted. Only number variables
// are searched, so a string variable of the same name does not block the declaration. A repeated
// number name records kRedefined and keeps the old value.
void ScriptContext::DeclareNumber() {
  std::string name;
  double value = 0;
  if (!ReadString(&name) || !NumberOr(0.0, &value)) return;
  if (host.Variables().FindNum(name) != nullptr) {
    Record(ScriptErrorKind::kRedefined, name);
    return;
  }
  host.Variables().AddNum(name, value);
}

// Both the name and the value are required, because a missing one is recorded by ReadString. A
// repeated string name records kRedefined and keeps the old text.
void ScriptContext::DeclareString() {
  std::string name, value;
  if (!ReadString(&name) || !ReadString(&value)) return;
  if (host.Variables().FindStr(name) != nullptr) {
    Record(ScriptErrorKind::kRedefined, name);
    return;
  }
  host.Variables().AddStr(name, value);
}

// Strings are searched first, so a name declared as both a string and a number is always set as
// the string. The value is read with the parameter kind of the variable found.
void ScriptContext::SetVariable() {
  std::string name;
  if (!ReadString(&name)) return;
  if (host.Variables().FindStr(name) != nullptr) {
    std::string value;
    // The value is read before the variable is looked up again: an insertion of the variable
    // itself sees its old text.
    if (ReadString(&value)) host.Variables().FindStr(name)->value = value;
  } else if (host.Variables().FindNum(name) != nullptr) {
    double value = 0;
    if (ReadNumber(&value)) host.Variables().FindNum(name)->value = value;
  }
  // A name of neither kind is passed over without a word.
}

// The label is cut to kNameField - 1 bytes, one byte being left for the field's terminator. This
// only sets the target and raises labelSearch; no line is moved past here.
void ScriptContext::JumpToLabel() {
  std::string label;
  if (!ReadString(&label)) return;
  labelTarget = label.substr(0, kNameField - 1);
  labelSearch = 1;
}

// Only the first two characters of the operator count. For example, "==x" compares for equality,
// and "<>" falls through to plain "<" because its second character is not '='. A lone "=" or "!"
// is rejected as kBadExpression.
void ScriptContext::TestCondition() {
  double left = 0, right = 0;
  std::string op;
  if (!ReadNumber(&left) || !ReadString(&op) || !ReadNumber(&right)) return;
  char first = op.size() > 0 ? op[0] : '\0';
  char second = op.size() > 1 ? op[1] : '\0';
  bool result = false;
  if (first == '=' && second == '=') result = left == right;
  else if (first == '!' && second == '=') result = left != right;
  else if (first == '<' && second == '=') result = left <= right;
  else if (first == '>' && second == '=') result = left >= right;
  else if (first == '<') result = left < right;
  else if (first == '>') result = left > right;
  else {
    Record(ScriptErrorKind::kBadExpression);
    return;
  }
  // conditionState 1 marks a true test, so that a later kElse passes over its branch in EnterElse.
  // State 2 marks a false test, whose lines are passed over at once. kEndIf sets the state back to
  // 0.
  conditionState = result ? 1 : 2;
  if (!result) PassOver(/*elseEnds=*/true);
}

void ScriptContext::EnterElse() {
  if (conditionState == 1) PassOver(/*elseEnds=*/false);
}

// Each new script is owned by children. A call also makes this script wait, keeps calledChild
// pointing at the child, and writes the child's name into the saved record's 64-byte field. A
// process starts the child and lets this script carry on.
void ScriptContext::StartScript(bool call) {
  std::string path;
  if (!ReadString(&path)) return;
  children.push_back(std::make_unique<ScriptContext>(path, kScriptKindChild, host));
  if (call) {
    calledChild = children.back().get();
    state = ScriptState::kWaitingForChild;
    GameStateBlock::SetText(host.GameState().scriptName, children.back()->name(), 64);
    linesRead = 0;
  }
}

// The duration defaults to 1 second. Restarting waitTimer here makes the wait run from this
// command, not from an earlier one.
void ScriptContext::WaitTime() {
  double seconds = 0;
  if (!NumberOr(1.0, &seconds)) return;
  waitSeconds = seconds;
  waitTimer.Restart();
}

// The defaults are one click, no timeout and the region (0,0) to (800,600). For example, a count
// of 2 with a carried click leaves 1 click to wait for, while a count of 0 stays 0.
void ScriptContext::WaitForInput() {
  double count = 0, timeout = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (!NumberOr(1.0, &count) || !NumberOr(0.0, &timeout) || !NumberOr(0.0, &x1) ||
      !NumberOr(0.0, &y1) || !NumberOr(800.0, &x2) || !NumberOr(600.0, &y2)) {
    return;
  }
  clickCount = TruncateToInt32(count);
  if (resumingToChoice) {
    // A game saved at a choice goes back to it without waiting for the player.
    clickCount = 0;
  } else if (clickCarried) {
    // The click that ended the message's wait in this step counts here too.
    clickCarried = false;
    if (clickCount > 0) --clickCount;
  }
  clickTimeout = timeout;
  clickRegion[0] = TruncateToInt32(x1);
  clickRegion[1] = TruncateToInt32(y1);
  clickRegion[2] = TruncateToInt32(x2);
  clickRegion[3] = TruncateToInt32(y2);
  waitTimer.Restart();
}

// An existing motion of the same name is reused, not cleared, and the item lines are written into
// it. Each kMsgMove also asks the host for a new message font.
void ScriptContext::DefineMotion(bool messageMotion) {
  std::string name;
  int32_t error = StringParam(&name);
  if (error != 0) {
    Record(error);
    return;
  }
  int32_t delay = 0;
  if (messageMotion) {
    // The start delay and a second number that nothing reads; both 0 when missing.
    for (int i = 0; i < 2; ++i) {
      EvalResult r = NumParam();
      // A status of -1, a missing number, is accepted and leaves the delay at 0; lower statuses
      // are errors.
      if (r.status < -1) {
        Record(EvalStatusError(r.status));
        return;
      }
      if (i == 0 && r.status >= 0) delay = TruncateToInt32(r.value);
    }
  }
  MotionTable& motions = host.Motions();
  int32_t id = motions.Find(name);
  if (id < 0) id = motions.Create(name);
  if (messageMotion) {
    motions.at(id).startDelay = delay;
    motions.at(id).fontId = host.CreateMessageFont();
  }
  std::string line;
  // The definition is the block of lines that follows, up to its block end. Skippable lines are
  // passed by, and blanks are removed before parsing. A read failure, such as running out of lines
  // before the block end, is recorded and ends the definition.
  for (;;) {
    ReadLineResult result = ReadLine(&line);
    if (result != ReadLineResult::kLineOk) {
      RecordReadError(result);
      return;
    }
    if (IsBlockEnd(line)) return;
    if (IsSkippableLine(line)) continue;
    RemoveBlanks(&line);
    // A faulty item ends the definition here; the items before it stay in the motion.
    error = ReadMotionItemLine(line, messageMotion, host.Variables(), motions, id);
    if (error != 0) {
      Record(error);
      return;
    }
  }
}

}  // namespace tamiru
