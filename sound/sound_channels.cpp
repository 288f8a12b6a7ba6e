/*
 * Maps the game's eight channels to Ogg streams and five work files, and turns the script's sound
 * mode strings into stream calls. Prepare stops and releases a channel, resets its saved state and
 * opens the file into the channel's work file. Open must follow it: it extracts the data, opens
 * the stream on the work file's name and turns looping on. Load runs both steps. Draw records
 * playing, looping and fade-out in the saved state, and uses the segment count and seconds that
 * Open stored to size a fade-in.
 */
#include "sound/sound_channels.h"

#include <cmath>

namespace tamiru {
namespace {

constexpr int kFadeInFrom = -4000;  // hundredths of a decibel
constexpr double kFadeInSeconds = 0.5;

}  // namespace

SoundChannels::SoundChannels(SoundDevice& soundDevice, Dialogs* dialogs) : device(soundDevice) {
  for (auto& file : workFiles) file = std::make_unique<DataFile>(dialogs);
}

DataFile* SoundChannels::WorkFile(int channel) {
  switch (channel) {
    case kScenarioVoice: return workFiles[0].get();
    case kScreenVoice: return workFiles[1].get();
    case kMusic: return workFiles[2].get();
    case kEffectA: return workFiles[3].get();
    case kEffectB: return workFiles[4].get();
    // Channels 5 to 7 have no work file, so Prepare and Open fail on them.
    default: return nullptr;
  }
}

bool SoundChannels::Load(int channel, std::string_view file, int volumeGroup, int segments,
                         int seconds) {
  // Only -1 stops the load; a file of 0 bytes still goes on to Open.
  return Prepare(channel, file) >= 0 && Open(channel, volumeGroup, segments, seconds);
}

int64_t SoundChannels::Prepare(int channel, std::string_view file) {
  if (channel < 0 || channel >= kCount) return -1;
  OggStream& stream = Channel(channel);
  stream.Stop();
  stream.Release();
  // The state is reset before the file is opened, so a failed load still records the file name,
  // with playing cleared.
  states[static_cast<size_t>(channel)] = State{std::string(file), 0, 0, 0};
  DataFile* work = WorkFile(channel);
  if (work == nullptr) return -1;
  if (work->OpenData(file) != 0) {
    if (fileReports != nullptr) fileReports->CannotOpen("sound", file);
    return -1;
  }
  return static_cast<int64_t>(work->Size());
}

bool SoundChannels::Open(int channel, int volumeGroup, int segments, int seconds) {
  if (channel < 0 || channel >= kCount) return false;
  segmentCounts[static_cast<size_t>(channel)] = segments;
  bufferSeconds[static_cast<size_t>(channel)] = seconds;
  DataFile* work = WorkFile(channel);
  OggStream& stream = Channel(channel);
  if (work == nullptr || work->Data() == nullptr || work->Extract(false) != 0) return false;
  if (stream.Open(device, work->Name(), volumeGroup, segments, seconds) != 1) return false;
  stream.SetLoop(1);
  return true;
}

void SoundChannels::Draw(int channel, std::string_view mode, bool skipping) {
  if (channel < 0 || channel >= kCount) return;
  OggStream& stream = Channel(channel);
  State& state = states[static_cast<size_t>(channel)];
  bool loop = mode == "Sound_Play_Loop" || mode == "Sound_Play_Loop_Fade";
  bool fade = mode == "Sound_Play_Fade" || mode == "Sound_Play_Loop_Fade";
  if (mode == "Sound_Stop" || (mode == "Sound_Stop_Fade" && skipping)) {
    stream.SetLoop(0);
    stream.Stop();
    state.playing = state.looping = 0;
    return;
  }
  if (mode == "Sound_Stop_Fade") {
    stream.SetLoop(0);
    // Looping is cleared first, so the stream also ends if the track runs out before it reaches
    // silence. The music fades by 300 per segment, the other channels by 800.
    stream.FadeOutAndStop(channel == kMusic ? -300 : -800);
    state.playing = state.looping = 0;
    state.fadeOut = 1;
    return;
  }
  stream.SetLoop(loop ? 1 : 0);
  if (fade && !skipping) {
    // Up to full volume in half a second: the fade moves one step per played segment.
    int segments = std::max(segmentCounts[static_cast<size_t>(channel)], 1);
    double segmentSeconds = bufferSeconds[static_cast<size_t>(channel)] / double(segments);
    int steps = std::max(1, static_cast<int>(std::lround(kFadeInSeconds / segmentSeconds)));
    // The fade is set before Play. Play only sets the starting volume of -4000 and leaves the fade
    // running, so the worker's first refill moves it.
    stream.FadeTo(0, (-kFadeInFrom + steps - 1) / steps);
    stream.Play(kFadeInFrom, 0);
  } else {
    stream.Play(0, 0);
  }
  // The state is recorded whether or not Play succeeded.
  state.playing = 1;
  state.looping = loop ? 1 : 0;
  state.fadeOut = 0;
}

void SoundChannels::Release() {
  for (OggStream& stream : streams) {
    stream.Stop();
    stream.Release();
  }
  // Every stream is released, including the unused channels, before the work files are closed.
  for (auto& file : workFiles) file->Close();
}

void SoundChannels::WaitForWorkers() {
  for (OggStream& stream : streams) {
    if (stream.IsPlaying()) stream.WaitForWorker();
  }
}

}  // namespace tamiru
