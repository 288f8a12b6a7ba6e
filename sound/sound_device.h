// SoundDevice: the sound output, the master and group volumes, and every sound loaded on it.
//
// Every sound belongs to a volume group: 0 the screens' system sounds, 1 the scenario's
// effects, 2 music, 3 voices. A group's volume (0.0 to 1.0, from the settings) scales the
// attenuation a sound asks for when it next sets its volume; a group never set counts as 1.0.
//
// Without an output (no sound device) the device still keeps its volumes, but every load on it
// fails, so nothing plays. Stream threads read the group volumes while the main thread may set
// them, so the table has a lock of its own.
#ifndef TAMIRU_SOUND_SOUND_DEVICE_H_
#define TAMIRU_SOUND_SOUND_DEVICE_H_

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio_output.h"

namespace tamiru {

class Sound;

// The silent floor of the attenuations the game uses, in hundredths of a decibel.
inline constexpr int kSilentVolume = -9600;

class SoundDevice {
 public:
  SoundDevice() = default;
  // Releases every sound still registered, then closes the output.
  ~SoundDevice();

  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;

  // Takes the output to play on. False when `output` is null (no sound device).
  bool Open(std::unique_ptr<AudioOutput> output);
  // The output, or null before a successful open.
  AudioOutput* Output() const { return output.get(); }

  // Volumes are stored as they can be used: not a number as 0, anything else held to 0..1.
  void SetMasterVolume(float volume);
  float MasterVolume() const;
  // Stores the group's volume; sounds of the group use it the next time they set a volume.
  void SetGroupVolume(int volumeGroup, float volume);
  float GroupVolume(int volumeGroup) const;

  // The attenuation handed to the output for a sound of the group asking for `volume`:
  // trunc((volume + 9600) x master x group) - 9600, so full factors pass the volume unchanged
  // and a factor of 0 gives -9600.
  int Attenuation(int volumeGroup, int volume) const;

  // Every loaded sound registers itself and leaves on release.
  void Register(Sound* sound);
  void Unregister(Sound* sound);
  size_t SoundCount() const { return sounds.size(); }

 private:
  std::unique_ptr<AudioOutput> output;
  mutable std::mutex volumeMutex;
  float masterVolume = 1.0f;
  std::map<int, float> groupVolumes;
  std::vector<Sound*> sounds;
};

}  // namespace tamiru

#endif  // TAMIRU_SOUND_SOUND_DEVICE_H_
