// Encoding pictures (PNG, JPEG, BMP) and sounds (Ogg Vorbis, WAVE) and reading them back with
// the game's own decoders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio_output.h"
#include "platform/ogg_decoder.h"
#include "platform/ogg_encoder.h"
#include "platform/picture_decoder.h"
#include "platform/picture_encoder.h"

namespace tamiru {
namespace {

// Views the string's bytes as unsigned bytes for the decoders without copying them, so the string
// must outlive the decode call.
const uint8_t* Bytes(const std::string& file) {
  return reinterpret_cast<const uint8_t*>(file.data());
}

// A picture whose every pixel differs from its neighbours in every channel, alpha included.
// An odd width makes BMP rows need padding.
Picture Varied(int width, int height) {
  // Pixels are appended row by row, top row first, so pixel (x, y) sits at index y * width + x.
  Picture picture{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Each channel is reduced to one byte with & 0xFF. For example, (2, 3) gives a = (74 + 33) &
      // 0xFF = 107, r = 113, g = 216 and b = 78.
      auto a = static_cast<Argb>(x * 37 + y * 11) & 0xFF;
      auto r = static_cast<Argb>(x * 53 + 7) & 0xFF;
      auto g = static_cast<Argb>(y * 71 + 3) & 0xFF;
      auto b = static_cast<Argb>(x * y * 13) & 0xFF;
      picture.pixels.push_back(a << 24 | r << 16 | g << 8 | b);
    }
  }
  return picture;
}

// Soft gradients, the kind of picture JPEG is meant for.
Picture Smooth(int width, int height) {
  Picture picture{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Red and green ramp linearly from 0 to 255; with a width of 64, x = 63 gives 63 * 255 / 63
      // = 255. A width or height of 1 would divide by zero. Blue swings 128 ± 100, staying inside
      // one byte.
      auto r = static_cast<Argb>(x * 255 / (width - 1));
      auto g = static_cast<Argb>(y * 255 / (height - 1));
      auto b = static_cast<Argb>(128 + 100 * std::sin(x * 0.1) * std::cos(y * 0.07));
      picture.pixels.push_back(0xFF000000u | r << 16 | g << 8 | b);
    }
  }
  return picture;
}

// Compares all four bytes of each pixel, alpha included, and returns the largest gap. It walks a's
// pixels, so b must have at least as many.
int LargestChannelDifference(const Picture& a, const Picture& b) {
  int largest = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) {
    for (int shift = 0; shift < 32; shift += 8) {
      largest = std::max(largest, std::abs(static_cast<int>(a.pixels[i] >> shift & 0xFF) -
                                           static_cast<int>(b.pixels[i] >> shift & 0xFF)));
    }
  }
  return largest;
}

TEST(PictureEncoderTest, PngKeepsEveryPixelAndAlpha) {
  const Picture original = Varied(7, 5);
  const std::string file = EncodePng(original);
  Picture decoded;
  ASSERT_TRUE(DecodePicture(Bytes(file), file.size(), &decoded));
  EXPECT_EQ(decoded.width, 7);
  EXPECT_EQ(decoded.height, 5);
  // PNG is lossless here: every ARGB value, alpha included, comes back exactly.
  EXPECT_EQ(decoded.pixels, original.pixels);
}

TEST(PictureEncoderTest, BmpKeepsColoursAndDropsAlpha) {
  const Picture original = Varied(7, 5);
  const std::string file = EncodeBmp(original);
  // 54 bytes of header, then each row of 7 × 3 = 21 bytes padded to a multiple of 4, which is 24.
  // Five rows add 120 bytes.
  EXPECT_EQ(file.size(), 54u + 24 * 5);  // rows of 21 bytes padded to 24
  Picture decoded;
  ASSERT_TRUE(DecodePicture(Bytes(file), file.size(), &decoded));
  ASSERT_EQ(decoded.width, 7);
  ASSERT_EQ(decoded.height, 5);
  // BMP stores no alpha, so the decoder reports each pixel as fully opaque.
  for (size_t i = 0; i < original.pixels.size(); ++i)
    EXPECT_EQ(decoded.pixels[i], original.pixels[i] | 0xFF000000u) << i;
}

TEST(PictureEncoderTest, JpegComesBackCloseAndAlwaysTheSame) {
  const Picture original = Smooth(64, 48);
  const std::string file = EncodeJpeg(original, 90);
  // Encoding twice yields identical bytes, and quality 30 yields a smaller file than quality 90.
  EXPECT_EQ(EncodeJpeg(original, 90), file);
  EXPECT_LT(EncodeJpeg(original, 30).size(), file.size());
  Picture decoded;
  ASSERT_TRUE(DecodePicture(Bytes(file), file.size(), &decoded));
  ASSERT_EQ(decoded.width, 64);
  ASSERT_EQ(decoded.height, 48);
  EXPECT_LE(LargestChannelDifference(decoded, original), 16);
  // Out-of-range qualities are clamped, not refused.
  EXPECT_EQ(EncodeJpeg(original, 250), EncodeJpeg(original, 100));
}

TEST(PictureEncoderTest, RefusesPicturesWithoutPixels) {
  // A 4 × 4 picture needs 16 pixels, not 15. The empty picture and the zero-width one are refused
  // too: each encoder returns an empty string.
  Picture mismatched{4, 4, std::vector<Argb>(15)};
  for (const Picture& picture : {Picture{}, Picture{0, 5, {}}, mismatched}) {
    EXPECT_EQ(EncodePng(picture), "");
    EXPECT_EQ(EncodeJpeg(picture, 80), "");
    EXPECT_EQ(EncodeBmp(picture), "");
  }
}

// `seconds` of a 440 Hz tone, the right channel a fifth above the left.
std::vector<int16_t> Tone(int channels, int rate, double seconds) {
  std::vector<int16_t> samples;
  // The frame count is truncated, so 0.5 s at 22050 Hz gives 11025 frames. Samples are interleaved
  // one per channel per frame, with an amplitude of 12000 that stays inside int16.
  const int frames = static_cast<int>(rate * seconds);
  for (int i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c) {
      const double t = static_cast<double>(i) / rate;
      const double frequency = c == 0 ? 440.0 : 660.0;
      samples.push_back(
          static_cast<int16_t>(12000 * std::sin(2 * std::numbers::pi * frequency * t)));
    }
  }
  return samples;
}

std::vector<int16_t> DecodeOgg(const std::string& file, PcmFormat* format, int64_t* total) {
  auto decoder = OggDecoder::OpenMemory(std::vector<uint8_t>(file.begin(), file.end()));
  // On a failed open, returns an empty vector and leaves *format and *total untouched.
  if (!decoder)
    return {};
  *format = decoder->Format();
  *total = decoder->TotalSamples();
  std::vector<int16_t> samples;
  std::vector<uint8_t> chunk(4096);
  long got = 0;
  // Read returns a byte count. Bytes are paired little-endian into int16 samples, and the i + 1 <
  // got test stops before a lone trailing byte.
  while ((got = decoder->Read(chunk.data(), chunk.size())) > 0) {
    for (long i = 0; i + 1 < got; i += 2)
      samples.push_back(static_cast<int16_t>(chunk[i] | chunk[i + 1] << 8));
  }
  return samples;
}

TEST(SoundEncoderTest, OggVorbisDecodesToTheSameSound) {
  struct Case {
    int channels;
    int rate;
  };
  for (const Case c : {Case{1, 22050}, Case{2, 44100}}) {
    const std::vector<int16_t> original = Tone(c.channels, c.rate, 0.5);
    const std::string file = EncodeOggVorbis(original, c.channels, c.rate, 0.3f);
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(EncodeOggVorbis(original, c.channels, c.rate, 0.3f), file);
    PcmFormat format;
    int64_t total = 0;
    const std::vector<int16_t> decoded = DecodeOgg(file, &format, &total);
    EXPECT_EQ(format.channels, c.channels);
    EXPECT_EQ(format.rate, c.rate);
    // TotalSamples counts frames, so the expected value is the sample count divided by channels.
    EXPECT_EQ(total, static_cast<int64_t>(original.size() / c.channels));
    ASSERT_EQ(decoded.size(), original.size());
    // The coding noise stays far below the tone.
    double signal = 0;
    double noise = 0;
    // The summed squared error must stay under 1% of the signal energy, which is a signal-to-noise
    // ratio above 20 dB.
    for (size_t i = 0; i < original.size(); ++i) {
      signal += static_cast<double>(original[i]) * original[i];
      const double d = static_cast<double>(decoded[i]) - original[i];
      noise += d * d;
    }
    EXPECT_LT(noise, signal * 0.01) << c.channels << " channels at " << c.rate;
  }
}

TEST(SoundEncoderTest, OggStreamsCarryTheFixedSerialNumber) {
  const std::string file = EncodeOggVorbis(Tone(1, 44100, 0.1), 1, 44100, 0.0f);
  ASSERT_GE(file.size(), 27u);
  EXPECT_EQ(file.substr(0, 4), "OggS");
  // The bytes at offsets 14..17 of the first Ogg page header hold the stream serial number,
  // little-endian. The top byte is widened to uint32 so that the shift by 24 stays unsigned.
  const uint32_t serial = static_cast<uint8_t>(file[14]) | static_cast<uint8_t>(file[15]) << 8 |
                          static_cast<uint8_t>(file[16]) << 16 |
                          static_cast<uint32_t>(static_cast<uint8_t>(file[17])) << 24;
  EXPECT_EQ(serial, static_cast<uint32_t>(kOggStreamSerial));
}

TEST(SoundEncoderTest, WaveKeepsEverySample) {
  for (int channels : {1, 2}) {
    const std::vector<int16_t> original = Tone(channels, 11025, 0.05);
    const std::string file = EncodeWave(original, channels, 11025);
    // A 44-byte header, followed by 2 bytes per 16-bit sample.
    EXPECT_EQ(file.size(), 44 + original.size() * 2);
    PcmBuffer decoded;
    ASSERT_TRUE(DecodeWave(Bytes(file), file.size(), &decoded));
    EXPECT_EQ(decoded.format, (PcmFormat{SampleType::kS16, channels, 11025}));
    ASSERT_EQ(decoded.bytes.size(), original.size() * 2);
    for (size_t i = 0; i < original.size(); ++i) {
      EXPECT_EQ(static_cast<int16_t>(decoded.bytes[2 * i] | decoded.bytes[2 * i + 1] << 8),
                original[i]);
    }
  }
}

TEST(SoundEncoderTest, RefusesFormatsItCannotWrite) {
  const std::vector<int16_t> three = {1, 2, 3};
  // Three samples over two channels is one and a half frames, so the call is refused. Three
  // channels and a rate of 0 are refused as well, and EncodeWave refuses the same odd frame and
  // zero rate.
  EXPECT_EQ(EncodeOggVorbis(three, 2, 44100, 0.3f), "");  // half a frame
  EXPECT_EQ(EncodeOggVorbis(three, 3, 44100, 0.3f), "");
  EXPECT_EQ(EncodeOggVorbis(three, 1, 0, 0.3f), "");
  EXPECT_EQ(EncodeWave(three, 2, 44100), "");
  EXPECT_EQ(EncodeWave(three, 1, 0), "");
}

}  // namespace
}  // namespace tamiru
