#include "sound/sound_device.h"

#include <algorithm>

#include "sound/sound.h"

namespace tamiru {

SoundDevice::~SoundDevice() {
  // Release makes each sound leave the list, so work from a copy.
  std::vector<Sound*> registered = sounds;
  for (Sound* sound : registered)
    sound->Release();
  sounds.clear();
}

int SoundDevice::Open(std::unique_ptr<AudioOutput> newOutput) {
  if (newOutput == nullptr)
    return 0;
  output = std::move(newOutput);
  return 1;
}

void SoundDevice::SetMasterVolume(float volume) {
  std::lock_guard lock(volumeMutex);
  masterVolume = volume;
}

float SoundDevice::MasterVolume() const {
  std::lock_guard lock(volumeMutex);
  return masterVolume;
}

void SoundDevice::SetGroupVolume(int volumeGroup, float volume) {
  std::lock_guard lock(volumeMutex);
  groupVolumes[volumeGroup] = volume;
}

float SoundDevice::GroupVolume(int volumeGroup) const {
  std::lock_guard lock(volumeMutex);
  auto it = groupVolumes.find(volumeGroup);
  return it == groupVolumes.end() ? 1.0f : it->second;
}

int SoundDevice::Attenuation(int volumeGroup, int volume) const {
  float master = MasterVolume();
  float group = GroupVolume(volumeGroup);
  // The product is formed in single precision and truncated toward zero, so that a group
  // volume of 0.9 (stored as 0.89999998) gives -960 for a requested 0, not -961.
  float scaled = static_cast<float>(volume - kSilentVolume) * master * group;
  return static_cast<int>(scaled) + kSilentVolume;
}

void SoundDevice::Register(Sound* sound) {
  if (std::find(sounds.begin(), sounds.end(), sound) == sounds.end())
    sounds.push_back(sound);
}

void SoundDevice::Unregister(Sound* sound) {
  sounds.erase(std::remove(sounds.begin(), sounds.end(), sound), sounds.end());
}

}  // namespace tamiru
