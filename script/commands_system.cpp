// The sound, flag and system commands: music and effects, gallery unlocks, the affection counters, the game-screen
// interface, the window caption, information boxes and movies.
#include "platform/text_encoding.h"
#include "script/script_context.h"

namespace tamiru {
namespace {

// What the saved game keeps of one sound channel.
struct SoundRecord {
  std::string& file;
  int32_t& playing;
  int32_t& looping;
  int32_t* fadeOut;  // the music has none
};

}  // namespace

void ScriptContext::RecordSound(Command command, int channel, const std::string& second) {
  // The record changes only here, as the commands name their sounds and modes; what the
  // channels do afterwards (a sound that ends, a choice that silences the effects) is not
  // saved, so a loop stopped by a choice plays again when the game is loaded.
  GameStateBlock& record = host.GameState();
  const bool music = command == Command::kBgmLoad || command == Command::kBgmDraw;
  SoundRecord sound =
      music ? SoundRecord{record.bgmFile, record.bgmPlaying, record.bgmLoop, nullptr}
      : channel == 0
          ? SoundRecord{record.se1File, record.se1Playing, record.se1Looping, &record.se1FadeOut}
          : SoundRecord{record.se2File, record.se2Playing, record.se2Looping, &record.se2FadeOut};
  if (command == Command::kBgmLoad || command == Command::kSeLoad) {
    GameStateBlock::SetText(sound.file, second, GameStateBlock::kNameField);
    sound.playing = sound.looping = 0;
    return;
  }
  if (second == "Sound_Stop" || second == "Sound_Stop_Fade") {
    sound.playing = sound.looping = 0;
    if (second == "Sound_Stop_Fade" && sound.fadeOut != nullptr)
      *sound.fadeOut = 1;
    return;
  }
  sound.playing = 1;
  sound.looping = second == "Sound_Play_Loop" || second == "Sound_Play_Loop_Fade" ? 1 : 0;
}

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
      RecordSound(command, channel, second);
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
