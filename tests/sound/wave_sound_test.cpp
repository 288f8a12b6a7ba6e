// Wave sounds and sets mixed on the null output: the samples that come out for given volumes,
// pans and group volumes, the end of a sound played once, looping, restarting, and the turns
// of a set.
#include "sound/wave_sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "sound/sound_device.h"
#include "sound/wave_sound_set.h"
#include "tests/sound/wave_bytes.h"
#include "tests/support/temp_dir.h"

namespace tamiru {
namespace {

using testing::Bytes;
using testing::Samples16;
using testing::WaveFile;

// Turns hundredths of a decibel into an amplitude gain, 10^(h/2000): -2000 gives 0.1 and -600
// gives about 0.501.
float Db(int hundredths) {
  return static_cast<float>(std::pow(10.0, hundredths / 2000.0));
}

// 16-bit mono at the output rate: sample i is (i + 1) x 30, so every frame can be told apart.
std::string Ramp(int frames) {
  std::vector<int16_t> samples;
  for (int i = 0; i < frames; ++i)
    samples.push_back(static_cast<int16_t>((i + 1) * 30));
  return WaveFile(1, 44100, 16, Samples16(samples));
}

// The float the mixer should give for frame `frame` of Ramp at full volume, the 16-bit value over
// 32768: frame 0 gives 30/32768, about 0.000916.
float RampSample(size_t frame) {
  return static_cast<float>((frame + 1) * 30) / 32768.0f;
}

// A constant 16-bit stereo wave of `frames` frames.
std::string Constant(int16_t left, int16_t right, int frames) {
  std::vector<int16_t> samples;
  for (int i = 0; i < frames; ++i) {
    samples.push_back(left);
    samples.push_back(right);
  }
  return WaveFile(2, 44100, 16, Samples16(samples));
}

// Each test gets a device opened on a null output and keeps a raw pointer to that output, so it
// can pull mixed frames by hand; MixFrames returns interleaved stereo, left at even indices and
// right at odd ones.
class WaveSoundTest : public ::testing::Test {
 protected:
  WaveSoundTest() {
    auto null = std::make_unique<NullAudioOutput>();
    // The pointer is taken before the move, because `null` is empty afterwards; the device then
    // owns the output for the rest of the test.
    output = null.get();
    device.Open(std::move(null));
  }

  // Returns LoadFromMemory's result, 1 on success and 0 on failure, with group 1 unless the test
  // names another.
  int Load(WaveSound& sound, const std::string& wave, int group = 1) {
    return sound.LoadFromMemory(Bytes(wave), wave.size(), device, group);
  }

  SoundDevice device;
  NullAudioOutput* output = nullptr;
};

TEST_F(WaveSoundTest, VolumeAndPanGiveTheDirectSoundGains) {
  struct Case {
    int volume;
    int pan;
    float left;
    float right;
  };
  // The pan attenuates only the opposite side, in the same hundredths as the volume: pan 2000
  // leaves right at 1 and left at 0.1, and volume -1000 with pan -3000 gives the right side
  // Db(-4000); a pan of 10000 either way gives exact silence, not Db(-10000).
  const Case cases[] = {
      {0, 0, 1, 1},
      {-2000, 0, 0.1f, 0.1f},
      {-600, 0, Db(-600), Db(-600)},
      {0, 2000, 0.1f, 1},
      {-1000, -3000, Db(-1000), Db(-4000)},
      {0, 10000, 0, 1},
      {0, -10000, 1, 0},
      {-9600, 0, Db(-9600), Db(-9600)},
  };
  // 16384 and -16384 are plus and minus half of full scale, so a gain g shows up as 0.5 x g on the
  // left and -0.5 x g on the right.
  std::string wave = Constant(16384, -16384, 200);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.volume << " " << c.pan);
    WaveSound sound;
    ASSERT_EQ(Load(sound, wave), 1);
    ASSERT_EQ(sound.Play(c.volume, c.pan), 1);
    const std::vector<float>& mixed = output->MixFrames(100);
    EXPECT_NEAR(mixed[0], 0.5f * c.left, 1e-6);
    EXPECT_NEAR(mixed[1], -0.5f * c.right, 1e-6);
    // The last frame of the 100 matches the first, so the gain is constant across the mix.
    EXPECT_EQ(mixed[198], mixed[0]);
    EXPECT_EQ(mixed[199], mixed[1]);
  }
}

// Left: 0.5 + 0.25 = 0.75. Right: 0.75 + 0.75 = 1.5, clamped to 1 in the output.
TEST_F(WaveSoundTest, SoundsAddUpAndTheSumIsClamped) {
  WaveSound a, b, c;
  ASSERT_EQ(Load(a, Constant(16384, 24576, 100)), 1);
  ASSERT_EQ(Load(b, Constant(8192, 24576, 100)), 1);
  ASSERT_EQ(Load(c, Constant(-8192, -32768, 50)), 1);
  a.Play(0, 0);
  b.Play(0, 0);
  const std::vector<float>& two = output->MixFrames(10);
  EXPECT_FLOAT_EQ(two[0], 0.75f);
  EXPECT_FLOAT_EQ(two[1], 1.0f);  // 0.75 + 0.75
  c.Play(0, 0);
  const std::vector<float>& three = output->MixFrames(10);
  // Adding c (-0.25 left, -1 right) gives 0.5 on both sides; the right side shows the clamp is
  // applied to the full sum, not to each running total.
  EXPECT_FLOAT_EQ(three[0], 0.5f);
  EXPECT_FLOAT_EQ(three[1], 0.5f);  // 1.5 - 1, not 1 - 1
}

TEST_F(WaveSoundTest, APlayOnceEndsByItself) {
  WaveSound sound;
  ASSERT_EQ(Load(sound, Ramp(1000)), 1);
  EXPECT_FALSE(sound.IsPlaying());
  ASSERT_EQ(sound.Play(0, 0), 1);
  EXPECT_TRUE(sound.IsPlaying());
  // The 1000 frames play in full, then the remaining 500 are silence, and the sound no longer
  // reports playing.
  const std::vector<float>& mixed = output->MixFrames(1500);
  for (size_t i = 0; i < 1000; ++i)
    ASSERT_FLOAT_EQ(mixed[2 * i], RampSample(i)) << i;
  for (size_t i = 1000; i < 1500; ++i)
    ASSERT_EQ(mixed[2 * i], 0.0f) << i;
  EXPECT_FALSE(sound.IsPlaying());
  // It plays again from the start.
  ASSERT_EQ(sound.Play(0, 0), 1);
  EXPECT_FLOAT_EQ(output->MixFrames(1)[0], RampSample(0));
}

TEST_F(WaveSoundTest, ALoopGoesRoundWithoutAGap) {
  // 300 frames around a loop of 100, mixed in uneven pieces so the loop point falls inside
  // them.
  WaveSound sound;
  ASSERT_EQ(Load(sound, Ramp(100)), 1);
  ASSERT_EQ(sound.PlayLooping(0, 0), 1);
  size_t frame = 0;
  // The pieces add up to 300 frames; frame 100 falls at index 63 of the second piece and frame 200
  // at the end of the fourth, so both wraps happen within a single mix.
  for (size_t piece : {37, 64, 1, 99, 99}) {
    const std::vector<float>& mixed = output->MixFrames(piece);
    for (size_t i = 0; i < piece; ++i, ++frame)
      ASSERT_FLOAT_EQ(mixed[2 * i], RampSample(frame % 100)) << frame;
  }
  EXPECT_TRUE(sound.IsPlaying());
  // Stopping the buffer directly ends the loop; the mixes after it are all silence.
  sound.Buffer()->Stop();
  EXPECT_FALSE(sound.IsPlaying());
  for (float sample : output->MixFrames(50))
    ASSERT_EQ(sample, 0.0f);
}

TEST_F(WaveSoundTest, ALoopAtAnotherRateStaysContinuous) {
  // A constant loop resampled from 22,050 Hz: no dip at the loop points.
  std::string wave = WaveFile(1, 22050, 16, Samples16(std::vector<int16_t>(100, 16384)));
  WaveSound sound;
  ASSERT_EQ(Load(sound, wave), 1);
  sound.PlayLooping(0, 0);
  const std::vector<float>& mixed = output->MixFrames(2000);
  for (size_t i = 50; i < 2000; ++i)
    ASSERT_NEAR(mixed[2 * i], 0.5f, 0.01f) << i;
}

TEST_F(WaveSoundTest, PlayWhilePlayingRestarts) {
  WaveSound sound;
  ASSERT_EQ(Load(sound, Ramp(1000)), 1);
  sound.Play(0, 0);
  output->MixFrames(300);
  // The second Play resets the sound to its start rather than adding a second copy: frames 0 to 4
  // match the ramp alone.
  sound.Play(0, 0);
  const std::vector<float>& mixed = output->MixFrames(5);
  for (size_t i = 0; i < 5; ++i)
    EXPECT_FLOAT_EQ(mixed[2 * i], RampSample(i));
}

TEST_F(WaveSoundTest, GroupVolumeAppliesFromTheNextPlay) {
  WaveSound effect;
  WaveSound voice;
  ASSERT_EQ(Load(effect, Constant(16384, 16384, 5000), 1), 1);
  ASSERT_EQ(Load(voice, Constant(16384, 16384, 5000), 3), 1);
  effect.Play(0, 0);
  // Group 1 at 0.5 maps to -4800 hundredths, but the volume is fixed when Play is called, so the
  // sound already playing keeps full gain.
  device.SetGroupVolume(1, 0.5f);
  EXPECT_FLOAT_EQ(output->MixFrames(10)[0], 0.5f);  // already playing: unchanged
  effect.Play(0, 0);
  EXPECT_EQ(effect.Buffer()->Volume(), -4800);
  EXPECT_NEAR(output->MixFrames(10)[0], 0.5f * Db(-4800), 1e-7);
  effect.Buffer()->Stop();
  voice.Play(0, 0);
  EXPECT_EQ(voice.Buffer()->Volume(), 0);  // another group
  device.SetGroupVolume(3, 0.0f);
  // With group 3 at zero, any request, -2000 here, becomes kSilentVolume.
  voice.Play(-2000, 0);
  EXPECT_EQ(voice.Buffer()->Volume(), kSilentVolume);
}

TEST_F(WaveSoundTest, LoadFailuresAndRelease) {
  WaveSound sound;
  // A RIFF header with only "WAVEfmt " after it and no chunk behind; the load fails and leaves the
  // sound unusable.
  EXPECT_EQ(Load(sound, "RIFF\x10\0\0\0WAVEfmt "), 0);
  EXPECT_FALSE(sound.IsLoaded());
  EXPECT_EQ(sound.Play(0, 0), 0);
  EXPECT_EQ(sound.Load("no/such/file.wav", device, 0), 0);

  SoundDevice silent;  // never opened: no output
  std::string wave = Ramp(10);
  // A device that was never opened has no output, so a valid wave still fails to load on it.
  EXPECT_EQ(sound.LoadFromMemory(Bytes(wave), wave.size(), silent, 0), 0);

  ASSERT_EQ(Load(sound, wave), 1);
  EXPECT_EQ(device.SoundCount(), 1u);
  sound.Play(0, 0);
  // Releasing a sound while it plays removes it from the device's list and silences it.
  sound.Release();
  EXPECT_EQ(device.SoundCount(), 0u);
  for (float sample : output->MixFrames(10))
    ASSERT_EQ(sample, 0.0f);
}

TEST_F(WaveSoundTest, LoadsAFileByName) {
  testing::TempDir dir;
  // The relative path is resolved against the temporary directory while `here` lives.
  testing::ScopedCurrentDir here(dir.path());
  dir.WriteFile("data/sysse/click.wav", Ramp(20));
  WaveSound sound;
  ASSERT_EQ(sound.Load("data/sysse/click.wav", device, 2), 1);
  EXPECT_EQ(sound.FileName(), "data/sysse/click.wav");
  EXPECT_EQ(sound.VolumeGroup(), 2);
  sound.Play(0, 0);
  // Index 38 is the left channel of frame 19, the last of the 20.
  EXPECT_FLOAT_EQ(output->MixFrames(20)[38], RampSample(19));
}

TEST_F(WaveSoundTest, TheDeviceReleasesSoundsThatOutliveIt) {
  auto owned = std::make_unique<SoundDevice>();
  owned->Open(std::make_unique<NullAudioOutput>());
  WaveSound sound;
  std::string wave = Ramp(10);
  ASSERT_EQ(sound.LoadFromMemory(Bytes(wave), wave.size(), *owned, 0), 1);
  // The device is destroyed before the sound; its destructor releases every registered sound, so
  // afterwards this one is unloaded and Play returns 0.
  owned.reset();
  EXPECT_FALSE(sound.IsLoaded());
  EXPECT_EQ(sound.Play(0, 0), 0);
}

TEST_F(WaveSoundTest, ASetPlaysItsMembersInTurn) {
  WaveSoundSet set;
  std::string wave = Ramp(1000);
  // A count of 0 fails, and a set with no members refuses to play.
  EXPECT_EQ(set.LoadFromMemory(device, Bytes(wave), wave.size(), 0), 0);
  EXPECT_EQ(set.Play(0, 0), 0);
  ASSERT_EQ(set.LoadFromMemory(device, Bytes(wave), wave.size(), 10), 1);
  EXPECT_EQ(set.Count(), 10u);
  EXPECT_EQ(device.SoundCount(), 10u);
  for (size_t i = 0; i < 10; ++i)
    EXPECT_EQ(set.Member(i).VolumeGroup(), 0);

  // Ten plays one frame apart overlap: the next frame holds samples 1 to 10.
  for (int i = 0; i < 10; ++i) {
    ASSERT_EQ(set.Play(0, 0), 1);
    output->MixFrames(1);
  }
  for (size_t i = 0; i < 10; ++i)
    EXPECT_TRUE(set.Member(i).IsPlaying()) << i;
  // After the loop, member k has already played 10 - k frames, so the next frame sums ramp samples
  // 1 to 10 across the ten members.
  float expected = 0;
  for (size_t i = 1; i <= 10; ++i)
    expected += RampSample(i);
  EXPECT_NEAR(output->MixFrames(1)[0], expected, 1e-6);
  EXPECT_EQ(set.NextIndex(), 0u);

  // The eleventh play restarts member 0 from its beginning; the others go on.
  ASSERT_EQ(set.Play(0, 0), 1);
  EXPECT_EQ(set.NextIndex(), 1u);
  // Restarted member 0 adds sample 0, and members 1 to 9, one frame further on, add samples 10
  // down to 2.
  expected = RampSample(0);
  for (size_t i = 2; i <= 10; ++i)
    expected += RampSample(i);
  EXPECT_NEAR(output->MixFrames(1)[0], expected, 1e-6);

  // Releasing the set unregisters all ten of its members.
  set.Release();
  EXPECT_EQ(device.SoundCount(), 0u);
}

TEST_F(WaveSoundTest, ABufferReportsTheOffsetsItsPlayPositionReaches) {
  // The ring a stream refills: notified at the end of each quarter, written while it plays.
  auto pcm = std::make_shared<PcmBuffer>();
  pcm->format = {SampleType::kS16, 1, 44100};
  // The notification offsets are byte offsets: 199 is the last byte of the first 200-byte quarter,
  // and the callback receives the offset's index in the list, not the offset itself.
  pcm->bytes.assign(800, 0);  // 400 frames
  std::unique_ptr<SoundBuffer> ring = SoundBuffer::Create(*output, pcm);
  ASSERT_NE(ring, nullptr);
  std::vector<size_t> reached;
  ring->SetNotifications({199, 399, 599, 799},
                         [&reached](size_t index) { reached.push_back(index); });
  // 8192 is a quarter of full scale, so written frames mix to 0.25 and untouched ones to 0; frames
  // 0 to 49 and 350 to 399 are written.
  std::string quarter = Samples16(std::vector<int16_t>(100, 8192));
  ring->Write(700, Bytes(quarter), quarter.size());  // the last 50 frames and the first 50
  ring->Play(true);
  const std::vector<float>& mixed = output->MixFrames(400);
  EXPECT_FLOAT_EQ(mixed[2 * 49], 0.25f);
  EXPECT_EQ(mixed[2 * 50], 0.0f);
  EXPECT_EQ(mixed[2 * 349], 0.0f);
  EXPECT_FLOAT_EQ(mixed[2 * 350], 0.25f);
  // The mixer reads a little ahead, so all four ends have been passed after one round.
  EXPECT_EQ(reached, (std::vector<size_t>{0, 1, 2, 3}));
}

TEST_F(WaveSoundTest, ASetOfABrokenFileKeepsNothing) {
  WaveSoundSet set;
  std::string broken = "RIFF";
  // Four bytes are not a wave; the failed load leaves no members and registers nothing with the
  // device.
  EXPECT_EQ(set.LoadFromMemory(device, Bytes(broken), broken.size(), 10), 0);
  EXPECT_EQ(set.Count(), 0u);
  EXPECT_EQ(device.SoundCount(), 0u);
}

}  // namespace
}  // namespace tamiru
