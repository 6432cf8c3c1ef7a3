/*
 * Deals pieces onto a fixed grid of two rows by six columns in random order, then moves them there
 * frame by frame. Scatter rebuilds the grid, shuffles an index list and writes one target per
 * piece; GlideStep then runs once per frame with those targets until it returns true. No state is
 * kept here: the caller owns the vectors and must pass the same timer to each step.
 */
#include "gamekit/scatter/letter_scatter.h"

#include "engine/random.h"
#include "engine/transform.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace scatter {

namespace {

constexpr float kColumns[] = {-5.61f, -3.18f, -1.02f, 1.24f, 3.44f, 5.67f};
constexpr float kTopRow = 2.67f;
constexpr float kBottomRow = -2.84f;
constexpr float kArrivedDistance = 1e-5f;

}  // namespace

void FillSlots(std::vector<engine::Vector3>& slots) {
  slots.clear();
  for (const float y : {kTopRow, kBottomRow}) {
    for (const float x : kColumns) slots.push_back({x, y, 0.0f});
  }
}

void ShuffleSlotOrder(std::vector<int>& order) {
  order.resize(kSlotCount);
  for (int i = 0; i < kSlotCount; ++i) order[static_cast<std::size_t>(i)] = i;
  // Swaps only reorder the entries, so the list stays a permutation of 0 to 11 and no slot is
  // dealt twice.
  for (int swap = 0; swap < kSlotCount; ++swap) {
    const int i = engine::Random::Range(0, kSlotCount);
    const int j = engine::Random::Range(0, kSlotCount);
    std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
  }
}

void Scatter(std::size_t count, std::vector<engine::Vector3>& slots, std::vector<int>& order,
             std::vector<engine::Vector3>& targets) {
  FillSlots(slots);
  ShuffleSlotOrder(order);
  targets.clear();
  // With count 15, placed is 12, so the loop stays inside order and targets ends up shorter than
  // the piece list.
  const std::size_t placed = std::min<std::size_t>(count, kSlotCount);
  for (std::size_t i = 0; i < placed; ++i) targets.push_back(slots[static_cast<std::size_t>(order[i])]);
}

bool GlideStep(const std::vector<engine::Ref<engine::GameObject>>& pieces, const std::vector<engine::Vector3>& from,
               const std::vector<engine::Vector3>& to, float& timer, float lerpSpeed, float deltaTime) {
  timer += deltaTime;
  // The negated comparison also catches NaN, which a plain lerpSpeed <= 0 test would let through.
  const bool instant = !(lerpSpeed > 0.0f) || !std::isfinite(lerpSpeed);
  const float t = instant ? 1.0f : std::clamp(timer * lerpSpeed, 0.0f, 1.0f);
  const std::size_t count = std::min({pieces.size(), from.size(), to.size()});
  for (std::size_t i = 0; i < count; ++i) {
    if (engine::GameObject* piece = pieces[i].Get()) {
      piece->transform().SetLocalPosition(engine::Vector3::Lerp(from[i], to[i], t));
    }
  }
  if (count == 0) {
    timer = 0.0f;
    return true;  // nothing to glide
  }
  // Index count - 1 is valid because a zero count has already returned.
  const engine::GameObject* last = pieces[count - 1].Get();
  const bool arrived = last != nullptr
                           ? engine::Vector3::Distance(last->transform().localPosition(), to[count - 1]) <
                                 kArrivedDistance
                           : t >= 1.0f;
  if (arrived) timer = 0.0f;
  return arrived;
}

}  // namespace scatter
