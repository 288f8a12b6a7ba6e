/*
 * Turns interleaved 16-bit samples into a whole Ogg Vorbis or WAVE file built in a string.
 * EncodeOggVorbis sets up libvorbis inside a VorbisEncoder, flushes the three header packets onto
 * their own pages, then feeds the samples as floats 1024 frames at a time. After each chunk it
 * calls DrainBlocks to turn finished blocks into pages. A zero-frame write then closes the stream.
 * EncodeWave writes a 44-byte header and then the samples through PutLe.
 */
#include "platform/ogg_encoder.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace tamiru {
namespace {

// Frames handed to the analysis at a time.
constexpr size_t kChunkFrames = 1024;

// libvorbis's encoder state, torn down in the reverse order of its making. Each part is
// cleared only when it was made.
struct VorbisEncoder {
  vorbis_info info{};
  vorbis_comment comment{};
  vorbis_dsp_state dsp{};
  vorbis_block block{};
  ogg_stream_state stream{};
  // Each flag is set only after its init returns 0, so an early return from a failed setup never
  // clears a part that was not made.
  bool dspMade = false;
  bool blockMade = false;
  bool streamMade = false;

  VorbisEncoder() {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  ~VorbisEncoder() {
    if (streamMade)
      ogg_stream_clear(&stream);
    if (blockMade)
      vorbis_block_clear(&block);
    if (dspMade)
      vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
  VorbisEncoder(const VorbisEncoder&) = delete;
  VorbisEncoder& operator=(const VorbisEncoder&) = delete;
};

void AppendPage(const ogg_page& page, std::string* out) {
  out->append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
  out->append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

// Takes every block the analysis has ready, puts its packets into the stream and appends the
// pages that are full. True once the end-of-stream page has been written.
bool DrainBlocks(VorbisEncoder& encoder, std::string* out) {
  bool ended = false;
  // blockout returns 1 while a finished block is ready, so one call can yield several blocks or
  // none.
  while (vorbis_analysis_blockout(&encoder.dsp, &encoder.block) == 1) {
    vorbis_analysis(&encoder.block, nullptr);
    vorbis_bitrate_addblock(&encoder.block);
    ogg_packet packet;
    while (vorbis_bitrate_flushpacket(&encoder.dsp, &packet) == 1) {
      ogg_stream_packetin(&encoder.stream, &packet);
      ogg_page page;
      // pageout gives only full pages; a partial page waits for more packets or the final flush.
      while (ogg_stream_pageout(&encoder.stream, &page) != 0) {
        AppendPage(page, out);
        if (ogg_page_eos(&page) != 0)
          ended = true;
      }
    }
  }
  return ended;
}

// Writes the least significant byte first, so 0x12345678 over 4 bytes gives 78 56 34 12.
void PutLe(std::string* out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out->push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

}  // namespace

std::string EncodeOggVorbis(const std::vector<int16_t>& interleaved,
                            int channels,
                            int rate,
                            float quality) {
  // Two channels with 5 samples are refused. An empty vector passes, since 0 % channels is 0, and
  // yields only the header and end pages.
  if (channels < 1 || channels > 2 || rate <= 0 || interleaved.size() % channels != 0)
    return {};
  VorbisEncoder encoder;
  if (vorbis_encode_init_vbr(&encoder.info, channels, rate, quality) != 0)
    return {};
  if (vorbis_analysis_init(&encoder.dsp, &encoder.info) != 0)
    return {};
  encoder.dspMade = true;
  if (vorbis_block_init(&encoder.dsp, &encoder.block) != 0)
    return {};
  encoder.blockMade = true;
  if (ogg_stream_init(&encoder.stream, kOggStreamSerial) != 0)
    return {};
  encoder.streamMade = true;

  // The three header packets go on pages of their own, as decoders expect.
  std::string out;
  ogg_packet identification;
  ogg_packet comments;
  ogg_packet codebooks;
  if (vorbis_analysis_headerout(&encoder.dsp, &encoder.comment, &identification, &comments,
                                &codebooks) != 0) {
    return {};
  }
  ogg_stream_packetin(&encoder.stream, &identification);
  ogg_stream_packetin(&encoder.stream, &comments);
  ogg_stream_packetin(&encoder.stream, &codebooks);
  ogg_page page;
  while (ogg_stream_flush(&encoder.stream, &page) != 0)
    AppendPage(page, &out);

  // For example, 2500 frames go in as chunks of 1024, 1024 and 452.
  const size_t frames = interleaved.size() / channels;
  for (size_t start = 0; start < frames; start += kChunkFrames) {
    const size_t count = std::min(kChunkFrames, frames - start);
    float** buffer = vorbis_analysis_buffer(&encoder.dsp, static_cast<int>(count));
    for (int c = 0; c < channels; ++c) {
      // Points at channel c of the chunk's first frame; stepping by `channels` then picks that
      // channel from each frame.
      const int16_t* in = &interleaved[start * channels + c];
      for (size_t i = 0; i < count; ++i)
        buffer[c][i] = static_cast<float>(in[i * channels]) / 32768.0f;
    }
    vorbis_analysis_wrote(&encoder.dsp, static_cast<int>(count));
    DrainBlocks(encoder, &out);
  }
  // Zero frames written marks the end: the last packets and the end-of-stream page follow.
  vorbis_analysis_wrote(&encoder.dsp, 0);
  // Once the end-of-stream page is out, nothing is left to flush; otherwise the remaining packets
  // are forced onto pages.
  if (!DrainBlocks(encoder, &out)) {
    while (ogg_stream_flush(&encoder.stream, &page) != 0)
      AppendPage(page, &out);
  }
  return out;
}

std::string EncodeWave(const std::vector<int16_t>& interleaved, int channels, int rate) {
  if (channels < 1 || channels > 2 || rate <= 0 || interleaved.size() % channels != 0)
    return {};
  constexpr uint32_t kFormatPcm = 1;
  constexpr uint32_t kBytesPerSample = 2;
  // For example, 1000 stereo frames are 2000 samples, so 4000 bytes, with a blockAlign of 4 and
  // 176400 bytes per second at 44100 Hz.
  const auto dataBytes = static_cast<uint32_t>(interleaved.size() * kBytesPerSample);
  const auto blockAlign = static_cast<uint32_t>(channels) * kBytesPerSample;
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // 36 is 4 for "WAVE", plus 24 for the fmt chunk with its header, plus 8 for the data chunk's
  // header.
  PutLe(&out, 36 + dataBytes, 4);  // everything after this field
  out += "WAVE";
  out += "fmt ";
  PutLe(&out, 16, 4);
  PutLe(&out, kFormatPcm, 2);
  PutLe(&out, static_cast<uint32_t>(channels), 2);
  PutLe(&out, static_cast<uint32_t>(rate), 4);
  PutLe(&out, static_cast<uint32_t>(rate) * blockAlign, 4);  // bytes per second
  PutLe(&out, blockAlign, 2);
  PutLe(&out, kBytesPerSample * 8, 2);
  out += "data";
  PutLe(&out, dataBytes, 4);
  for (int16_t sample : interleaved)
    PutLe(&out, static_cast<uint16_t>(sample), 2);
  return out;
}

}  // namespace tamiru
