#include "sound/wave_sound.h"

#include "resources/data_file.h"
#include "sound/sound_device.h"

namespace tamiru {

WaveSound::~WaveSound() {
  Release();
}

int WaveSound::Load(std::string_view name, SoundDevice& newDevice, int group) {
  Release();
  if (newDevice.Output() == nullptr)
    return 0;
  DataFile file(nullptr);
  if (file.OpenData(name) != 0)
    return 0;
  if (LoadFromMemory(file.Data(), file.Size(), newDevice, group) == 0)
    return 0;
  fileName = name;
  return 1;
}

int WaveSound::LoadFromMemory(const uint8_t* data, size_t size, SoundDevice& newDevice, int group) {
  Release();
  AudioOutput* output = newDevice.Output();
  if (output == nullptr)
    return 0;
  auto pcm = std::make_shared<PcmBuffer>();
  if (!DecodeWave(data, size, pcm.get()))
    return 0;
  return Adopt(SoundBuffer::Create(*output, std::move(pcm)), newDevice, group);
}

int WaveSound::LoadDuplicate(const WaveSound& original) {
  Release();
  if (original.buffer == nullptr)
    return 0;
  if (Adopt(original.buffer->Duplicate(), *original.device, original.volumeGroup) == 0)
    return 0;
  fileName = original.fileName;
  return 1;
}

int WaveSound::Adopt(std::unique_ptr<SoundBuffer> newBuffer, SoundDevice& newDevice, int group) {
  if (newBuffer == nullptr)
    return 0;
  buffer = std::move(newBuffer);
  device = &newDevice;
  volumeGroup = group;
  device->Register(this);
  return 1;
}

void WaveSound::Release() {
  if (device != nullptr)
    device->Unregister(this);
  buffer.reset();
  device = nullptr;
  fileName.clear();
}

int WaveSound::Play(int volume, int pan) {
  return Start(volume, pan, false);
}

int WaveSound::PlayLooping(int volume, int pan) {
  return Start(volume, pan, true);
}

int WaveSound::Start(int volume, int pan, bool looping) {
  if (buffer == nullptr)
    return 0;
  // The group volume is read now, so a change of it applies from the next play on.
  buffer->SetVolume(device->Attenuation(volumeGroup, volume));
  buffer->SetPan(pan);
  buffer->SetPosition(0);
  buffer->Play(looping);
  return 1;
}

}  // namespace tamiru
