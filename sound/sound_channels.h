// The eight sound channels of the game and what the scenario plays on them.
//
// Channel 0 plays the music (volume group 2), 1 the scenario's voice (3), 2 and 3 its two
// effects (1), 4 the voice the screens play (3); 5 to 7 are not used. Each channel is an Ogg
// stream read from a work file: a file packed in an archive is extracted to a temporary file
// first, which lives until the channel is loaded again or the game ends.
#ifndef TAMIRU_SOUND_SOUND_CHANNELS_H_
#define TAMIRU_SOUND_SOUND_CHANNELS_H_

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/dialogs.h"
#include "resources/data_file.h"
#include "resources/file_reports.h"
#include "sound/ogg_stream.h"
#include "sound/sound_device.h"

namespace tamiru {

class SoundChannels {
 public:
  static constexpr int kCount = 8;
  static constexpr int kMusic = 0;
  static constexpr int kScenarioVoice = 1;
  static constexpr int kEffectA = 2;
  static constexpr int kEffectB = 3;
  static constexpr int kScreenVoice = 4;

  // What the saved game keeps of a channel.
  struct State {
    std::string file;  // as the script named it
    int32_t playing = 0;
    int32_t looping = 0;
    int32_t fadeOut = 0;
  };

  SoundChannels(SoundDevice& device, Dialogs* dialogs);

  // Stops the channel and opens the file on it (nothing plays yet). False when the file cannot
  // be read or decoded; the channel is then silent.
  bool Load(int channel, std::string_view file, int volumeGroup, int segments, int seconds);
  // Load in two halves, for callers that choose the ring by the file's size: Prepare stops the
  // channel and reads the file (its size in bytes, or -1 when it cannot be read); Open then
  // makes the ring and opens the stream on what was read.
  int64_t Prepare(int channel, std::string_view file);
  bool Open(int channel, int volumeGroup, int segments, int seconds);
  // Applies a sound mode; `skipping` plays at full volume at once and stops without fading.
  void Draw(int channel, std::string_view mode, bool skipping);
  // Stops the channel at once (the file stays open on it).
  void Stop(int channel) { Draw(channel, "Sound_Stop", true); }
  // Applies the channel's volume again, so that a changed volume group is heard at once.
  void ApplyGroupVolume(int channel) { Channel(channel).SetVolume(Channel(channel).Volume()); }
  void Release();
  // Where files that cannot be read are reported (none: they are not).
  void SetFileReports(FileReports* reports) { fileReports = reports; }
  // Lets every playing stream refill what the last mix used (headless runs, after each mix).
  void WaitForWorkers();

  OggStream& Channel(int channel) { return streams[static_cast<size_t>(channel)]; }
  const OggStream& Channel(int channel) const { return streams[static_cast<size_t>(channel)]; }
  const State& StateOf(int channel) const { return states[static_cast<size_t>(channel)]; }

 private:
  // The work file that holds a channel's data while it plays.
  DataFile* WorkFile(int channel);

  SoundDevice& device;
  FileReports* fileReports = nullptr;
  std::array<OggStream, kCount> streams;
  std::array<State, kCount> states;
  std::array<int, kCount> segmentCounts{};
  std::array<int, kCount> bufferSeconds{};
  // The scenario voice, the screens' voice, the music and the two effects.
  std::array<std::unique_ptr<DataFile>, 5> workFiles;
};

}  // namespace tamiru

#endif  // TAMIRU_SOUND_SOUND_CHANNELS_H_
