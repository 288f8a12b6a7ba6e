// Cost of mixing ten looping wave sounds for one second of output on the null output, in
// pieces of 1,024 frames as the SDL device asks for them. The "core%" counter is the share of
// one core that mixing in real time takes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ogg_decoder.h"
#include "sound/ogg_stream.h"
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

// The whole game at once: the eight channels streaming music (looping, refilled by their
// workers) and ten wave sounds, mixed for one second of output. Real time, so the workers'
// decoding counts.
void BM_MixEightStreamsAndTenWaves(benchmark::State& state) {
  const std::string music = TAMIRU_TESTDATA_DIR "/ogg/libnogg-sketch008.ogg";
  SoundDevice device;
  auto null = std::make_unique<NullAudioOutput>();
  NullAudioOutput* output = null.get();
  device.Open(std::move(null));
  std::vector<std::unique_ptr<OggStream>> streams;
  for (int i = 0; i < 8; ++i) {
    auto stream = std::make_unique<OggStream>();
    // The segment layouts the game uses: music 32 x 5 s, effects 16 x 10 s, voices 30 x 2 s.
    static constexpr int kLayouts[][2] = {{32, 5}, {16, 10}, {30, 2}, {4, 20}};
    if (stream->Open(device, music, i % 4, kLayouts[i % 4][0], kLayouts[i % 4][1]) != 1) {
      state.SkipWithError("the test music cannot be opened");
      return;
    }
    stream->SetLoop(1);
    stream->Play(-600, 0);
    streams.push_back(std::move(stream));
  }
  const std::string wave = Wave(2, 44100);
  std::vector<std::unique_ptr<WaveSound>> sounds;
  for (int i = 0; i < 10; ++i) {
    auto sound = std::make_unique<WaveSound>();
    sound->LoadFromMemory(reinterpret_cast<const uint8_t*>(wave.data()), wave.size(), device, 1);
    sound->PlayLooping(-600, 0);
    sounds.push_back(std::move(sound));
  }
  for (auto _ : state) {
    for (int frames = 0; frames < kOutputRate; frames += 1024) {
      const std::vector<float>& mixed = output->MixFrames(1024);
      benchmark::DoNotOptimize(mixed.data());
      for (auto& stream : streams) stream->WaitForWorker();
    }
  }
  state.counters["core%"] =
      benchmark::Counter(static_cast<double>(state.iterations()) / 100.0,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  for (auto& stream : streams) stream->Stop();
}
BENCHMARK(BM_MixEightStreamsAndTenWaves)->Unit(benchmark::kMillisecond)->UseRealTime();

// Decoding one second of the music: the work of refilling. A refill of one 5 s / 32 segment
// (0.156 s of sound) must end well before the segments still queued play out.
void BM_DecodeOneSecond(benchmark::State& state) {
  auto decoder = OggDecoder::OpenFile(TAMIRU_TESTDATA_DIR "/ogg/libnogg-sketch008.ogg");
  if (!decoder) {
    state.SkipWithError("the test music cannot be opened");
    return;
  }
  const size_t bytes = static_cast<size_t>(decoder->Format().rate) * 2 * 2;
  std::vector<uint8_t> buffer(bytes);
  for (auto _ : state) {
    size_t filled = 0;
    while (filled < bytes) {
      long got = decoder->Read(buffer.data() + filled, bytes - filled);
      if (got <= 0) {
        decoder->SeekSample(0);
        continue;
      }
      filled += static_cast<size_t>(got);
    }
    benchmark::DoNotOptimize(buffer.data());
  }
}
BENCHMARK(BM_DecodeOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tamiru
