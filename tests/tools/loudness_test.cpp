// The asset step's loudness: EBU R128's reading of a calibrated tone, a clip shorter than one gating block read
// over its whole length, and a sound set to a loudness with its peaks held under the limit.
#include "tools/assets/loudness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kFrequency = 22050;

std::vector<double> Sine(double seconds, double amplitude, double hertz = 997) {
  std::vector<double> samples(static_cast<std::size_t>(seconds * kFrequency));
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = amplitude * std::sin(2 * M_PI * hertz * i / kFrequency);
  return samples;
}

double Peak(const std::vector<double>& samples) {
  double peak = 0;
  for (double v : samples) peak = std::max(peak, std::abs(v));
  return peak;
}

// A 997 Hz tone 20 dB under full scale reads -23 LUFS (a full-scale one reads -3.01) at any length: a clip of
// 0.25 s, under one 0.4 s block, reads the same as 2 s of it, with no silence counted in.
TEST(LoudnessTest, ReadsATonesLoudnessWhateverItsLength) {
  for (double seconds : {2.0, 0.6, 0.25, 0.05}) {
    EXPECT_NEAR(assets::Loudness(Sine(seconds, 0.1), kFrequency), -23.01, 0.1) << seconds << " s";
  }
  EXPECT_TRUE(std::isinf(assets::Loudness({}, kFrequency)));
  EXPECT_TRUE(std::isinf(assets::Loudness(std::vector<double>(kFrequency, 0.0), kFrequency)));
}

TEST(LoudnessTest, SetsTheLoudnessAndHoldsThePeaks) {
  // A quiet tone: scaled to the loudness, nothing else changed.
  std::vector<double> tone = Sine(1.0, 0.01);
  assets::SetLoudness(tone, kFrequency, -20, 0.89);
  EXPECT_NEAR(assets::Loudness(tone, kFrequency), -20, 0.01);
  EXPECT_NEAR(Peak(tone), 0.141, 0.002);  // -23.01 LUFS at 0.1: 3 dB more
  // The same tone with a click eight times its height: at -20 LUFS the click would pass the peak; it is held at
  // the peak, the tone away from it keeps the plain gain, and the loudness stays within a tenth of an LU.
  std::vector<double> clicked = Sine(1.0, 0.01);
  clicked[kFrequency / 2] = 0.08;
  assets::SetLoudness(clicked, kFrequency, -20, 0.89);
  EXPECT_LE(Peak(clicked), 0.89);
  EXPECT_GT(Peak(clicked), 0.85) << "held at the peak, not turned down further";
  EXPECT_NEAR(assets::Loudness(clicked, kFrequency), -20, 0.1);
  const double gain = tone[100] / Sine(1.0, 0.01)[100];
  EXPECT_NEAR(clicked[100], Sine(1.0, 0.01)[100] * gain, 1e-3) << "the tone far from the click is not limited";
  // Silence stays silence.
  std::vector<double> silence(kFrequency, 0.0);
  assets::SetLoudness(silence, kFrequency, -20, 0.89);
  EXPECT_EQ(Peak(silence), 0.0);
}

}  // namespace
