#include "sound/sound_device.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "sound/sound.h"

namespace tamiru {

SoundDevice::~SoundDevice() {
  // Release makes each sound leave the list, so work from a copy.
  std::vector<Sound*> registered = sounds;
  for (Sound* sound : registered)
    sound->Release();
  sounds.clear();
}

bool SoundDevice::Open(std::unique_ptr<AudioOutput> newOutput) {
  if (newOutput == nullptr)
    return false;
  output = std::move(newOutput);
  return true;
}

namespace {

// A volume factor as the attenuation can use it: not a number is silence, anything else is held
// to 0..1, so that the scaled attenuation always lies between the requested one and silence.
float BoundedVolume(float volume) {
  return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

void SoundDevice::SetMasterVolume(float volume) {
  std::lock_guard lock(volumeMutex);
  masterVolume = BoundedVolume(volume);
}

float SoundDevice::MasterVolume() const {
  std::lock_guard lock(volumeMutex);
  return masterVolume;
}

void SoundDevice::SetGroupVolume(int volumeGroup, float volume) {
  std::lock_guard lock(volumeMutex);
  groupVolumes[volumeGroup] = BoundedVolume(volume);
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
  // volume of 0.9 (stored as 0.89999998) gives -960 for a requested 0, not -961. The distance
  // from silence is taken in 64 bits: with both factors within 0..1 the product is no larger
  // than that distance, so its conversion back to an integer is always defined, and only a
  // request near the ends of the 32-bit range can give a result that is held at those ends.
  const int64_t distance = static_cast<int64_t>(volume) - kSilentVolume;
  const float scaled = static_cast<float>(distance) * master * group;
  const int64_t attenuation = static_cast<int64_t>(scaled) + kSilentVolume;
  return static_cast<int>(std::clamp<int64_t>(attenuation, std::numeric_limits<int>::min(),
                                              std::numeric_limits<int>::max()));
}

void SoundDevice::Register(Sound* sound) {
  if (std::find(sounds.begin(), sounds.end(), sound) == sounds.end())
    sounds.push_back(sound);
}

void SoundDevice::Unregister(Sound* sound) {
  sounds.erase(std::remove(sounds.begin(), sounds.end(), sound), sounds.end());
}

}  // namespace tamiru
