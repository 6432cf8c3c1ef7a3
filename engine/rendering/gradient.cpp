/*
 * Samples a gradient at a time between 0 and 1. Colour and alpha have separate key lists; each is
 * searched for the keys around t, blended and joined into one Color. The alpha inside a colour key
 * is not used, and an empty list gives white or full alpha.
 */
#include "engine/rendering/gradient.h"

#include <cmath>

namespace engine {

namespace {

// The keys just before and just after t (by time; equal times: the first listed), or -1 when there is none on
// that side. Works on unsorted lists without allocating.
template <class Key>
void Neighbours(const std::vector<Key>& keys, float t, int& below, int& above) {
  // For keys at 0, 0.5 and 1, t = 0.25 gives indices 0 and 1, while t = 0.5 gives 1 for both.
  below = -1;
  above = -1;
  for (int i = 0; i < static_cast<int>(keys.size()); ++i) {
    const float k = keys[static_cast<std::size_t>(i)].time;
    if (k <= t && (below < 0 || k > keys[static_cast<std::size_t>(below)].time)) below = i;
    if (k >= t && (above < 0 || k < keys[static_cast<std::size_t>(above)].time)) above = i;
  }
}

// The blend weight of `above` between the two keys, per mode.
template <class Key>
float Weight(const Key& lo, const Key& hi, float t, GradientMode mode) {
  // For keys at 0.2 and 0.6 and t = 0.3, Fixed already takes the later key in full; otherwise the
  // weight is 0.25.
  if (mode == GradientMode::Fixed) return t > lo.time ? 1.0f : 0.0f;
  const float span = hi.time - lo.time;
  return span > 0.0f ? (t - lo.time) / span : 0.0f;
}

}  // namespace

Color Gradient::Evaluate(float t) const {
  if (!(t >= 0.0f)) t = 0.0f;  // also NaN
  if (t > 1.0f) t = 1.0f;

  Color rgb = Color::white;
  if (!colorKeys.empty()) {
    int lo = 0;
    int hi = 0;
    Neighbours(colorKeys, t, lo, hi);
    // Before the earliest key or past the latest, that key's colour holds; nothing is
    // extrapolated.
    if (lo < 0) {
      rgb = colorKeys[static_cast<std::size_t>(hi)].color;
    } else if (hi < 0 || hi == lo) {
      rgb = colorKeys[static_cast<std::size_t>(lo)].color;
    } else {
      const GradientColorKey& a = colorKeys[static_cast<std::size_t>(lo)];
      const GradientColorKey& b = colorKeys[static_cast<std::size_t>(hi)];
      rgb = Color::LerpUnclamped(a.color, b.color, Weight(a, b, t, mode));
    }
  }

  float alpha = 1.0f;
  if (!alphaKeys.empty()) {
    int lo = 0;
    int hi = 0;
    Neighbours(alphaKeys, t, lo, hi);
    if (lo < 0) {
      alpha = alphaKeys[static_cast<std::size_t>(hi)].alpha;
    } else if (hi < 0 || hi == lo) {
      // Equal indices mean t falls exactly on a key, so no blend is needed.
      alpha = alphaKeys[static_cast<std::size_t>(lo)].alpha;
    } else {
      const GradientAlphaKey& a = alphaKeys[static_cast<std::size_t>(lo)];
      const GradientAlphaKey& b = alphaKeys[static_cast<std::size_t>(hi)];
      alpha = a.alpha + (b.alpha - a.alpha) * Weight(a, b, t, mode);
    }
  }
  return {rgb.r, rgb.g, rgb.b, alpha};
}

// Compares exactly and in list order, so the same keys listed differently count as unequal.
bool operator==(const Gradient& a, const Gradient& b) {
  if (a.mode != b.mode || a.colorKeys.size() != b.colorKeys.size() || a.alphaKeys.size() != b.alphaKeys.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.colorKeys.size(); ++i) {
    if (a.colorKeys[i].color != b.colorKeys[i].color || a.colorKeys[i].time != b.colorKeys[i].time) return false;
  }
  for (std::size_t i = 0; i < a.alphaKeys.size(); ++i) {
    if (a.alphaKeys[i].alpha != b.alphaKeys[i].alpha || a.alphaKeys[i].time != b.alphaKeys[i].time) return false;
  }
  return true;
}

}  // namespace engine
