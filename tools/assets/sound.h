#pragma once
// Voices and sound effects as mono 16-bit WAV files: Persian speech from espeak-ng (voice "fa") and the small
// set of effects synthesised here.

#include <cstdint>
#include <string>
#include <vector>

namespace assets {

struct Sound {
  int frequency = 44100;
  std::vector<std::int16_t> samples;  // mono
  double seconds() const { return static_cast<double>(samples.size()) / frequency; }
};

// The levels the sounds are made at. Every voice is set to the integrated loudness kVoiceLoudness (LUFS, EBU R128:
// espeak-ng's Persian voice's own median, so the effects keep their place beside the words), its loudest sample
// held at most at kVoicePeak of full scale (-1 dBFS: room below full scale, so no clip is cut). The music plays
// 10 dB under the voices (kMusicLoudness); every effect 3 dB under them (kEffectLoudness), so an effect that starts
// with a voice (the "right" under a praise) never covers the words.
constexpr double kVoiceLoudness = -20.0;
constexpr double kVoicePeak = 0.89;
constexpr double kMusicLoudness = kVoiceLoudness - 10.0;
constexpr double kEffectLoudness = kVoiceLoudness - 3.0;

// The pause, in seconds, that a voice text's last mark asks for after it: espeak-ng's own pause for that mark inside
// a sentence at the voices' rate (a comma about a quarter of a second, a full stop or a question about half of
// one, an exclamation a little more); 0 for a text that ends on no pause mark.
double PauseAfter(const std::string& text);

// Writes a PCM WAV file; false on failure.
bool WriteWav(const std::string& file, const Sound& sound);

// The text spoken in Persian, silence at either end trimmed (to 0.03 s), but for the pause its last mark asks for
// (PauseAfter), kept at its end so clips joined with no gap still pause where the text does; set to kVoiceLoudness
// with its peaks under kVoicePeak. False with *error when espeak-ng cannot speak it.
bool Speak(const std::string& text, Sound* sound, std::string* error);

// The effects by name: tap, pop, right, wrong, whoosh, splash, flip (a card turned), chime (a game opens),
// fanfare (a game won), boing (something funny), twinkle (a star caught); each set to kEffectLoudness, its peaks
// under kVoicePeak.
bool IsEffect(const std::string& name);
// Their names, comma-separated, for a message.
std::string EffectNames();
Sound MakeEffect(const std::string& name);

}  // namespace assets
