/*
 * Computes the geometry of a screen change from plain values, without touching scene objects. A
 * direction code becomes a camera offset, and the resulting target decides which background tiles
 * move. The tile flags passed in are the only state carried from one change to the next.
 */
#include "games/tracing/journey/journey_rules.h"

#include <charconv>
#include <cstddef>

namespace journey {

engine::Vector2 CameraOffset(int code, engine::Vector2 halfView) {
  // The view is given as half sizes: for (8, 5), code 6 yields (16, 10).
  const float w = 2.0f * halfView.x;
  const float h = 2.0f * halfView.y;
  switch (code) {
    case 1: return {0.0f, h};
    case 2: return {-w, 0.0f};
    case 3: return {w, 0.0f};
    case 4: return {0.0f, -h};
    case 5: return {-w, h};
    case 6: return {w, h};
    case 7: return {-w, -h};
    case 8: return {w, -h};
    default: return {0.0f, 0.0f};
  }
}

std::vector<TileMove> PlaceBackgroundTiles(std::vector<bool>& inUse, int code, engine::Vector3 camera,
                                           engine::Vector3 target) {
  std::vector<TileMove> moves;
  if (!IsDiagonal(code)) {
    bool placed = false;
    for (std::size_t i = 0; i < inUse.size(); ++i) {
      if (inUse[i]) {
        // A tile freed here is not reused in the same pass, so the one still on screen stays put.
        // Flags {1, 0, 0} move tile 1 and become {0, 1, 0}.
        inUse[i] = false;
      } else if (!placed) {
        moves.push_back({static_cast<int>(i), {target.x, target.y, 0.0f}});
        inUse[i] = true;
        placed = true;
      }
    }
    return moves;
  }
  const engine::Vector3 spots[3] = {{target.x, camera.y, 0.0f}, {camera.x, target.y, 0.0f}, {target.x, target.y, 0.0f}};
  int j = 0;
  for (std::size_t i = 0; i < inUse.size(); ++i) {
    if (inUse[i]) {
      inUse[i] = false;
      continue;
    }
    // The loop goes on after three placements so that later tiles in use are still freed. Flags
    // {1, 0, 0, 0} move tiles 1, 2 and 3 and become {0, 0, 0, 1}.
    if (j > 2) continue;
    moves.push_back({static_cast<int>(i), spots[j]});
    if (j == 2) inUse[i] = true;
    ++j;
  }
  return moves;
}

CharacterBox BoxForView(engine::Vector2 halfView) {
  // For a half view of (8, 5) this gives up 0.5, down 3.5 and side 6.4.
  return {halfView.y / 10.0f, halfView.y * 7.0f / 10.0f, halfView.x * 8.0f / 10.0f};
}

bool OutsideBox(engine::Vector3 character, engine::Vector3 centre, const CharacterBox& box) {
  return character.y >= centre.y + box.up || character.y <= centre.y - box.down ||
         character.x <= centre.x - box.side || character.x >= centre.x + box.side;
}

std::optional<int> SetIndex(std::string_view levelName, int count) {
  int value = 0;
  const char* end = levelName.data() + levelName.size();
  const auto [ptr, ec] = std::from_chars(levelName.data(), end, value);
  // The ptr test rejects trailing text, so "3a" is no index, and "12" fails for a count of 10.
  if (levelName.empty() || ec != std::errc() || ptr != end || value < 0 || value >= count) return std::nullopt;
  return value;
}

}  // namespace journey
