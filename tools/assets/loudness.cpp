#include "tools/assets/loudness.h"

#include <algorithm>
#include <cmath>
#include <ebur128.h>
#include <limits>

namespace assets {

namespace {

constexpr unsigned long kBlockMilliseconds = 400;  // the gating block of integrated loudness
constexpr double kLimiterSeconds = 0.005;          // the limiter's hold and its smoothing, each either side

struct Meter {
  explicit Meter(int frequency)
      : state(ebur128_init(1, static_cast<unsigned long>(frequency), EBUR128_MODE_I)) {}
  ~Meter() {
    if (state != nullptr) ebur128_destroy(&state);
  }
  Meter(const Meter&) = delete;
  Meter& operator=(const Meter&) = delete;
  ebur128_state* state;
};

// The gain each sample may take so that none passes `limit`, held over `reach` samples either side and then
// averaged over the same reach: the average of gains that are each at most this sample's own stays under it.
void LimitPeaks(std::vector<double>& samples, double limit, int reach) {
  const auto count = static_cast<std::ptrdiff_t>(samples.size());
  std::vector<double> allowed(samples.size());
  for (std::ptrdiff_t i = 0; i < count; ++i) {
    const double size = std::abs(samples[i]);
    allowed[i] = size > limit ? limit / size : 1.0;
  }
  std::vector<double> held(samples.size());
  for (std::ptrdiff_t i = 0; i < count; ++i) {
    const auto from = allowed.begin() + std::max<std::ptrdiff_t>(0, i - reach);
    const auto to = allowed.begin() + std::min(count, i + reach + 1);
    held[i] = *std::min_element(from, to);
  }
  for (std::ptrdiff_t i = 0; i < count; ++i) {
    double sum = 0;
    for (std::ptrdiff_t j = i - reach; j <= i + reach; ++j) sum += j < 0 || j >= count ? 1.0 : held[j];
    samples[i] *= std::min(allowed[i], sum / (2 * reach + 1));
  }
}

}  // namespace

double Loudness(const std::vector<double>& samples, int frequency) {
  constexpr double kUnmeasured = -std::numeric_limits<double>::infinity();
  if (samples.empty() || frequency <= 0) return kUnmeasured;
  Meter meter(frequency);
  if (meter.state == nullptr) return kUnmeasured;
  const unsigned long milliseconds = static_cast<unsigned long>(samples.size() * 1000 / frequency);
  const bool shortClip = milliseconds < kBlockMilliseconds;
  // A short clip's window is the clip itself, rounded down to whole milliseconds, so no silence is measured in (the
  // meter keeps the last 0.4 s, one block, for its momentary loudness).
  if (milliseconds == 0) return kUnmeasured;
  if (ebur128_add_frames_double(meter.state, samples.data(), samples.size()) != EBUR128_SUCCESS) return kUnmeasured;
  double loudness = kUnmeasured;
  const int result = shortClip ? ebur128_loudness_window(meter.state, milliseconds, &loudness)
                               : ebur128_loudness_global(meter.state, &loudness);
  return result == EBUR128_SUCCESS && std::isfinite(loudness) ? loudness : kUnmeasured;
}

void SetLoudness(std::vector<double>& samples, int frequency, double loudness, double peak) {
  const double measured = Loudness(samples, frequency);
  if (!std::isfinite(measured)) return;
  const double gain = std::pow(10.0, (loudness - measured) / 20);
  double loudest = 0;
  for (double& sample : samples) {
    sample *= gain;
    loudest = std::max(loudest, std::abs(sample));
  }
  if (loudest > peak) LimitPeaks(samples, peak, std::max(1, static_cast<int>(kLimiterSeconds * frequency)));
}

}  // namespace assets
