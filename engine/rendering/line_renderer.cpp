/*
 * Stores a line's points, widths and colours and works out the box they fill. The colour setters
 * share two helpers that pick which gradient key to overwrite. Both box methods build on
 * PointsBox, which stays in the space the points are stored in, so useWorldSpace_ decides which of
 * the two must convert the result.
 */
#include "engine/rendering/line_renderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"

namespace engine {

void LineRenderer::Describe(TypeBuilder<LineRenderer>& t) {
  t.Field("positions", &LineRenderer::positions_)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace_)
      .Field("loop", &LineRenderer::loop_)
      .Field("startWidth", &LineRenderer::startWidth_)
      .Field("endWidth", &LineRenderer::endWidth_)
      .Field("widthMultiplier", &LineRenderer::widthMultiplier_)
      .Field("colorGradient", &LineRenderer::colorGradient_)
      .Field("numCapVertices", &LineRenderer::numCapVertices_)
      .Field("numCornerVertices", &LineRenderer::numCornerVertices_)
      .Field("textureMode", &LineRenderer::textureMode_)
      .Field("alignment", &LineRenderer::alignment_);
  t.Method("SetPositionCount", &LineRenderer::SetPositionCount);
  t.Method("SetWidthMultiplier", &LineRenderer::SetWidthMultiplier);
  t.Method("SetLoop", &LineRenderer::SetLoop);
}

void LineRenderer::SetPositionCount(int count) {
  // A negative count has to become 0 before the cast, as std::size_t would turn it into a huge
  // size.
  positions_.resize(static_cast<std::size_t>(count < 0 ? 0 : count), Vector3::zero);
}

void LineRenderer::SetPosition(int index, Vector3 position) {
  if (index < 0 || index >= positionCount()) {
    Debug::LogError(gameObject().Path() + " (LineRenderer.SetPosition): index " + std::to_string(index) +
                    " is outside 0.." + std::to_string(positionCount() - 1));
    return;
  }
  positions_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) {
    Debug::LogError(gameObject().Path() + " (LineRenderer.GetPosition): index " + std::to_string(index) +
                    " is outside 0.." + std::to_string(positionCount() - 1));
    return Vector3::zero;
  }
  return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
  // The span must not view this line's own points, because assign needs a source outside the
  // vector.
  positions_.assign(positions.begin(), positions.end());
}

float LineRenderer::GetWidthAt(float t) const {
  // The negated test also sends NaN to 0, since NaN fails every ordered comparison.
  if (!(t >= 0.0f)) t = 0.0f;
  if (t > 1.0f) t = 1.0f;
  // Widths 1 and 3 with multiplier 2 give (1 + 2 * 0.25) * 2 = 3 at t = 0.25.
  return (startWidth_ + (endWidth_ - startWidth_) * t) * widthMultiplier_;
}

namespace {

// Scans unsorted keys; null means an empty list. The strict < keeps the first listed of equal
// times. The pointer is good only until the list grows.
template <class Key>
Key* Earliest(std::vector<Key>& keys) {
  Key* best = nullptr;
  for (Key& k : keys) {
    if (best == nullptr || k.time < best->time) best = &k;
  }
  return best;
}

template <class Key>
Key* Latest(std::vector<Key>& keys) {
  Key* best = nullptr;
  for (Key& k : keys) {
    if (best == nullptr || k.time > best->time) best = &k;
  }
  return best;
}

}  // namespace

void LineRenderer::SetStartColor(Color color) {
  if (GradientColorKey* k = Earliest(colorGradient_.colorKeys)) {
    k->color = color.WithAlpha(1.0f);
  } else {
    colorGradient_.colorKeys.push_back({color.WithAlpha(1.0f), 0.0f});
  }
  if (GradientAlphaKey* k = Earliest(colorGradient_.alphaKeys)) {
    k->alpha = color.a;
  } else {
    colorGradient_.alphaKeys.push_back({color.a, 0.0f});
  }
}

// If SetStartColor has just filled an empty list, its single key is also the latest, so this call
// recolours that key and adds none.
void LineRenderer::SetEndColor(Color color) {
  if (GradientColorKey* k = Latest(colorGradient_.colorKeys)) {
    k->color = color.WithAlpha(1.0f);
  } else {
    colorGradient_.colorKeys.push_back({color.WithAlpha(1.0f), 1.0f});
  }
  if (GradientAlphaKey* k = Latest(colorGradient_.alphaKeys)) {
    k->alpha = color.a;
  } else {
    colorGradient_.alphaKeys.push_back({color.a, 1.0f});
  }
}

Bounds LineRenderer::PointsBox() const {
  if (positions_.empty()) return {};
  // Starting from a real point keeps the origin out of the box.
  Vector3 lo = positions_.front();
  Vector3 hi = lo;
  for (const Vector3& p : positions_) {
    lo = Vector3::Min(lo, p);
    hi = Vector3::Max(hi, p);
  }
  // A straight blend is widest at one of its ends. Widths 1 and 3 with multiplier 2 give half = 3.
  const float half = 0.5f * std::max(std::fabs(startWidth_), std::fabs(endWidth_)) * std::fabs(widthMultiplier_);
  const Vector3 grow{half, half, 0.0f};
  Bounds box;
  box.SetMinMax(lo - grow, hi + grow);
  return box;
}

Bounds LineRenderer::localBounds() const {
  if (positions_.empty()) return {};
  if (!useWorldSpace_) return PointsBox();
  return TransformBounds(transform().worldToLocalMatrix(), PointsBox());
}

Bounds LineRenderer::bounds() const {
  // An empty line sits at its object; PointsBox would put it at the origin.
  if (positions_.empty()) return {transform().position(), Vector3::zero};
  if (useWorldSpace_) return PointsBox();
  return TransformBounds(transform().localToWorldMatrix(), PointsBox());
}

}  // namespace engine
