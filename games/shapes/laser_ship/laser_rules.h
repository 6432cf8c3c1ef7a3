#pragma once
// The pure rules of the laser-ship hole game, apart from the components so that tables test them:
// - where a steered ship may go (ClampToView),
// - when the laser switches on (IsLaserNear),
// - how the items are dealt to the holes (DealHoles),
// - where a meteor enters or leaves the view (MeteorEdge).

#include <functional>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace laser_ship {

// The ship keeps 2 units inside the left and right edges of a view centred on x = 0, and within +-2.7 vertically.
constexpr float kSideMargin = 2.0f;
constexpr float kMaxHeight = 2.7f;
// A hole whose picture lies within this distance of the ship (inclusive, 2D) switches the laser on.
constexpr float kLaserReach = 4.0f;

// `inp` clamped to x in [2 - cameraWidth, cameraWidth - 2] and y in [-2.7, 2.7], z = 0. cameraWidth is half the
// view width. A view narrower than the margins (cameraWidth < 2) leaves no room: x is then 0, the view's centre.
engine::Vector3 ClampToView(engine::Vector2 inp, float cameraWidth);

// True when the 2D distance from the ship to the picture is at most kLaserReach.
bool IsLaserNear(engine::Vector2 ship, engine::Vector2 picture);

// True when the level's own item is the named one of the round: k = the integer part of v x 100 (v drawn in
// [0, 1]) is a multiple of 4.
bool NamesLevelItem(float v);

// One round's deal. `visitOrder` is the order the holes are visited in (a permutation of their indexes), v the
// draw of NamesLevelItem, `draw(n)` an integer draw in [0, n).
// The first hole visited gets the level's item; it is the named one when NamesLevelItem(v). Every later hole gets
// an item drawn uniformly among those not dealt yet in this round (one draw, never a redraw loop); the first of
// them is the named one when the level's item is not. When every item is dealt already (fewer items than holes,
// a content fault), the draw is over all the items and `repeated` is set.
struct HoleDeal {
  std::vector<int> itemOfHole;  // by hole index; -1 for a hole not in visitOrder
  int trueHole = -1;            // the hole holding the named item
  int namedItem = -1;           // the named item
  bool repeated = false;        // an item had to be dealt twice
};
HoleDeal DealHoles(const std::vector<int>& visitOrder, int itemCount, int levelItem, float v,
                   const std::function<int(int)>& draw);

// A meteor's edge point before the conversion to the world: the viewport point (x, y, 0) and the direction in
// which it is pushed out of the view by the push distance. a and b are integer draws in [1, 3), t in [0, 1]:
// a = 1, b = 1: (t, 1), up; a = 1, b = 2: (t, 0), down; a = 2, b = 1: (1, t), right; a = 2, b = 2: (0, t), left.
// Values outside 1..2 count as 2 (the draws never give them).
struct MeteorEdgePoint {
  engine::Vector3 viewport;
  engine::Vector3 outward;
};
MeteorEdgePoint MeteorEdge(int a, int b, float t);

}  // namespace laser_ship
