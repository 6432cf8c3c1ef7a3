/*
 * Works out positions, distances and the deal from the arguments alone: no state is kept between
 * calls, and random values come from the caller. DealHoles asks NamesLevelItem about the first
 * hole it visits; the other functions stand on their own.
 */
#include "games/shapes/laser_ship/laser_rules.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace laser_ship {

engine::Vector3 ClampToView(engine::Vector2 inp, float cameraWidth) {
  const float low = kSideMargin - cameraWidth;
  const float high = cameraWidth - kSideMargin;
  // std::clamp needs low <= high. With cameraWidth 5 the range is -3 to 3; with 1.5 it would run
  // from 0.5 to -0.5, so x becomes 0.
  const float x = low <= high ? std::clamp(inp.x, low, high) : 0.0f;
  return {x, std::clamp(inp.y, -kMaxHeight, kMaxHeight), 0.0f};
}

bool IsLaserNear(engine::Vector2 ship, engine::Vector2 picture) {
  return engine::Vector2::Distance(ship, picture) <= kLaserReach;
}

bool NamesLevelItem(float v) {
  // The cast drops the fraction: v = 0.045 gives 4 and names the level's item, v = 0.5 gives 50
  // and does not.
  const int k = static_cast<int>(v * 100.0f);
  return k % 4 == 0;
}

// Example: order {2, 0, 1}, 4 items, levelItem 3, v = 0.5. Hole 2 takes item 3 unnamed; hole 0
// draws from {0, 1, 2}, and a draw of 1 makes item 1 the named one; hole 1 draws from {0, 2}.
HoleDeal DealHoles(const std::vector<int>& visitOrder, int itemCount, int levelItem, float v,
                   const std::function<int(int)>& draw) {
  HoleDeal deal;
  int holeCount = 0;
  for (int hole : visitOrder) holeCount = std::max(holeCount, hole + 1);
  deal.itemOfHole.assign(static_cast<std::size_t>(holeCount), -1);
  if (itemCount <= 0) return deal;
  std::vector<bool> used(static_cast<std::size_t>(itemCount), false);
  std::vector<int> candidates;
  candidates.reserve(static_cast<std::size_t>(itemCount));
  bool first = true;
  for (int hole : visitOrder) {
    if (hole < 0) continue;
    int item = levelItem;
    bool named = deal.trueHole < 0;  // a later hole is the named one while none is
    if (first) {
      first = false;
      named = NamesLevelItem(v);
    } else {
      candidates.clear();
      for (int i = 0; i < itemCount; ++i) {
        if (!used[static_cast<std::size_t>(i)]) candidates.push_back(i);
      }
      if (candidates.empty()) {
        deal.repeated = true;
        for (int i = 0; i < itemCount; ++i) candidates.push_back(i);
      }
      const int pick = std::clamp(draw(static_cast<int>(candidates.size())), 0,
                                  static_cast<int>(candidates.size()) - 1);
      item = candidates[static_cast<std::size_t>(pick)];
    }
    if (named && deal.trueHole < 0) {
      deal.trueHole = hole;
      deal.namedItem = item;
    }
    // levelItem is not checked on entry, so an index outside the items is stored for its hole but
    // must not reach used.
    if (item >= 0 && item < itemCount) used[static_cast<std::size_t>(item)] = true;
    deal.itemOfHole[static_cast<std::size_t>(hole)] = item;
  }
  return deal;
}

MeteorEdgePoint MeteorEdge(int a, int b, float t) {
  if (a == 1) {
    if (b == 1) return {{t, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}};
    return {{t, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}};
  }
  if (b == 1) return {{1.0f, t, 0.0f}, {1.0f, 0.0f, 0.0f}};
  return {{0.0f, t, 0.0f}, {-1.0f, 0.0f, 0.0f}};
}

}  // namespace laser_ship
