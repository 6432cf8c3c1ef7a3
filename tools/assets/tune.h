#pragma once
// The games' music: short looping tunes kept as text (content/art/tunes/*.tune, docs/assets.md, "Music"), read
// into notes and played by FluidSynth with the General MIDI sound font into a mono WAV that loops without a seam.

#include <string>
#include <vector>

#include "tools/assets/sound.h"

namespace assets {

struct TuneNote {
  double beat = 0;   // start, in beats from the loop's start
  double beats = 1;  // length
  int channel = 0;   // MIDI channel; 9 is the drums
  int key = 60;      // MIDI key (60 is middle C)
  int velocity = 80;
};

struct Tune {
  double tempo = 120;  // beats per minute
  double beats = 0;    // the loop's length: its longest part (shorter parts repeat to fill it)
  std::vector<std::pair<int, int>> programs;  // (channel, General MIDI program) of each melodic part
  std::vector<TuneNote> notes;                // every part's notes, repeats written out
  double seconds() const { return beats * 60.0 / tempo; }
};

// Reads a tune's text; false with *error (the line and what is wrong) when it is not one.
bool ParseTune(const std::string& text, Tune* tune, std::string* error);

// The General MIDI sound font the tunes are played with (fluid-soundfont-gm); "" when it is not installed.
const std::string& SoundFontFile();

// Plays the tune once round, its last notes' ring folded back onto its start, at a level well under the voices.
// False with *error when the sound font cannot be loaded.
bool RenderTune(const Tune& tune, Sound* sound, std::string* error);

}  // namespace assets
