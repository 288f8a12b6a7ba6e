// Builds WAVE files in memory for the sound tests.
#ifndef TAMIRU_TESTS_SOUND_WAVE_BYTES_H_
#define TAMIRU_TESTS_SOUND_WAVE_BYTES_H_

#include <cstdint>
#include <string>
#include <vector>

namespace tamiru::testing {

inline void PutLe(std::string* out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out->push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

// A RIFF/WAVE file with a 16-byte "fmt " chunk of format tag `tag` and a "data" chunk.
inline std::string WaveFile(int channels,
                            int rate,
                            int bits,
                            const std::string& data,
                            int tag = 1) {
  std::string fmt;
  PutLe(&fmt, static_cast<uint32_t>(tag), 2);
  PutLe(&fmt, static_cast<uint32_t>(channels), 2);
  PutLe(&fmt, static_cast<uint32_t>(rate), 4);
  int align = channels * bits / 8;
  PutLe(&fmt, static_cast<uint32_t>(rate * align), 4);
  PutLe(&fmt, static_cast<uint32_t>(align), 2);
  PutLe(&fmt, static_cast<uint32_t>(bits), 2);
  std::string body = "WAVEfmt ";
  PutLe(&body, static_cast<uint32_t>(fmt.size()), 4);
  body += fmt;
  body += "data";
  PutLe(&body, static_cast<uint32_t>(data.size()), 4);
  body += data;
  std::string file = "RIFF";
  PutLe(&file, static_cast<uint32_t>(body.size()), 4);
  return file + body;
}

// 16-bit samples as the bytes of a data chunk.
inline std::string Samples16(const std::vector<int16_t>& samples) {
  std::string out;
  for (int16_t s : samples)
    PutLe(&out, static_cast<uint16_t>(s), 2);
  return out;
}

inline const uint8_t* Bytes(const std::string& text) {
  return reinterpret_cast<const uint8_t*>(text.data());
}

}  // namespace tamiru::testing

#endif  // TAMIRU_TESTS_SOUND_WAVE_BYTES_H_
