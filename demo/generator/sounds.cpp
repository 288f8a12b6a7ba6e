/*
 * Renders every demo sound and writes it through the asset writer: nine music loops, three effects
 * and three voices as Ogg Vorbis, and two interface sounds as uncompressed wave files. Each buffer
 * is normalised by ToPcm16 to its file's peak, then encoded with the buffer's own channel count
 * and rate.
 */
#include "demo/generator/sounds.h"

#include <string>

#include "platform/ogg_encoder.h"

namespace tamiru::demo {
namespace {

// Vorbis qualities: music small enough for a demo, effects and voices a little finer.
constexpr float kMusicQuality = 0.3f;
constexpr float kEffectQuality = 0.4f;
// Peaks after normalising: music a little below full scale, interface sounds softer still.
constexpr float kMusicPeak = 0.8f;
constexpr float kEffectPeak = 0.85f;
constexpr float kSystemPeak = 0.5f;

std::string Ogg(const SoundBuffer& buffer, float peak, float quality) {
  return EncodeOggVorbis(ToPcm16(buffer, peak), buffer.Stereo() ? 2 : 1, buffer.rate, quality);
}

std::string Wave(const SoundBuffer& buffer, float peak) {
  return EncodeWave(ToPcm16(buffer, peak), buffer.Stereo() ? 2 : 1, buffer.rate);
}

}  // namespace

void WriteSounds(AssetWriter& writer) {
  // Numbers 0..8 give bgm-00 to bgm-08; the literal 0 in the path only pads one-digit numbers, so
  // a number from 10 up would get three digits.
  for (int number = 0; number <= 8; ++number) {
    writer.Write("data/bgm/bgm-0" + std::to_string(number) + ".ogg",
                 Ogg(ComposeMusic(number), kMusicPeak, kMusicQuality));
  }
  writer.Write("data/se/se_door.ogg", Ogg(DoorThud(), kEffectPeak, kEffectQuality));
  writer.Write("data/se/se_chime.ogg", Ogg(SchoolChime(), kEffectPeak, kEffectQuality));
  writer.Write("data/se/se_wind.ogg", Ogg(Wind(), kEffectPeak, kEffectQuality));
  writer.Write("data/voice/v0001.ogg", Ogg(ShortVoice(), kEffectPeak, kEffectQuality));
  writer.Write("data/voice/v0002.ogg", Ogg(LongVoice(), kEffectPeak, kEffectQuality));
  writer.Write("data/voice/v0003.ogg", Ogg(Murmur(), kEffectPeak, kEffectQuality));
  writer.Write("data/sysse/sysover.wav", Wave(OverTick(), kSystemPeak));
  writer.Write("data/sysse/sysclick.wav", Wave(Click(), kSystemPeak));
}

}  // namespace tamiru::demo
