#include "script/script_context.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "platform/text_encoding.h"
#include "resources/data_file.h"

namespace tamiru {
namespace {

// Frames the auto mode waits beyond the auto wait once a streamed voice has started.
constexpr int32_t kStreamedVoiceExtraWait = 60;
// The longest auto wait used, in frames: the counter that runs up to it (plus the extra wait)
// must not pass the 32-bit limit.
constexpr int32_t kLongestAutoWait =
    std::numeric_limits<int32_t>::max() - kStreamedVoiceExtraWait - 1;

}  // namespace

ScriptContext::ScriptContext(std::string_view path, int32_t contextKind, ScriptHost& scriptHost)
    : kind(contextKind),
      waitTimer(scriptHost.ScriptClock()),
      messageTimer(scriptHost.ScriptClock()),
      host(scriptHost),
      scriptName(CutToField(path, kNameField)),
      scriptPath(scriptName) {
  waitTimer.Restart();
  messageTimer.Restart();
  // The file is opened with the whole path, even when the name fields keep only its start.
  DataFile file(nullptr);
  if (file.OpenData(path) == 0) {
    text = ScriptTexts::Shared().Share(
        path, std::string_view(reinterpret_cast<const char*>(file.Data()), file.Size()));
  } else {
    host.CannotOpenScript(path);
  }
}

ScriptContext::~ScriptContext() = default;

ReadLineResult ScriptContext::ReadLine(std::string* line) {
  ++linesRead;
  ++fileLine;
  lineNumber = fileLine;
  return ReadScriptLine(text ? &text->Bytes() : nullptr, &position, line);
}

bool ScriptContext::SearchLabel() {
  const bool jump = labelSearch != 0;
  if (!text) {
    // Nothing to search: the read fails as ReadLine's would.
    std::string line;
    RecordReadError(ReadLine(&line));
    return false;
  }
  const LabelStop stop = text->FindLabel(fileLine, jump ? labelTarget : choiceLabel);
  linesRead += stop.line - fileLine;
  fileLine = stop.line;
  lineNumber = fileLine;
  position = stop.position;
  switch (stop.kind) {
    case LabelStop::Kind::kFound:
      (jump ? labelSearch : choiceSearch) = 0;
      return true;
    case LabelStop::Kind::kInvalidLabel:
      Record(ScriptErrorKind::kInvalidCommand);
      return false;
    case LabelStop::Kind::kLineTooLong:
      RecordReadError(ReadLineResult::kLineTooLong);
      return false;
    case LabelStop::Kind::kEndOfScript:
      RecordReadError(ReadLineResult::kEndOfScript);
      return false;
  }
  return false;
}

void ScriptContext::Record(ScriptErrorKind errorKind, std::string_view variableName) {
  errors.Record(errorKind, lineNumber, variableName);
}

void ScriptContext::Record(int32_t errorKind) {
  errors.Record(errorKind, lineNumber);
}

void ScriptContext::RecordReadError(ReadLineResult result) {
  switch (result) {
    case ReadLineResult::kEndOfScript: Record(ScriptErrorKind::kEndOfScript); break;
    case ReadLineResult::kLineTooLong: Record(ScriptErrorKind::kLineTooLong); break;
    case ReadLineResult::kNotLoaded: Record(ScriptErrorKind::kNotLoaded); break;
    case ReadLineResult::kLineOk: break;
  }
}

int32_t ScriptContext::StringParam(std::string* out) {
  return ReadStringParam(commandLine, &cursor, host.Variables(), out);
}

EvalResult ScriptContext::NumParam() {
  return EvalNumParam(commandLine, &cursor, host.Variables());
}

bool ScriptContext::ReadBody(const std::function<bool(const std::string&)>& take) {
  std::string line;
  for (;;) {
    ReadLineResult result = ReadLine(&line);
    if (result != ReadLineResult::kLineOk) {
      RecordReadError(result);
      return false;
    }
    if (IsBlockEnd(line)) return true;
    if (IsSkippableLine(line)) continue;
    RemoveBlanks(&line);
    if (!take(line)) return false;
  }
}

bool ScriptContext::PassOver(bool elseEnds) {
  std::string line;
  for (;;) {
    ReadLineResult result = ReadLine(&line);
    if (result != ReadLineResult::kLineOk) {
      RecordReadError(result);
      return false;
    }
    if (IsSkippableLine(line)) continue;
    if (IsBlockEnd(line)) return true;
    RemoveBlanks(&line);
    if (line.empty() || line[0] != '#') continue;
    // Command lines are only named while they are passed over.
    NameScan name = ReadName(line, 1);
    if (name.runsToEnd) {
      Record(ScriptErrorKind::kInvalidCommand);
      return false;
    }
    if (name.name == "ENDIF" || (elseEnds && name.name == "ELSE")) return true;
  }
}

int ScriptContext::StepScript() {
  if (!host.AllLayerMotionsFinished()) return 0;
  errors.Clear();

  bool failed = false;
  GameStateBlock& record = host.GameState();
  if (record.resumeFlag == 1) {
    // A loaded game: the lines before the saved position are read, not run.
    const int32_t resumeLine = record.resumeLine;
    std::string skipped;
    for (int32_t i = 0; i < resumeLine; ++i) {
      ReadLineResult result = ReadLine(&skipped);
      if (result != ReadLineResult::kLineOk) {
        RecordReadError(result);
        failed = true;
        break;
      }
    }
    if (!failed) {
      linesRead = resumeLine;
      record.resumeFlag = 0;
      RestoreScene();
      resumingToChoice = record.choiceOpen == 1;
    }
  }

  std::string line;
  while (!failed) {
    // A jump, then a picked choice, passes over the lines up to its label.
    if (labelSearch != 0 || choiceSearch != 0) {
      if (!SearchLabel()) break;
      continue;
    }
    ReadLineResult result = ReadLine(&line);
    if (result != ReadLineResult::kLineOk) {
      RecordReadError(result);
      break;
    }
    if (IsSkippableLine(line)) continue;
    RemoveBlanks(&line);
    if (line.empty()) continue;
    if (line[0] != '#') continue;  // labels and comments
    NameScan name = ReadName(line, 1);
    if (name.runsToEnd) {
      Record(ScriptErrorKind::kInvalidCommand);
      break;
    }
    const CommandInfo* command = FindCommand(name.name);
    if (command == nullptr) continue;  // not a command of the language: passed over
    commandLine = std::move(line);
    cursor = name.end;
    Execute(*command);
    if (!errors.Empty())
      break;
    if (resumingToChoice && command->command == Command::kMsgDraw) {
      if (!ResumeToChoice())
        break;
      if (!resumingToChoice)
        continue;  // the lines up to the menu were passed over: it opens in this step
    }
    if (command->endsStep)
      break;
  }

  clickCarried = false;
  if (errors.Empty()) return 0;
  // The maker of the game reads it on standard error too, with the script's name and in
  // English; the player sees the box.
  if (const ScriptError* error = errors.Reported()) {
    std::string japanese = ScriptErrorMessage(error->kind, error->line, error->variableName);
    while (!japanese.empty() && japanese.back() == '\n') japanese.pop_back();
    std::fprintf(stderr, "%s:%d: error: %s [%s]\n", ShiftJisToUtf8(scriptPath).c_str(), error->line,
                 ScriptErrorEnglish(error->kind, error->variableName).c_str(), japanese.c_str());
  }
  host.MessageBoxes().Inform("スクリプトエラー", errors.ReportText(), DialogIcon::kNone);
  return -1;
}

void ScriptContext::SkipAndAuto() {
  const ScriptInput& input = host.Input();
  int32_t skipMode = host.SkipMode();
  if (skipMode == 0) {
    host.SetLayerSkip(false);
    skipShown = 0;
  } else if (skipMode == 1) {
    if (skipShown != 1) {
      host.SetLayerSkip(true);
      skipShown = 1;
      if (host.GameState().voiceFlag != 0) host.StopVoice();
    }
    textPending = 0;
    clickCount = 0;
  }
  if (input.ctrlReleased) {
    host.SetLayerSkip(false);
    autoCounter = 0;
    autoVoiceCounter = 0;
  }
  if (input.ctrlPressed) {
    host.SetLayerSkip(true);
    textPending = 0;
    clickCount = 0;
  }
  if (host.AutoMode() != 1) return;
  // The auto wait comes from the settings file as it was read. It is held low enough that the
  // longer wait after a streamed voice (60 frames more) still fits, and a speed exponent of 0
  // (or less) counts as 1: the wait is never divided by zero.
  const int32_t autoWait = std::min(host.AutoWait(), kLongestAutoWait);
  int32_t limit = autoWait / std::max(host.SpeedExponent(), 1);
  auto advance = [this] {
    clickTimeout = 0;
    clickCount = 0;
    textPending = 0;
    autoCounter = 0;
    autoVoiceCounter = 0;
  };
  const int32_t voiceKind = host.GameState().voiceKind;
  if (autoCounter == 0) {
    if (MessageTextFinished()) {
      messageTimer.Restart();
      autoCounter = 1;
    }
  } else if (voiceKind == 1) {
    if (!host.VoicePlaying() && ++autoVoiceCounter > limit) advance();
  } else {
    int32_t wait = voiceKind == 2 ? autoWait + kStreamedVoiceExtraWait : limit;
    if (++autoCounter > wait) advance();
  }
}

void ScriptContext::TakeClick() {
  const ScriptInput& input = host.Input();
  if (!input.clickReleased) return;
  if (host.SkipMode() != 0) host.SkipMode() = 2;
  skipShown = 0;
  bool inside = input.pointerX >= clickRegion[0] && input.pointerX <= clickRegion[2] &&
                input.pointerY >= clickRegion[1] && input.pointerY <= clickRegion[3];
  if (!inside) return;
  if (clickCount <= 0 && clickTimeout <= 0 && textPending <= 0) {
    clickCount = 0;
    clickTimeout = 0;
    textPending = 0;
  } else if (textPending >= 1) {
    if (--textPending == 0) {
      if (!MessageTextFinished()) {
        CompleteMessageText();  // the click only completes the text
      } else {
        --clickCount;
        clickCarried = true;
      }
    }
  } else {
    --clickCount;
  }
}

ScriptState ScriptContext::RunScript() {
  const ScriptState result = RunFrame();
  // A carried click is only good for the step of the frame it was made in.
  clickCarried = false;
  UpdateClickMark();
  NarrateWholeMessage();
  return result;
}

ScriptState ScriptContext::RunFrame() {
  for (size_t i = 0; i < children.size();) {
    ScriptContext& child = *children[i];
    if (child.state == ScriptState::kRunning || child.state == ScriptState::kWaitingForChild) {
      child.RunScript();
    }
    bool finishedChild = child.state == ScriptState::kFinished && child.kind == kScriptKindChild;
    if (finishedChild || child.state == ScriptState::kRemoved) {
      // Only the end of the script this one called wakes it: a script started beside it
      // (ScpProcess) may end while the called one still runs.
      if (finishedChild && (calledChild == nullptr || calledChild == &child)) {
        if (state == ScriptState::kWaitingForChild) state = ScriptState::kRunning;
        calledChild = nullptr;
      }
      if (calledChild == &child) calledChild = nullptr;
      children.erase(children.begin() + static_cast<ptrdiff_t>(i));
      continue;
    }
    ++i;
  }
  if (state != ScriptState::kRunning) return state;

  if (choiceActive != 1) SkipAndAuto();
  if (choiceActive == 1) {
    RunChoiceMenu();
    return state;
  }
  TakeClick();
  if (endRequest == 4) {
    state = ScriptState::kFinished;
    return state;
  }
  if (choiceActive == 1) return state;
  if (waitSeconds > 0) {
    if (waitTimer.ElapsedSinceStart() >= waitSeconds) {
      waitSeconds = 0;
      waitTimer.Restart();
    }
    return state;
  }
  if (textPending >= 1) return state;
  if (clickTimeout > 0) {
    if (clickCount > 0) {
      if (waitTimer.ElapsedSinceStart() >= clickTimeout) {
        clickCount = 0;
        clickTimeout = 0;
        waitTimer.Restart();
      }
      return state;
    }
    clickTimeout = 0;
    clickCount = 0;
    host.MarkLayerMotionsFinished();
  } else if (clickCount >= 1) {
    return state;
  }
  if (StepScript() != 0) state = ScriptState::kFailed;
  return state;
}

}  // namespace tamiru
