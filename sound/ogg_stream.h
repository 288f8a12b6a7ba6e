// OggStream: an Ogg Vorbis track streamed through a ring buffer divided into equal segments.
//
// Play fills the whole ring and starts it looping; each time the play position passes the end
// of a segment the buffer tells the stream's worker thread, which decodes the next segment
// into the one just played. The worker also moves a volume fade by one step per segment, and
// stops the stream when the decoded track has been played out (the track ended and no loop is
// set) or a fade-out has reached silence. Each playing stream has one worker; it is started by
// Play and ends either by itself or when Stop asks it to, always at its wait and never while it
// holds the stream's lock, so Stop only waits for it and never has to kill it.
//
// Volumes are attenuations in hundredths of a decibel (-9600 silent to 0 as recorded), scaled
// by the device's volume group; pans run from -10000 (left only) to 10000 (right only).
//
// The game calls everything from the main thread; the worker shares the ring, its cursors, the
// fade and the loop flag with it under the stream's lock.
#ifndef TAMIRU_SOUND_OGG_STREAM_H_
#define TAMIRU_SOUND_OGG_STREAM_H_

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/ogg_decoder.h"
#include "sound/sound.h"
#include "sound/sound_buffer.h"

namespace tamiru {

class SoundDevice;

class OggStream : public Sound {
 public:
  // Fade flags: a volume fade is running; the stream stops when that fade reaches silence.
  static constexpr uint32_t kFadeRunning = 1u << 0;
  static constexpr uint32_t kFadeStopsAtSilence = 1u << 2;

  OggStream() = default;
  ~OggStream() override;

  OggStream(const OggStream&) = delete;
  OggStream& operator=(const OggStream&) = delete;

  // Opens the Ogg Vorbis file and makes a ring of `seconds` of its sound in `segments`
  // segments. False when the device has no output, the counts are not positive, or
  // the file is missing, malformed or of a format that cannot be played. Releases first.
  bool Open(SoundDevice& device,
           std::string_view fileName,
           int volumeGroup,
           int segments,
           int seconds);

  // Stops, frees the ring and the decoder, forgets the file name and leaves the device's list.
  void Release() override;
  // Plays the track from its first sample (also when it plays already). False when nothing
  // is open.
  bool Play(int volume, int pan) override;
  // Stops the ring and waits for the worker to end.
  void Stop();
  // False when nothing is open.
  bool SetVolume(int volume);
  bool SetPan(int pan);
  // A linear volume 0.0 to 1.0 as an attenuation: 2000 x log10(v), -9600 to 0.
  bool SetVolumeLinear(float volume);
  // Moves the volume by `step` per segment until it reaches `target`.
  void FadeTo(int target, int step);
  // Fades to -9600 by `step` (negative) per segment, then stops the stream. False when nothing
  // is open or the step is not negative.
  bool FadeOutAndStop(int step);
  // With the flag set, the track starts again from its first sample when it ends.
  void SetLoop(int flag);

  // True from Play until the stream is stopped or ends by itself.
  bool IsPlaying() const;
  // The attenuation last asked for (fades move it).
  int Volume() const;
  // Blocks until the worker has handled every segment end the buffer has reported so far, or
  // has ended. A headless run mixing on its virtual clock calls it after each mix, so the
  // refills come out the same on every run.
  void WaitForWorker();

  bool IsOpen() const { return buffer != nullptr; }
  const std::string& FileName() const { return fileName; }
  size_t BufferBytes() const { return bufferBytes; }
  size_t SegmentBytes() const { return segmentBytes; }
  int Segments() const { return segments; }
  // The ring, or null when nothing is open.
  SoundBuffer* Buffer() const { return buffer.get(); }

 private:
  // Decodes one stretch of the ring; false when the track ended before it was full.
  bool Decode(uint8_t* region, size_t length, size_t* filled);
  bool Refill(int count);
  // One step of the fade; false when the stream is to stop.
  bool FadeStep();
  void StartWorker();
  void RunWorker();
  // Called on the mixing thread when the play position passes the end of a segment.
  void SegmentPlayed();

  std::string fileName;
  std::unique_ptr<OggDecoder> decoder;
  bool loop = false;
  uint64_t decodedBytes = 0;
  SoundDevice* device = nullptr;
  std::unique_ptr<SoundBuffer> buffer;
  size_t bufferBytes = 0;
  size_t segmentBytes = 0;
  int segments = 0;
  int seconds = 0;
  int volumeGroup = 0;

  // Guards the ring's contents and cursors, the fade, the loop flag and `playing`.
  mutable std::mutex lock;
  size_t writeCursor = 0;
  int pending = 0;
  bool playing = false;
  bool threadDone = false;
  int volume = 0;
  int pan = 0;
  uint32_t fadeFlags = 0;
  int fadeStep = 0;
  int fadeTarget = 0;

  // What the worker waits on: segment ends the buffer reported and not yet taken, a stop
  // request, and whether it is handling a segment. Never held while taking another lock.
  std::mutex eventMutex;
  std::condition_variable eventChanged;
  int segmentEvents = 0;
  bool stopEvent = false;
  bool handling = false;
  bool workerEnded = true;
  std::thread worker;
  // Decoded PCM on its way into the ring.
  std::vector<uint8_t> scratch;
};

}  // namespace tamiru

#endif  // TAMIRU_SOUND_OGG_STREAM_H_
