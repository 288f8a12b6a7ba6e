/*
 * Makes a WaveSound's buffer in one of three ways: from a file, from memory, or from another
 * sound's buffer. Every way ends in Adopt, which alone registers the sound with its device.
 * Release undoes that registration, and every load calls it first, so a sound is on at most one
 * device's list at a time.
 */
#include "sound/wave_sound.h"

#include "resources/data_file.h"
#include "sound/sound_device.h"

namespace tamiru {

WaveSound::~WaveSound() {
  Release();
}

bool WaveSound::Load(std::string_view name, SoundDevice& newDevice, int group) {
  Release();
  if (newDevice.Output() == nullptr)
    return false;
  DataFile file(nullptr);
  if (file.OpenData(name) != 0)
    return false;
  if (LoadFromMemory(file.Data(), file.Size(), newDevice, group) == 0)
    return false;
  // Set only after LoadFromMemory succeeds, because its own Release clears the name.
  fileName = name;
  return true;
}

bool WaveSound::LoadFromMemory(const uint8_t* data, size_t size, SoundDevice& newDevice, int group) {
  Release();
  AudioOutput* output = newDevice.Output();
  if (output == nullptr)
    return false;
  auto pcm = std::make_shared<PcmBuffer>();
  if (!DecodeWave(data, size, pcm.get()))
    return false;
  return Adopt(SoundBuffer::Create(*output, std::move(pcm)), newDevice, group);
}

bool WaveSound::LoadDuplicate(const WaveSound& original) {
  Release();
  if (original.buffer == nullptr)
    return false;
  // The copy takes the original's device and group, so it registers on the same device as the
  // original.
  if (Adopt(original.buffer->Duplicate(), *original.device, original.volumeGroup) == 0)
    return false;
  fileName = original.fileName;
  return true;
}

bool WaveSound::Adopt(std::unique_ptr<SoundBuffer> newBuffer, SoundDevice& newDevice, int group) {
  if (newBuffer == nullptr)
    return false;
  buffer = std::move(newBuffer);
  device = &newDevice;
  volumeGroup = group;
  device->Register(this);
  return true;
}

void WaveSound::Release() {
  // Leave the device's list before the pointer is dropped, or the device would keep a pointer to
  // this sound.
  if (device != nullptr)
    device->Unregister(this);
  buffer.reset();
  device = nullptr;
  fileName.clear();
}

bool WaveSound::Play(int volume, int pan) {
  return Start(volume, pan, false);
}

bool WaveSound::PlayLooping(int volume, int pan) {
  return Start(volume, pan, true);
}

bool WaveSound::Start(int volume, int pan, bool looping) {
  if (buffer == nullptr)
    return false;
  // The group volume is read now, so a change of it applies from the next play on.
  buffer->SetVolume(device->Attenuation(volumeGroup, volume));
  buffer->SetPan(pan);
  buffer->SetPosition(0);
  buffer->Play(looping);
  return true;
}

}  // namespace tamiru
