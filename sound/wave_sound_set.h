// WaveSoundSet: several copies of one effect, played in turn, so that a click can sound while
// the previous one still does.
//
// Each play uses the next member, wrapping after the last: up to `count` plays overlap, and one
// more restarts the oldest from its beginning. The members share one copy of the PCM and all
// belong to volume group 0, the screens' system sounds.
#ifndef TAMIRU_SOUND_WAVE_SOUND_SET_H_
#define TAMIRU_SOUND_WAVE_SOUND_SET_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "sound/sound.h"
#include "sound/wave_sound.h"

namespace tamiru {

class SoundDevice;

class WaveSoundSet : public Sound {
 public:
  WaveSoundSet() = default;
  ~WaveSoundSet() override;

  WaveSoundSet(const WaveSoundSet&) = delete;
  WaveSoundSet& operator=(const WaveSoundSet&) = delete;

  // Loads member 0 from the file and makes the others its duplicates. False for a
  // count of 0 or when any member fails (nothing is then kept).
  bool Load(SoundDevice& device, std::string_view fileName, size_t count);
  // The same for a WAVE file held in memory.
  bool LoadFromMemory(SoundDevice& device, const uint8_t* data, size_t size, size_t count);

  // Destroys the members.
  void Release() override;
  // Plays the next member; the turn moves on only when it starts.
  bool Play(int volume, int pan) override;

  size_t Count() const { return members.size(); }
  size_t NextIndex() const { return next; }
  // The member at `index` (< Count()).
  const WaveSound& Member(size_t index) const { return *members[index]; }

 private:
  bool Fill(size_t count);

  std::vector<std::unique_ptr<WaveSound>> members;
  size_t next = 0;
};

}  // namespace tamiru

#endif  // TAMIRU_SOUND_WAVE_SOUND_SET_H_
