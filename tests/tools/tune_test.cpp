// The games' tunes: the text a tune is kept in read into notes (a bad line refused with its number), and a tune
// played into a loop of exactly its length, well under the voices, without a step at the seam; every bundled tune
// plays on round its loop without dropping out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/assets/loudness.h"
#include "tools/assets/tune.h"

namespace {

// The longest stretch of the loop, in seconds, whose 10 ms windows are each quieter than `dbfs` (their root mean
// square, of full scale), counted round the seam: the loop's end runs on into its start.
double LongestQuiet(const assets::Sound& sound, double dbfs) {
  const std::size_t window = static_cast<std::size_t>(sound.frequency / 100);
  const std::size_t windows = window > 0 ? sound.samples.size() / window : 0;
  const double floor = std::pow(10.0, dbfs / 20) * 32767;
  std::vector<bool> quiet(windows);
  for (std::size_t w = 0; w < windows; ++w) {
    double power = 0;
    for (std::size_t i = w * window; i < (w + 1) * window; ++i) power += double(sound.samples[i]) * sound.samples[i];
    quiet[w] = std::sqrt(power / window) < floor;
  }
  std::size_t longest = 0, run = 0;
  for (std::size_t k = 0; k < 2 * windows; ++k) {  // twice round, so a run across the seam is counted whole
    run = quiet[k % windows] ? run + 1 : 0;
    longest = std::max(longest, std::min(run, windows));
  }
  return static_cast<double>(longest * window) / sound.frequency;
}

assets::Sound Played(const std::string& text) {
  assets::Tune tune;
  std::string error;
  assets::Sound sound;
  EXPECT_TRUE(assets::ParseTune(text, &tune, &error)) << error;
  EXPECT_TRUE(assets::RenderTune(tune, &sound, &error)) << error;
  return sound;
}

TEST(TuneTest, ReadsNotesChordsRestsAndRepeatsShorterParts) {
  assets::Tune tune;
  std::string error;
  ASSERT_TRUE(assets::ParseTune("# a comment\n"
                                "tempo 120\n"
                                "part 73 80: C4 F#4*0.5 Bb3*0.5 | r C4+E4+G4*2\n"
                                "drums 40: 36 42\n",
                                &tune, &error))
      << error;
  EXPECT_EQ(tune.tempo, 120);
  EXPECT_EQ(tune.beats, 5);  // 1 + 0.5 + 0.5 + 1 (the rest) + 2
  EXPECT_DOUBLE_EQ(tune.seconds(), 2.5);
  ASSERT_EQ(tune.programs.size(), 1u);
  EXPECT_EQ(tune.programs[0], std::make_pair(0, 73));
  const auto count = [&](int channel, int key) {
    return std::count_if(tune.notes.begin(), tune.notes.end(),
                         [&](const assets::TuneNote& n) { return n.channel == channel && n.key == key; });
  };
  EXPECT_EQ(count(0, 60), 2);  // C4 alone and in the chord
  EXPECT_EQ(count(0, 66), 1);  // F#4
  EXPECT_EQ(count(0, 58), 1);  // Bb3
  EXPECT_EQ(count(0, 64), 1);
  // The two-beat drum part repeats to fill five beats: 36 42 36 42 36, the last 42 would pass the end.
  EXPECT_EQ(count(9, 36), 3);
  EXPECT_EQ(count(9, 42), 2);
  const auto chord = std::find_if(tune.notes.begin(), tune.notes.end(),
                                  [](const assets::TuneNote& n) { return n.key == 67; });
  ASSERT_NE(chord, tune.notes.end());
  EXPECT_EQ(chord->beat, 3);
  EXPECT_EQ(chord->beats, 2);
  EXPECT_EQ(chord->velocity, 80);
}

TEST(TuneTest, RefusesWhatIsNotATune) {
  const struct {
    const char* text;
    const char* says;
  } cases[] = {
      {"part 0 80: C4\n", "no tempo"},
      {"tempo 120\n", "no part"},
      {"tempo 20\npart 0 80: C4\n", "line 1: tempo"},
      {"tempo 120 130\npart 0 80: C4\n", "line 1: tempo"},
      {"tempo 120\npart 0 80: H4\n", "line 2: \"H4\""},
      {"tempo 120\npart 0 80: C9\n", "line 2: \"C9\""},
      {"tempo 120\npart 0 80: C4*0\n", "line 2: \"C4*0\""},
      {"tempo 120\npart 0 80: C4*x\n", "line 2: \"C4*x\""},
      {"tempo 120\npart 0 80: C4*0.01 D4\n", "line 2: \"C4*0.01\""},
      {"tempo 240\npart 0 80: C4\n", "shorter than half a second"},
      {"tempo 120\npart 128 80: C4\n", "line 2: a part takes"},
      {"tempo 120\npart 0: C4\n", "line 2: a part takes"},
      {"tempo 120\npart 0 80 C4\n", "line 2: a part is"},
      {"tempo 120\ndrums 40: 20\n", "line 2: \"20\""},
      {"tempo 120\npart 0 80: |\n", "line 2: a part holds no notes"},
      {"tempo 120\nvolume 3\n", "line 2: \"volume\""},
      {"tempo 40\npart 0 80: C4*30\n", "longer than"},
  };
  for (const auto& c : cases) {
    assets::Tune tune;
    std::string error;
    EXPECT_FALSE(assets::ParseTune(c.text, &tune, &error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " gave \"" << error << "\"";
  }
}

TEST(TuneTest, PlaysOneLapQuietlyAndSeamlessly) {
  if (assets::SoundFontFile().empty()) GTEST_FAIL() << "no General MIDI sound font (fluid-soundfont-gm, scripts/setup)";
  assets::Tune tune;
  std::string error;
  // The lap opens with a rest and ends on a chord: the chord's ring after the lap must sound in that rest (as it
  // does when the loop comes round), not stop dead at the seam.
  ASSERT_TRUE(assets::ParseTune("tempo 120\npart 0 100: r C4 E4 C4+E4+G4\n", &tune, &error)) << error;
  assets::Sound sound;
  ASSERT_TRUE(assets::RenderTune(tune, &sound, &error)) << error;
  EXPECT_NEAR(sound.seconds(), 2.0, 1.0 / sound.frequency);
  const auto peakOf = [&](std::size_t from, std::size_t to) {
    int peak = 0;
    for (std::size_t i = from; i < to && i < sound.samples.size(); ++i) peak = std::max(peak, std::abs(int(sound.samples[i])));
    return peak;
  };
  const int peak = peakOf(0, sound.samples.size());
  std::vector<double> wave;
  for (std::int16_t sample : sound.samples) wave.push_back(sample / 32767.0);
  // 10 dB under the voices, however loud the synthesizer played it.
  EXPECT_NEAR(assets::Loudness(wave, sound.frequency), assets::kMusicLoudness, 0.5);
  EXPECT_LT(peak, 0.5 * 32767);
  EXPECT_GT(peakOf(0, sound.frequency / 20), peak / 50) << "the opening rest is silent: the ring was not folded";
  // Across the seam the wave moves as little as it does inside the lap.
  int largestStep = 0;
  for (std::size_t i = 1; i < sound.samples.size(); ++i) {
    largestStep = std::max(largestStep, std::abs(sound.samples[i] - sound.samples[i - 1]));
  }
  EXPECT_LE(std::abs(sound.samples.front() - sound.samples.back()), largestStep);
}

// A child hears the music stop when it is under -50 dBFS for more than a quarter of a second: no bundled tune does
// that anywhere round its loop, the seam included.
TEST(TuneTest, EveryBundledTunePlaysOnRoundItsLoop) {
  if (assets::SoundFontFile().empty()) GTEST_FAIL() << "no General MIDI sound font (fluid-soundfont-gm, scripts/setup)";
  constexpr double kQuiet = -50, kLongestDrop = 0.25;
  // The measure itself: a bar's rest is a drop, a held chord is none, and a drop across the seam counts whole
  // (half a beat's rest at each end of the loop make one beat of silence when it comes round).
  EXPECT_GT(LongestQuiet(Played("tempo 60\npart 0 100: C4 r*2 C4\n"), kQuiet), 1.0);
  EXPECT_LT(LongestQuiet(Played("tempo 60\npart 48 100: C4+E4+G4*4\n"), kQuiet), kLongestDrop);
  EXPECT_GT(LongestQuiet(Played("tempo 60\npart 0 100: r*0.5 C4*3 r*0.5\ndrums 100: r*0.5 36*3 r*0.5\n"), kQuiet), 0.3);
  int tunes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(KIDLEARN_CONTENT_DIR) / "art" / "tunes")) {
    if (entry.path().extension() != ".tune") continue;
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_LE(LongestQuiet(Played(text.str()), kQuiet), kLongestDrop) << "the music drops out";
    ++tunes;
  }
  EXPECT_GE(tunes, 7);
}

}  // namespace
