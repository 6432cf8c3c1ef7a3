#pragma once
// Scalar maths for game code: constants, clamping, interpolation, angles and rounding, all in 32-bit float.
// Every function is pure and allocation-free. Angles are in degrees unless a name says radians (Sin, Cos, ...).
// Conventions (docs/math.md):
// - Round / RoundToInt send halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// - The *ToInt functions clamp to the int range; NaN gives 0.
// - Sign(0) is 1.
// - Approximately(a, b) is |a - b| < max(1e-6 * max(|a|, |b|), Epsilon * 8).

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace engine {

struct Mathf {
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  // The smallest positive float (a denormal), as the usual engine defines it.
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

  static float Abs(float f) { return std::fabs(f); }
  static int Abs(int i) {  // saturates: Abs(INT_MIN) is INT_MAX
    return i >= 0 ? i : (i == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -i);
  }
  static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }  // 0 gives 1; NaN gives -1
  static float Min(float a, float b) { return a < b ? a : b; }
  static float Max(float a, float b) { return a > b ? a : b; }
  static int Min(int a, int b) { return a < b ? a : b; }
  static int Max(int a, int b) { return a > b ? a : b; }
  // Of a list; an empty list gives 0.
  static float Min(std::initializer_list<float> values);
  static float Max(std::initializer_list<float> values);
  static int Min(std::initializer_list<int> values);
  static int Max(std::initializer_list<int> values);

  static float Sqrt(float f) { return std::sqrt(f); }
  static float Pow(float f, float p) { return std::pow(f, p); }
  static float Exp(float p) { return std::exp(p); }
  static float Log(float f) { return std::log(f); }
  static float Log10(float f) { return std::log10(f); }
  static float Sin(float radians) { return std::sin(radians); }
  static float Cos(float radians) { return std::cos(radians); }
  static float Tan(float radians) { return std::tan(radians); }
  static float Asin(float f) { return std::asin(f); }
  static float Acos(float f) { return std::acos(f); }
  static float Atan(float f) { return std::atan(f); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }

  static float Floor(float f) { return std::floor(f); }
  static float Ceil(float f) { return std::ceil(f); }
  static float Round(float f);  // halves to even
  static int RoundToInt(float f);
  static int FloorToInt(float f);
  static int CeilToInt(float f);

  // Bounds are not reordered: a value below min gives min, otherwise a value above max gives max.
  static float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
  }
  static int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
  }
  static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

  static bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
  }

  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Where value lies between a and b, clamped to [0, 1]; a == b gives 0.
  static float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
  }
  // Lerp along the shorter way round the circle (degrees); the result is not wrapped into [0, 360).
  static float LerpAngle(float a, float b, float t);
  // Moves by at most maxDelta towards target; a negative maxDelta moves away.
  static float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
  }
  static float MoveTowardsAngle(float current, float target, float maxDelta);
  // The shortest signed difference target - current in degrees, in (-180, 180].
  static float DeltaAngle(float current, float target);

  // t wrapped into [0, length) (negative t wraps too: Repeat(-1, 3) == 2). length <= 0 gives 0.
  static float Repeat(float t, float length);
  // t bounced between 0 and length (negative t mirrors: PingPong(-1, 3) == 1). length <= 0 gives 0.
  static float PingPong(float t, float length);
  // Hermite ease between from and to, t clamped to [0, 1].
  static float SmoothStep(float from, float to, float t);
  // Critically damped spring towards target. Updates velocity. smoothTime is clamped to at least 1e-4;
  // deltaTime <= 0 returns current unchanged (velocity untouched). Pass Mathf::Infinity for no speed limit.
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                          float deltaTime);
};

}  // namespace engine
