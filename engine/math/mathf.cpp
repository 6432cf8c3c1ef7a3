/*
 * Provides the scalar helpers that need more than a line: rounding, wrapping, angles and
 * smoothing. The integer conversions share one saturating cast, and the rounding calls share one
 * half-to-even routine. The angle functions all rest on DeltaAngle, which itself rests on Repeat,
 * so a change to Repeat's range reaches every one of them.
 */
#include "engine/math/mathf.h"

#include <climits>

namespace engine {
namespace {

// Converts an already whole double to int, clamping to the int range; NaN gives 0.
int ToIntSaturated(double whole) {
  // NaN has to be caught first: it fails both range tests below and would reach a cast that is
  // undefined for it.
  if (std::isnan(whole)) return 0;
  if (whole <= static_cast<double>(INT_MIN)) return INT_MIN;
  if (whole >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(whole);
}

// Round half to even, independent of the floating-point rounding mode. Exact for every float (computed in double).
double RoundHalfEven(double d) {
  const double below = std::floor(d);
  const double fraction = d - below;
  if (fraction > 0.5) return below + 1.0;
  if (fraction < 0.5) return below;
  // An exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5, whose floor is
  // the odd -3, gives -2.
  return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

template <typename T>
T MinOf(std::initializer_list<T> values) {
  // An empty list gives 0 instead of reading past its end.
  if (values.size() == 0) return T{};
  T best = *values.begin();
  for (T v : values) best = v < best ? v : best;
  return best;
}

template <typename T>
T MaxOf(std::initializer_list<T> values) {
  if (values.size() == 0) return T{};
  T best = *values.begin();
  for (T v : values) best = v > best ? v : best;
  return best;
}

}  // namespace

float Mathf::Min(std::initializer_list<float> values) { return MinOf(values); }
float Mathf::Max(std::initializer_list<float> values) { return MaxOf(values); }
int Mathf::Min(std::initializer_list<int> values) { return MinOf(values); }
int Mathf::Max(std::initializer_list<int> values) { return MaxOf(values); }

float Mathf::Round(float f) {
  if (!std::isfinite(f)) return f;
  return static_cast<float>(RoundHalfEven(f));
}

int Mathf::RoundToInt(float f) { return ToIntSaturated(RoundHalfEven(f)); }
int Mathf::FloorToInt(float f) { return ToIntSaturated(std::floor(static_cast<double>(f))); }
int Mathf::CeilToInt(float f) { return ToIntSaturated(std::ceil(static_cast<double>(f))); }

float Mathf::Repeat(float t, float length) {
  // Written as a negation so that a NaN length also returns 0.
  if (!(length > 0.0f)) return 0.0f;
  // Flooring makes negative input wrap upwards: -30 with length 360 gives 330. The clamp catches
  // rounding errors that would land just outside the range.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
  if (!(length > 0.0f)) return 0.0f;
  t = Repeat(t, length * 2.0f);
  // With length 3, t = 4 lies one past the peak and gives 3 - 1 = 2.
  return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  // Takes the shorter way round, within -180 to 180: from 350 to 10 is 20, from 10 to 350 is 340
  // and so becomes -20.
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  // Aims at current + delta, not target, to avoid the long way round: from 350 to 10 with a step
  // of 5 gives 355. The result may therefore pass 360.
  return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
  // A step of zero leaves velocity untouched and also avoids a pointless update.
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // A polynomial approximation of exp(-x), which stays between 0 and 1 for positive x.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  // Limiting the gap caps the speed; target is then moved to match, which is why the real one was
  // saved above.
  const float change = Clamp(current - target, -maxChange, maxChange);
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Never overshoot the real target.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    // Clears the speed so that the next call does not carry on past the target.
    velocity = 0.0f;
  }
  return output;
}

}  // namespace engine
