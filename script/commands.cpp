// The commands of the script language: variables, control flow and waits here; the display,
// message and sound commands as far as the scene has them.
#include "script/motion_commands.h"
#include "script/script_context.h"

namespace tamiru {

void ScriptContext::Execute(const CommandInfo& command) {
  // Reads a numeric parameter: a missing one takes `fallback` (or is error 11 when there is
  // none); any other failure records its own error. False when an error was recorded.
  auto number = [this](double* value, std::optional<double> fallback) {
    EvalResult r = NumParam();
    if (r.status == -1) {
      if (!fallback) {
        Record(ScriptErrorKind::kParameterMissing);
        return false;
      }
      *value = *fallback;
      return true;
    }
    if (r.status < 0) {
      Record(EvalStatusError(r.status));
      return false;
    }
    *value = r.value;
    return true;
  };
  auto string = [this](std::string* out) {
    int32_t error = StringParam(out);
    if (error != 0) Record(error);
    return error == 0;
  };

  switch (command.command) {
    case Command::kVarNum: {
      std::string name;
      double value = 0;
      if (!string(&name) || !number(&value, 0.0)) return;
      if (host.Variables().FindNum(name) != nullptr) {
        Record(ScriptErrorKind::kRedefined, name);
        return;
      }
      host.Variables().AddNum(name, value);
      return;
    }
    case Command::kVarStr: {
      std::string name, value;
      if (!string(&name) || !string(&value)) return;
      if (host.Variables().FindStr(name) != nullptr) {
        Record(ScriptErrorKind::kRedefined, name);
        return;
      }
      host.Variables().AddStr(name, value);
      return;
    }
    case Command::kVarSet: {
      std::string name;
      if (!string(&name)) return;
      if (host.Variables().FindStr(name) != nullptr) {
        std::string value;
        // The value is read before the variable is looked up again: an insertion of the
        // variable itself sees its old text.
        if (string(&value)) host.Variables().FindStr(name)->value = value;
      } else if (host.Variables().FindNum(name) != nullptr) {
        double value = 0;
        if (number(&value, std::nullopt)) host.Variables().FindNum(name)->value = value;
      }
      return;  // a name of neither kind is passed over without a word
    }
    case Command::kLabelJump: {
      std::string label;
      if (!string(&label)) return;
      labelTarget = label.substr(0, kNameField - 1);
      labelSearch = 1;
      return;
    }
    case Command::kIf: {
      double left = 0, right = 0;
      std::string op;
      if (!number(&left, std::nullopt) || !string(&op) || !number(&right, std::nullopt)) return;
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
      conditionState = result ? 1 : 2;
      if (!result) PassOver(/*elseEnds=*/true);
      return;
    }
    case Command::kElse:
      if (conditionState == 1) PassOver(/*elseEnds=*/false);
      return;
    case Command::kEndIf:
      conditionState = 0;
      return;
    case Command::kScpCall:
    case Command::kScpProcess: {
      std::string path;
      if (!string(&path)) return;
      children.push_back(std::make_unique<ScriptContext>(path, kScriptKindChild, host));
      if (command.command == Command::kScpCall) {
        calledChild = children.back().get();
        state = ScriptState::kWaitingForChild;
        GameStateBlock::SetText(host.GameState().scriptName, children.back()->name(), 64);
        linesRead = 0;
      }
      return;
    }
    case Command::kExitScp:
      endRequest = 4;
      return;
    case Command::kTitleBack:
      endRequest = 4;
      host.TitleBack();
      return;
    case Command::kDeleteScp:
    case Command::kMoveWait:
      return;
    case Command::kWaitTime: {
      double seconds = 0;
      if (!number(&seconds, 1.0)) return;
      waitSeconds = seconds;
      waitTimer.Restart();
      return;
    }
    case Command::kInputWait: {
      double count = 0, timeout = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      if (!number(&count, 1.0) || !number(&timeout, 0.0) || !number(&x1, 0.0) ||
          !number(&y1, 0.0) || !number(&x2, 800.0) || !number(&y2, 600.0)) {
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
      return;
    }

    case Command::kMove:
    case Command::kMsgMove:
      DefineMotion(command.command == Command::kMsgMove);
      return;

    case Command::kLayer:
    case Command::kSelLayer:
    case Command::kTextLayer:
      DeclareLayer(command.command);
      return;
    case Command::kLayerLoad:
      LoadLayer();
      return;
    case Command::kLayerDraw:
      DrawLayer();
      return;
    case Command::kTextLayerDraw:
      DrawTextLayer();
      return;
    case Command::kReset:
      ResetScene();
      return;
    case Command::kBgmLoad:
    case Command::kBgmDraw:
    case Command::kSeLoad:
    case Command::kSeDraw:
    case Command::kCgFlag:
    case Command::kSceFlag:
    case Command::kLoveFlag:
    case Command::kIfMode:
    case Command::kSetCaption:
    case Command::kMsgBox:
    case Command::kMovieLoad:
      RunSystemCommand(command.command);
      return;

    case Command::kTextLayerLoad:
      LoadTextLayer();
      return;
    case Command::kMsgDraw:
      DrawMessage();
      return;
    case Command::kSelectWait:
      OpenChoiceMenu();
      return;
    default:
      return;
  }
}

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
