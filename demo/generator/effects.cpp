// Sound effects and system sounds: a door, the school chime, wind, and two interface ticks.
#include <cmath>
#include <numbers>

#include "demo/generator/exact_math.h"
#include "demo/generator/noise.h"
#include "demo/generator/sounds.h"

namespace tamiru::demo {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

size_t Frames(double seconds) {
  return static_cast<size_t>(std::lround(seconds * kSoundRate));
}

}  // namespace

SoundBuffer DoorThud() {
  SoundBuffer buffer(kSoundRate, Frames(0.9), false);
  Sequence noise(201);
  LowPass knock;
  knock.Tune(kSoundRate, 900);
  Resonator wood1;
  Resonator wood2;
  wood1.Tune(kSoundRate, 170, 40);
  wood2.Tune(kSoundRate, 330, 60);
  double phase = 0;
  for (size_t i = 0; i < buffer.Frames(); ++i) {
    const double t = static_cast<double>(i) / kSoundRate;
    // The body of the door: a low tone falling in pitch as it dies away.
    phase += (48 + 30 * Exp(-t / 0.05)) / kSoundRate;
    const double body = Sin(kTwoPi * phase) * Exp(-t / 0.12) * std::min(1.0, t / 0.002);
    // The hit: a short burst of dark noise ringing the wooden panel.
    const float burst = noise.Between(-1, 1) * static_cast<float>(Exp(-t / 0.012));
    const float hit = knock.Process(burst);
    const double panel = wood1.Process(hit) * 2.5 + wood2.Process(hit) * 1.5;
    // The latch a moment later.
    const double latchT = t - 0.16;
    const double latch = latchT > 0 ? noise.Between(-1, 1) * Exp(-latchT / 0.004) * 0.25 : 0;
    buffer.left[i] = static_cast<float>(body * 0.9 + hit * 0.6 + panel + latch);
  }
  AddReverb(buffer, 0.12f, 0.3f);
  FadeEdges(buffer, 0, Frames(0.05));
  return buffer;
}

SoundBuffer SchoolChime() {
  // The four-note chime twice, the second phrase answering the first, on a bell.
  SoundBuffer buffer(kSoundRate, Frames(3.4), false);
  static constexpr double kNotes[] = {68, 64, 66, 59, 59, 66, 68, 64};  // G#4 E4 F#4 B3 ...
  for (size_t i = 0; i < std::size(kNotes); ++i) {
    const double start = static_cast<double>(i) * 0.3 + (i >= 4 ? 0.12 : 0);
    AddNote(buffer, Instrument::kBell, start, 1.8, NoteFrequency(kNotes[i]), 0.5f, 0);
  }
  AddReverb(buffer, 0.3f, 0.7f);
  FadeEdges(buffer, 0, Frames(0.5));
  return buffer;
}

SoundBuffer Wind() {
  // Noise through a band-pass whose centre and loudness drift with slow waves that all fit a
  // whole number of times into the loop, so its end flows into its start.
  const double loop = 4.0;
  const size_t crossfade = Frames(0.5);
  SoundBuffer buffer(kSoundRate, Frames(loop) + crossfade, false);
  Sequence noise(202);
  Resonator band;
  LowPass soften;
  soften.Tune(kSoundRate, 2500);
  for (size_t i = 0; i < buffer.Frames(); ++i) {
    const double t = static_cast<double>(i) / kSoundRate;
    const double wave = Sin(kTwoPi * t / loop) * 0.6 + Sin(kTwoPi * 3 * t / loop + 1) * 0.4;
    if (i % 32 == 0)
      band.Tune(kSoundRate, 520 + 260 * wave, 300 + 80 * wave);
    const double gust = 0.55 + 0.35 * Sin(kTwoPi * 2 * t / loop + 0.5) + 0.1 * wave;
    const float white = noise.Between(-1, 1);
    buffer.left[i] = static_cast<float>(band.Process(soften.Process(white)) * gust);
  }
  FoldLoop(buffer, Frames(loop), crossfade);
  return buffer;
}

SoundBuffer OverTick() {
  SoundBuffer buffer(kSoundRate, Frames(0.045), false);
  for (size_t i = 0; i < buffer.Frames(); ++i) {
    const double t = static_cast<double>(i) / kSoundRate;
    const double envelope = std::min(1.0, t / 0.002) * Exp(-t / 0.009);
    buffer.left[i] = static_cast<float>(Sin(kTwoPi * 1850 * t) * envelope +
                                        0.3 * Sin(kTwoPi * 3700 * t) * envelope);
  }
  FadeEdges(buffer, 0, Frames(0.005));
  return buffer;
}

SoundBuffer Click() {
  SoundBuffer buffer(kSoundRate, Frames(0.09), false);
  Sequence noise(203);
  LowPass soften;
  soften.Tune(kSoundRate, 4000);
  double phase = 0;
  for (size_t i = 0; i < buffer.Frames(); ++i) {
    const double t = static_cast<double>(i) / kSoundRate;
    // A pop: a tone dropping from high to middle, started by a tiny burst of noise.
    phase += (520 + 900 * Exp(-t / 0.01)) / kSoundRate;
    const double pop = Sin(kTwoPi * phase) * std::min(1.0, t / 0.001) * Exp(-t / 0.022);
    const double tick = soften.Process(noise.Between(-1, 1)) * Exp(-t / 0.002);
    buffer.left[i] = static_cast<float>(pop + tick * 0.8);
  }
  FadeEdges(buffer, 0, Frames(0.01));
  return buffer;
}

}  // namespace tamiru::demo
