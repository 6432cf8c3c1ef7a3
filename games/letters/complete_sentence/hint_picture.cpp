/*
 * Sizes the picture above a word and widens the word's touch area to include it. Both functions
 * work in the word's local units, so the word's own scale applies on top. ReachHintPicture reads
 * the picture's scale and position, so it belongs after FitHintPicture.
 */
#include "games/letters/complete_sentence/hint_picture.h"

#include "engine/game_object.h"
#include "engine/physics/shape_colliders2d.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/transform.h"

#include <algorithm>

namespace sentence {

namespace {

constexpr const char* kPictureName = "Picture";
constexpr float kGapOverTile = 0.15f;  // of the tile's height, between the tile's top and the picture's bottom

}  // namespace

void FitHintPicture(engine::GameObject& word, float restScale) {
  engine::Transform* picture = word.transform().Find(kPictureName);
  const auto* tile = word.GetComponent<engine::SpriteRenderer>();
  const auto* drawn = picture != nullptr ? picture->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
  const float scale = word.transform().localScale().x;
  // The scale is a divisor below, so zero or negative values leave the picture alone.
  if (tile == nullptr || drawn == nullptr || scale <= 0.0f || restScale <= 0.0f) return;
  const engine::Vector2 tileSize = tile->size();
  const engine::Vector2 pictureSize = drawn->size();
  if (pictureSize.x <= 0.0f || pictureSize.y <= 0.0f) return;
  // For a tile 1.6 high, a picture 3.2 high and a rest scale of 0.25, a word at scale 1 needs
  // 0.225 and at scale 0.25 needs 0.9. The drawn size is the same in both cases.
  const float needed = kHintOverTile * tileSize.y / pictureSize.y * restScale / scale;
  const float size = std::max(picture->localScale().x, needed);
  picture->SetLocalScale({size, size, size});
  const engine::Vector3 at = picture->localPosition();
  // With those sizes and scale 0.9, the bottom edge lies at 1.6 * 0.65 = 1.04 and the centre at
  // 1.04 + 1.44 = 2.48.
  picture->SetLocalPosition(
      {at.x, tileSize.y * (0.5f + kGapOverTile) + pictureSize.y * size * 0.5f, at.z});
}

void ReachHintPicture(engine::GameObject& word) {
  auto* collider = word.GetComponent<engine::BoxCollider2D>();
  if (collider == nullptr) return;
  const engine::Vector2 box = collider->size() * 0.5f;
  engine::Vector2 low = collider->offset() - box;
  engine::Vector2 high = collider->offset() + box;
  // Widens the running box just enough to include another one; it never shrinks. A 3 x 3 box at
  // the origin and a picture reaching up to 3.92 give height 5.42 and offset 1.21.
  auto hold = [&](engine::Vector2 centre, engine::Vector2 half) {
    low = {std::min(low.x, centre.x - half.x), std::min(low.y, centre.y - half.y)};
    high = {std::max(high.x, centre.x + half.x), std::max(high.y, centre.y + half.y)};
  };
  if (const auto* tile = word.GetComponent<engine::SpriteRenderer>()) {
    const engine::Bounds drawnTile = tile->localBounds();
    hold({drawnTile.center.x, drawnTile.center.y}, {drawnTile.extents.x, drawnTile.extents.y});
  }
  engine::Transform* picture = word.transform().Find(kPictureName);
  const auto* drawn = picture != nullptr ? picture->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
  if (drawn != nullptr) {
    const engine::Vector3 at = picture->localPosition();
    hold({at.x, at.y}, drawn->size() * (picture->localScale().x * 0.5f));
  }
  collider->SetSize(high - low);
  collider->SetOffset((low + high) * 0.5f);
}

}  // namespace sentence
