/*
 * Computes the painting game's rules as pure functions: results depend on the arguments alone,
 * with no shared state and no order of calls.
 */
#include "games/tracing/painting/painting_rules.h"

#include <algorithm>

namespace painting {

Stage StageOf(int stage) {
  switch (stage) {
    case 0: return {1, 1};
    case 1: return {2, 2};
    case 2: return {3, 4};
    default: return {0, 0};
  }
}

// For 10 templates n = 4 gives 5 and n = 9 gives 8; a single template gives -1, which callers must
// range-check.
int OddIndex(int n, int count) { return n + 1 == count ? n - 1 : n + 1; }

std::string CopyName(std::string_view made, std::string_view suffix, int i) {
  const std::size_t at = made.find(suffix);
  std::string name(at == std::string_view::npos ? made : made.substr(0, at));
  return name + " " + std::to_string(i + 1);
}

bool ClearOf(const engine::Bounds& box, const std::vector<engine::Bounds>& placed) {
  for (const engine::Bounds& other : placed) {
    // A gap or a shared edge on either axis is enough to part two boxes, so an overlap needs both
    // axes.
    const bool apartX = box.max().x <= other.min().x || other.max().x <= box.min().x;
    const bool apartY = box.max().y <= other.min().y || other.max().y <= box.min().y;
    if (!apartX && !apartY) return false;
  }
  return true;
}

bool InView(const engine::Bounds& box, engine::Vector2 centre, float width, float height) {
  return box.min().x >= centre.x - width / 2 && box.max().x <= centre.x + width / 2 &&
         box.min().y >= centre.y - height / 2 && box.max().y <= centre.y + height / 2;
}

engine::Vector2 InsideView(engine::Vector2 at, engine::Vector2 half, engine::Vector2 centre, float width, float height) {
  auto inside = [](float v, float h, float middle, float size) {
    const float room = size / 2 - h;
    // In a view 10 wide around 0 a half extent of 2 leaves room 3, so 4 becomes 3. Negative room
    // must not reach std::clamp, whose lower bound may not exceed the upper.
    return room < 0 ? middle : std::clamp(v, middle - room, middle + room);
  };
  return {inside(at.x, half.x, centre.x, width), inside(at.y, half.y, centre.y, height)};
}

// Three cards at spacing 2 stand at 2, 0 and -2.
float RowX(int i, int count, float spacing) {
  return (static_cast<float>(count - 1) / 2.0f - static_cast<float>(i)) * spacing;
}

}  // namespace painting
