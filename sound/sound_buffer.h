// SoundBuffer: PCM in memory that the output plays, once or round and round.
//
// This is the buffer the sounds are built on: it plays from its current position, once (and
// then stops by itself) or looping (going on from the first byte after the last, with no gap),
// at an attenuation in hundredths of a decibel (0 as recorded, -10000 silent) and a pan (-10000
// left only to 10000 right only). Duplicates share the PCM and have their own position,
// volume and pan, so the same effect can sound several times at once. A stream writes into its
// buffer while it plays and asks to be told when the play position passes given offsets.
//
// Gains: left attenuation = volume - max(pan, 0), right = volume + min(pan, 0); each side's
// gain is 10^(attenuation / 2000).
//
// The output's mixing thread reads the buffer: every operation takes the output's lock.
// Positions are those of the mixer's reads, which run ahead of what is heard by the output's
// latency (about 23 ms on the SDL device, none on the null output).
#ifndef TAMIRU_SOUND_SOUND_BUFFER_H_
#define TAMIRU_SOUND_SOUND_BUFFER_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/audio_output.h"

namespace tamiru {

// Attenuation of complete silence, in hundredths of a decibel.
inline constexpr int kBufferSilence = -10000;
inline constexpr int kPanLeft = -10000;
inline constexpr int kPanRight = 10000;

// The linear gains of an attenuation and a pan (both clamped to their ranges).
StereoGain GainOf(int volume, int pan);

class SoundBuffer : public AudioSource {
 public:
  // Called on the mixing thread, with the output locked, with the index of the notification
  // offset the play position has reached. It must not add or remove sources.
  using Notify = std::function<void(size_t index)>;

  // A buffer on `output` over `pcm`; null when the output cannot play the format.
  static std::unique_ptr<SoundBuffer> Create(AudioOutput& output, std::shared_ptr<PcmBuffer> pcm);
  ~SoundBuffer() override;

  SoundBuffer(const SoundBuffer&) = delete;
  SoundBuffer& operator=(const SoundBuffer&) = delete;

  // Another buffer over the same PCM, stopped at position 0, with volume 0 and pan 0.
  std::unique_ptr<SoundBuffer> Duplicate() const;

  // Plays from the current position; on a playing buffer only the looping changes.
  void Play(bool looping);
  // Stops at once, keeping the position; what the mixer held of the buffer is dropped.
  void Stop();
  bool IsPlaying() const;
  bool IsLooping() const;

  // Byte offset of the next frame to play, and moving it (rounded down to a whole frame).
  size_t Position() const;
  void SetPosition(size_t byteOffset);

  void SetVolume(int volume);
  void SetPan(int pan);
  int Volume() const;
  int Pan() const;

  const PcmFormat& PcmFormatOf() const { return pcm->format; }
  size_t Size() const { return pcm->bytes.size(); }
  // Copies bytes into the PCM at a byte offset, wrapping at the end (for streams).
  void Write(size_t byteOffset, const uint8_t* data, size_t size);
  // Replaces the notification offsets (byte offsets, each reported when the play position
  // reaches it) and the function told; an empty list ends the notifications.
  void SetNotifications(std::vector<size_t> offsets, Notify notify);

  // AudioSource, called by the mixer.
  PcmFormat Format() const override { return pcm->format; }
  size_t Read(uint8_t* out, size_t size) override;
  StereoGain Gain() const override { return gain; }
  void Ended() override;

 private:
  SoundBuffer(AudioOutput& output, std::shared_ptr<PcmBuffer> pcm);
  void NotifyPassed(size_t from, size_t to);

  AudioOutput& output;
  std::shared_ptr<PcmBuffer> pcm;
  size_t position = 0;
  bool playing = false;
  bool looping = false;
  // A play once has read its last byte; nothing more is read until it plays again or moves.
  bool finished = false;
  int volume = 0;
  int pan = 0;
  StereoGain gain;
  std::vector<size_t> notifyOffsets;
  Notify notify;
};

}  // namespace tamiru

#endif  // TAMIRU_SOUND_SOUND_BUFFER_H_
