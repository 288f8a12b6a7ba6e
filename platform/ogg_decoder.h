// OggDecoder: an Ogg Vorbis stream decoded on request into 16-bit signed little-endian PCM.
//
// The decoder reads a file by name or a copy of a file held in memory. Its format is that of
// the stream's first section; a chained file whose later section changes the channel count or
// the rate ends where that section starts, since a buffer cannot change its format midway.
// Damaged packets (holes in the data) are skipped. Malformed or truncated data that the
// decoder cannot open makes Open return null; nothing else is reported. A stream is opened only
// when its whole chain of links is clean (IsCleanVorbisChain): a refused open keeps no memory.
//
// A decoder is used from one thread at a time.
#ifndef TAMIRU_PLATFORM_OGG_DECODER_H_
#define TAMIRU_PLATFORM_OGG_DECODER_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio_output.h"

namespace tamiru {

class OggDecoder {
 public:
  // Null when the path is not a regular file that can be read, or not an Ogg Vorbis stream the
  // decoder accepts.
  static std::unique_ptr<OggDecoder> OpenFile(const std::string& path);
  static std::unique_ptr<OggDecoder> OpenMemory(std::vector<uint8_t> data);
  ~OggDecoder();

  OggDecoder(const OggDecoder&) = delete;
  OggDecoder& operator=(const OggDecoder&) = delete;

  // 16-bit signed samples at the stream's channel count and rate.
  const PcmFormat& Format() const { return format; }
  // Samples per channel in the whole stream, or -1 when the data cannot tell (not seekable).
  int64_t TotalSamples() const;

  // Decodes up to `size` bytes (whole frames) into `out`: the count written (more than 0), 0
  // at the end of the stream, or less than 0 for data that cannot be decoded.
  long Read(uint8_t* out, size_t size);
  // Moves to a sample (per channel) counted from the start; false when that cannot be done.
  bool SeekSample(int64_t sample);
  // The logical bitstream (section) the last read came from.
  int Section() const { return section; }

  // The decoder's state and what it reads from; only the implementation knows it.
  struct State;

 private:
  explicit OggDecoder(std::unique_ptr<State> state);
  static std::unique_ptr<OggDecoder> Open(std::unique_ptr<State> state);

  std::unique_ptr<State> state;
  PcmFormat format;
  int section = 0;
};

}  // namespace tamiru

#endif  // TAMIRU_PLATFORM_OGG_DECODER_H_
