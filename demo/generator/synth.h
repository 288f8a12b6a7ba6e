// A small synthesiser for the demo's music, effects and voices: instruments rendered note by
// note into float buffers, a reverb, loop folding and conversion to 16-bit samples. Every
// source of noise is a fixed-seed Sequence, so a sound comes out the same on every run.
#ifndef TAMIRU_DEMO_GENERATOR_SYNTH_H_
#define TAMIRU_DEMO_GENERATOR_SYNTH_H_

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tamiru::demo {

inline constexpr int kSoundRate = 44100;

// How a mono sample is shared between the two channels.
struct PanGains {
  float left = 1;
  float right = 1;

  // Constant power across `pan`, from -1 (left) to 1 (right).
  static PanGains Of(float pan);
};

// Float samples of one or two channels, -1..1 (sums may exceed that until normalised).
struct SoundBuffer {
  int rate = kSoundRate;
  std::vector<float> left;
  std::vector<float> right;  // empty for mono

  SoundBuffer(int rate, size_t frames, bool stereo);
  size_t Frames() const { return left.size(); }
  bool Stereo() const { return !right.empty(); }
  // Adds a sample at `frame`, shared between the channels by `gains` (a mono buffer takes it
  // whole); frames outside the buffer are dropped.
  void Add(size_t frame, float sample, const PanGains& gains);
};

enum class Instrument {
  kPiano,          // struck strings: bright attack mellowing as it decays
  kElectricPiano,  // a soft FM tine
  kMusicBox,       // small metal tines: clear and quickly fading
  kPad,            // detuned, softly swelling chords
  kStrings,        // the pad with a bowed tremolo
  kFlute,          // breathy sine with a late vibrato
  kPluck,          // a plucked string (Karplus-Strong)
  kBass,           // round low notes
  kBell,           // a large bell with inharmonic partials
};

// Renders one note: starting at `start` seconds, held `length` seconds (the release rings on
// after that), at `frequency` hertz.
void AddNote(SoundBuffer& buffer,
             Instrument instrument,
             double start,
             double length,
             double frequency,
             float gain,
             float pan);

// The frequency of a MIDI note number (69 is A4, 440 Hz).
double NoteFrequency(double midi);

// A room reverb (parallel combs into all-passes, each channel tuned apart): `wet` of the
// reverberated sound is added to the dry sound; `size` 0..1 lengthens the tail.
void AddReverb(SoundBuffer& buffer, float wet, float size);

// Makes the buffer loop seamlessly at `loopFrames`: what lies beyond (tails of notes and
// reverb) is added onto the start, as it would sound on the second pass, and the buffer is
// cut to the loop. `crossfade` frames at the start are faded against the part beyond the loop
// instead, for sounds (noise) whose end must flow into their start.
void FoldLoop(SoundBuffer& buffer, size_t loopFrames, size_t crossfade = 0);

// Fades the first and last frames in and out, to keep clicks off a one-shot sound.
void FadeEdges(SoundBuffer& buffer, size_t fadeIn, size_t fadeOut);

// Scales to a peak of `peak` and converts to interleaved 16-bit samples.
std::vector<int16_t> ToPcm16(const SoundBuffer& buffer, float peak);

// A two-pole resonant band-pass filter (the RBJ cookbook's, constant peak gain).
class Resonator {
 public:
  void Tune(double rate, double frequency, double bandwidth);
  float Process(float in);

 private:
  double b0 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// A one-pole low-pass filter.
class LowPass {
 public:
  void Tune(double rate, double cutoff);
  float Process(float in);

 private:
  double coefficient = 1;
  double state = 0;
};

}  // namespace tamiru::demo

#endif  // TAMIRU_DEMO_GENERATOR_SYNTH_H_
