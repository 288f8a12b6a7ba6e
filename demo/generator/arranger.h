// Short loops of music written as a chord per bar and a melody in note names, arranged into
// parts (pads, arpeggios, bass, lead) and rendered with the synthesiser.
#ifndef TAMIRU_DEMO_GENERATOR_ARRANGER_H_
#define TAMIRU_DEMO_GENERATOR_ARRANGER_H_

#include <string_view>
#include <vector>

#include "demo/generator/synth.h"

namespace tamiru::demo {

class Arranger {
 public:
  // `chords`: one chord symbol per bar, separated by spaces ("C G Am F7"): a root (A to G,
  // with # or b) and a quality ("", m, 7, maj7, m7, sus4, add9, m9, maj9).
  Arranger(double bpm, int beatsPerBar, std::string_view chords);

  // A melody: notes like "E5/1" (E in octave 5 for one beat), "C#4/0.5" or rests "-/2",
  // separated by spaces, starting at the first bar.
  void Melody(Instrument instrument, float gain, float pan, std::string_view notes);
  // Each bar's chord held for the whole bar, voiced around middle C plus `octaves`.
  void Chords(Instrument instrument, float gain, int octaves);
  // Chord tones one after another every `step` beats: `pattern` lists indices into the
  // voiced chord (counting on past its top into the octave above), -1 for a rest.
  void Arpeggio(Instrument instrument,
                float gain,
                float pan,
                double step,
                const std::vector<int>& pattern,
                int octaves);
  // The chord's root, between F and E an octave or so below middle C, struck at `onsets`
  // (beats within each bar) and held `length` beats.
  void Bass(Instrument instrument, float gain, const std::vector<double>& onsets, double length);

  // The whole loop, its reverb and the tails of its last notes folded onto its start.
  SoundBuffer Render(float reverbWet, float reverbSize) const;

 private:
  struct Note {
    double beat;
    double beats;
    double midi;
    float gain;
  };
  struct Part {
    Instrument instrument;
    float pan;
    std::vector<Note> notes;
  };
  struct Chord {
    int root;  // 0 (C) to 11 (B)
    std::vector<int> intervals;
  };

  // The chord's notes from a root near middle C, shifted by whole octaves.
  std::vector<int> Voiced(const Chord& chord, int octaves) const;

  double bpm;
  int beatsPerBar;
  std::vector<Chord> bars;
  std::vector<Part> parts;
};

}  // namespace tamiru::demo

#endif  // TAMIRU_DEMO_GENERATOR_ARRANGER_H_
