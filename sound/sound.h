// Sound: the base of every sound a SoundDevice holds (wave effects, wave effect sets, streams).
//
// The operations are the ones every kind of sound answers; a kind that has nothing to do for
// one keeps the base's answer. Volumes are attenuations in hundredths of a decibel (-9600
// silent to 0 as recorded); pans run from -10000 (left only) to 10000 (right only).
#ifndef TAMIRU_SOUND_SOUND_H_
#define TAMIRU_SOUND_SOUND_H_

namespace tamiru {

class Sound {
 public:
  virtual ~Sound() = default;

  // Frees what the sound holds and leaves its device's list.
  virtual void Release() {}
  // 1 when the sound starts, 0 when it cannot.
  virtual int Play(int /*volume*/, int /*pan*/) { return 1; }
  virtual int Stop() { return 1; }
  virtual int SetVolume(int /*volume*/) { return 1; }
  virtual int SetPan(int /*pan*/) { return 1; }
};

}  // namespace tamiru

#endif  // TAMIRU_SOUND_SOUND_H_
