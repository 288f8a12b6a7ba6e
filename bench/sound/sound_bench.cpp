// Cost of mixing ten looping wave sounds for one second of output on the null output, in
// pieces of 1,024 frames as the SDL device asks for them. The "core%" counter is the share of
// one core that mixing in real time takes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sound/sound_device.h"
#include "sound/wave_sound.h"

namespace tamiru {
namespace {

void PutLe(std::string* out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out->push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

// One second of a 16-bit sawtooth as a WAVE file.
std::string Wave(int channels, int rate) {
  std::string data;
  for (int i = 0; i < rate * channels; ++i)
    PutLe(&data, static_cast<uint16_t>(i * 97), 2);
  std::string file = "RIFF";
  PutLe(&file, static_cast<uint32_t>(36 + data.size()), 4);
  file += "WAVEfmt ";
  PutLe(&file, 16, 4);
  PutLe(&file, 1, 2);
  PutLe(&file, static_cast<uint32_t>(channels), 2);
  PutLe(&file, static_cast<uint32_t>(rate), 4);
  PutLe(&file, static_cast<uint32_t>(rate * channels * 2), 4);
  PutLe(&file, static_cast<uint32_t>(channels * 2), 2);
  PutLe(&file, 16, 2);
  file += "data";
  PutLe(&file, static_cast<uint32_t>(data.size()), 4);
  return file + data;
}

void BM_MixTenWaveSounds(benchmark::State& state) {
  SoundDevice device;
  auto null = std::make_unique<NullAudioOutput>();
  NullAudioOutput* output = null.get();
  device.Open(std::move(null));
  // The rates and layouts the game's files come in, some needing resampling.
  const std::string waves[] = {Wave(2, 44100), Wave(1, 22050), Wave(2, 48000), Wave(1, 44100)};
  std::vector<std::unique_ptr<WaveSound>> sounds;
  for (int i = 0; i < 10; ++i) {
    auto sound = std::make_unique<WaveSound>();
    const std::string& wave = waves[i % 4];
    sound->LoadFromMemory(reinterpret_cast<const uint8_t*>(wave.data()), wave.size(), device,
                          i % 4);
    sound->PlayLooping(-600, (i - 5) * 1000);
    sounds.push_back(std::move(sound));
  }
  for (auto _ : state) {
    for (int frames = 0; frames < kOutputRate; frames += 1024) {
      const std::vector<float>& mixed = output->MixFrames(1024);
      benchmark::DoNotOptimize(mixed.data());
    }
  }
  // Seconds of work per second of sound, as a percentage: 100 x time / iterations.
  state.counters["core%"] =
      benchmark::Counter(static_cast<double>(state.iterations()) / 100.0,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixTenWaveSounds)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tamiru
