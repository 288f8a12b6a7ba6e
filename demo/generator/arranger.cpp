/*
 * Parses one chord per bar from the symbol line, then builds parts from those bars. Melody,
 * Chords, Arpeggio and Bass each append a Part whose notes carry a start and a length in beats, a
 * MIDI pitch and a gain. Render converts beats to seconds from the tempo and writes every note
 * into one buffer through AddNote. It then adds reverb and folds the tail onto the loop's start,
 * so parts must be added before Render.
 */
#include "demo/generator/arranger.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace tamiru::demo {
namespace {

// Seconds the last notes and the reverb ring on past the end of the loop.
constexpr double kTailSeconds = 5;

// Splits on single spaces only, and runs of spaces yield no empty words: "C  G" gives {"C", "G"}.
// The views point into `text`, which must outlive them.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ')
      ++i;
    const size_t start = i;
    while (i < text.size() && text[i] != ' ')
      ++i;
    if (i > start)
      words.push_back(text.substr(start, i - start));
  }
  return words;
}

// The pitch class of a note name at the start of `text` (C, F#, Bb...); `used` gets its length.
int PitchClass(std::string_view text, size_t* used) {
  // Semitones above C for the letters A to G, indexed by the letter minus 'A', so text[0] must be
  // an uppercase A to G.
  static constexpr int kLetters[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  int pitch = kLetters[text[0] - 'A'];
  *used = 1;
  if (text.size() > 1 && (text[1] == '#' || text[1] == 'b')) {
    pitch += text[1] == '#' ? 1 : -1;
    *used = 2;
  }
  // Adding 12 keeps a flat C in range: "Cb" gives 0 - 1 = -1, then 11 % 12 = 11.
  return (pitch + 12) % 12;
}

std::vector<int> Intervals(std::string_view quality) {
  if (quality == "m")
    return {0, 3, 7};
  if (quality == "7")
    return {0, 4, 7, 10};
  if (quality == "maj7")
    return {0, 4, 7, 11};
  if (quality == "m7")
    return {0, 3, 7, 10};
  if (quality == "sus4")
    return {0, 5, 7};
  if (quality == "add9")
    return {0, 4, 7, 14};
  if (quality == "m9")
    return {0, 3, 7, 10, 14};
  if (quality == "maj9")
    return {0, 4, 7, 11, 14};
  return {0, 4, 7};
}

}  // namespace

Arranger::Arranger(double bpm, int beatsPerBar, std::string_view chords)
    : bpm(bpm), beatsPerBar(beatsPerBar) {
  for (std::string_view symbol : Words(chords)) {
    size_t used = 0;
    const int root = PitchClass(symbol, &used);
    // The quality is whatever follows the root's one or two characters: "F#m7" gives root 6 and
    // intervals {0, 3, 7, 10}.
    bars.push_back({root, Intervals(symbol.substr(used))});
  }
}

std::vector<int> Arranger::Voiced(const Chord& chord, int octaves) const {
  // Roots from F below middle C up to E above it keep every chord in the same register.
  const int root = 60 + chord.root - (chord.root >= 5 ? 12 : 0) + 12 * octaves;
  std::vector<int> notes;
  for (int interval : chord.intervals)
    notes.push_back(root + interval);
  return notes;
}

void Arranger::Melody(Instrument instrument, float gain, float pan, std::string_view notes) {
  Part part{instrument, pan, {}};
  double beat = 0;
  for (std::string_view token : Words(notes)) {
    const size_t slash = token.find('/');
    const double beats = std::strtod(std::string(token.substr(slash + 1)).c_str(), nullptr);
    if (token[0] != '-') {
      size_t used = 0;
      const int pitch = PitchClass(token, &used);
      // The octave digit follows the note name, and the pitch is 12 x (octave + 1) + pitch class:
      // "E5" gives 72 + 4 = 76, and "C4" gives 60.
      const int octave = token[used] - '0';
      // Notes on the beat are played a little stronger.
      const float accent = std::fmod(beat, 1.0) == 0 ? 1.0f : 0.85f;
      part.notes.push_back({beat, beats * 0.95, 12.0 * (octave + 1) + pitch, gain * accent});
    }
    beat += beats;
  }
  parts.push_back(std::move(part));
}

void Arranger::Chords(Instrument instrument, float gain, int octaves) {
  Part part{instrument, 0, {}};
  for (size_t bar = 0; bar < bars.size(); ++bar) {
    for (int note : Voiced(bars[bar], octaves)) {
      part.notes.push_back({static_cast<double>(bar) * beatsPerBar, beatsPerBar * 0.98,
                            static_cast<double>(note), gain});
    }
  }
  parts.push_back(std::move(part));
}

void Arranger::Arpeggio(Instrument instrument,
                        float gain,
                        float pan,
                        double step,
                        const std::vector<int>& pattern,
                        int octaves) {
  Part part{instrument, pan, {}};
  for (size_t bar = 0; bar < bars.size(); ++bar) {
    const std::vector<int> chord = Voiced(bars[bar], octaves);
    const int count = static_cast<int>(chord.size());
    size_t index = 0;
    // The 1e-9 margin stops a beat summed to just under the bar's end, such as 3.9999999 after
    // forty steps of 0.1, from adding a step that belongs to the next bar. `index` still counts
    // the steps that are rests.
    for (double beat = 0; beat < beatsPerBar - 1e-9; beat += step, ++index) {
      const int tone = pattern[index % pattern.size()];
      if (tone < 0)
        continue;
      // Indices past the chord's top climb octaves: for a triad, tone 4 gives chord[1] + 12.
      const int note = chord[tone % count] + 12 * (tone / count);
      const float accent = std::fmod(beat, 1.0) == 0 ? 1.0f : 0.8f;
      part.notes.push_back({static_cast<double>(bar) * beatsPerBar + beat, step * 1.5,
                            static_cast<double>(note), gain * accent});
    }
  }
  parts.push_back(std::move(part));
}

void Arranger::Bass(Instrument instrument,
                    float gain,
                    const std::vector<double>& onsets,
                    double length) {
  Part part{instrument, 0, {}};
  for (size_t bar = 0; bar < bars.size(); ++bar) {
    // The same F-to-E octave choice as Voiced, one octave lower, giving MIDI 41 to 52.
    const int root = 48 + bars[bar].root - (bars[bar].root >= 5 ? 12 : 0);
    for (double onset : onsets) {
      part.notes.push_back({static_cast<double>(bar) * beatsPerBar + onset, length,
                            static_cast<double>(root), gain});
    }
  }
  parts.push_back(std::move(part));
}

SoundBuffer Arranger::Render(float reverbWet, float reverbSize) const {
  const double secondsPerBeat = 60 / bpm;
  // At 120 bpm a beat lasts 0.5 s, so four bars of four beats make an 8 s loop.
  const double loopSeconds = static_cast<double>(bars.size()) * beatsPerBar * secondsPerBeat;
  const auto loopFrames = static_cast<size_t>(std::lround(loopSeconds * kSoundRate));
  // The buffer runs kTailSeconds past the loop so that notes near its end can ring out before
  // FoldLoop.
  SoundBuffer buffer(kSoundRate, loopFrames + static_cast<size_t>(kTailSeconds * kSoundRate), true);
  for (const Part& part : parts) {
    for (const Note& note : part.notes) {
      AddNote(buffer, part.instrument, note.beat * secondsPerBeat, note.beats * secondsPerBeat,
              NoteFrequency(note.midi), note.gain, part.pan);
    }
  }
  // Reverb goes in before folding, so its tail wraps onto the start as well.
  AddReverb(buffer, reverbWet, reverbSize);
  FoldLoop(buffer, loopFrames);
  return buffer;
}

}  // namespace tamiru::demo
