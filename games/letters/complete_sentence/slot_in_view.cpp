/*
 * Measures how far the word's sprites reach to each side of its position, then limits the slot's x
 * so that those reaches fit inside the camera's view.
 */
#include "games/letters/complete_sentence/slot_in_view.h"

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/rendering/renderer.h"
#include "engine/transform.h"

#include <algorithm>

namespace sentence {

float KeptBetween(float at, float reachLeft, float reachRight, float low, float high) {
  const float least = low + reachLeft;
  const float most = high - reachRight;
  // std::clamp needs least <= most, so a span too wide for the range is centred instead: reaches 3
  // and 1 within -1 to 1 give 1, and the span then runs from -2 to 2.
  if (least > most) return (low + high + reachLeft - reachRight) * 0.5f;
  return std::clamp(at, least, most);
}

engine::Vector3 SlotInView(const engine::GameObject& word, engine::Vector3 slot) {
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return slot;
  const float x = word.transform().position().x;
  // Both reaches start at 0, so a word that draws nothing counts as a point.
  float left = 0.0f;
  float right = 0.0f;
  for (const engine::Renderer* drawn : word.GetComponentsInChildren<engine::Renderer>()) {
    const engine::Bounds box = drawn->bounds();
    left = std::max(left, x - box.min().x);
    right = std::max(right, box.max().x - x);
  }
  const float eye = camera->transform().position().x;
  const float half = camera->orthographicSize() * camera->aspect() - kSlotViewMargin;
  slot.x = KeptBetween(slot.x, left, right, eye - half, eye + half);
  return slot;
}

}  // namespace sentence
