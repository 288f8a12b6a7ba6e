/*
 * Implements the in-memory PCM source that the output's mixer pulls from. Create adds the buffer
 * to the output as a source and the destructor removes it, and the control calls take the output's
 * lock (AudioLock) around the state that Read also uses. Read copies from the current position.
 * When looping it wraps to 0; otherwise it sets finished at the end. It reports each notification
 * offset it passes. Write lets a stream overwrite parts of the PCM while it plays. Volume and pan
 * are stored clamped, and the stereo gain is recomputed whenever either changes.
 */
#include "sound/sound_buffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tamiru {

namespace {

// At or below -10000 the gain is exactly 0 instead of 10^-5; otherwise -2000 gives 0.1 and 0 gives
// 1.
float GainOfAttenuation(int attenuation) {
  if (attenuation <= kBufferSilence)
    return 0.0f;
  return static_cast<float>(std::pow(10.0, attenuation / 2000.0));
}

}  // namespace

StereoGain GainOf(int volume, int pan) {
  volume = std::clamp(volume, kBufferSilence, 0);
  pan = std::clamp(pan, kPanLeft, kPanRight);
  // A positive pan lowers only the left side and a negative pan only the right: volume -1000 with
  // pan 3000 gives left -4000 (gain 0.01) and right -1000 (about 0.316).
  return {GainOfAttenuation(volume - std::max(pan, 0)),
          GainOfAttenuation(volume + std::min(pan, 0))};
}

std::unique_ptr<SoundBuffer> SoundBuffer::Create(AudioOutput& output,
                                                 std::shared_ptr<PcmBuffer> pcm) {
  if (pcm == nullptr || !IsPlayableFormat(pcm->format))
    return nullptr;
  std::unique_ptr<SoundBuffer> buffer(new SoundBuffer(output, std::move(pcm)));
  // When the output refuses the source, the buffer built above is destroyed on return and null is
  // returned.
  if (!output.AddSource(buffer.get()))
    return nullptr;
  return buffer;
}

SoundBuffer::SoundBuffer(AudioOutput& output, std::shared_ptr<PcmBuffer> pcm)
    : output(output), pcm(std::move(pcm)) {}

SoundBuffer::~SoundBuffer() {
  output.RemoveSource(this);
}

std::unique_ptr<SoundBuffer> SoundBuffer::Duplicate() const {
  // Passes the same shared PcmBuffer, so a Write through either buffer changes what both play.
  return Create(output, pcm);
}

void SoundBuffer::Play(bool loop) {
  AudioLock lock(output);
  // The looping flag is set before the early return, so Play on a playing buffer switches between
  // once and looping without restarting.
  looping = loop;
  if (playing)
    return;
  playing = true;
  finished = false;
  output.ResetSource(this);
}

void SoundBuffer::Stop() {
  AudioLock lock(output);
  playing = false;
  output.ResetSource(this);
}

bool SoundBuffer::IsPlaying() const {
  AudioLock lock(output);
  return playing;
}

bool SoundBuffer::IsLooping() const {
  AudioLock lock(output);
  return looping;
}

size_t SoundBuffer::Position() const {
  AudioLock lock(output);
  return position;
}

void SoundBuffer::SetPosition(size_t byteOffset) {
  AudioLock lock(output);
  size_t frameBytes = static_cast<size_t>(pcm->format.FrameBytes());
  position = std::min(byteOffset, pcm->bytes.size());
  // With 4-byte frames, an offset of 10 becomes 8; an offset past the end is first held to the
  // size.
  position -= position % frameBytes;
  finished = false;
  output.ResetSource(this);
}

void SoundBuffer::SetVolume(int newVolume) {
  AudioLock lock(output);
  volume = std::clamp(newVolume, kBufferSilence, 0);
  gain = GainOf(volume, pan);
}

void SoundBuffer::SetPan(int newPan) {
  AudioLock lock(output);
  pan = std::clamp(newPan, kPanLeft, kPanRight);
  gain = GainOf(volume, pan);
}

int SoundBuffer::Volume() const {
  AudioLock lock(output);
  return volume;
}

int SoundBuffer::Pan() const {
  AudioLock lock(output);
  return pan;
}

void SoundBuffer::Write(size_t byteOffset, const uint8_t* data, size_t size) {
  AudioLock lock(output);
  std::vector<uint8_t>& bytes = pcm->bytes;
  if (bytes.empty())
    return;
  // With a 100-byte PCM, offset 90 and 20 bytes of data, 10 bytes go to 90..99 and the other 10 to
  // 0..9.
  byteOffset %= bytes.size();
  while (size > 0) {
    size_t n = std::min(size, bytes.size() - byteOffset);
    std::memcpy(bytes.data() + byteOffset, data, n);
    data += n;
    size -= n;
    byteOffset = 0;
  }
}

void SoundBuffer::SetNotifications(std::vector<size_t> offsets, Notify function) {
  AudioLock lock(output);
  notifyOffsets = std::move(offsets);
  notify = std::move(function);
}

void SoundBuffer::NotifyPassed(size_t from, size_t to) {
  if (!notify)
    return;
  for (size_t i = 0; i < notifyOffsets.size(); ++i) {
    // The range is half-open, so an offset at the end of one read is reported by the next read
    // only, not twice.
    if (notifyOffsets[i] >= from && notifyOffsets[i] < to)
      notify(i);
  }
}

size_t SoundBuffer::Read(uint8_t* out, size_t size) {
  const std::vector<uint8_t>& bytes = pcm->bytes;
  size_t written = 0;
  while (playing && !finished && written < size && !bytes.empty()) {
    // The copy stops at the end of the PCM. A looping buffer then goes on from byte 0 in the same
    // call, so a long request is filled without a gap.
    size_t n = std::min(size - written, bytes.size() - position);
    std::memcpy(out + written, bytes.data() + position, n);
    NotifyPassed(position, position + n);
    written += n;
    position += n;
    if (position == bytes.size()) {
      position = 0;
      // A sound played once stops at its end; the mixer then plays out what it holds.
      if (!looping) {
        finished = true;
        break;
      }
    }
  }
  return written;
}

void SoundBuffer::Ended() {
  // Leaves position and finished as they are; a later Play clears finished and goes on from the
  // current position.
  playing = false;
}

}  // namespace tamiru
