#pragma once
// The plain rules of the letter journey game: the camera offset of a direction code, the background tiles a
// screen change moves, the box the flying character must stay in, and the level name read as a set index.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace journey {

// The direction codes 1 to 8 (up, left, right, down, up-left, up-right, down-left, down-right) as a camera offset
// of one full screen: halfView = half the view's width (x) and height (y). Any other code: no offset.
engine::Vector2 CameraOffset(int code, engine::Vector2 halfView);
inline bool IsDiagonal(int code) { return code >= 5 && code <= 8; }

// One background tile to move: its index in the tile list and where it goes (z 0).
struct TileMove {
  int tile = -1;
  engine::Vector3 position;
};

// The tiles a screen change moves, updating `inUse` (one flag per tile, list order). camera: the camera position
// before the move; target: the new camera position. A straight move frees every tile in use and places the first
// free one at the target (in use). A diagonal move frees the tiles in use and places the first three free ones at
// the horizontal neighbour, the vertical neighbour and the target; only the target's tile is marked in use. Too few
// tiles: the moves that have no tile are left out.
std::vector<TileMove> PlaceBackgroundTiles(std::vector<bool>& inUse, int code, engine::Vector3 camera,
                                           engine::Vector3 target);

// The box around the camera's centre: above centre + up, below centre - down, or beyond +-side in x is outside.
struct CharacterBox {
  float up = 0.0f;
  float down = 0.0f;
  float side = 0.0f;
};
// The paddings for a view of half size w x h: up h / 10, down h x 7 / 10, side w x 8 / 10.
CharacterBox BoxForView(engine::Vector2 halfView);
bool OutsideBox(engine::Vector3 character, engine::Vector3 centre, const CharacterBox& box);

// The level name as a decimal index into a list of `count` sets; nothing when it is not one.
std::optional<int> SetIndex(std::string_view levelName, int count);

}  // namespace journey
