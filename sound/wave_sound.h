// WaveSound: a short effect read whole from a WAVE file and played from memory.
//
// Play starts the effect from its beginning, once, at the device's attenuation of the
// requested volume for the sound's volume group; playing it again while it sounds restarts it.
// As an effect it runs to its end: the Stop, SetVolume and SetPan operations of a sound leave
// it alone. What the game never asks of an effect (looping, stopping at once, reading whether
// it still sounds) is on the buffer, through Buffer().
#ifndef TAMIRU_SOUND_WAVE_SOUND_H_
#define TAMIRU_SOUND_WAVE_SOUND_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "sound/sound.h"
#include "sound/sound_buffer.h"

namespace tamiru {

class SoundDevice;

class WaveSound : public Sound {
 public:
  WaveSound() = default;
  ~WaveSound() override;

  WaveSound(const WaveSound&) = delete;
  WaveSound& operator=(const WaveSound&) = delete;

  // Reads the WAVE file (a loose file or an archive entry, as DataFile finds it) and makes its
  // buffer on the device. False when the device has no output or the file is
  // missing, malformed or of a format that cannot be played. Releases first.
  bool Load(std::string_view fileName, SoundDevice& device, int volumeGroup);
  // The same for a WAVE file held in memory; the file name stays empty.
  bool LoadFromMemory(const uint8_t* data, size_t size, SoundDevice& device, int volumeGroup);
  // Shares `original`'s PCM through a buffer of its own, with the same file name, device and
  // volume group. False when `original` holds nothing.
  bool LoadDuplicate(const WaveSound& original);

  // Frees the buffer, forgets the file name and leaves the device's list.
  void Release() override;
  // Plays from the beginning, once. False when nothing is loaded.
  bool Play(int volume, int pan) override;
  // The same, going round until the buffer is stopped.
  bool PlayLooping(int volume, int pan);

  bool IsLoaded() const { return buffer != nullptr; }
  bool IsPlaying() const { return buffer != nullptr && buffer->IsPlaying(); }
  // The buffer, or null when nothing is loaded.
  SoundBuffer* Buffer() const { return buffer.get(); }
  const std::string& FileName() const { return fileName; }
  int VolumeGroup() const { return volumeGroup; }

 private:
  bool Adopt(std::unique_ptr<SoundBuffer> newBuffer, SoundDevice& newDevice, int group);
  bool Start(int volume, int pan, bool looping);

  std::unique_ptr<SoundBuffer> buffer;
  SoundDevice* device = nullptr;
  std::string fileName;
  int volumeGroup = 0;
};

}  // namespace tamiru

#endif  // TAMIRU_SOUND_WAVE_SOUND_H_
