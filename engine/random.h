#pragma once
// Random numbers for game code: one global generator (std::mt19937_64) behind a static facade, shared by every
// world. Main thread only. Unseeded, it starts from a seed taken from std::random_device on first use; tests call
// InitState(seed) for a reproducible sequence. Every draw is computed from the generator's raw 64-bit output with
// our own mapping, so a seed gives the same numbers on every platform and standard library.
//
// Scripted mode (tests): Script({...}) queues values; each following call of Range, value, insideUnitCircle and
// NewKey128 takes the next queued value(s) instead of drawing (insideUnitCircle takes two: x then y), and falls
// back to the generator once the queue is empty. A scripted value outside what the call can return is pulled
// into that range (and a warning is logged), so a mistaken script cannot push game code past its bounds.

#include <compare>
#include <cstdint>
#include <initializer_list>

#include "engine/math/vector2.h"

namespace engine {

// 128 random bits, ordered as one unsigned 128-bit number (high first). Used as "order by a fresh random key".
struct Key128 {
  std::uint64_t high = 0;
  std::uint64_t low = 0;
  friend auto operator<=>(const Key128&, const Key128&) = default;
};

class Random {
 public:
  // Restarts the generator from seed (the script queue is left alone).
  static void InitState(std::uint64_t seed);

  // Integer in [min, max). Equal bounds give min. min > max gives a value in (max, min], as the usual engine
  // does. Any int bounds work (no overflow). A scripted value is truncated toward zero, then clamped.
  static int Range(int min, int max);
  // Float in the closed range between the bounds, in either order (Range(3, 1) is in [1, 3]). Non-finite
  // bounds give min.
  static float Range(float min, float max);
  // Float in [0, 1], both ends included.
  static float value();
  // Point inside or on the unit circle, uniform over its area. A scripted point outside the circle is
  // scaled onto it.
  static Vector2 insideUnitCircle();
  // 128 bits from the same generator. A scripted value v (>= 0) gives {high = v truncated, low = 0}, so a
  // script can fix the order of a shuffle.
  static Key128 NewKey128();

  // Appends values to the script queue.
  static void Script(std::initializer_list<double> values);
  static void ClearScript();
  static int ScriptedCount();  // values still queued
};

}  // namespace engine
