/*
 * Builds a set by loading one WaveSound and duplicating it until the set has the requested size.
 * Plays then go to the members in turn through the next index. Any failure leaves the set empty.
 */
#include "sound/wave_sound_set.h"

namespace tamiru {

namespace {

// The volume group of every set: the screens' system sounds.
constexpr int kSetVolumeGroup = 0;

}  // namespace

WaveSoundSet::~WaveSoundSet() {
  Release();
}

bool WaveSoundSet::Load(SoundDevice& device, std::string_view fileName, size_t count) {
  Release();
  if (count == 0)
    return false;
  auto first = std::make_unique<WaveSound>();
  if (first->Load(fileName, device, kSetVolumeGroup) == 0)
    return false;
  members.push_back(std::move(first));
  return Fill(count);
}

bool WaveSoundSet::LoadFromMemory(SoundDevice& device,
                                 const uint8_t* data,
                                 size_t size,
                                 size_t count) {
  Release();
  if (count == 0)
    return false;
  auto first = std::make_unique<WaveSound>();
  if (first->LoadFromMemory(data, size, device, kSetVolumeGroup) == 0)
    return false;
  members.push_back(std::move(first));
  return Fill(count);
}

bool WaveSoundSet::Fill(size_t count) {
  while (members.size() < count) {
    auto member = std::make_unique<WaveSound>();
    // Every copy duplicates the first member. One failure releases them all, the first included.
    if (member->LoadDuplicate(*members.front()) == 0) {
      Release();
      return false;
    }
    members.push_back(std::move(member));
  }
  next = 0;
  return true;
}

void WaveSoundSet::Release() {
  members.clear();
  next = 0;
}

bool WaveSoundSet::Play(int volume, int pan) {
  if (members.empty())
    return false;
  // A failed start leaves next where it was, so the same member is tried on the next play.
  if (members[next]->Play(volume, pan) == 0)
    return false;
  // Wraps after the last member: with ten members, next 9 becomes (9 + 1) % 10 = 0.
  next = (next + 1) % members.size();
  return true;
}

}  // namespace tamiru
