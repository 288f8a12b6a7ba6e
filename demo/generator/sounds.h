// Every sound of the demo game: music loops, effects, voices and system sounds, synthesised,
// encoded and written below the output folder.
#ifndef TAMIRU_DEMO_GENERATOR_SOUNDS_H_
#define TAMIRU_DEMO_GENERATOR_SOUNDS_H_

#include "demo/generator/asset_writer.h"
#include "demo/generator/synth.h"

namespace tamiru::demo {

// Music loop bgm-0N (0..8), stereo.
SoundBuffer ComposeMusic(int number);

// Effects, mono.
SoundBuffer DoorThud();
SoundBuffer SchoolChime();
SoundBuffer Wind();  // loops

// Voices, mono: a short greeting, a long line (several seconds), a short murmur.
SoundBuffer ShortVoice();
SoundBuffer LongVoice();
SoundBuffer Murmur();

// System sounds, mono: the soft tick when the pointer comes over a button and the click.
SoundBuffer OverTick();
SoundBuffer Click();

void WriteSounds(AssetWriter& writer);

}  // namespace tamiru::demo

#endif  // TAMIRU_DEMO_GENERATOR_SOUNDS_H_
