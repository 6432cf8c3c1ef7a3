/*
 * Turns raw generator output into ranged integers, floats, circle points and keys, letting queued
 * scripted numbers take the place of draws. A drawing method first asks TakeScripted; a number
 * from the queue is fitted to the method's range, otherwise NextBits supplies bits that Below or
 * UnitClosed maps. Generator, seeded flag and queue sit in one static state without a lock, so
 * calls must not overlap between threads.
 */
#include "engine/random.h"

#include <cmath>
#include <deque>
#include <limits>
#include <random>
#include <string>

#include "engine/log.h"

namespace engine {
namespace {

struct RandomState {
  std::mt19937_64 generator;
  bool seeded = false;
  std::deque<double> script;
};

RandomState& State() {
  static RandomState state;
  return state;
}

std::uint64_t NextBits() {
  RandomState& s = State();
  if (!s.seeded) {
    std::random_device device;
    // One device call fills the upper 32 bits and the other the lower.
    s.generator.seed((static_cast<std::uint64_t>(device()) << 32) ^ device());
    s.seeded = true;
  }
  return s.generator();
}

// Uniform in [0, n) for n >= 1, without modulo bias (rejection of the short last block).
std::uint64_t Below(std::uint64_t n) {
  // The limit is a multiple of n, so each remainder is equally likely below it. For n = 10 the
  // maximum ends in 5, so the top values from the limit up are redrawn. n = 0 would divide by
  // zero.
  const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % n;
  std::uint64_t bits = NextBits();
  while (bits >= limit) bits = NextBits();
  return bits % n;
}

// Uniform in [0, 1], both ends reachable (53 bits over 2^53 - 1).
double UnitClosed() { return static_cast<double>(NextBits() >> 11) / 9007199254740991.0; }

bool TakeScripted(double& out) {
  RandomState& s = State();
  if (s.script.empty()) return false;
  out = s.script.front();
  s.script.pop_front();
  return true;
}

double PullInto(double value, double lo, double hi, const char* call) {
  // NaN fails both comparisons, so it needs its own test; callers cast the result to an integer,
  // which is undefined for NaN.
  if (std::isnan(value) || value < lo || value > hi) {
    Debug::LogWarning(std::string("Random: scripted value ") + std::to_string(value) + " is outside what " + call +
                      " returns; clamped");
    if (std::isnan(value)) return lo;
    return value < lo ? lo : hi;
  }
  return value;
}

}  // namespace

void Random::InitState(std::uint64_t seed) {
  // Setting the flag as well keeps NextBits from replacing this seed on the first draw.
  State().generator.seed(seed);
  State().seeded = true;
}

int Random::Range(int min, int max) {
  // The reachable values: [min, max) normally, (max, min] when the bounds are reversed, min when equal.
  const std::int64_t lo = min < max ? min : (min > max ? static_cast<std::int64_t>(max) + 1 : min);
  // Range(5, 2) gives lo = 3 and hi = 5. The 64-bit bounds keep hi - lo from overflowing across
  // the full int span.
  const std::int64_t hi = min < max ? static_cast<std::int64_t>(max) - 1 : min;
  double scripted = 0.0;
  if (TakeScripted(scripted)) {
    return static_cast<int>(PullInto(std::trunc(scripted), static_cast<double>(lo), static_cast<double>(hi), "Range(int)"));
  }
  const auto count = static_cast<std::uint64_t>(hi - lo) + 1;
  return static_cast<int>(lo + static_cast<std::int64_t>(Below(count)));
}

float Random::Range(float min, float max) {
  // Returns before the queue is touched, so this call uses up neither a scripted value nor a draw.
  if (!std::isfinite(min) || !std::isfinite(max)) return min;
  const float lo = min < max ? min : max, hi = min < max ? max : min;
  double scripted = 0.0;
  if (TakeScripted(scripted)) return static_cast<float>(PullInto(scripted, lo, hi, "Range(float)"));
  const double t = UnitClosed();
  // Working in double keeps hi - lo finite even for the widest float bounds.
  const auto value = static_cast<float>(static_cast<double>(lo) + (static_cast<double>(hi) - lo) * t);
  return value < lo ? lo : (value > hi ? hi : value);  // rounding to float never leaves the range
}

float Random::value() {
  double scripted = 0.0;
  if (TakeScripted(scripted)) return static_cast<float>(PullInto(scripted, 0.0, 1.0, "value"));
  return static_cast<float>(UnitClosed());
}

Vector2 Random::insideUnitCircle() {
  double x = 0.0, y = 0.0;
  const bool haveX = TakeScripted(x);
  const bool haveY = haveX && TakeScripted(y);
  if (haveX) {
    if (!haveY) y = 0.0;
    if (std::isnan(x)) x = 0.0;
    if (std::isnan(y)) y = 0.0;
    const double length = std::sqrt(x * x + y * y);
    // A scripted (3, 4) has length 5 and becomes (0.6, 0.8).
    if (length > 1.0) {
      Debug::LogWarning("Random: scripted insideUnitCircle point lies outside the circle; scaled onto it");
      x /= length;
      y /= length;
    }
    return {static_cast<float>(x), static_cast<float>(y)};
  }
  // Points are drawn in the enclosing square until one falls inside the circle, which keeps the
  // density even. The number of draws used therefore varies from call to call.
  for (;;) {
    x = UnitClosed() * 2.0 - 1.0;
    y = UnitClosed() * 2.0 - 1.0;
    if (x * x + y * y <= 1.0) return {static_cast<float>(x), static_cast<float>(y)};
  }
}

Key128 Random::NewKey128() {
  double scripted = 0.0;
  if (TakeScripted(scripted)) {
    // The upper bound is the largest double below 2^64; 2^64 itself would not fit the cast.
    const double high = PullInto(std::trunc(scripted), 0.0, 18446744073709549568.0, "NewKey128");
    return {static_cast<std::uint64_t>(high), 0};
  }
  const std::uint64_t high = NextBits();
  return {high, NextBits()};
}

void Random::Script(std::initializer_list<double> values) {
  for (double v : values) State().script.push_back(v);
}

// The generator is untouched, so later draws continue its sequence.
void Random::ClearScript() { State().script.clear(); }

int Random::ScriptedCount() { return static_cast<int>(State().script.size()); }

}  // namespace engine
