/*
 * Converts between float and 8-bit colours, blends them and gives checked access to channels by
 * index. Conversion to bytes and byte blending each go through a helper that keeps the result
 * within 0 to 255, so no channel wraps round. The clamped Lerp versions only limit t and leave the
 * blending to LerpUnclamped.
 */
#include "engine/math/color.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/math/mathf.h"

namespace engine {
namespace {

std::uint8_t ToByte(float channel) {
  // NaN is replaced by 0 before the cast, which would be undefined for it. A channel of 0.5 gives
  // 127.5, which rounds to the even 128.
  return static_cast<std::uint8_t>(Mathf::Round(Mathf::Clamp01(std::isnan(channel) ? 0.0f : channel) * 255.0f));
}

// (uint8)(a + (b - a) * t) truncated toward zero, kept inside [0, 255] instead of wrapping.
std::uint8_t LerpByte(std::uint8_t a, std::uint8_t b, float t) {
  // Blending 10 to 20 at t = 0.55 gives 15.5, stored as 15.
  const float value = std::trunc(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t);
  if (!(value > 0.0f)) return 0;  // also NaN
  if (value >= 255.0f) return 255;
  return static_cast<std::uint8_t>(value);
}

[[noreturn]] void ThrowIndex(const char* type, int index) {
  throw std::out_of_range(std::string(type) + " index out of range: " + std::to_string(index));
}

}  // namespace

// Reuses the checked switch of the non-const version; the cast is only used to read.
float Color::operator[](int index) const { return const_cast<Color&>(*this)[index]; }

float& Color::operator[](int index) {
  switch (index) {
    case 0: return r;
    case 1: return g;
    case 2: return b;
    case 3: return a;
    default: ThrowIndex("Color", index);
  }
}

float Color::maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }

Color Color::Lerp(Color from, Color to, float t) { return LerpUnclamped(from, to, Mathf::Clamp01(t)); }

Color32::Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32::operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

std::uint8_t Color32::operator[](int index) const { return const_cast<Color32&>(*this)[index]; }

std::uint8_t& Color32::operator[](int index) {
  switch (index) {
    case 0: return r;
    case 1: return g;
    case 2: return b;
    case 3: return a;
    default: ThrowIndex("Color32", index);
  }
}

Color32 Color32::LerpUnclamped(Color32 from, Color32 to, float t) {
  return {LerpByte(from.r, to.r, t), LerpByte(from.g, to.g, t), LerpByte(from.b, to.b, t), LerpByte(from.a, to.a, t)};
}

Color32 Color32::Lerp(Color32 from, Color32 to, float t) { return LerpUnclamped(from, to, Mathf::Clamp01(t)); }

}  // namespace engine
