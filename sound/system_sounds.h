// The two system sounds of the screens: the over sound, played when the pointer comes onto a
// button, and the click sound, played when a button acts.
//
// Each is a set of ten copies of one short wave sound in volume group 0, so that quick clicks
// overlap instead of cutting each other off. Without a sound device the sounds are silent, but
// every play is still counted (the state dump reports the counts).
#ifndef TAMIRU_SOUND_SYSTEM_SOUNDS_H_
#define TAMIRU_SOUND_SYSTEM_SOUNDS_H_

#include <cstdint>
#include <memory>

#include "resources/file_reports.h"
#include "sound/wave_sound_set.h"

namespace tamiru {

class SoundDevice;

class SystemSounds {
 public:
  static constexpr const char* kOverFile = "data/sysse/sysover.wav";
  static constexpr const char* kClickFile = "data/sysse/sysclick.wav";

  // Loads both sounds (a file that cannot be read leaves its sound silent, and is reported to
  // `reports` when given).
  void Load(SoundDevice& device, FileReports* reports = nullptr);
  void Release();

  // Plays the sound from its beginning, once.
  void Over();
  void Click();

  int32_t overPlays = 0;
  int32_t clickPlays = 0;

 private:
  std::unique_ptr<WaveSoundSet> over;
  std::unique_ptr<WaveSoundSet> click;
};

}  // namespace tamiru

#endif  // TAMIRU_SOUND_SYSTEM_SOUNDS_H_
