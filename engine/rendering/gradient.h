#pragma once
// Gradient: a colour over t in [0, 1], from colour keys (rgb) and alpha keys (a), as line renderers and
// particle colours use it. Value type; Evaluate allocates nothing.
//
// Evaluate(t): t is clamped to [0, 1] (NaN counts as 0). The rgb part comes from the colour keys, the alpha from
// the alpha keys, each on its own: before the first key (by time) that key's value, after the last key the last
// key's value; between two keys a straight blend (Blend mode) or the value of the later key (Fixed mode: each
// key's value holds over the stretch that ends at it). Keys need not be sorted (data may list them in any order);
// of keys with equal times the first listed wins. No colour keys: white; no alpha keys: alpha 1. The alpha of a
// colour key is ignored. Key times outside [0, 1] are used as they are.
//
// The default gradient is white to white, alpha 1 to 1.

#include <utility>
#include <vector>

#include "engine/fields.h"
#include "engine/math/color.h"

namespace engine {

struct GradientColorKey {
  Color color = Color::white;
  float time = 0.0f;
  static void Describe(RecordBuilder<GradientColorKey>& r) {
    r.Field("color", &GradientColorKey::color).Field("time", &GradientColorKey::time);
  }
};

struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;
  static void Describe(RecordBuilder<GradientAlphaKey>& r) {
    r.Field("alpha", &GradientAlphaKey::alpha).Field("time", &GradientAlphaKey::time);
  }
};

enum class GradientMode { Blend, Fixed };
ENGINE_ENUM_NAMES(GradientMode, {GradientMode::Blend, "Blend"}, {GradientMode::Fixed, "Fixed"})

struct Gradient {
  std::vector<GradientColorKey> colorKeys{{Color::white, 0.0f}, {Color::white, 1.0f}};
  std::vector<GradientAlphaKey> alphaKeys{{1.0f, 0.0f}, {1.0f, 1.0f}};
  GradientMode mode = GradientMode::Blend;

  Gradient() = default;
  Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas,
           GradientMode blendMode = GradientMode::Blend)
      : colorKeys(std::move(colors)), alphaKeys(std::move(alphas)), mode(blendMode) {}

  // Replaces both key lists (kept in the order given; Evaluate does not need them sorted).
  void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    colorKeys = std::move(colors);
    alphaKeys = std::move(alphas);
  }

  Color Evaluate(float t) const;

  static void Describe(RecordBuilder<Gradient>& r) {
    r.Field("colorKeys", &Gradient::colorKeys).Field("alphaKeys", &Gradient::alphaKeys).Field("mode", &Gradient::mode);
  }

  friend bool operator==(const Gradient& a, const Gradient& b);
};

}  // namespace engine
