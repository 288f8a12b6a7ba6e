// The demo's nine music loops. Each is a few bars of chords and a tune, arranged for a few
// instruments; bgm-01 is the title theme and bgm-02 the main story theme.
#include "demo/generator/sounds.h"

#include "demo/generator/arranger.h"

namespace tamiru::demo {
namespace {

using enum Instrument;

// Everyday scenes: a light, bouncing tune in C.
SoundBuffer DailyLife() {
  Arranger a(100, 4, "C G Am F");
  a.Chords(kPad, 0.10f, 0);
  a.Arpeggio(kElectricPiano, 0.13f, -0.3f, 0.5, {0, 1, 2, 1, 3, 2, 1, 2}, 0);
  a.Bass(kBass, 0.30f, {0, 1.5, 2.5}, 0.9);
  a.Melody(kPluck, 0.32f, 0.25f,
           "E5/0.5 G5/0.5 E5/0.5 C5/0.5 D5/1 E5/1 "
           "D5/0.5 B4/0.5 G4/1 -/1 D5/0.5 E5/0.5 "
           "C5/0.5 E5/0.5 A5/1 G5/0.5 E5/0.5 C5/1 "
           "A4/0.5 C5/0.5 F5/1 E5/1 D5/1");
  return a.Render(0.18f, 0.5f);
}

// The title theme: piano over a soft pad, the tune on a music box.
SoundBuffer Title() {
  Arranger a(72, 4, "F G Em Am Dm7 G");
  a.Chords(kPad, 0.12f, 0);
  a.Arpeggio(kPiano, 0.16f, -0.2f, 0.5, {0, 2, 4, 2, 3, 2, 4, 2}, -1);
  a.Bass(kBass, 0.22f, {0, 2.5}, 1.4);
  a.Melody(kMusicBox, 0.30f, 0.2f,
           "A4/1 C5/1 F5/1.5 E5/0.5 "
           "D5/1 B4/1 G4/2 "
           "G4/1 B4/1 E5/1.5 D5/0.5 "
           "C5/1 A4/1 E4/2 "
           "F4/1 A4/1 C5/1 D5/1 "
           "B4/1.5 C5/0.5 D5/2");
  a.Melody(kPiano, 0.12f, 0.2f,
           "A5/1 C6/1 F6/1.5 E6/0.5 "
           "D6/1 B5/1 G5/2 "
           "G5/1 B5/1 E6/1.5 D6/0.5 "
           "C6/1 A5/1 E5/2 "
           "F5/1 A5/1 C6/1 D6/1 "
           "B5/1.5 C6/0.5 D6/2");
  return a.Render(0.3f, 0.8f);
}

// The story's main theme: a flute over piano and strings, in G.
SoundBuffer Story() {
  Arranger a(96, 4, "G D Em C G D C D Em C G D");
  a.Chords(kPad, 0.11f, 0);
  a.Arpeggio(kPiano, 0.14f, -0.25f, 0.5, {0, 1, 2, 3, 2, 1, 2, 1}, -1);
  a.Bass(kBass, 0.28f, {0, 2, 3.5}, 1.2);
  a.Melody(kFlute, 0.26f, 0.15f,
           "B4/1 D5/1 G5/1 F#5/1 "
           "E5/1.5 D5/0.5 A4/2 "
           "B4/1 E5/1 G5/1 F#5/0.5 E5/0.5 "
           "E5/2 D5/1 C5/1 "
           "B4/1 D5/1 G5/1.5 A5/0.5 "
           "F#5/1 E5/1 D5/2 "
           "C5/1 E5/1 G5/1 E5/1 "
           "F#5/2 A5/2 "
           "G5/1.5 F#5/0.5 E5/1 B4/1 "
           "C5/1 E5/1 A5/1 G5/1 "
           "G5/1 D5/1 B4/1 D5/1 "
           "A4/2 -/2");
  return a.Render(0.25f, 0.7f);
}

// Comedy: quick, staccato and bright, in F.
SoundBuffer Comedy() {
  Arranger a(132, 4, "F C Dm Bb F C");
  a.Arpeggio(kPluck, 0.22f, -0.35f, 0.5, {0, -1, 2, -1, 1, -1, 2, -1}, 0);
  a.Bass(kBass, 0.32f, {0, 1, 2, 3}, 0.45);
  a.Melody(kMusicBox, 0.30f, 0.3f,
           "C5/0.5 F5/0.5 A5/0.5 F5/0.5 G5/0.5 A5/0.5 -/1 "
           "G5/0.5 E5/0.5 C5/0.5 E5/0.5 G5/1 -/1 "
           "F5/0.5 D5/0.5 A4/0.5 D5/0.5 F5/0.5 A5/0.5 -/1 "
           "Bb5/0.5 A5/0.5 G5/0.5 F5/0.5 D5/1 -/1 "
           "C5/0.5 F5/0.5 A5/0.5 C6/0.5 A5/0.5 F5/0.5 -/1 "
           "G5/0.5 A5/0.5 G5/0.5 E5/0.5 C5/1 -/1");
  return a.Render(0.12f, 0.4f);
}

// Sadness: slow piano in A minor over a dark pad.
SoundBuffer Sorrow() {
  Arranger a(80, 4, "Am F Dm E");
  a.Chords(kPad, 0.12f, -1);
  a.Arpeggio(kPiano, 0.12f, -0.2f, 1, {0, 1, 2, 1}, -1);
  a.Melody(kPiano, 0.30f, 0.15f,
           "E5/2 C5/1 B4/1 "
           "A4/2 C5/1 F5/1 "
           "E5/1.5 D5/0.5 C5/1 A4/1 "
           "B4/2 G#4/2");
  return a.Render(0.35f, 0.85f);
}

// Evening: a waltz on a music box, nostalgic, in D.
SoundBuffer Evening() {
  Arranger a(90, 3, "D Bm G A G A");
  a.Chords(kPad, 0.10f, 0);
  a.Arpeggio(kElectricPiano, 0.10f, -0.3f, 1, {-1, 1, 2}, 0);
  a.Bass(kBass, 0.24f, {0}, 2.5);
  a.Melody(kMusicBox, 0.32f, 0.2f,
           "F#5/1 A5/1 D6/1 "
           "C#6/1 B5/1 F#5/1 "
           "G5/1 B5/1 D6/1 "
           "C#6/1.5 B5/0.5 A5/1 "
           "B5/1 G5/1 D5/1 "
           "E5/2 C#5/1");
  return a.Render(0.28f, 0.75f);
}

// Night: slow and hushed, a bell-like tune over a wide pad in D minor.
SoundBuffer Night() {
  Arranger a(70, 4, "Dm9 Bbmaj7 A7");
  a.Chords(kPad, 0.16f, -1);
  a.Arpeggio(kElectricPiano, 0.08f, 0.35f, 1, {4, 3, 2, 1}, 0);
  a.Melody(kMusicBox, 0.22f, -0.2f,
           "A5/2 F5/1 E5/1 "
           "D5/3 -/1 "
           "C#5/2 E5/2");
  return a.Render(0.4f, 0.92f);
}

// Tension: pulsing bass and trembling strings in E minor.
SoundBuffer Tension() {
  Arranger a(100, 4, "Em C Am B");
  a.Chords(kStrings, 0.12f, 0);
  a.Bass(kBass, 0.30f, {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5}, 0.35);
  a.Melody(kPiano, 0.26f, 0.2f,
           "E4/1 G4/1 F#4/1 B3/1 "
           "C4/1 E4/1 G4/1 E4/1 "
           "A3/1 C4/1 E4/1 D#4/1 "
           "F#4/2 D#4/2");
  return a.Render(0.2f, 0.6f);
}

// Romance and endings: warm electric piano and flute in E.
SoundBuffer Romance() {
  Arranger a(80, 4, "Amaj7 B7 G#m7 C#m7");
  a.Chords(kPad, 0.10f, 0);
  a.Arpeggio(kElectricPiano, 0.14f, -0.25f, 0.5, {0, 2, 1, 3, 2, 1, 3, 2}, 0);
  a.Bass(kBass, 0.26f, {0, 2.5}, 1.5);
  a.Melody(kFlute, 0.24f, 0.15f,
           "C#5/1 E5/1 G#5/1.5 F#5/0.5 "
           "D#5/2 F#5/1 E5/1 "
           "D#5/1 B4/1 G#4/1.5 B4/0.5 "
           "C#5/3 -/1");
  return a.Render(0.3f, 0.8f);
}

}  // namespace

SoundBuffer ComposeMusic(int number) {
  switch (number) {
    case 1:
      return Title();
    case 2:
      return Story();
    case 3:
      return Comedy();
    case 4:
      return Sorrow();
    case 5:
      return Evening();
    case 6:
      return Night();
    case 7:
      return Tension();
    case 8:
      return Romance();
    default:
      return DailyLife();
  }
}

}  // namespace tamiru::demo
