#pragma once
// Colours. Color holds float r, g, b, a (usually in [0, 1]; not clamped except where said). Color32 holds 8-bit
// channels. Both are value types with no allocation.
// - Color == compares within the vector tolerance (squared distance below 1e-10); Color32 == is exact.
// - Color -> Color32 clamps each channel to [0, 1] and rounds channel * 255 (halves to even).
// - Color32 -> Color divides by 255.

#include <cstdint>

#include "engine/math/vector4.h"

namespace engine {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  explicit constexpr Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
  explicit constexpr operator Vector4() const { return {r, g, b, a}; }

  static const Color white, black, red, green, blue, yellow, cyan, magenta, gray, grey, clear;

  float operator[](int index) const;  // checked, throws std::out_of_range
  float& operator[](int index);

  float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  float maxColorComponent() const;  // of r, g, b
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

  static Color Lerp(Color a, Color b, float t);  // t clamped to [0, 1]
  static Color LerpUnclamped(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }

  friend Color operator+(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
  friend Color operator-(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
  friend Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
  friend Color operator*(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
  friend Color operator*(float s, Color a) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
  friend Color operator/(Color a, float s) { return {a.r / s, a.g / s, a.b / s, a.a / s}; }
  friend bool operator==(Color a, Color b) { return Vector4(a) == Vector4(b); }
  friend bool operator!=(Color a, Color b) { return !(a == b); }
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::yellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};  // the usual engine's warm yellow
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  Color32(Color c);        // NOLINT: implicit by design (clamps and rounds, see above)
  operator Color() const;  // NOLINT: implicit by design

  std::uint8_t operator[](int index) const;  // checked, throws std::out_of_range
  std::uint8_t& operator[](int index);

  // Per channel (uint8)(a + (b - a) * t), truncated toward zero; t clamped to [0, 1].
  static Color32 Lerp(Color32 a, Color32 b, float t);
  // The same without clamping t; a channel outside [0, 255] is clamped into it (never wraps).
  static Color32 LerpUnclamped(Color32 a, Color32 b, float t);

  friend bool operator==(Color32 x, Color32 y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }
  friend bool operator!=(Color32 x, Color32 y) { return !(x == y); }
};

}  // namespace engine
