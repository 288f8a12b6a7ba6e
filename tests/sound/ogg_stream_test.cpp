// Ogg streams mixed on the null output: the ring's sizes, a track that ends by itself, a
// looping track that goes round without a gap, a fade-out that stops the stream, a restart,
// stop, and files that cannot be opened or hold no sound. Mixing happens in pieces smaller
// than the mixer's read-ahead, and the test waits for the worker after each, so every refill
// lands before the mixer reaches it.
#include "sound/ogg_stream.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "platform/audio_output.h"
#include "platform/ogg_decoder.h"
#include "sound/sound_device.h"
#include "tests/support/temp_dir.h"

namespace tamiru {
namespace {

using testing::ReadFile;
using testing::TempDir;

// Square (20 frames at 4,000 Hz) is left out: it is resampled, so its samples are not exact.
const std::string kNoise = "libnogg-noise-stereo.ogg";      // stereo, 44,100 Hz, 512 frames
const std::string kTone = "oggvorbis-go-test.ogg";          // mono, 44,100 Hz, 44,100 frames
const std::string kMusic = "libnogg-sketch008.ogg";         // stereo, 44,100 Hz, about 143 s
const std::string kZeroLength = "libnogg-zero-length.ogg";  // stereo, no samples

std::string OggPath(const std::string& name) {
  return std::string(TAMIRU_TESTDATA_DIR) + "/ogg/" + name;
}

// The whole track as 16-bit samples, decoded on its own.
std::vector<int16_t> DecodeAll(const std::string& path, int* channels) {
  std::unique_ptr<OggDecoder> decoder = OggDecoder::OpenFile(path);
  std::vector<int16_t> samples;
  if (decoder == nullptr)
    return samples;
  *channels = decoder->Format().channels;
  std::vector<uint8_t> bytes(4096);
  for (;;) {
    long n = decoder->Read(bytes.data(), bytes.size());
    if (n <= 0)
      break;
    for (long i = 0; i + 1 < n; i += 2)
      samples.push_back(static_cast<int16_t>(bytes[i] | (bytes[i + 1] << 8)));
  }
  return samples;
}

// An Ogg Vorbis stream of `frames` frames of a sine wave, with its own serial number, so that
// streams put one after the other make a chained file.
std::string EncodeSine(int channels, int rate, int frames, double hertz, int serial) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, rate, 0.4f) != 0) {
    vorbis_info_clear(&info);
    return "";
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, serial);
  std::string out;
  auto takePages = [&](bool flush) {
    ogg_page page;
    while ((flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) != 0) {
      out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
      out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
    }
  };
  ogg_packet identification, comments, codebooks;
  vorbis_analysis_headerout(&dsp, &comment, &identification, &comments, &codebooks);
  ogg_stream_packetin(&stream, &identification);
  ogg_stream_packetin(&stream, &comments);
  ogg_stream_packetin(&stream, &codebooks);
  takePages(true);
  const double pi = std::acos(-1.0);
  for (int done = 0; done <= frames;) {
    int n = std::min(1024, frames - done);
    if (n == 0) {
      vorbis_analysis_wrote(&dsp, 0);
      ++done;
    } else {
      float** channelsIn = vorbis_analysis_buffer(&dsp, n);
      for (int c = 0; c < channels; ++c) {
        for (int i = 0; i < n; ++i)
          channelsIn[c][i] = static_cast<float>(0.5 * std::sin(2 * pi * hertz * (done + i) / rate));
      }
      vorbis_analysis_wrote(&dsp, n);
      done += n;
    }
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
        takePages(false);
      }
    }
  }
  takePages(true);
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

class OggStreamTest : public ::testing::Test {
 protected:
  OggStreamTest() {
    auto null = std::make_unique<NullAudioOutput>();
    output = null.get();
    device.Open(std::move(null));
  }

  // Mixes `frames` frames, waiting for the worker after every piece; returns them.
  std::vector<float> Mix(OggStream& stream, size_t frames) {
    std::vector<float> mixed;
    while (frames > 0) {
      size_t n = std::min<size_t>(frames, 512);
      const std::vector<float>& piece = output->MixFrames(n);
      mixed.insert(mixed.end(), piece.begin(), piece.begin() + 2 * n);
      stream.WaitForWorker();
      frames -= n;
    }
    return mixed;
  }

  // Mixes half a segment, after which each MixSegment reports exactly one more segment end
  // (the ring may be a few frames longer than its segments, so ends drift by a lap).
  void MixHalfSegment(OggStream& stream) { Mix(stream, SegmentFrames(stream) / 2); }
  void MixSegment(OggStream& stream) { Mix(stream, SegmentFrames(stream)); }

  static size_t SegmentFrames(const OggStream& stream) {
    return stream.SegmentBytes() / static_cast<size_t>(stream.Buffer()->Format().FrameBytes());
  }

  // Expects the mixed left and right channels to be the track's frames from `first` on,
  // going round the track when `wrap` is set.
  static void ExpectTrack(const std::vector<float>& mixed,
                          const std::vector<int16_t>& track,
                          int channels,
                          size_t first,
                          bool wrap) {
    size_t trackFrames = track.size() / static_cast<size_t>(channels);
    for (size_t i = 0; i < mixed.size() / 2; ++i) {
      size_t frame = first + i;
      if (wrap)
        frame %= trackFrames;
      ASSERT_LT(frame, trackFrames);
      for (size_t side = 0; side < 2; ++side) {
        size_t channel = channels == 1 ? 0 : side;
        float want = track[frame * static_cast<size_t>(channels) + channel] / 32768.0f;
        ASSERT_EQ(mixed[2 * i + side], want) << "frame " << i << " side " << side;
      }
    }
  }

  NullAudioOutput* output = nullptr;
  SoundDevice device;
};

TEST_F(OggStreamTest, SizesTheRingFromSecondsAndSegments) {
  struct Case {
    std::string file;
    int segments;
    int seconds;
    size_t bufferBytes;
    size_t segmentBytes;
  };
  // Stereo 5 s in 32: 882,000 bytes, 27,562 a segment (2 over a multiple of 4), so 64 fewer.
  const Case cases[] = {
      {kMusic, 32, 5, 881936, 27560}, {kMusic, 16, 10, 1763968, 110248},
      {kTone, 4, 1, 88192, 22048},    {kTone, 1, 10, 882000, 882000},
      {kTone, 30, 2, 176400, 5880},
  };
  for (const Case& c : cases) {
    OggStream stream;
    ASSERT_EQ(stream.Open(device, OggPath(c.file), 2, c.segments, c.seconds), 1) << c.file;
    EXPECT_EQ(stream.BufferBytes(), c.bufferBytes) << c.file << " " << c.segments;
    EXPECT_EQ(stream.SegmentBytes(), c.segmentBytes) << c.file << " " << c.segments;
    EXPECT_EQ(stream.Buffer()->Size(), c.bufferBytes);
    EXPECT_EQ(stream.FileName(), OggPath(c.file));
  }
}

TEST_F(OggStreamTest, ShortTrackPlaysOutAndEndsByItself) {
  int channels = 0;
  std::vector<int16_t> track = DecodeAll(OggPath(kTone), &channels);
  ASSERT_EQ(track.size(), 44100u);
  OggStream stream;
  // 1 s of mono in 4 segments of 11,024 frames; the track's 44,100 frames end 4 frames into
  // the first refill, so the four segments already counted play and the stream stops.
  ASSERT_EQ(stream.Open(device, OggPath(kTone), 3, 4, 1), 1);
  ASSERT_EQ(stream.Play(0, 0), 1);
  EXPECT_TRUE(stream.IsPlaying());
  size_t segmentFrames = SegmentFrames(stream);
  ASSERT_EQ(segmentFrames, 11024u);

  std::vector<float> heard = Mix(stream, 4 * segmentFrames - 1024);
  EXPECT_TRUE(stream.IsPlaying());
  ExpectTrack(heard, track, channels, 0, false);
  heard = Mix(stream, 1024);
  ExpectTrack(heard, track, channels, 4 * segmentFrames - 1024, false);
  EXPECT_FALSE(stream.IsPlaying());
  EXPECT_FALSE(stream.Buffer()->IsPlaying());
  for (float sample : Mix(stream, 4096))
    ASSERT_EQ(sample, 0.0f);
}

TEST_F(OggStreamTest, LoopingTrackGoesRoundWithoutAGap) {
  // The noise track is far shorter than a segment, the tone ends in the middle of one; both go
  // round the ring three times.
  for (const std::string& file : {kNoise, kTone}) {
    SCOPED_TRACE(file);
    int channels = 0;
    std::vector<int16_t> track = DecodeAll(OggPath(file), &channels);
    ASSERT_FALSE(track.empty());
    OggStream stream;
    ASSERT_EQ(stream.Open(device, OggPath(file), 2, 4, 1), 1);
    stream.SetLoop(1);
    ASSERT_EQ(stream.Play(0, 0), 1);
    std::vector<float> heard = Mix(stream, 3 * 44100 + 777);
    ExpectTrack(heard, track, channels, 0, true);
    EXPECT_TRUE(stream.IsPlaying());
    stream.Stop();
  }
}

TEST_F(OggStreamTest, FadeOutStepsOncePerSegmentAndStopsAtSilence) {
  OggStream stream;
  ASSERT_EQ(stream.Open(device, OggPath(kMusic), 2, 32, 5), 1);
  ASSERT_EQ(stream.Play(0, 0), 1);
  EXPECT_EQ(stream.FadeOutAndStop(0), 0);
  EXPECT_EQ(stream.FadeOutAndStop(100), 0);
  ASSERT_EQ(stream.FadeOutAndStop(-100), 1);
  // -100 per segment from 0: -9600 after 96 segments of 5 s / 32, about 15 s.
  MixHalfSegment(stream);
  EXPECT_EQ(stream.Volume(), 0);
  for (int segment = 1; segment <= 95; ++segment) {
    MixSegment(stream);
    ASSERT_EQ(stream.Volume(), -100 * segment);
    ASSERT_TRUE(stream.IsPlaying()) << segment;
  }
  EXPECT_EQ(stream.Buffer()->Volume(), -9500);
  MixSegment(stream);
  EXPECT_EQ(stream.Volume(), -9600);
  EXPECT_FALSE(stream.IsPlaying());
  EXPECT_FALSE(stream.Buffer()->IsPlaying());
}

TEST_F(OggStreamTest, FadeToMovesTheVolumeAndHolds) {
  OggStream stream;
  ASSERT_EQ(stream.Open(device, OggPath(kMusic), 2, 32, 5), 1);
  ASSERT_EQ(stream.Play(-3000, 0), 1);
  stream.FadeTo(-2750, 100);
  const int expected[] = {-2900, -2800, -2750, -2750};
  MixHalfSegment(stream);
  for (int volume : expected) {
    MixSegment(stream);
    EXPECT_EQ(stream.Volume(), volume);
  }
  EXPECT_TRUE(stream.IsPlaying());
}

// A step of any size lands on the target instead of running past the integer range.
TEST_F(OggStreamTest, FadeStepsAsLargeAsTheIntegerRangeLandOnTheTarget) {
  const struct {
    int from;
    int target;
    int step;
  } cases[] = {{100, 200, std::numeric_limits<int>::max()},
               {-100, kSilentVolume, std::numeric_limits<int>::min()},
               {-3000, 0, std::numeric_limits<int>::max()}};
  for (const auto& c : cases) {
    OggStream stream;
    ASSERT_EQ(stream.Open(device, OggPath(kMusic), 2, 32, 5), 1);
    ASSERT_EQ(stream.Play(c.from, 0), 1);
    stream.FadeTo(c.target, c.step);
    MixHalfSegment(stream);
    MixSegment(stream);
    EXPECT_EQ(stream.Volume(), c.target) << c.from << " " << c.step;
    EXPECT_TRUE(stream.IsPlaying());
  }
}

TEST_F(OggStreamTest, PlayWhilePlayingRestartsFromTheFirstSample) {
  int channels = 0;
  std::vector<int16_t> track = DecodeAll(OggPath(kTone), &channels);
  OggStream stream;
  ASSERT_EQ(stream.Open(device, OggPath(kTone), 3, 4, 1), 1);
  ASSERT_EQ(stream.Play(0, 0), 1);
  Mix(stream, 30000);
  ASSERT_EQ(stream.Play(0, 0), 1);
  EXPECT_TRUE(stream.IsPlaying());
  ExpectTrack(Mix(stream, 40000), track, channels, 0, false);
}

TEST_F(OggStreamTest, StopSilencesAndEndsTheWorker) {
  OggStream stream;
  ASSERT_EQ(stream.Open(device, OggPath(kMusic), 2, 32, 5), 1);
  stream.Stop();  // nothing plays yet
  ASSERT_EQ(stream.Play(0, 0), 1);
  Mix(stream, 100000);
  stream.Stop();
  EXPECT_FALSE(stream.IsPlaying());
  for (float sample : Mix(stream, 4096))
    ASSERT_EQ(sample, 0.0f);
  stream.Stop();
}

TEST_F(OggStreamTest, SetVolumeLinearIsTwentyDecibelsADecade) {
  OggStream stream;
  ASSERT_EQ(stream.Open(device, OggPath(kNoise), 2, 4, 1), 1);
  device.SetGroupVolume(2, 0.5f);
  const struct {
    float linear;
    int volume;
  } cases[] = {{1.0f, 0},
               {0.5f, -602},
               {0.1f, -2000},
               {0.0f, -9600},
               {1e-6f, -9600},
               {2.0f, 0},
               {-1.0f, -9600},
               // Values a damaged settings file can hold: silence, or full volume at most.
               {std::numeric_limits<float>::quiet_NaN(), -9600},
               {std::numeric_limits<float>::infinity(), 0},
               {-std::numeric_limits<float>::infinity(), -9600},
               {1e30f, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(stream.SetVolumeLinear(c.linear), 1);
    EXPECT_EQ(stream.Volume(), c.volume) << c.linear;
    EXPECT_EQ(stream.Buffer()->Volume(), device.Attenuation(2, c.volume)) << c.linear;
  }
  OggStream closed;
  EXPECT_EQ(closed.SetVolumeLinear(1.0f), 0);
  EXPECT_EQ(closed.Play(0, 0), 0);
  EXPECT_EQ(closed.FadeOutAndStop(-100), 0);
}

TEST_F(OggStreamTest, MalformedOrTruncatedFilesFailToOpen) {
  TempDir dir;
  std::string music = ReadFile(OggPath(kMusic));
  ASSERT_GT(music.size(), 10000u);
  std::string garbage(5000, '\x5a');
  std::string damagedHeader = music.substr(0, 8000);
  damagedHeader[40] ^= 0x7f;  // inside the identification header
  const struct {
    std::string name;
    std::string content;
  } cases[] = {
      {"empty.ogg", ""},
      {"capture.ogg", "OggS"},
      {"page.ogg", music.substr(0, 27)},
      {"first-page.ogg", music.substr(0, 58)},
      {"headers-cut.ogg", music.substr(0, 200)},
      {"garbage.ogg", garbage},
      {"damaged-header.ogg", damagedHeader},
      {"wave.ogg", "RIFF\x24\0\0\0WAVEfmt "},
  };
  for (const auto& c : cases) {
    OggStream stream;
    EXPECT_EQ(stream.Open(device, dir.WriteFile(c.name, c.content), 2, 4, 1), 0) << c.name;
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_EQ(stream.Play(0, 0), 0);
  }
  OggStream missing;
  EXPECT_EQ(missing.Open(device, dir.Join("missing.ogg"), 2, 4, 1), 0);
  // A named pipe (which nothing ever writes to) and a directory in a track's place are refused
  // at once.
  ASSERT_EQ(mkfifo(dir.Join("pipe.ogg").c_str(), 0600), 0);
  std::filesystem::create_directory(dir.Join("folder.ogg"));
  for (const char* name : {"pipe.ogg", "folder.ogg"}) {
    OggStream stream;
    EXPECT_EQ(stream.Open(device, dir.Join(name), 2, 4, 1), 0) << name;
  }
  EXPECT_EQ(device.SoundCount(), 0u);
}

TEST_F(OggStreamTest, TruncatedOrDamagedAudioPlaysWithoutHanging) {
  // Cut after the headers or in the middle, or with its audio pages spoilt, a file may open;
  // it then plays what can be decoded, looping or not, and ends or stops normally.
  TempDir dir;
  std::string music = ReadFile(OggPath(kMusic));
  std::string noise = ReadFile(OggPath(kNoise));
  std::string spoilt = noise;
  for (size_t i = 400; i < spoilt.size(); i += 7)
    spoilt[i] = static_cast<char>(spoilt[i] ^ 0x55);
  const struct {
    std::string name;
    std::string content;
  } cases[] = {
      {"music-cut.ogg", music.substr(0, music.size() / 3)},
      {"music-short.ogg", music.substr(0, 6000)},
      {"noise-cut.ogg", noise.substr(0, noise.size() - 100)},
      {"noise-spoilt.ogg", spoilt},
  };
  for (const auto& c : cases) {
    for (int loop : {0, 1}) {
      OggStream stream;
      if (stream.Open(device, dir.WriteFile(c.name, c.content), 2, 4, 1) == 0)
        continue;
      stream.SetLoop(loop);
      ASSERT_EQ(stream.Play(0, 0), 1) << c.name;
      Mix(stream, 2 * 44100);
      stream.Stop();
      EXPECT_FALSE(stream.IsPlaying()) << c.name;
    }
  }
}

TEST_F(OggStreamTest, ChainedFilePlaysItsSectionsWhileTheirFormatHolds) {
  TempDir dir;
  std::string first = EncodeSine(2, 44100, 30000, 440, 1);
  std::string second = EncodeSine(2, 44100, 20000, 660, 2);
  std::string otherRate = EncodeSine(2, 22050, 20000, 660, 3);
  std::string otherChannels = EncodeSine(1, 44100, 20000, 660, 4);
  ASSERT_FALSE(first.empty());
  const struct {
    std::string name;
    std::string content;
    size_t frames;
  } cases[] = {
      {"one.ogg", first, 30000},
      {"same-format.ogg", first + second, 50000},
      {"other-rate.ogg", first + otherRate, 30000},
      {"other-channels.ogg", first + otherChannels + second, 30000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = dir.WriteFile(c.name, c.content);
    int channels = 0;
    std::vector<int16_t> track = DecodeAll(path, &channels);
    ASSERT_EQ(channels, 2);
    EXPECT_EQ(track.size(), 2 * c.frames);
    // Looping over the chain: the sections play in turn and the track starts again after the
    // last one of its format.
    OggStream stream;
    ASSERT_EQ(stream.Open(device, path, 2, 8, 1), 1);
    stream.SetLoop(1);
    ASSERT_EQ(stream.Play(0, 0), 1);
    ExpectTrack(Mix(stream, 2 * c.frames + 5000), track, channels, 0, true);
  }
}

TEST_F(OggStreamTest, TrackWithoutSamplesEndsAfterItsFirstSegment) {
  for (int loop : {0, 1}) {
    OggStream stream;
    ASSERT_EQ(stream.Open(device, OggPath(kZeroLength), 2, 4, 1), 1);
    stream.SetLoop(loop);
    ASSERT_EQ(stream.Play(0, 0), 1);
    for (float sample : Mix(stream, SegmentFrames(stream)))
      ASSERT_EQ(sample, 0.0f);
    EXPECT_FALSE(stream.IsPlaying()) << loop;
  }
}

TEST_F(OggStreamTest, ReleaseWhilePlayingLeavesTheDevice) {
  OggStream stream;
  ASSERT_EQ(stream.Open(device, OggPath(kMusic), 2, 16, 5), 1);
  EXPECT_EQ(device.SoundCount(), 1u);
  ASSERT_EQ(stream.Play(0, 0), 1);
  Mix(stream, 20000);
  stream.Release();
  EXPECT_FALSE(stream.IsOpen());
  EXPECT_FALSE(stream.IsPlaying());
  EXPECT_TRUE(stream.FileName().empty());
  EXPECT_EQ(device.SoundCount(), 0u);
}

}  // namespace
}  // namespace tamiru
