// Encoding 16-bit PCM into the sound files the game reads: Ogg Vorbis (music, effects, voices)
// and RIFF/WAVE (system sounds).
//
// Both encoders work in memory and return the whole file, or an empty string when the
// arguments cannot make one. Samples are interleaved, channel by channel within each frame.
// The Ogg stream always carries the same serial number and the encoder reads no clock, so the
// same samples give the same bytes with the same libraries.
#ifndef TAMIRU_PLATFORM_OGG_ENCODER_H_
#define TAMIRU_PLATFORM_OGG_ENCODER_H_

#include <cstdint>
#include <string>
#include <vector>

namespace tamiru {

// The serial number of every Ogg stream the encoder writes.
inline constexpr int kOggStreamSerial = 0x74616D69;

// Vorbis at variable bit rate: `quality` runs from -0.1 (smallest) to 1.0 (best), as
// libvorbisenc's quality modes. `channels` 1 or 2; `interleaved` must hold whole frames.
std::string EncodeOggVorbis(const std::vector<int16_t>& interleaved,
                            int channels,
                            int rate,
                            float quality);

// A 16-bit PCM WAVE file: the RIFF header, a 16-byte "fmt " chunk and the "data" chunk.
std::string EncodeWave(const std::vector<int16_t>& interleaved, int channels, int rate);

}  // namespace tamiru

#endif  // TAMIRU_PLATFORM_OGG_ENCODER_H_
