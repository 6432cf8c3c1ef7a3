#pragma once
// The pure rules of the feed-the-aliens game: which shape each alien asks for, and what a released food does.
// No world needed; the component feeds them its lists.

#include <optional>
#include <vector>

#include "engine/math/vector2.h"

namespace feed_the_aliens {

// The 2D distance within which a released food reaches a mouth, inclusive.
inline constexpr float kMouthReach = 0.7f;

// Shapes for `alienCount` aliens from `spriteCount` pictures. `order` is the alien order (a shuffle of
// 0 .. alienCount-1): its first alien gets `termShape`, every later one a shape drawn uniformly from those not
// given yet. When every picture is taken already (fewer pictures than aliens), the draw takes any picture and
// `repeated` is set so the caller can log it. `draw(n)` returns a value in [0, n).
struct ShapeAssignment {
  std::vector<int> shapes;  // per alien index
  bool repeated = false;
};
template <class Draw>
ShapeAssignment AssignShapes(const std::vector<int>& order, int spriteCount, int termShape, Draw&& draw);

// What one release does. Mouths are walked in order; a cleared mouth (nullopt) is skipped. Every other mouth
// within reach before the food's own one is a wrong mouth (a mistake each); reaching the own mouth stops the walk.
struct ReleaseOutcome {
  std::vector<int> wrongMouths;  // in walk order
  bool eaten = false;            // the food's own mouth took it
};
ReleaseOutcome EvaluateRelease(int foodIndex, engine::Vector2 foodPosition,
                               const std::vector<std::optional<engine::Vector2>>& mouths);

template <class Draw>
ShapeAssignment AssignShapes(const std::vector<int>& order, int spriteCount, int termShape, Draw&& draw) {
  ShapeAssignment out;
  out.shapes.assign(order.size(), -1);
  std::vector<int> left;
  for (int s = 0; s < spriteCount; ++s) {
    if (s != termShape) left.push_back(s);
  }
  for (std::size_t k = 0; k < order.size(); ++k) {
    const int alien = order[k];
    if (alien < 0 || alien >= static_cast<int>(out.shapes.size())) continue;
    int shape = termShape;
    if (k > 0) {
      if (!left.empty()) {
        const int pick = draw(static_cast<int>(left.size()));
        shape = left[static_cast<std::size_t>(pick)];
        left.erase(left.begin() + pick);
      } else {
        out.repeated = true;
        shape = spriteCount > 0 ? draw(spriteCount) : termShape;
      }
    }
    out.shapes[static_cast<std::size_t>(alien)] = shape;
  }
  return out;
}

}  // namespace feed_the_aliens
