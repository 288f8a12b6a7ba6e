// The WAVE reader on real and broken files, and the null output's mixer: conversion and
// resampling of each source to 44,100 Hz float stereo, and the end of a source.
#include "platform/audio_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "tests/sound/wave_bytes.h"
#include "tests/support/temp_dir.h"

namespace tamiru {
namespace {

using testing::Bytes;
using testing::Samples16;
using testing::WaveFile;

const std::string kWavDir = std::string(TAMIRU_TESTDATA_DIR) + "/wav/";

// The string's own size is passed as the length, so the empty case hands DecodeWave zero bytes.
bool Decode(const std::string& bytes, PcmBuffer* out) {
  return DecodeWave(Bytes(bytes), bytes.size(), out);
}

// The files cover the three WAVE format headers, 8-bit samples read as unsigned kU8, and a 32-bit
// extensible file whose 2 stereo frames are expected.
TEST(DecodeWaveTest, RealFiles) {
  struct Case {
    const char* file;
    SampleType type;
    int channels;
    int rate;
    size_t frames;
  };
  // The 8-bit file's RIFF size runs past the end of the file, and its fmt chunk's extra-size
  // field holds junk.
  const Case cases[] = {
      {"hound-pcmwaveformat-16bit-44100Hz-mono.wav", SampleType::kS16, 1, 44100, 4},
      {"hound-waveformatex-16bit-44100Hz-mono-extra.wav", SampleType::kS16, 1, 44100, 4},
      {"hound-waveformatex-16bit-44100Hz-stereo.wav", SampleType::kS16, 2, 44100, 4},
      {"hound-waveformatex-8bit-11025Hz-mono.wav", SampleType::kU8, 1, 11025, 4},
      {"hound-waveformatextensible-32bit-48kHz-stereo.wav", SampleType::kS32, 2, 48000, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string bytes = testing::ReadFile(kWavDir + c.file);
    ASSERT_FALSE(bytes.empty());
    PcmBuffer pcm;
    ASSERT_TRUE(Decode(bytes, &pcm));
    EXPECT_EQ(pcm.format.sampleType, c.type);
    EXPECT_EQ(pcm.format.channels, c.channels);
    EXPECT_EQ(pcm.format.rate, c.rate);
    EXPECT_EQ(pcm.Frames(), c.frames);
  }
}

TEST(DecodeWaveTest, SamplesComeOutAsStored) {
  PcmBuffer mono;
  ASSERT_TRUE(
      Decode(testing::ReadFile(kWavDir + "hound-pcmwaveformat-16bit-44100Hz-mono.wav"), &mono));
  std::vector<int16_t> samples(4);
  std::memcpy(samples.data(), mono.bytes.data(), 8);
  // Four mono 16-bit samples take 8 bytes. They are compared exactly as stored.
  EXPECT_EQ(samples, (std::vector<int16_t>{2, -3, 5, -7}));

  PcmBuffer wide;
  ASSERT_TRUE(Decode(
      testing::ReadFile(kWavDir + "hound-waveformatextensible-32bit-48kHz-stereo.wav"), &wide));
  std::vector<int32_t> words(4);
  std::memcpy(words.data(), wide.bytes.data(), 16);
  // Two stereo frames of 32-bit samples are four words, or 16 bytes.
  EXPECT_EQ(words, (std::vector<int32_t>{19, -229373, 33587161, -2147483497}));
}

// WaveFile writes a 44-byte header: offset 8 holds the form type, 16 the fmt chunk's size, 20 the
// format tag and 22 the channel count. Cutting at 36 drops the whole data chunk header.
TEST(DecodeWaveTest, BrokenDataFailsAndLeavesTheOutput) {
  const std::string good = WaveFile(2, 22050, 16, Samples16({1, 2, 3, 4, 5, 6}));
  std::string badTag = good;
  badTag[20] = 0x55;  // an MPEG layer 3 tag SDL does not decode
  std::string noChannels = good;
  noChannels[22] = 0;
  std::string sixChannels = WaveFile(6, 22050, 16, Samples16({1, 2, 3, 4, 5, 6}));
  std::string zeroRate = WaveFile(2, 0, 16, Samples16({1, 2, 3, 4}));
  std::string oddBits = WaveFile(1, 22050, 12, Samples16({1, 2}));
  std::string shortFmt = good;
  shortFmt[16] = 12;  // "fmt " chunk of 12 bytes
  std::string notWave = good;
  notWave.replace(8, 4, "AVI ");
  std::string noData = good.substr(0, 36);
  std::string emptyData = WaveFile(1, 22050, 16, "");
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"RIFF only", "RIFF"},
      {"unknown tag", badTag},
      {"no channels", noChannels},
      {"six channels", sixChannels},
      {"rate 0", zeroRate},
      {"12 bits", oddBits},
      {"short fmt", shortFmt},
      {"not WAVE", notWave},
      {"no data chunk", noData},
      {"empty data chunk", emptyData},
      {"text", std::string(200, 'x')},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    PcmBuffer pcm;
    // The rate is set to 1234 beforehand, so a failed decode is seen to leave the output's format
    // and bytes alone.
    pcm.format.rate = 1234;
    EXPECT_FALSE(Decode(bytes, &pcm));
    EXPECT_EQ(pcm.format.rate, 1234);
    EXPECT_TRUE(pcm.bytes.empty());
  }
}

TEST(DecodeWaveTest, EveryCutOfAFileIsSafe) {
  // Cut inside the header the file is refused; cut inside the data it keeps its whole frames.
  const std::string good = WaveFile(2, 44100, 16, Samples16({1, 2, 3, 4, 5, 6, 7, 8}));
  const size_t header = 44;
  for (size_t length = 0; length < good.size(); ++length) {
    SCOPED_TRACE(length);
    PcmBuffer pcm;
    bool decoded = Decode(good.substr(0, length), &pcm);
    // The good file is 44 header bytes plus 8 stereo 16-bit samples, 4 frames of 4 bytes. A cut
    // decodes only when it holds at least one whole frame: 47 bytes fail, 50 give (50 − 44) / 4 =
    // 1 frame, and 59 give 3.
    EXPECT_EQ(decoded, length >= header + 4);
    if (decoded) {
      EXPECT_EQ(pcm.Frames(), (length - header) / 4);
    }
  }
}

// A source over fixed PCM, played once.
class PcmSource : public AudioSource {
 public:
  explicit PcmSource(PcmBuffer pcm, StereoGain gain = {}) : pcm(std::move(pcm)), gain(gain) {}
  PcmFormat Format() const override { return pcm.format; }
  // Read copies at most `size` bytes from `position` on. It returns fewer at the end and 0 once
  // all bytes are read. `position` only grows by what was copied, so the subtraction never wraps.
  size_t Read(uint8_t* out, size_t size) override {
    size_t n = std::min(size, pcm.bytes.size() - position);
    std::memcpy(out, pcm.bytes.data() + position, n);
    position += n;
    return n;
  }
  StereoGain Gain() const override { return gain; }
  // endedCalls lets the tests check that the mixer reports a source's end exactly once.
  void Ended() override { ++endedCalls; }

  PcmBuffer pcm;
  StereoGain gain;
  size_t position = 0;
  int endedCalls = 0;
};

PcmBuffer Pcm(SampleType type, int channels, int rate, std::vector<uint8_t> bytes) {
  PcmBuffer pcm;
  pcm.format = {type, channels, rate};
  pcm.bytes = std::move(bytes);
  return pcm;
}

TEST(NullAudioOutputTest, ConvertsSampleTypesAndChannels) {
  struct Case {
    const char* name;
    PcmBuffer pcm;
    std::vector<float> expected;  // left, right of the first two frames
  };
  auto s16 = [](std::vector<int16_t> v) {
    std::string bytes = Samples16(v);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
  };
  // u8 is centred on 128: 0xC0 is (192 − 128) / 128 = 0.5 and 0x40 is −0.5. s16 divides by 32768,
  // so 16384 is 0.5. A mono sample goes to both sides.
  const Case cases[] = {
      {"u8 mono", Pcm(SampleType::kU8, 1, 44100, {0xC0, 0x40}), {0.5f, 0.5f, -0.5f, -0.5f}},
      {"s16 mono",
       Pcm(SampleType::kS16, 1, 44100, s16({16384, -8192})),
       {0.5f, 0.5f, -0.25f, -0.25f}},
      {"s16 stereo",
       Pcm(SampleType::kS16, 2, 44100, s16({16384, -32768, 0, 8192})),
       {0.5f, -1.0f, 0.0f, 0.25f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NullAudioOutput output;
    PcmSource source(c.pcm);
    ASSERT_TRUE(output.AddSource(&source));
    const std::vector<float>& mixed = output.MixFrames(3);
    for (size_t i = 0; i < c.expected.size(); ++i)
      EXPECT_FLOAT_EQ(mixed[i], c.expected[i]) << i;
    // Only two frames exist, so the third mixed frame, floats 4 and 5, is silent, and the source
    // has ended.
    EXPECT_EQ(mixed[4], 0.0f);
    EXPECT_EQ(mixed[5], 0.0f);
    EXPECT_EQ(source.endedCalls, 1);
    output.RemoveSource(&source);
  }
}

TEST(NullAudioOutputTest, ResamplesToTheOutputRateAndEndsOnTime) {
  // A constant tone keeps its level through the resampler, and lasts as long as it did.
  struct Case {
    int rate;
    size_t frames;
    size_t expectedFrames;
  };
  // 2205 frames at 22050 Hz and 4800 at 48000 Hz both last 0.1 s, which is 4410 frames at 44100
  // Hz. The 44100 Hz case passes through unchanged.
  const Case cases[] = {{22050, 2205, 4410}, {48000, 4800, 4410}, {44100, 1000, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    std::string bytes = Samples16(std::vector<int16_t>(c.frames, 16384));
    NullAudioOutput output;
    PcmSource source(
        Pcm(SampleType::kS16, 1, c.rate, std::vector<uint8_t>(bytes.begin(), bytes.end())));
    ASSERT_TRUE(output.AddSource(&source));
    std::vector<float> mixed = output.MixFrames(c.expectedFrames + 500);
    // 100 frames at each edge are skipped, because the resampler's start and end are not held to
    // the level. Every frame after the expected length must be exactly silent.
    for (size_t i = 100; i + 100 < c.expectedFrames; ++i)
      ASSERT_NEAR(mixed[2 * i], 0.5f, 0.01f) << i;
    for (size_t i = c.expectedFrames; i < c.expectedFrames + 500; ++i)
      ASSERT_EQ(mixed[2 * i], 0.0f) << i;
    EXPECT_EQ(source.endedCalls, 1);
    output.RemoveSource(&source);
  }
}

TEST(NullAudioOutputTest, RefusesUnplayableFormatsAndForgetsRemovedSources) {
  NullAudioOutput output;
  PcmSource sixChannels(Pcm(SampleType::kS16, 6, 44100, std::vector<uint8_t>(12, 0)));
  // Six channels are refused when the source is added, before any mixing.
  EXPECT_FALSE(output.AddSource(&sixChannels));

  PcmSource loud(Pcm(SampleType::kU8, 1, 44100, std::vector<uint8_t>(100, 0xFF)));
  ASSERT_TRUE(output.AddSource(&loud));
  output.MixFrames(10);
  output.RemoveSource(&loud);
  // The loud source had 90 frames left, so the silence shows that RemoveSource stops the mixer
  // reading it.
  for (float sample : output.MixFrames(10))
    EXPECT_EQ(sample, 0.0f);
}

TEST(SdlAudioOutputTest, TheDiskDriverGetsTheMixedSound) {
  // SDL's disk driver writes what the callback mixed to a file, as fast as it can.
  testing::TempDir dir;
  std::string file = dir.Join("out.raw");
  // The variables are set before OpenSdlAudioOutput, so SDL picks the disk driver, writes to the
  // temporary file, and does not wait between buffers.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  std::unique_ptr<AudioOutput> output = OpenSdlAudioOutput();
  ASSERT_NE(output, nullptr);
  std::string bytes = Samples16(std::vector<int16_t>(2 * 4410, 16384));
  PcmSource source(
      Pcm(SampleType::kS16, 2, 44100, std::vector<uint8_t>(bytes.begin(), bytes.end())));
  ASSERT_TRUE(output->AddSource(&source));
  bool ended = false;
  // The test polls for at most 500 × 10 ms. endedCalls is read under AudioLock because Ended is
  // called from the audio callback's thread.
  for (int i = 0; i < 500 && !ended; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    AudioLock lock(*output);
    ended = source.endedCalls == 1;
  }
  EXPECT_TRUE(ended);
  output->RemoveSource(&source);
  // The output is destroyed before the file is read back, so nothing is still writing to it.
  output.reset();
  std::string raw = testing::ReadFile(file);
  ASSERT_GE(raw.size(), 4410u * 8);
  std::vector<float> samples(raw.size() / 4);
  // The file holds 32-bit floats, two per stereo frame, so 4410 frames need 4410 × 8 bytes.
  std::memcpy(samples.data(), raw.data(), samples.size() * 4);
  // Every input sample is 16384, which mixes to 0.5. Exactly 2 × 4410 such floats means each
  // sample was played once, neither dropped nor repeated.
  EXPECT_EQ(std::count(samples.begin(), samples.end(), 0.5f), 2 * 4410);
}

// Found by fuzzing: a data chunk that claims 3.9 GB in a 100-byte file made the reader set aside
// that much memory. The claim is cut to the bytes present, whose whole frames are kept.
TEST(WaveDecodeTest, ChunkLengthPastTheEndOfTheFileAllocatesNoMore) {
  static const char kWave[] = "\x52\x49\x46\x46\x36\x00\x00\x00\x57\x41\x56\x45\x66\x6d\x74\x20\x12\x00\x00\x00\x01\x00\x02\x00\x44\xac\x00\x00\x10\xb1\x02\x00\x04\x00\x10\x00\x00\x00\x64\x61\x74\x61\x10\x00\x00\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\x00\x02\x00\xfd\xff\x3d\x05\x00\xf9\xff\x0b\x00\xf3\xff\x11\x00\xed\xff";
  PcmBuffer pcm;
  // sizeof counts the literal's terminating NUL, so one is taken off to pass only the file's
  // bytes.
  ASSERT_TRUE(DecodeWave(reinterpret_cast<const uint8_t*>(kWave), sizeof(kWave) - 1, &pcm));
  EXPECT_EQ(pcm.format.channels, 2);
  EXPECT_EQ(pcm.format.rate, 44100);
  EXPECT_LE(pcm.bytes.size(), sizeof(kWave) - 1);
  // The kept bytes fit in the file and are a multiple of 4, whole frames of this stereo stream.
  EXPECT_EQ(pcm.bytes.size() % 4, 0u);
}

}  // namespace
}  // namespace tamiru
