/*
 * Loads the over and click sets and plays them. Each play request is counted before the set is
 * checked, so a missing set still adds to the count.
 */
#include "sound/system_sounds.h"

namespace tamiru {
namespace {

constexpr size_t kCopies = 10;

}  // namespace

void SystemSounds::Load(SoundDevice& device, FileReports* reports) {
  over = std::make_unique<WaveSoundSet>();
  click = std::make_unique<WaveSoundSet>();
  // Each set gets ten copies. A set that fails stays allocated but empty, so its Play returns
  // false and nothing sounds.
  for (auto [set, file] : {std::pair{over.get(), kOverFile}, std::pair{click.get(), kClickFile}}) {
    if (set->Load(device, file, kCopies) != 1 && reports != nullptr)
      reports->CannotOpen("sound", file);
  }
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
