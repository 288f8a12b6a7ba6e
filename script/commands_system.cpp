// The sound, flag and system commands: music and effects, gallery unlocks, the affection counters, the game-screen
// interface, the window caption, information boxes and movies.
#include "platform/text_encoding.h"
#include "script/script_context.h"

namespace tamiru {

void ScriptContext::RunSystemCommand(Command command) {
  switch (command) {
    case Command::kBgmLoad:
    case Command::kBgmDraw:
    case Command::kSeLoad:
    case Command::kSeDraw: {
      std::string layer, second;
      if (!TwoStrings(&layer, &second)) return;
      int channel = layer == "SE1Lay" ? 0 : 1;
      bool skipping = skipShown == 1;
      if (command == Command::kBgmLoad) host.LoadMusic(second);
      if (command == Command::kBgmDraw) host.DrawMusic(second, skipping);
      if (command == Command::kSeLoad) host.LoadEffect(channel, second);
      if (command == Command::kSeDraw) host.DrawEffect(channel, second, skipping);
      return;
    }
    case Command::kCgFlag:
    case Command::kSceFlag: {
      double group = 0, item = 0;
      if (!NumberOr(1, &group) || !NumberOr(0, &item)) return;
      if (command == Command::kCgFlag) {
        host.UnlockPicture(TruncateToInt32(group), TruncateToInt32(item));
      } else {
        host.UnlockScene(TruncateToInt32(group), TruncateToInt32(item));
      }
      return;
    }
    case Command::kLoveFlag: {
      double which = 0, reset = 0;
      if (!NumberOr(1, &which) || !NumberOr(0, &reset)) return;
      host.LoveFlag(TruncateToInt32(which), TruncateToInt32(reset) == 1);
      return;
    }
    case Command::kIfMode: {
      EvalResult r = NumParam();
      if (r.status == -1) {
        Record(ScriptErrorKind::kParameterMissing);
        return;
      }
      if (r.status < 0) {
        Record(EvalStatusError(r.status));
        return;
      }
      int32_t mode = TruncateToInt32(r.value);
      host.IfMode() = mode;
      if (mode >= 1) {
        host.ShowGameButtons(true);
      } else {
        host.StopVoice();
        host.ShowGameButtons(false);
      }
      textPending = 0;
      return;
    }
    case Command::kSetCaption:
    case Command::kMsgBox: {
      std::string text;
      int32_t error = StringParam(&text);
      if (error != 0) {
        Record(error);
        return;
      }
      if (command == Command::kSetCaption) {
        host.SetCaption(text);
      } else {
        host.MessageBoxes().Inform("情報", ShiftJisToUtf8(text), DialogIcon::kInformation);
      }
      return;
    }
    case Command::kMovieLoad: {
      // Movies are not played; the parameters are read for their errors.
      std::string file;
      int32_t error = StringParam(&file);
      if (error != 0) {
        Record(error);
        return;
      }
      double width = 0, height = 0;
      if (NumberOr(800, &width)) NumberOr(600, &height);
      return;
    }
    default:
      return;
  }
}

}  // namespace tamiru
