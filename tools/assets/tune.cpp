/*
 * Turns a line-based text score into a looping mono sound in two steps. ParseTune checks the text
 * and lays the parts out as notes timed in beats, repeating the shorter parts to fill the loop;
 * RenderTune turns beats into samples, plays the notes through FluidSynth, folds the ringing tail
 * onto the start and sets the level. The notes stay in beats until rendering, so the tempo line
 * may stand anywhere in the text. Renders share one synthesizer, so they must run one after
 * another.
 */
#include "tools/assets/tune.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fluidsynth.h>
#include <memory>
#include <sstream>

#include "tools/assets/loudness.h"

namespace assets {

namespace {

constexpr int kMusicFrequency = 22050;
// General MIDI's percussion channel, counted from 0; melodic parts must skip it.
constexpr int kDrumChannel = 9;
constexpr double kMaxBeats = 128;
constexpr double kShortestNote = 1.0 / 16;  // beats
constexpr double kShortestLoop = 0.5;        // seconds
constexpr double kMaxSeconds = 40;
constexpr double kRingSeconds = 2.5;   // what sounds on after the loop's end, folded onto its start
constexpr double kMusicPeak = 0.5;     // the loudest sample, of full scale, whatever the loudness asks
constexpr double kHeld = 0.92;         // a note sounds for this share of its length (a small gap before the next)
constexpr const char* kSoundFonts[] = {"/usr/share/sounds/sf2/FluidR3_GM.sf2"};

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The character check refuses signs, exponents and spaces before the stream sees them; "1.2.3"
// passes it but fails below, as it is not one whole number.
bool ParseNumber(const std::string& text, double* value) {
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) return false;
  std::istringstream in(text);
  in >> *value;
  return !in.fail() && in.eof();
}

bool ParseInteger(const std::string& text, int low, int high, int* value) {
  double number;
  // The range is checked before the cast, and *value stays untouched on failure. "4.0" counts as
  // the integer 4.
  if (!ParseNumber(text, &number) || number != std::floor(number) || number < low || number > high) return false;
  *value = static_cast<int>(number);
  return true;
}

// "C4", "F#5", "Bb3" -> a MIDI key (C4 = 60); for drums a key number (27..87).
bool ParseKey(const std::string& text, bool drums, int* key) {
  if (drums) return ParseInteger(text, 27, 87, key);
  static const int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (text.size() < 2 || text[0] < 'A' || text[0] > 'G') return false;
  // Semitones are counted up from C, because octave numbers change at C and not at A.
  int semitone = kSemitones[text[0] - 'A'];
  std::size_t at = 1;
  if (text[at] == '#') ++semitone, ++at;
  else if (text[at] == 'b') --semitone, ++at;
  int octave;
  // "F#5" gives 12 * 6 + 6 = 78. A missing octave leaves an empty string, which ParseNumber
  // refuses.
  if (!ParseInteger(text.substr(at), 0, 8, &octave)) return false;
  *key = 12 * (octave + 1) + semitone;
  // An accidental can carry a key past its octave: "B#8" gives 120 and passes, "Cb0" gives 11 and
  // is refused.
  return *key >= 12 && *key <= 120;
}

// One part's notes: "KEY[+KEY...][*BEATS]" or "r[*BEATS]", with "|" bar lines between them.
bool ParseNotes(const std::string& text, bool drums, int channel, int velocity, std::vector<TuneNote>* notes,
                double* beats, std::string* error) {
  std::istringstream words(text);
  std::string word;
  double at = 0;
  while (words >> word) {
    if (word == "|") continue;
    double length = 1;
    const std::size_t star = word.find('*');
    if (star != std::string::npos) {
      if (!ParseNumber(word.substr(star + 1), &length) || length < kShortestNote || length > kMaxBeats) {
        *error = "\"" + word + "\": the length after * must be a number of beats, 1/16 (0.0625) or more";
        return false;
      }
      word.resize(star);
    }
    if (word != "r") {
      std::size_t from = 0;
      // The <= lets an empty key after a trailing "+" (or a word that is only "*2") reach ParseKey
      // and be refused instead of skipped.
      while (from <= word.size()) {
        const std::size_t plus = std::min(word.find('+', from), word.size());
        int key;
        if (!ParseKey(word.substr(from, plus - from), drums, &key)) {
          *error = "\"" + word + "\": not a " + (drums ? "drum key (27..87)" : "note such as C4, F#5 or Bb3");
          return false;
        }
        // The keys of a chord share one start and length; the beat moves on once, after the whole
        // word.
        notes->push_back({at, length, channel, key, velocity});
        from = plus + 1;
      }
    }
    at += length;
  }
  // Rests count towards the length, so this catches a part without words. ParseTune steps its
  // repeats by this length and would never finish with 0.
  if (at <= 0) {
    *error = "a part holds no notes";
    return false;
  }
  *beats = at;
  return true;
}

}  // namespace

bool ParseTune(const std::string& text, Tune* tune, std::string* error) {
  *tune = Tune{};
  struct Part {
    std::vector<TuneNote> notes;
    double beats;
  };
  std::vector<Part> parts;
  int nextChannel = 0;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  bool tempo = false;
  // The checks after the reading loop use this too, and so name the last line read.
  const auto fail = [&](const std::string& what) {
    *error = "line " + std::to_string(number) + ": " + what;
    return false;
  };
  while (std::getline(lines, line)) {
    ++number;
    line = Trim(line);
    if (line.empty() || line[0] == '#') continue;  // a comment ('#' elsewhere is a sharp)
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "tempo") {
      std::string value, extra;
      words >> value;
      if (!ParseNumber(value, &tune->tempo) || tune->tempo < 40 || tune->tempo > 240 || (words >> extra)) {
        return fail("tempo must be one number of beats per minute, 40..240");
      }
      tempo = true;
    } else if (command == "part" || command == "drums") {
      const std::size_t colon = line.find(':');
      if (colon == std::string::npos) return fail("a part is \"part PROGRAM VELOCITY: notes\" or \"drums VELOCITY: notes\"");
      std::istringstream head(line.substr(command.size(), colon - command.size()));
      std::vector<std::string> values;
      for (std::string value; head >> value;) values.push_back(value);
      const bool drums = command == "drums";
      int program = 0, velocity = 0;
      // The count is tested first, so values[0] and values.back() exist when they are read.
      if (values.size() != (drums ? 1u : 2u) || (!drums && !ParseInteger(values[0], 0, 127, &program)) ||
          !ParseInteger(values.back(), 1, 127, &velocity)) {
        return fail(drums ? "drums take a velocity 1..127" : "a part takes a General MIDI program 0..127 and a velocity 1..127");
      }
      int channel = kDrumChannel;
      if (!drums) {
        // Channels run 0..8 and then 10..15, which makes 15 melodic parts; all drum lines share
        // the drum channel.
        if (nextChannel == kDrumChannel) ++nextChannel;
        if (nextChannel > 15) return fail("more than 15 melodic parts");
        channel = nextChannel++;
        tune->programs.emplace_back(channel, program);
      }
      Part part;
      std::string what;
      if (!ParseNotes(line.substr(colon + 1), drums, channel, velocity, &part.notes, &part.beats, &what)) return fail(what);
      parts.push_back(std::move(part));
    } else {
      return fail("\"" + command + "\": a line is tempo, part or drums");
    }
  }
  if (!tempo) return fail("no tempo");
  if (parts.empty()) return fail("no part");
  for (const Part& part : parts) tune->beats = std::max(tune->beats, part.beats);
  // These limits need the tempo and the longest part, so they come after both are known. They also
  // bound the sample buffers in RenderTune.
  if (tune->beats > kMaxBeats || tune->seconds() > kMaxSeconds) return fail("the loop is longer than 128 beats or 40 s");
  if (tune->seconds() < kShortestLoop) return fail("the loop is shorter than half a second");
  // A shorter part repeats until the loop's end (a note that would pass the end is left out).
  for (const Part& part : parts) {
    // With a 4-beat part in a 10-beat loop the passes start at 0, 4 and 8; in the last, a 2-beat
    // note at beat 1 would end at 11 and is dropped. The 1e-9 absorbs rounding in summed lengths,
    // which could otherwise add a pass or lose a final note.
    for (double start = 0; start < tune->beats - 1e-9; start += part.beats) {
      for (TuneNote note : part.notes) {
        note.beat += start;
        if (note.beat + note.beats <= tune->beats + 1e-9) tune->notes.push_back(note);
      }
    }
  }
  return true;
}

// Looked up once and kept for the run; empty when no candidate exists.
const std::string& SoundFontFile() {
  static const std::string file = [] {
    for (const char* candidate : kSoundFonts) {
      if (std::filesystem::exists(candidate)) return std::string(candidate);
    }
    return std::string();
  }();
  return file;
}

namespace {

// One synthesizer for the run, the sound font loaded when the first tune is played.
struct Synth {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  bool loaded = false;
  Synth() {
    // A null handler silences FluidSynth's own messages; failures are reported through `loaded`
    // instead.
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, nullptr, nullptr);
    settings = new_fluid_settings();
    // Settings go in before the synthesizer is created from them. The sample rate must match the
    // one RenderTune counts its samples in.
    fluid_settings_setnum(settings, "synth.sample-rate", kMusicFrequency);
    fluid_settings_setint(settings, "synth.cpu-cores", 1);
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    fluid_settings_setint(settings, "synth.reverb.active", 1);
    synth = new_fluid_synth(settings);
    // The final 1 resets the channels' presets, so they are taken from the font just loaded.
    loaded = synth != nullptr && !SoundFontFile().empty() && fluid_synth_sfload(synth, SoundFontFile().c_str(), 1) != FLUID_FAILED;
  }
  ~Synth() {
    // The synthesizer uses the settings, so it is deleted before them.
    if (synth != nullptr) delete_fluid_synth(synth);
    delete_fluid_settings(settings);
  }
  Synth(const Synth&) = delete;
  Synth& operator=(const Synth&) = delete;
};

Synth& TheSynth() {
  static Synth synth;
  return synth;
}

// Appends the next `count` samples to both sides. Pointers are taken after the resize, which may
// move the buffers.
void Write(fluid_synth_t* synth, int count, std::vector<float>& left, std::vector<float>& right) {
  const std::size_t from = left.size();
  left.resize(from + count);
  right.resize(from + count);
  fluid_synth_write_float(synth, count, left.data() + from, 0, 1, right.data() + from, 0, 1);
}

}  // namespace

bool RenderTune(const Tune& tune, Sound* sound, std::string* error) {
  Synth& player = TheSynth();
  if (!player.loaded) {
    *error = "the General MIDI sound font (fluid-soundfont-gm, /usr/share/sounds/sf2/FluidR3_GM.sf2) cannot be loaded";
    return false;
  }
  fluid_synth_t* synth = player.synth;
  // Clears what the previous tune left sounding and its channel state, so the programs must be
  // chosen after it.
  fluid_synth_system_reset(synth);
  for (const auto& [channel, program] : tune.programs) fluid_synth_program_change(synth, channel, program);
  struct Event {
    int sample;
    bool on;
    // Points into tune.notes, which stays unchanged during the call.
    const TuneNote* note;
  };
  // At tempo 120 a beat is 11025 samples, so a one-beat note at beat 0 is released at sample
  // 10143.
  const double samplesPerBeat = kMusicFrequency * 60.0 / tune.tempo;
  std::vector<Event> events;
  for (const TuneNote& note : tune.notes) {
    events.push_back({static_cast<int>(std::lround(note.beat * samplesPerBeat)), true, &note});
    events.push_back({static_cast<int>(std::lround((note.beat + note.beats * kHeld) * samplesPerBeat)), false, &note});
  }
  // At one moment the notes that end go before those that start.
  std::stable_sort(events.begin(), events.end(),
                   [](const Event& a, const Event& b) { return a.sample != b.sample ? a.sample < b.sample : !a.on && b.on; });
  std::vector<float> left, right;
  const int loop = static_cast<int>(std::lround(tune.beats * samplesPerBeat));
  left.reserve(loop + kRingSeconds * kMusicFrequency);
  right.reserve(left.capacity());
  for (const Event& event : events) {
    // Renders up to the event's moment before applying it, so each note starts on its exact
    // sample; events at one moment render nothing between them.
    if (event.sample > static_cast<int>(left.size())) Write(synth, event.sample - static_cast<int>(left.size()), left, right);
    // A note-off names only channel and key, so a repeated key relies on the earlier note's end
    // being sent first.
    if (event.on) fluid_synth_noteon(synth, event.note->channel, event.note->key, event.note->velocity);
    else fluid_synth_noteoff(synth, event.note->channel, event.note->key);
  }
  const int length = loop + static_cast<int>(kRingSeconds * kMusicFrequency);
  if (length > static_cast<int>(left.size())) Write(synth, length - static_cast<int>(left.size()), left, right);
  // Mono, the ring after the loop's end added onto its start, so the loop plays on without a seam.
  std::vector<double> mono(loop, 0.0);
  // The modulo wraps as often as needed: a half-second loop is 11025 samples and its ring 55125,
  // five times round. ParseTune's shortest loop keeps `loop` above 0.
  for (int i = 0; i < length; ++i) mono[i % loop] += 0.5 * (left[i] + right[i]);
  // As loud as kMusicLoudness asks (10 dB under the voices), its loudest sample kept under kMusicPeak.
  double peak = 0;
  for (double v : mono) peak = std::max(peak, std::abs(v));
  const double loudness = Loudness(mono, kMusicFrequency);
  // The smaller gain wins. A loop measured at -24 needs 6 dB less to reach -30, a gain of about
  // 0.5; with a peak of 0.8 the peak limit would allow 0.625, so 0.5 is used.
  const double scale = peak > 0 && std::isfinite(loudness)
                           ? std::min(std::pow(10.0, (kMusicLoudness - loudness) / 20), kMusicPeak / peak)
                           : 0;
  sound->frequency = kMusicFrequency;
  sound->samples.resize(loop);
  // The scaled peak is at most kMusicPeak, half of full scale, so the cast cannot overflow.
  for (int i = 0; i < loop; ++i) sound->samples[i] = static_cast<std::int16_t>(std::lround(mono[i] * scale * 32767));
  if (peak <= 0) {
    *error = "the tune gave silence";
    return false;
  }
  return true;
}

}  // namespace assets
