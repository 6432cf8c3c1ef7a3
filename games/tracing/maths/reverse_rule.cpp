/*
 * Chooses walking direction and pass order for a letter from two direction codes. ReverseRule
 * handles the first and last screens, then hands over to the table for the mode. In both tables g
 * decides alone where it can, and w is consulted only for the remaining codes.
 */
#include "games/tracing/maths/reverse_rule.h"

#include <initializer_list>

namespace tracing {
namespace {

bool OneOf(int value, std::initializer_list<int> set) {
  for (int v : set) {
    if (v == value) return true;
  }
  return false;
}

ReverseChoice Vertical(int g, int w, bool previous) {
  if (OneOf(g, {2, 5, 7})) return {true, false};
  if (OneOf(g, {1, 4})) {
    if (OneOf(w, {2, 5, 7})) return {true, false};
    if (OneOf(w, {3, 6, 8})) return {false, true};
    // Only the walking direction carries over from the previous letter; the swap does not. With g
    // = 1 and w = 4, a previous true gives {true, false}.
    return {previous, false};
  }
  return {false, true};
}

ReverseChoice Horizontal(int g, int w, bool previous) {
  if (OneOf(g, {1, 5, 6})) return {true, true};
  if (OneOf(g, {2, 3})) {
    if (OneOf(w, {1, 5, 6})) return {true, true};
    if (OneOf(w, {4, 7, 8})) return {false, false};
    return {previous, false};
  }
  return {false, false};
}

}  // namespace

ReverseChoice ReverseRule(int spaceIndex, int screenCount, int whereToGoNext, int whereTogo, int mode,
                          bool previousReverse) {
  // The default choice also drops previousReverse, so nothing carries over here. A single screen
  // is both first and last.
  if (spaceIndex == 0 || spaceIndex + 1 == screenCount) return {};
  if (mode == 1) return Vertical(whereToGoNext, whereTogo, previousReverse);
  if (mode == 2) return Horizontal(whereToGoNext, whereTogo, previousReverse);
  return {};
}

}  // namespace tracing
