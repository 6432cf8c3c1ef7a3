#include "tools/assets/sound.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <espeak-ng/speak_lib.h>
#include <fstream>
#include <string_view>

#include "tools/assets/loudness.h"

namespace assets {

namespace {

constexpr int kEffectFrequency = 44100;
constexpr int kSilence = 200;  // samples quieter than this at either end of speech are trimmed
constexpr double kSpeechMargin = 0.03;  // seconds kept around speech

void Put32(std::ofstream& out, std::uint32_t v) {
  const char bytes[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
  out.write(bytes, 4);
}
void Put16(std::ofstream& out, std::uint16_t v) {
  const char bytes[2] = {char(v & 0xFF), char((v >> 8) & 0xFF)};
  out.write(bytes, 2);
}

std::vector<std::int16_t>* gSpeech = nullptr;

int Collect(short* samples, int count, espeak_EVENT*) {
  if (samples != nullptr && gSpeech != nullptr) gSpeech->insert(gSpeech->end(), samples, samples + count);
  return 0;
}

int SpeechFrequency() {
  static const int frequency = [] {
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate > 0) {
      espeak_SetSynthCallback(Collect);
      espeak_SetParameter(espeakRATE, 135, 0);
    }
    return rate;
  }();
  return frequency;
}

// A tiny deterministic noise source.
struct Noise {
  std::uint32_t state = 12345;
  double Next() {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / double(1 << 24) * 2.0 - 1.0;
  }
};

// Adds a tone gliding from `from` to `to` Hz over [start, start + length) seconds, with a quick attack and an
// exponential decay.
void Tone(std::vector<double>& out, double start, double length, double from, double to, double level,
          double decay) {
  const int first = static_cast<int>(start * kEffectFrequency);
  const int count = static_cast<int>(length * kEffectFrequency);
  if (out.size() < static_cast<std::size_t>(first + count)) out.resize(first + count, 0.0);
  double phase = 0;
  for (int i = 0; i < count; ++i) {
    const double t = double(i) / kEffectFrequency;
    const double f = from + (to - from) * (double(i) / count);
    phase += 2 * M_PI * f / kEffectFrequency;
    const double envelope = std::min(1.0, t / 0.004) * std::exp(-decay * t);
    out[first + i] += level * envelope * std::sin(phase);
  }
}

// Adds noise through a one-pole low-pass whose cut rises and falls (`swell`) or decays.
void Hiss(std::vector<double>& out, double start, double length, double level, bool swell, double smoothing) {
  const int first = static_cast<int>(start * kEffectFrequency);
  const int count = static_cast<int>(length * kEffectFrequency);
  if (out.size() < static_cast<std::size_t>(first + count)) out.resize(first + count, 0.0);
  Noise noise;
  double low = 0;
  for (int i = 0; i < count; ++i) {
    const double u = double(i) / count;
    const double envelope = swell ? std::sin(M_PI * u) : std::min(1.0, u * 40) * std::exp(-5.0 * u);
    low += smoothing * (noise.Next() - low);
    out[first + i] += level * envelope * low;
  }
}

// Mono samples (full scale 1) as a sound, clamped to full scale.
Sound ToSound(const std::vector<double>& wave, int frequency) {
  Sound sound;
  sound.frequency = frequency;
  sound.samples.reserve(wave.size());
  for (double v : wave) {
    sound.samples.push_back(static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767)));
  }
  return sound;
}

// The pause marks a voice text may end on and espeak-ng's pause after each inside a sentence, at the voices' rate
// (measured as the run of samples under kSilence between the mark's word and the next).
struct PauseMark {
  std::string_view mark;
  double seconds;
};
constexpr PauseMark kPauseMarks[] = {
    {"\u060C", 0.24},  // «،»
    {".", 0.47},
    {"\u061F", 0.47},  // «؟»
    {"!", 0.52},
};

}  // namespace

bool WriteWav(const std::string& file, const Sound& sound) {
  std::ofstream out(file, std::ios::binary);
  const auto bytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
  out.write("RIFF", 4);
  Put32(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, static_cast<std::uint32_t>(sound.frequency));
  Put32(out, static_cast<std::uint32_t>(sound.frequency) * 2);
  Put16(out, 2);
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, bytes);
  for (std::int16_t s : sound.samples) Put16(out, static_cast<std::uint16_t>(s));
  return static_cast<bool>(out);
}

double PauseAfter(const std::string& text) {
  std::string_view rest = text;
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\n')) rest.remove_suffix(1);
  for (const PauseMark& pause : kPauseMarks) {
    if (rest.ends_with(pause.mark)) return pause.seconds;
  }
  return 0.0;
}

bool Speak(const std::string& text, Sound* sound, std::string* error) {
  const int frequency = SpeechFrequency();
  if (frequency <= 0 || espeak_SetVoiceByName("fa") != EE_OK) {
    *error = "espeak-ng has no Persian voice (\"fa\")";
    return false;
  }
  std::vector<std::int16_t> samples;
  gSpeech = &samples;
  const espeak_ERROR result =
      espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
  espeak_Synchronize();
  gSpeech = nullptr;
  if (result != EE_OK || samples.empty()) {
    *error = "espeak-ng could not speak \"" + text + "\"";
    return false;
  }
  const auto loud = [](std::int16_t s) { return std::abs(s) >= kSilence; };
  auto first = std::find_if(samples.begin(), samples.end(), loud);
  auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();
  if (first >= last) {
    *error = "espeak-ng gave silence for \"" + text + "\"";
    return false;
  }
  const auto margin = static_cast<std::ptrdiff_t>(kSpeechMargin * frequency);
  // At the end, the pause the text's last mark asks for: espeak-ng's own fading tail, then silence where it ends.
  const auto tail = static_cast<std::ptrdiff_t>(std::max(kSpeechMargin, PauseAfter(text)) * frequency);
  first -= std::min(margin, first - samples.begin());
  const std::ptrdiff_t kept = std::min(tail, samples.end() - last);
  last += kept;
  // Every voice as loud as the others, none passing kVoicePeak.
  std::vector<double> wave;
  wave.reserve(static_cast<std::size_t>(last - first + tail - kept));
  for (auto it = first; it != last; ++it) wave.push_back(*it / 32767.0);
  wave.resize(wave.size() + static_cast<std::size_t>(tail - kept), 0.0);
  SetLoudness(wave, frequency, kVoiceLoudness, kVoicePeak);
  *sound = ToSound(wave, frequency);
  return true;
}

namespace {
constexpr const char* kEffects[] = {"tap", "pop", "right", "wrong", "whoosh", "splash", "flip", "chime", "fanfare",
                                    "boing", "twinkle"};
}  // namespace

bool IsEffect(const std::string& name) {
  return std::find(std::begin(kEffects), std::end(kEffects), name) != std::end(kEffects);
}

std::string EffectNames() {
  std::string names;
  for (const char* name : kEffects) names += (names.empty() ? "" : ", ") + std::string(name);
  return names;
}

Sound MakeEffect(const std::string& name) {
  std::vector<double> wave;
  if (name == "tap") {
    Tone(wave, 0, 0.06, 1400, 900, 0.6, 60);
    Hiss(wave, 0, 0.02, 0.3, false, 0.6);
  } else if (name == "pop") {
    Tone(wave, 0, 0.12, 700, 180, 0.8, 25);
  } else if (name == "right") {  // a rising major arpeggio
    Tone(wave, 0.00, 0.25, 784, 784, 0.45, 9);
    Tone(wave, 0.10, 0.25, 988, 988, 0.45, 9);
    Tone(wave, 0.20, 0.35, 1175, 1175, 0.5, 7);
  } else if (name == "wrong") {  // two low falling notes
    Tone(wave, 0.00, 0.22, 330, 300, 0.55, 6);
    Tone(wave, 0.20, 0.32, 262, 220, 0.55, 6);
  } else if (name == "whoosh") {
    Hiss(wave, 0, 0.45, 1.6, true, 0.08);
  } else if (name == "splash") {
    Hiss(wave, 0, 0.6, 1.2, false, 0.35);
    Tone(wave, 0.05, 0.08, 500, 900, 0.25, 30);
    Tone(wave, 0.16, 0.08, 600, 1100, 0.2, 30);
    Tone(wave, 0.27, 0.08, 450, 850, 0.15, 30);
  } else if (name == "flip") {  // a card turned: a soft flick of paper and a tick
    Hiss(wave, 0, 0.09, 0.9, true, 0.5);
    Tone(wave, 0.07, 0.04, 2200, 1600, 0.25, 80);
  } else if (name == "chime") {  // a game opens: three bells rising, each with its octave
    const double notes[] = {1047, 1319, 1568};
    for (int i = 0; i < 3; ++i) {
      Tone(wave, 0.18 * i, 0.9, notes[i], notes[i], 0.3, 4);
      Tone(wave, 0.18 * i, 0.6, 2 * notes[i], 2 * notes[i], 0.08, 7);
    }
  } else if (name == "fanfare") {  // a game won: a quick major run up to a held chord
    const double run[] = {523, 659, 784, 1047};
    for (int i = 0; i < 4; ++i) Tone(wave, 0.11 * i, 0.3, run[i], run[i], 0.35, 8);
    for (double f : {523.0, 659.0, 784.0, 1047.0}) Tone(wave, 0.5, 1.1, f, f, 0.2, 2.5);
  } else if (name == "boing") {  // something funny: a spring that wobbles down
    const int count = static_cast<int>(0.5 * kEffectFrequency);
    wave.resize(count, 0.0);
    double phase = 0;
    for (int i = 0; i < count; ++i) {
      const double t = double(i) / kEffectFrequency;
      const double f = 180 + 260 * std::exp(-5 * t) * (1 + 0.25 * std::sin(2 * M_PI * 11 * t));
      phase += 2 * M_PI * f / kEffectFrequency;
      const double fade = std::min({1.0, t / 0.005, double(count - i) / (0.03 * kEffectFrequency)});
      wave[i] += 0.6 * fade * std::exp(-4 * t) * std::sin(phase);
    }
  } else if (name == "twinkle") {  // a star caught: high notes sparkling down
    const double notes[] = {2637, 2349, 2093, 2637, 3136};
    for (int i = 0; i < 5; ++i) Tone(wave, 0.06 * i, 0.25, notes[i], notes[i], 0.22, 14);
  }
  // Every effect under the voices, as EBU R128 hears them (a flick of noise and a held chord alike).
  SetLoudness(wave, kEffectFrequency, kEffectLoudness, kVoicePeak);
  return ToSound(wave, kEffectFrequency);
}

}  // namespace assets
