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

// The levels the sounds are made at, of full scale. A voice's loudest sample is at most kVoicePeak (-1 dBFS: room
// below full scale, so no clip is cut). kSpeechLoudness is how loud espeak-ng's Persian voice speaks, the root mean
// square over a clip (-20 dBFS, the bundled voices' median); the music plays 10 dB under it (kMusicLoudness).
constexpr double kVoicePeak = 0.89;
constexpr double kSpeechLoudness = 0.1;
constexpr double kMusicLoudness = kSpeechLoudness * 0.316;  // -10 dB

// Writes a PCM WAV file; false on failure.
bool WriteWav(const std::string& file, const Sound& sound);

// The text spoken in Persian, silence at either end trimmed, made quieter where its loudest sample would pass
// kVoicePeak. False with *error when espeak-ng cannot speak it.
bool Speak(const std::string& text, Sound* sound, std::string* error);

// The effects by name: tap, pop, right, wrong, whoosh, splash, flip (a card turned), chime (a game opens),
// fanfare (a game won), boing (something funny), twinkle (a star caught).
bool IsEffect(const std::string& name);
// Their names, comma-separated, for a message.
std::string EffectNames();
Sound MakeEffect(const std::string& name);

}  // namespace assets
