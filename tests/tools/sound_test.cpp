// The asset step's sounds as a child hears them: a voice whose text ends on a pause mark keeps that pause at its
// end, so a call joined from clips with no gap still pauses at its comma, and every effect plays under the voices'
// loudness with its peaks under -1 dBFS.
#include "tools/assets/sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/assets/loudness.h"

namespace {

// -40 dBFS: quieter than this is heard as silence between words.
constexpr double kQuiet = 0.01 * 32767;

std::vector<double> Wave(const assets::Sound& sound) {
  std::vector<double> wave;
  for (std::int16_t s : sound.samples) wave.push_back(s / 32767.0);
  return wave;
}

assets::Sound Spoken(const std::string& text) {
  assets::Sound sound;
  std::string error;
  EXPECT_TRUE(assets::Speak(text, &sound, &error)) << error;
  return sound;
}

// Seconds of silence at the sound's end.
double SilentEnd(const assets::Sound& sound) {
  const auto loud = std::find_if(sound.samples.rbegin(), sound.samples.rend(),
                                 [](std::int16_t s) { return std::abs(s) >= kQuiet; });
  return static_cast<double>(loud - sound.samples.rbegin()) / sound.frequency;
}

// The longest run of silence in the sound, in seconds.
double LongestSilence(const assets::Sound& sound) {
  std::size_t longest = 0, run = 0;
  for (std::int16_t s : sound.samples) {
    run = std::abs(s) < kQuiet ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return static_cast<double>(longest) / sound.frequency;
}

// `first` followed at once by `second`, as the dialogue channel plays clips queued with no gap, and the seconds of
// silence heard at their join.
double SilenceAtJoin(const assets::Sound& first, const assets::Sound& second) {
  const auto quiet = [](std::int16_t s) { return std::abs(s) < kQuiet; };
  const auto end = std::find_if_not(first.samples.rbegin(), first.samples.rend(), quiet) - first.samples.rbegin();
  const auto start = std::find_if_not(second.samples.begin(), second.samples.end(), quiet) - second.samples.begin();
  return static_cast<double>(end + start) / first.frequency;
}

// A clip ends on the pause its last mark asks for (a comma's quarter second, a full stop's and an exclamation's
// half second), and a clip with no mark on the short margin alone; the voice is still at the voices' loudness.
TEST(SoundTest, AVoiceKeepsThePauseItsLastMarkAsksFor) {
  struct Case {
    const char* text;
    double pause;  // at least, in seconds
  };
  const Case cases[] = {
      {"کوچولوی دوست‌داشتنی،", 0.22}, {"آفرین!", 0.45}, {"توپ زیرِ تخت قل خورد.", 0.42}, {"آفرین", 0.0},
  };
  for (const Case& c : cases) {
    const assets::Sound sound = Spoken(c.text);
    const double pause = SilentEnd(sound);
    if (c.pause > 0) {
      EXPECT_GE(pause, c.pause) << c.text << " ends on " << pause << " s of silence";
      EXPECT_LE(pause, c.pause + 0.15) << c.text << " ends on " << pause << " s of silence";
    } else {
      EXPECT_LE(pause, 0.06) << c.text << " ends on " << pause << " s of silence";
    }
    EXPECT_NEAR(assets::Loudness(Wave(sound), sound.frequency), assets::kVoiceLoudness, 0.1) << c.text;
  }
  EXPECT_EQ(assets::PauseAfter("سلام، "), assets::PauseAfter("سلام،"));
  EXPECT_EQ(assets::PauseAfter("سلام"), 0.0);
}

// Word in story's call, «کوچولوی دوست‌داشتنی،» + a letter's name + «را پیدا کنیم!», is three clips played one
// after the other with no gap: the comma's pause is heard at the first join, as espeak-ng pauses at a comma inside
// one sentence, and the name runs on into «را» with none.
TEST(SoundTest, AJoinedCallPausesAtItsComma) {
  const assets::Sound lovely = Spoken("کوچولوی دوست‌داشتنی،");
  const assets::Sound name = Spoken("بِ");
  const assets::Sound find = Spoken("را پیدا کنیم!");
  const double comma = SilenceAtJoin(lovely, name);
  EXPECT_GE(comma, 0.22) << "the comma's pause at the join";
  EXPECT_NEAR(comma, LongestSilence(Spoken("کوچولوی دوست‌داشتنی، بِ")), 0.08) << "as long as inside one sentence";
  EXPECT_LT(SilenceAtJoin(name, find), 0.15) << "no pause where the call has no mark";
}

// Every effect plays at kEffectLoudness (EBU R128), under the voices, so the "right" that starts with a praise
// leaves the praise heard; its loudest sample at or under -1 dBFS; and it is still heard (not silence).
TEST(SoundTest, EffectsPlayUnderTheVoices) {
  EXPECT_LE(assets::kEffectLoudness, assets::kVoiceLoudness);
  for (const char* name : {"tap", "pop", "right", "wrong", "whoosh", "splash", "flip", "chime", "fanfare", "boing",
                           "twinkle"}) {
    ASSERT_TRUE(assets::IsEffect(name)) << name;
    const assets::Sound sound = assets::MakeEffect(name);
    ASSERT_FALSE(sound.samples.empty()) << name;
    const double loudness = assets::Loudness(Wave(sound), sound.frequency);
    EXPECT_NEAR(loudness, assets::kEffectLoudness, 0.3) << name << " plays at " << loudness << " LUFS";
    int peak = 0;
    for (std::int16_t s : sound.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_LE(peak / 32767.0, assets::kVoicePeak + 1e-4) << name << " peaks at " << peak;
  }
}

}  // namespace
