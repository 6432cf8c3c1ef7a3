#pragma once
// The bottom slot a loose word drops to, fitted to the screen. The game's six slots (x -5.61 to 5.67) hold every
// word whole on a screen 13.5 units wide or wider (3:2 and wider, the camera 9 units high); a 4:3 screen is 12
// units wide, and a word at an outermost slot, with the picture over it, would cross its side edge. There the slot
// moves in, the least that brings the word whole inside; the slots keep their order and the others stay.
//
// - kBottomSlotsX / kBottomSlotY: the six bottom slots, left to right.
// - SlotInView(word, slot): `slot` (a world position for the word) with its x moved the least so that everything
//   the word draws (the sprites of its tree: its tile and picture, as the word is scaled now) lies inside the main
//   camera's view, kSlotViewMargin short of each side. The slot itself without a main camera; a word wider than
//   the view is centred on it.
// - KeptBetween(at, reachLeft, reachRight, low, high): the x nearest `at` at which a span reaching reachLeft to
//   the left of it and reachRight to the right lies within [low, high]; the middle when it cannot.

#include "engine/math/vector3.h"

#include <array>

namespace engine {
class GameObject;
}

namespace sentence {

inline constexpr std::array<float, 6> kBottomSlotsX{-5.61f, -3.18f, -1.02f, 1.24f, 3.44f, 5.67f};
inline constexpr float kBottomSlotY = -3.0f;
inline constexpr float kSlotViewMargin = 0.1f;

float KeptBetween(float at, float reachLeft, float reachRight, float low, float high);
engine::Vector3 SlotInView(const engine::GameObject& word, engine::Vector3 slot);

}  // namespace sentence
