#pragma once
// The scatter-and-glide of the drag games whose pieces fly from where they were laid out to random places near
// the top and bottom edges of the screen before the child drags them back (the number run, the number-bond game,
// the spell-a-word game). Each game keeps the state in its own designer-visible fields and passes them in.
//
// Scatter(count, slots, order, targets):
// 1. `slots` = the twelve places, in this order: x -5.61, -3.18, -1.02, 1.24, 3.44, 5.67 at y 2.67, then the same
//    six x at y -2.84 (z 0).
// 2. `order` = 0 .. 11; then 12 times two indexes I and J are drawn independently from Random::Range(0, 12) and
//    entries I and J are swapped (I = J changes nothing).
// 3. `targets` is cleared and piece i (0 .. count - 1) gets slots[order[i]]. No two pieces share a place; a count
//    above twelve gets the twelve places only (the caller logs it).
//
// GlideStep(pieces, from, to, timer, lerpSpeed, deltaTime): one frame of the glide. timer += deltaTime; every
// piece i gets the local position Lerp(from[i], to[i], t) with t = timer x lerpSpeed clamped to [0, 1], so all
// arrive together after 1 / lerpSpeed seconds (a speed that is not above 0 or not finite arrives at once). The
// start points are world positions taken at set-up, applied as local positions: the pieces' parent is expected
// at the world origin. Returns true on the frame the last piece stands on its place (within 1e-5; a missing last
// piece counts as arrived once t reaches 1; no pieces at all arrive at once), after resetting timer to 0. Missing pieces and entries beyond the
// shorter list are skipped. Nothing is allocated.

#include "engine/game_object.h"
#include "engine/math/vector3.h"
#include "engine/ref.h"

#include <cstddef>
#include <vector>

namespace scatter {

inline constexpr int kSlotCount = 12;

void FillSlots(std::vector<engine::Vector3>& slots);
void ShuffleSlotOrder(std::vector<int>& order);
void Scatter(std::size_t count, std::vector<engine::Vector3>& slots, std::vector<int>& order,
             std::vector<engine::Vector3>& targets);

bool GlideStep(const std::vector<engine::Ref<engine::GameObject>>& pieces, const std::vector<engine::Vector3>& from,
               const std::vector<engine::Vector3>& to, float& timer, float lerpSpeed, float deltaTime);

}  // namespace scatter
