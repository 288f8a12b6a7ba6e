/*
 * Synthesises notes into sample buffers and reshapes finished buffers. AddNote picks an
 * instrument's waveform and envelope and hands a per-frame sample function to Render, which adds
 * it from the note's start frame with envelope and pan applied; the wavetables are built once and
 * shared. AddReverb, FoldLoop and FadeEdges then work on a whole buffer in place, and ToPcm16
 * scales it to a chosen peak and interleaves it as 16-bit samples. Resonator and LowPass are small
 * filters: Tune sets the coefficients that Process uses.
 */
#include "demo/generator/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "demo/generator/exact_math.h"
#include "demo/generator/noise.h"

namespace tamiru::demo {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// One cycle of a waveform, read with linear interpolation; phase in cycles (0..1).
class Wavetable {
 public:
  static constexpr size_t kSize = 4096;

  // A sum of harmonics: amplitudes[n] for harmonic n + 1. The result peaks at about 1.
  explicit Wavetable(const std::vector<double>& amplitudes) {
    double peak = 0;
    // Point i sums harmonic n + 1 at (n + 1)·i/kSize of a turn; e.g. i = 1024 is a quarter cycle,
    // where the fundamental is sin(π/2) = 1 and the second harmonic sin(π) = 0.
    for (size_t i = 0; i < kSize; ++i) {
      double sum = 0;
      for (size_t n = 0; n < amplitudes.size(); ++n)
        sum += amplitudes[n] * Sin(kTwoPi * static_cast<double>((n + 1) * i) / kSize);
      samples[i] = static_cast<float>(sum);
      peak = std::max(peak, std::abs(sum));
    }
    // Dividing by the largest magnitude makes every table peak at ±1 whatever its amplitudes, so
    // instruments differ in tone rather than level.
    for (float& s : samples)
      s = static_cast<float>(s / peak);
    // The guard point repeats the first sample, so At's read of index + 1 on the last interval
    // (index kSize - 1) lands on the cycle's start.
    samples[kSize] = samples[0];
  }

  float At(double phase) const {
    // Only the fractional part of phase counts, so callers may let phase grow without bound; e.g.
    // phase 2.25 gives position 1024 exactly, and -0.25 is read as 0.75.
    const double position = (phase - std::floor(phase)) * kSize;
    const auto index = static_cast<size_t>(position);
    const auto fraction = static_cast<float>(position - static_cast<double>(index));
    return samples[index] + (samples[index + 1] - samples[index]) * fraction;
  }

 private:
  std::array<float, kSize + 1> samples{};
};

// Builds the amplitudes of harmonics 1..count from the given formula; capture-free lambdas convert
// to the function pointer.
std::vector<double> Harmonics(int count, double (*amplitude)(int)) {
  std::vector<double> amplitudes;
  for (int n = 1; n <= count; ++n)
    amplitudes.push_back(amplitude(n));
  return amplitudes;
}

// The waveforms, made once: constant after their first use.
struct Waveforms {
  Wavetable sine{{1.0}};
  Wavetable pianoBright{
      Harmonics(14, [](int n) { return Pow(n, -1.15) * (n % 7 == 0 ? 0.2 : 1); })};
  Wavetable pianoMellow{{1.0, 0.32, 0.1, 0.04}};
  Wavetable pad{Harmonics(16, [](int n) { return Exp(-0.28 * n) / n; })};
  Wavetable strings{Harmonics(22, [](int n) { return Exp(-0.1 * n) / n; })};
  Wavetable flute{{1.0, 0.2, 0.06, 0.02}};
  Wavetable bass{{1.0, 0.45, 0.14, 0.05}};
};

const Waveforms& Waves() {
  // A function-local static is built on the first call only, so the tables are computed once per
  // run.
  static const Waveforms waves;
  return waves;
}

// Attack, then a fall toward the sustain level, then after the note's length a release.
struct Envelope {
  double attack;   // seconds to full level
  double decay;    // time constant of the fall, seconds
  double sustain;  // level held while the note lasts
  double release;  // time constant after the note ends, seconds

  // Rises linearly from 0 to 1 over attack, then falls exponentially toward sustain; e.g. the
  // electric piano (attack 0.003, decay 1.6, sustain 0) is at e⁻¹ ≈ 0.37 at t = 1.603 s.
  double Held(double t) const {
    if (t < attack)
      return t / attack;
    return sustain + (1 - sustain) * Exp(-(t - attack) / decay);
  }
  // The release starts from whatever level the note had reached, so a note shorter than its attack
  // fades from below 1 without a jump.
  double Level(double t, double length) const {
    if (t < length)
      return Held(t);
    return Held(length) * Exp(-(t - length) / release);
  }
  // How long the note sounds in all, until the release has faded to nothing audible.
  double Duration(double length) const { return length + release * 7; }
};

// The envelope is worked out every this many frames and followed in straight lines between.
constexpr size_t kControlFrames = 32;

// Renders `duration` seconds of a voice into the buffer: `sample(t)` gives the voice at t
// seconds after the start, shaped by the envelope of a note held `length` seconds.
template <typename Voice>
void Render(SoundBuffer& buffer,
            double start,
            double duration,
            float gain,
            float pan,
            const Envelope& envelope,
            double length,
            Voice sample) {
  // The start is rounded to the nearest frame and the length truncated; frames past the buffer's
  // end are dropped by the loop condition, so a late note is cut short rather than growing the
  // buffer.
  const auto first = static_cast<size_t>(std::lround(start * buffer.rate));
  const auto frames = static_cast<size_t>(duration * buffer.rate);
  const double step = 1.0 / buffer.rate;
  const PanGains gains = PanGains::Of(pan);
  // Level and slope make a piecewise-linear envelope: every 32nd frame the slope is re-aimed at
  // the true envelope value 32 frames ahead, so the exponentials of Level run once per 32 frames;
  // at 44,100 Hz a segment is about 0.73 ms.
  double level = envelope.Level(0, length);
  double slope = 0;
  for (size_t i = 0; i < frames && first + i < buffer.Frames(); ++i) {
    const double t = static_cast<double>(i) * step;
    if (i % kControlFrames == 0) {
      const double next = envelope.Level(t + kControlFrames * step, length);
      slope = (next - level) / kControlFrames;
    }
    // sample is called exactly once per frame, in order; the voices advance their own captured
    // phase on each call and use t only for vibrato and tremolo.
    buffer.Add(first + i, static_cast<float>(gain * sample(t) * level), gains);
    level += slope;
  }
}

// A factor that, applied every frame, makes a value fall by e in `seconds`.
double DecayPerFrame(double rate, double seconds) {
  // E.g. 0.25 s at 44,100 Hz gives exp(-1/11025) ≈ 0.99991; after 11,025 frames the product is
  // 1/e.
  return Exp(-1 / (seconds * rate));
}

void AddPluck(SoundBuffer& buffer,
              double start,
              double length,
              double frequency,
              float gain,
              float pan) {
  // A delay line as long as one period, filled with noise and fed back through an averaging
  // filter: the string's ring and its darkening as it fades.
  const double period = buffer.rate / frequency;
  // Size is the whole-frame part of the period, at least 2, and fraction the remainder used below
  // to interpolate between neighbouring cells; e.g. 48,000 / 440 = 109.09 gives size 109 and
  // fraction about 0.09.
  const auto size = static_cast<size_t>(std::max(2.0, std::floor(period)));
  const double fraction = period - static_cast<double>(size);
  std::vector<float> line(size + 1);
  // The seed depends only on start and frequency, e.g. 1.5 s at 220 Hz gives 1720, so rendering
  // the same note again gives the same seed.
  Sequence noise(static_cast<uint32_t>(std::lround(start * 1000 + frequency)));
  float previous = 0;
  for (float& s : line) {
    const float white = noise.Between(-1, 1);
    s = 0.5f * (white + previous);  // a softer pick: less of the highest partials
    previous = white;
  }
  // Decay 1e9 with sustain 1 keeps the level at full while the note is held; the feedback loss
  // below does the fading, and the envelope only adds a 0.08 s release after length.
  const Envelope damp{0.001, 1e9, 1, 0.08};
  // With this envelope the duration is length + 0.56 s, below the 4-second cap.
  const double duration = std::min(damp.Duration(length), length + 4.0);
  size_t position = 0;
  float last = 0;
  Render(buffer, start, duration, gain, pan, damp, length, [&](double) {
    // Each frame reads the interpolated output, then writes back 0.996 times the average of it and
    // the previous output: the averaging dulls high partials further on every pass and the 0.996
    // makes the whole tone die away.
    const size_t next = (position + 1) % line.size();
    const auto out = static_cast<float>(line[position] * (1 - fraction) + line[next] * fraction);
    line[position] = 0.996f * 0.5f * (out + last);
    last = out;
    position = next;
    return out;
  });
}

}  // namespace

// A mono buffer keeps right empty; Add tells mono from stereo by that.
SoundBuffer::SoundBuffer(int rate, size_t frames, bool stereo)
    : rate(rate), left(frames, 0.0f), right(stereo ? frames : 0, 0.0f) {}

PanGains PanGains::Of(float pan) {
  // Equal-power pan: pan -1..1 maps to an angle 0..π/2 with left = cos and right = sin, so at pan
  // 0 both are about 0.707 and the squares always sum to 1; out-of-range pans are clamped.
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1) * std::numbers::pi_v<float> / 4;
  return {Cos(angle), Sin(angle)};
}

// Frames past the end are ignored, and in mono the pan gains are skipped, so the sample goes in at
// full level.
void SoundBuffer::Add(size_t frame, float sample, const PanGains& gains) {
  if (frame >= left.size())
    return;
  if (right.empty()) {
    left[frame] += sample;
    return;
  }
  left[frame] += sample * gains.left;
  right[frame] += sample * gains.right;
}

double NoteFrequency(double midi) {
  // Note 69 is 440 Hz and each semitone multiplies by 2^(1/12); e.g. 60 gives 440·2^-0.75 ≈ 261.6
  // Hz. Fractional notes are allowed.
  return 440.0 * Pow(2.0, (midi - 69) / 12);
}

void AddNote(SoundBuffer& buffer,
             Instrument instrument,
             double start,
             double length,
             double frequency,
             float gain,
             float pan) {
  const Waveforms& waves = Waves();
  const double rate = buffer.rate;
  // Phase counts cycles; adding frequency/rate per frame completes one cycle every rate/frequency
  // frames.
  const double cycles = frequency / rate;  // per frame
  double phase = 0;
  switch (instrument) {
    case Instrument::kPiano: {
      // Higher strings die away sooner; the tone mellows as the upper partials fade.
      const double decay = std::clamp(1.8 * Pow(262 / frequency, 0.5), 0.5, 3.0);
      const Envelope env{0.004, decay, 0, 0.22};
      const double mellowing = DecayPerFrame(rate, 0.25);
      // Brightness falls from 1 toward 0 with a 0.25 s time constant, crossfading from the bright
      // table to the mellow one.
      double brightness = 1;
      Render(buffer, start, env.Duration(length), gain, pan, env, length, [&](double) {
        phase += cycles;
        const double tone = waves.pianoBright.At(phase) * brightness +
                            waves.pianoMellow.At(phase) * (1 - brightness);
        brightness *= mellowing;
        return tone;
      });
      break;
    }
    case Instrument::kElectricPiano: {
      // Frequency modulation whose depth fades: a bright strike settling into a sine.
      const Envelope env{0.003, 1.6, 0.0, 0.3};
      const double fading = DecayPerFrame(rate, 0.35);
      double strike = 1;
      Render(buffer, start, env.Duration(length), gain, pan, env, length, [&](double) {
        phase += cycles;
        // The modulation index falls from 0.27 at the strike toward 0.05; reading the sine at
        // phase + index·sine(phase) modulates the carrier by itself.
        const double index = 0.22 * strike + 0.05;
        strike *= fading;
        return waves.sine.At(phase + index * waves.sine.At(phase));
      });
      break;
    }
    case Instrument::kMusicBox: {
      const double decay = std::clamp(1.1 * Pow(523 / frequency, 0.4), 0.4, 2.0);
      const Envelope env{0.002, decay, 0, 0.4};
      const double ping = DecayPerFrame(rate, 0.08);
      double upper = 1;
      // Rendering stops after six decay times even for a longer note, when the held level has
      // fallen to about e⁻⁶ ≈ 0.0025.
      Render(buffer, start, std::min(env.Duration(length), decay * 6), gain, pan, env, length,
             [&](double) {
               phase += cycles;
               const double tone = waves.sine.At(phase) + 0.18 * waves.sine.At(phase * 2) +
                                   0.12 * upper * waves.sine.At(phase * 5.4);
               upper *= ping;
               return tone;
             });
      break;
    }
    case Instrument::kPad:
    case Instrument::kStrings: {
      const bool strings = instrument == Instrument::kStrings;
      const Envelope env = strings ? Envelope{0.06, 0.3, 0.9, 0.25} : Envelope{0.45, 1.0, 0.8, 0.9};
      const Wavetable& table = strings ? waves.strings : waves.pad;
      // Three voices a few cents apart, spread across the stereo field.
      const double detune[3] = {0.9955, 1.0, 1.0048};
      const float spread[3] = {-0.45f, 0, 0.45f};
      for (int v = 0; v < 3; ++v) {
        // Each voice is rendered separately at a third of the gain, starting at 0, 0.31 or 0.62 of
        // a cycle so the first cycles don't add in step.
        double voicePhase = 0.31 * v;
        Render(buffer, start, env.Duration(length), gain / 3,
               std::clamp(pan + spread[v], -1.0f, 1.0f), env, length, [&](double t) {
                 voicePhase += cycles * detune[v];
                 const double tremolo =
                     strings ? 0.75 + 0.25 * waves.sine.At(t * 11.5 + 0.2 * v) : 1.0;
                 return table.At(voicePhase) * tremolo;
               });
      }
      break;
    }
    case Instrument::kFlute: {
      const Envelope env{0.07, 0.3, 0.85, 0.14};
      Sequence breath(static_cast<uint32_t>(std::lround(start * 1000 + frequency)));
      LowPass breathFilter;
      breathFilter.Tune(rate, 1800);
      Render(buffer, start, env.Duration(length), gain, pan, env, length, [&](double t) {
        // The vibrato comes in after the note has settled.
        const double depth = 0.004 * std::clamp((t - 0.25) / 0.3, 0.0, 1.0);
        phase += cycles * (1 + depth * waves.sine.At(t * 5.2));
        // Noise low-passed at 1800 Hz gives the breath.
        const double air = breathFilter.Process(breath.Between(-1, 1)) * 0.35;
        return waves.flute.At(phase) + air;
      });
      break;
    }
    case Instrument::kPluck:
      AddPluck(buffer, start, length, frequency, gain, pan);
      break;
    case Instrument::kBass: {
      const Envelope env{0.008, 0.5, 0.65, 0.1};
      Render(buffer, start, env.Duration(length), gain, pan, env, length, [&](double) {
        phase += cycles;
        return waves.bass.At(phase);
      });
      break;
    }
    case Instrument::kBell: {
      // The partials of a tuned bell: the hum below, the minor third, the fifth, the
      // octave and above, the higher ones fading sooner.
      struct Partial {
        double ratio;
        double amplitude;
      };
      static constexpr Partial kPartials[] = {{0.5, 0.35},  {1.0, 1.0},  {1.19, 0.45},
                                              {1.5, 0.3},   {2.0, 0.4},  {2.52, 0.18},
                                              {3.01, 0.12}, {4.17, 0.07}};
      constexpr size_t kCount = std::size(kPartials);
      double phases[kCount] = {};
      double levels[kCount];
      double fades[kCount];
      for (size_t p = 0; p < kCount; ++p) {
        levels[p] = kPartials[p].amplitude;
        // Each time constant is 2.2 s divided by ratio^0.8: about 3.8 s for the hum at 0.5 and
        // 0.70 s for the partial at 4.17.
        fades[p] = DecayPerFrame(rate, 2.2 / Pow(kPartials[p].ratio, 0.8));
      }
      // The partials fade by themselves; the envelope only damps the bell after `length`.
      const Envelope env{0.002, 1e9, 1, 0.4};
      Render(buffer, start, env.Duration(length), gain, pan, env, length, [&](double) {
        double sum = 0;
        for (size_t p = 0; p < kCount; ++p) {
          phases[p] += cycles * kPartials[p].ratio;
          sum += levels[p] * waves.sine.At(phases[p]);
          levels[p] *= fades[p];
        }
        // The amplitudes add up to 2.87, so after this scaling the sum stays within about ±1.29.
        return sum * 0.45;
      });
      break;
    }
  }
}

// Eight damped comb filters in parallel, then four all-pass filters in series, run on a mono mix
// of the input and added on top of the dry signal; line lengths are rescaled to the buffer's rate.
void AddReverb(SoundBuffer& buffer, float wet, float size) {
  // Freeverb's tunings, given at 44,100 Hz; the right channel's lines are a little longer.
  static constexpr int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  static constexpr int kAllPasses[] = {556, 441, 341, 225};
  constexpr int kStereoSpread = 23;
  const double scale = buffer.rate / 44100.0;
  // Size 0..1 sets the comb feedback from 0.7 to 0.98, a longer tail for a larger size; the clamp
  // keeps feedback below 1.
  const float feedback = 0.7f + 0.28f * std::clamp(size, 0.0f, 1.0f);
  const float damping = 0.25f;
  const size_t frames = buffer.Frames();
  std::vector<float> input(frames);
  // The mix is taken before any channel is written, so the right channel's reverb isn't fed the
  // left's.
  for (size_t i = 0; i < frames; ++i)
    input[i] = buffer.Stereo() ? (buffer.left[i] + buffer.right[i]) * 0.5f : buffer.left[i];

  const int channels = buffer.Stereo() ? 2 : 1;
  for (int channel = 0; channel < channels; ++channel) {
    std::vector<float>& out = channel == 0 ? buffer.left : buffer.right;
    std::vector<float> sum(frames, 0.0f);
    for (int length : kCombs) {
      // E.g. at 48,000 Hz the first left comb is 1116·1.088 ≈ 1214 frames and its right twin 23
      // frames longer before scaling.
      const auto delay = static_cast<size_t>((length + channel * kStereoSpread) * scale);
      std::vector<float> line(delay, 0.0f);
      float filtered = 0;
      size_t position = 0;
      for (size_t i = 0; i < frames; ++i) {
        const float delayed = line[position];
        // A one-pole low-pass inside the loop darkens the echo on every round trip.
        filtered = delayed * (1 - damping) + filtered * damping;
        // The 0.015 input gain keeps eight summed combs with feedback near 1 within range.
        line[position] = input[i] * 0.015f + filtered * feedback;
        position = (position + 1) % delay;
        sum[i] += delayed;
      }
    }
    for (int length : kAllPasses) {
      const auto delay = static_cast<size_t>((length + channel * kStereoSpread) * scale);
      std::vector<float> line(delay, 0.0f);
      size_t position = 0;
      for (size_t i = 0; i < frames; ++i) {
        const float delayed = line[position];
        line[position] = sum[i] + delayed * 0.5f;
        // An all-pass with gain 0.5 smears the echoes in time without colouring their overall
        // level.
        sum[i] = delayed - sum[i];
        position = (position + 1) % delay;
      }
    }
    for (size_t i = 0; i < frames; ++i)
      out[i] += sum[i] * wet * 3;
  }
}

// Cuts the buffer to loopFrames so it can repeat: with a crossfade the sound past the loop point
// is faded into the start, without one it is wrapped round and added onto the start, so tails
// still ringing at the loop end sound at its beginning. A buffer no longer than the loop is left
// alone.
void FoldLoop(SoundBuffer& buffer, size_t loopFrames, size_t crossfade) {
  if (loopFrames == 0 || buffer.Frames() <= loopFrames)
    return;
  for (std::vector<float>* channel : {&buffer.left, &buffer.right}) {
    if (channel->empty())
      continue;
    std::vector<float>& s = *channel;
    if (crossfade > 0) {
      const size_t fade = std::min(crossfade, s.size() - loopFrames);
      for (size_t i = 0; i < fade; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(fade);
        // At i = 0 the start takes the sample just past the loop end, so playback runs on
        // seamlessly from end to start; by i = fade it is back to its own samples.
        s[i] = s[i] * t + s[loopFrames + i] * (1 - t);
      }
    } else {
      for (size_t i = loopFrames; i < s.size(); ++i)
        s[(i - loopFrames) % loopFrames] += s[i];
    }
    s.resize(loopFrames);
  }
}

// Linear ramps at both ends; the first and last samples become exactly 0, an empty right channel
// is passed over, and a fade of 0 leaves that end untouched.
void FadeEdges(SoundBuffer& buffer, size_t fadeIn, size_t fadeOut) {
  for (std::vector<float>* channel : {&buffer.left, &buffer.right}) {
    std::vector<float>& s = *channel;
    for (size_t i = 0; i < fadeIn && i < s.size(); ++i)
      s[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
    for (size_t i = 0; i < fadeOut && i < s.size(); ++i)
      s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
  }
}

std::vector<int16_t> ToPcm16(const SoundBuffer& buffer, float peak) {
  float loudest = 0;
  for (float s : buffer.left)
    loudest = std::max(loudest, std::abs(s));
  for (float s : buffer.right)
    loudest = std::max(loudest, std::abs(s));
  // The loudest sample of either channel lands at peak, e.g. loudest 2.5 and peak 0.8 give scale
  // 0.32; a silent buffer keeps scale 1.
  const float scale = loudest > 0 ? peak / loudest : 1;
  const int channels = buffer.Stereo() ? 2 : 1;
  std::vector<int16_t> pcm;
  pcm.reserve(buffer.Frames() * channels);
  for (size_t i = 0; i < buffer.Frames(); ++i) {
    // Samples are interleaved left then right for each frame.
    for (int c = 0; c < channels; ++c) {
      const float s = (c == 0 ? buffer.left[i] : buffer.right[i]) * scale;
      pcm.push_back(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767)));
    }
  }
  return pcm;
}

void Resonator::Tune(double rate, double frequency, double bandwidth) {
  const double w0 = kTwoPi * frequency / rate;
  // Band-pass with its peak gain at 1; bandwidth is in Hz, since sin(w0)·bandwidth/(2·frequency)
  // is sin(w0)/(2Q) with Q = frequency/bandwidth.
  const double alpha = Sin(w0) * bandwidth / (2 * frequency);
  const double a0 = 1 + alpha;
  b0 = alpha / a0;
  b2 = -alpha / a0;
  a1 = -2 * Cos(w0) / a0;
  a2 = (1 - alpha) / a0;
}

float Resonator::Process(float in) {
  // The b1 term is zero for this band-pass, so x1 is kept only to shift into x2.
  const double out = b0 * in + b2 * x2 - a1 * y1 - a2 * y2;
  x2 = x1;
  x1 = in;
  y2 = y1;
  y1 = out;
  return static_cast<float>(out);
}

void LowPass::Tune(double rate, double cutoff) {
  // A one-pole smoothing factor; e.g. 1800 Hz at 48,000 Hz gives 1 - e^-0.236 ≈ 0.21.
  coefficient = 1 - Exp(-kTwoPi * cutoff / rate);
}

float LowPass::Process(float in) {
  // State moves that fraction of the way toward the input every sample.
  state += (in - state) * coefficient;
  return static_cast<float>(state);
}

}  // namespace tamiru::demo
