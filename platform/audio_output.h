// The sound output: one 44,100 Hz float stereo stream that the mixer fills from our sources.
//
// A source (AudioSource) hands out PCM in its own format; the output converts each source to
// the output format (sample type, channel count and rate) on its own, applies the source's
// left and right gains, sums all sources in float and clamps the sum to -1..1. Two outputs
// implement the interface: the SDL audio device, mixed on SDL's audio thread as the device
// asks for sound, and NullAudioOutput, mixed only when its owner calls MixFrames (headless
// runs on the virtual clock, and tests).
//
// Threads: everything a source shares with the mixer (its read position, gains, whether it
// plays) must be changed only while the output is locked (Lock/Unlock or AudioLock). The mixer
// calls the source's operations with the lock held.
//
// The WAVE reader is here too, since decoding the file format is a platform service.
#ifndef TAMIRU_PLATFORM_AUDIO_OUTPUT_H_
#define TAMIRU_PLATFORM_AUDIO_OUTPUT_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace tamiru {

// Frames per second of the output.
inline constexpr int kOutputRate = 44100;
// Channels of the output, interleaved left then right.
inline constexpr int kOutputChannels = 2;

enum class SampleType { kU8, kS16, kS32, kF32 };

// The layout of a block of PCM: little-endian samples, channels interleaved.
struct PcmFormat {
  SampleType sampleType = SampleType::kS16;
  int channels = 2;
  int rate = kOutputRate;

  int BytesPerSample() const;
  int FrameBytes() const { return BytesPerSample() * channels; }
  bool operator==(const PcmFormat&) const = default;
};

// Decoded PCM held whole in memory.
struct PcmBuffer {
  PcmFormat format;
  std::vector<uint8_t> bytes;

  size_t Frames() const { return bytes.size() / static_cast<size_t>(format.FrameBytes()); }
};

// True when the output can play sources of this format: 8-bit unsigned, 16-bit or 32-bit
// signed or 32-bit float samples, one or two channels, 1,000 to 384,000 frames per second.
bool IsPlayableFormat(const PcmFormat& format);

// Decodes a whole RIFF/WAVE file held in memory (PCM of 8, 16 or 32 bits, float, and the
// compressed formats SDL's reader knows, also in WAVEFORMATEXTENSIBLE) into PCM. False for
// data that is not such a file, is damaged, holds no whole frame or has more than two
// channels; `out` is then left as it was. A data chunk cut short by the end of the file keeps
// the whole frames that are there. Call it from one thread at a time (it sets an SDL hint).
bool DecodeWave(const uint8_t* data, size_t size, PcmBuffer* out);

// Left and right linear gains of a source, 0 (silent) to 1 (as recorded).
struct StereoGain {
  float left = 1;
  float right = 1;
};

// Something the mixer pulls sound from. Every operation is called on the mixing thread with
// the output locked.
class AudioSource {
 public:
  virtual ~AudioSource() = default;

  // The format of the bytes Read delivers; it must not change while the source is added.
  virtual PcmFormat Format() const = 0;
  // Writes up to `size` bytes (whole frames) of PCM and returns how many it wrote. Fewer than
  // asked means the sound has ended: the mixer plays out what it holds, calls Ended and asks
  // for nothing more until the source is reset. A source that is not playing returns 0.
  virtual size_t Read(uint8_t* out, size_t size) = 0;
  // The gains applied to the source's frames as they are mixed.
  virtual StereoGain Gain() const = 0;
  // The last frame of the sound has been mixed.
  virtual void Ended() = 0;
};

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  // Starts mixing the source, which must stay alive until it is removed; every source must be
  // removed before the output is destroyed. False when its format cannot be played. Adding a
  // source that is already added only resets it.
  virtual bool AddSource(AudioSource* source) = 0;
  // Stops mixing the source; nothing it handed out is played afterwards.
  virtual void RemoveSource(AudioSource* source) = 0;
  // Forgets the converted frames held for the source and reads it afresh, as for a sound
  // restarted from its beginning. Call it with the output locked, together with the change
  // of the source's position, so that the mixer sees both at once.
  virtual void ResetSource(AudioSource* source) = 0;

  // Keeps the mixer out while the caller changes what sources share with it. The lock is
  // recursive.
  virtual void Lock() = 0;
  virtual void Unlock() = 0;
};

// Holds an output's lock for its lifetime.
class AudioLock {
 public:
  explicit AudioLock(AudioOutput& output) : output(output) { output.Lock(); }
  ~AudioLock() { output.Unlock(); }
  AudioLock(const AudioLock&) = delete;
  AudioLock& operator=(const AudioLock&) = delete;

 private:
  AudioOutput& output;
};

class SourceMixer;

// An output without a device: sound is mixed when MixFrames is called, so a headless run
// mixes in step with its virtual clock and a test sees exact samples.
class NullAudioOutput : public AudioOutput {
 public:
  NullAudioOutput();
  ~NullAudioOutput() override;

  bool AddSource(AudioSource* source) override;
  void RemoveSource(AudioSource* source) override;
  void ResetSource(AudioSource* source) override;
  void Lock() override;
  void Unlock() override;

  // Mixes `count` frames and returns them (2 x count floats, left then right).
  const std::vector<float>& MixFrames(size_t count);

 private:
  std::recursive_mutex mutex;
  std::unique_ptr<SourceMixer> mixer;
  std::vector<float> mixed;
};

// The sound device fed from the main thread: a run that mixes on its virtual clock while a
// player listens (a recorded run) queues each frame's mix here.
class AudioQueue {
 public:
  virtual ~AudioQueue() = default;
  // Plays `samples` (interleaved left then right) after what was queued before.
  virtual void Queue(const std::vector<float>& samples) = 0;
};

// Opens the default sound device through SDL for queued sound. Null when there is no device.
std::unique_ptr<AudioQueue> OpenSdlAudioQueue();

// Opens the default sound device through SDL (the driver as SDL_AUDIODRIVER says) and starts
// mixing on its audio thread. Null when there is no device: the caller then plays no sound.
// `verbose`: say on standard error which driver plays the sound, or why there is none.
std::unique_ptr<AudioOutput> OpenSdlAudioOutput(bool verbose = false);

}  // namespace tamiru

#endif  // TAMIRU_PLATFORM_AUDIO_OUTPUT_H_
