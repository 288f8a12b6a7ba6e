// Sound: the base of every sound a SoundDevice holds (wave effects, wave effect sets, streams).
//
// The device releases every sound it still holds when it closes; playing is the one other
// operation all kinds share. Volumes are attenuations in hundredths of a decibel (-9600
// silent to 0 as recorded); pans run from -10000 (left only) to 10000 (right only).
#ifndef TAMIRU_SOUND_SOUND_H_
#define TAMIRU_SOUND_SOUND_H_

namespace tamiru {

class Sound {
 public:
  virtual ~Sound() = default;

  // Frees what the sound holds and leaves its device's list.
  virtual void Release() = 0;
  // False when the sound cannot start.
  virtual bool Play(int volume, int pan) = 0;
};

}  // namespace tamiru

#endif  // TAMIRU_SOUND_SOUND_H_
