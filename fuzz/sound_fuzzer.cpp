// Feeds arbitrary bytes to the two sound readers: the WAVE decoder and the Ogg Vorbis decoder
// (opened from memory and read to its end, or a bounded amount, with a seek back).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio_output.h"
#include "platform/ogg_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tamiru;
  PcmBuffer wave;
  DecodeWave(data, size, &wave);

  auto decoder = OggDecoder::OpenMemory(std::vector<uint8_t>(data, data + size));
  if (decoder) {
    std::vector<uint8_t> out(4096);
    size_t total = 0;
    for (int reads = 0; reads < 256 && total < (1u << 20); ++reads) {
      long got = decoder->Read(out.data(), out.size());
      if (got <= 0) break;
      total += static_cast<size_t>(got);
    }
    decoder->SeekSample(0);
    decoder->Read(out.data(), out.size());
  }
  return 0;
}
