#include "sound/system_sounds.h"

namespace tamiru {
namespace {

constexpr size_t kCopies = 10;

}  // namespace

void SystemSounds::Load(SoundDevice& device) {
  over = std::make_unique<WaveSoundSet>();
  over->Load(device, kOverFile, kCopies);
  click = std::make_unique<WaveSoundSet>();
  click->Load(device, kClickFile, kCopies);
}

void SystemSounds::Release() {
  if (over)
    over->Release();
  if (click)
    click->Release();
  over.reset();
  click.reset();
}

void SystemSounds::Over() {
  ++overPlays;
  if (over)
    over->Play(0, 0);
}

void SystemSounds::Click() {
  ++clickPlays;
  if (click)
    click->Play(0, 0);
}

}  // namespace tamiru
