// Voices by formant synthesis: a glottal buzz (harmonics of a gliding pitch) and breath noise
// shaped by three resonances that move from vowel to vowel, with a few consonants made of
// noise, silence and nasal hum. The lines are written as syllables in romaji.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

#include "demo/generator/exact_math.h"
#include "demo/generator/noise.h"
#include "demo/generator/sounds.h"

namespace tamiru::demo {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Harmonics of the buzz stop here, faded out toward it so none pops in or out.
constexpr double kBuzzTop = 5500;

struct Formants {
  double f1, f2, f3;
};

// A young woman's vowels.
Formants VowelFormants(char vowel) {
  switch (vowel) {
    case 'a':
      return {850, 1350, 2850};
    case 'i':
      return {320, 2750, 3300};
    case 'u':
      return {360, 1500, 2650};
    case 'e':
      return {560, 2300, 2950};
    case 'o':
      return {520, 950, 2800};
    default:  // the nasal hum of a syllabic n
      return {260, 1300, 2600};
  }
}

// What the sound is made of during one stretch of the line; the synthesis glides between
// consecutive stretches.
struct Stretch {
  double seconds;
  double buzz;       // loudness of the voiced sound
  double breath;     // loudness of noise through the formants (h, whisper)
  double hiss;       // loudness of high noise (s, t and k bursts)
  double hissPitch;  // centre of that noise, hertz
  Formants formants;
  double pitch;  // semitones above the voice's base
};

struct Syllable {
  std::string_view sound;  // consonant(s) and vowel: "ka", "shi", "o", "N", or "," for a pause
  double seconds;          // of the vowel
  double pitch;            // semitones above the base
};

void AddSyllable(std::vector<Stretch>& line, const Syllable& syllable) {
  const std::string_view s = syllable.sound;
  if (s == ",") {
    line.push_back({syllable.seconds, 0, 0, 0, 0, VowelFormants('a'), syllable.pitch});
    return;
  }
  const char vowel = s.back();
  const Formants target = VowelFormants(vowel == 'N' ? 'n' : vowel);
  const double p = syllable.pitch;
  const std::string_view consonant = s.substr(0, s.size() - 1);
  if (consonant == "h") {
    line.push_back({0.06, 0, 0.5, 0, 0, target, p});
  } else if (consonant == "s" || consonant == "sh") {
    line.push_back({0.09, 0, 0, 0.6, consonant == "s" ? 6500.0 : 4200.0, target, p});
  } else if (consonant == "k" || consonant == "t" || consonant == "ts" || consonant == "p") {
    const double burst = consonant == "k" ? 2200 : consonant == "p" ? 1200 : 4800;
    line.push_back({0.045, 0, 0, 0, 0, target, p});  // the closure: silence
    line.push_back({consonant == "ts" ? 0.05 : 0.018, 0, 0.1, 0.7, burst, target, p});
  } else if (consonant == "g" || consonant == "d" || consonant == "b") {
    line.push_back({0.035, 0.15, 0, 0, 0, {250, target.f2, target.f3}, p});
    line.push_back({0.012, 0.3, 0, 0.4, consonant == "g" ? 2000.0 : 3500.0, target, p});
  } else if (consonant == "m" || consonant == "n") {
    line.push_back({0.06, 0.45, 0, 0, 0, {260, consonant == "m" ? 1100.0 : 1700.0, 2600}, p});
  } else if (consonant == "r") {
    line.push_back({0.025, 0.35, 0, 0, 0, {400, target.f2, target.f3}, p});
  } else if (consonant == "y") {
    line.push_back({0.05, 0.8, 0, 0, 0, VowelFormants('i'), p});
  } else if (consonant == "w") {
    line.push_back({0.05, 0.8, 0, 0, 0, VowelFormants('u'), p});
  }
  line.push_back({syllable.seconds, vowel == 'N' ? 0.5 : 1.0, 0.03, 0, 0, target, p});
}

// Renders a line at `basePitch` hertz; `seed` varies the breath and the small unsteadiness of
// a real voice.
SoundBuffer Speak(const std::vector<Syllable>& syllables, double basePitch, uint32_t seed) {
  std::vector<Stretch> line;
  line.push_back({0.05, 0, 0, 0, 0, VowelFormants('a'), 0});
  for (const Syllable& syllable : syllables)
    AddSyllable(line, syllable);
  line.push_back({0.25, 0, 0, 0, 0, line.back().formants, line.back().pitch});
  double total = 0;
  for (const Stretch& s : line)
    total += s.seconds;

  SoundBuffer buffer(kSoundRate, static_cast<size_t>(total * kSoundRate), false);
  Sequence noise(seed);
  Resonator formant[3];
  Resonator hissBand;
  // The current values glide toward the stretch's targets: the formants and the pitch
  // slower than the loudness.
  const double glide = 1 - Exp(-1.0 / (0.025 * kSoundRate));
  const double attack = 1 - Exp(-1.0 / (0.008 * kSoundRate));
  Stretch now = line.front();
  size_t stretch = 0;
  double stretchEnd = line[0].seconds;
  double phase = 0;
  double wobble = 0;
  double f0 = basePitch;
  int harmonics = 0;
  for (size_t i = 0; i < buffer.Frames(); ++i) {
    const double t = static_cast<double>(i) / kSoundRate;
    while (t >= stretchEnd && stretch + 1 < line.size()) {
      ++stretch;
      stretchEnd += line[stretch].seconds;
    }
    const Stretch& target = line[stretch];
    now.buzz += (target.buzz - now.buzz) * attack;
    now.breath += (target.breath - now.breath) * attack;
    now.hiss += (target.hiss - now.hiss) * attack * 2;
    now.formants.f1 += (target.formants.f1 - now.formants.f1) * glide;
    now.formants.f2 += (target.formants.f2 - now.formants.f2) * glide;
    now.formants.f3 += (target.formants.f3 - now.formants.f3) * glide;
    now.pitch += (target.pitch - now.pitch) * glide * 0.6;
    if (target.hissPitch > 0)
      now.hissPitch = target.hissPitch;
    if (i % 64 == 0) {
      formant[0].Tune(kSoundRate, now.formants.f1, 90);
      formant[1].Tune(kSoundRate, now.formants.f2, 120);
      formant[2].Tune(kSoundRate, now.formants.f3, 180);
      hissBand.Tune(kSoundRate, std::max(now.hissPitch, 1000.0), 2500);
      wobble += (noise.Between(-1, 1) * 0.15 - wobble) * 0.2;
    }
    // The pitch: the syllable's, a slight vibrato and a little unsteadiness.
    if (i % 16 == 0) {
      f0 = basePitch * Pow(2.0, (now.pitch + wobble) / 12) * (1 + 0.006 * Sin(kTwoPi * 5.5 * t));
      harmonics = static_cast<int>(kBuzzTop / f0);
    }
    phase += f0 / kSoundRate;
    phase -= std::floor(phase);
    // The harmonics' sines by the recurrence sin((n + 1)x) = 2 cos x sin nx - sin((n - 1)x).
    const double x = kTwoPi * phase;
    const double twiceCos = 2 * Cos(x);
    double below = 0;
    double current = Sin(x);
    double buzz = 0;
    for (int n = 1; n <= harmonics; ++n) {
      const double fade = std::min(1.0, (kBuzzTop - n * f0) / 600);
      buzz += current / n * fade;
      const double above = twiceCos * current - below;
      below = current;
      current = above;
    }
    const float breath = noise.Between(-1, 1);
    const double source = buzz * now.buzz * 0.5 + breath * now.breath;
    const double voiced = formant[0].Process(static_cast<float>(source)) * 1.0 +
                          formant[1].Process(static_cast<float>(source)) * 0.55 +
                          formant[2].Process(static_cast<float>(source)) * 0.3;
    const double hiss = hissBand.Process(noise.Between(-1, 1)) * now.hiss;
    buffer.left[i] = static_cast<float>(voiced + hiss * 0.5);
  }
  AddReverb(buffer, 0.05f, 0.2f);
  FadeEdges(buffer, 64, static_cast<size_t>(0.05 * kSoundRate));
  return buffer;
}

}  // namespace

SoundBuffer ShortVoice() {
  // Hinata: "Yokattā!" — bright, rising to the middle and falling at the end.
  return Speak({{"yo", 0.13, 2}, {"ka", 0.12, 4}, {",", 0.07, 4}, {"ta", 0.14, 3}, {"a", 0.32, -1}},
               300, 301);
}

SoundBuffer LongVoice() {
  // Hinata: "Fufu, yakitate no meronpan, mada atatakai ne. Nē, hanbunko shiyokka."
  return Speak(
      {{"hu", 0.1, 3},  {"hu", 0.14, 1},  {",", 0.3, 0},   {"ya", 0.12, 2}, {"ki", 0.1, 3},
       {"ta", 0.11, 3}, {"te", 0.12, 2},  {"no", 0.12, 1}, {"me", 0.12, 2}, {"ro", 0.11, 3},
       {"N", 0.1, 3},   {"pa", 0.12, 2},  {"N", 0.16, 0},  {",", 0.3, 0},   {"ma", 0.12, 2},
       {"da", 0.11, 2}, {"a", 0.1, 3},    {"ta", 0.1, 3},  {"ta", 0.1, 2},  {"ka", 0.11, 2},
       {"i", 0.12, 1},  {"ne", 0.3, 3},   {",", 0.45, 0},  {"ne", 0.14, 4}, {"e", 0.22, 2},
       {",", 0.25, 0},  {"ha", 0.12, 2},  {"N", 0.1, 2},   {"bu", 0.1, 3},  {"N", 0.1, 3},
       {"ko", 0.13, 2}, {"shi", 0.12, 2}, {"yo", 0.12, 3}, {",", 0.07, 4},  {"ka", 0.34, 5}},
      290, 302);
}

SoundBuffer Murmur() {
  // Rin: "…n." — a short, quiet hum.
  return Speak({{"u", 0.1, 0}, {"N", 0.28, -2}}, 240, 303);
}

}  // namespace tamiru::demo
