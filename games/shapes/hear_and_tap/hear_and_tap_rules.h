#pragma once
// The pure rules of the hear-and-tap game: which shape each open board of a round shows and which one the voice
// names. No world needed; the game feeds them its draws.

#include <utility>
#include <vector>

#include "games/shapes/feed_the_aliens/feed_rules.h"

namespace hear_and_tap {

// The level's own shape is the named one when k = the integer part of v x 100 is a multiple of 4 (v, a draw in
// [0, 1]): 26 of the 101 values of k, about one round in four.
bool NamesOwnShape(float v);

// One dealt round.
struct RoundDeal {
  std::vector<int> shapes;  // per board 0 .. n-1: the index in the shape list that it shows
  int named = -1;           // the index in the shape list of the named shape
  bool repeated = false;    // fewer shapes than boards: a shape had to be shown twice
};

// Deals `order.size()` boards (order: the visiting order, a shuffle of 0 .. n-1) from `shapeCount` shapes. The
// first board visited shows `ownShape`, every later one a shape drawn uniformly from those not shown yet
// (draw(m) returns a value in [0, m)); with none left the draw takes any shape and `repeated` is set. The named
// shape is `ownShape` when NamesOwnShape(v), else the shape of the second board visited; with a single board it
// is always `ownShape` (there is no other board to name).
template <class Draw>
RoundDeal DealRound(const std::vector<int>& order, int shapeCount, int ownShape, float v, Draw&& draw);

template <class Draw>
RoundDeal DealRound(const std::vector<int>& order, int shapeCount, int ownShape, float v, Draw&& draw) {
  // The boards are dealt like the aliens of feed-the-aliens: the own shape first, then distinct draws.
  feed_the_aliens::ShapeAssignment dealt =
      feed_the_aliens::AssignShapes(order, shapeCount, ownShape, std::forward<Draw>(draw));
  RoundDeal out;
  out.shapes = std::move(dealt.shapes);
  out.repeated = dealt.repeated;
  out.named = ownShape;
  if (!NamesOwnShape(v) && order.size() > 1) {
    const int second = order[1];
    if (second >= 0 && second < static_cast<int>(out.shapes.size())) out.named = out.shapes[second];
  }
  return out;
}

}  // namespace hear_and_tap
