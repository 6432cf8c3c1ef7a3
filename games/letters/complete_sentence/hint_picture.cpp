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
  if (tile == nullptr || drawn == nullptr || scale <= 0.0f || restScale <= 0.0f) return;
  const engine::Vector2 tileSize = tile->size();
  const engine::Vector2 pictureSize = drawn->size();
  if (pictureSize.x <= 0.0f || pictureSize.y <= 0.0f) return;
  const float needed = kHintOverWord * tileSize.x / pictureSize.x * restScale / scale;
  const float size = std::max(picture->localScale().x, needed);
  picture->SetLocalScale({size, size, size});
  const engine::Vector3 at = picture->localPosition();
  picture->SetLocalPosition(
      {at.x, tileSize.y * (0.5f + kGapOverTile) + pictureSize.y * size * 0.5f, at.z});
}

void ReachHintPicture(engine::GameObject& word) {
  engine::Transform* picture = word.transform().Find(kPictureName);
  auto* collider = word.GetComponent<engine::BoxCollider2D>();
  const auto* drawn = picture != nullptr ? picture->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
  if (collider == nullptr || drawn == nullptr) return;
  const engine::Vector2 half = drawn->size() * (picture->localScale().x * 0.5f);
  const engine::Vector3 at = picture->localPosition();
  const engine::Vector2 box = collider->size() * 0.5f;
  const engine::Vector2 centre = collider->offset();
  const engine::Vector2 low{std::min(centre.x - box.x, at.x - half.x), std::min(centre.y - box.y, at.y - half.y)};
  const engine::Vector2 high{std::max(centre.x + box.x, at.x + half.x), std::max(centre.y + box.y, at.y + half.y)};
  collider->SetSize(high - low);
  collider->SetOffset((low + high) * 0.5f);
}

}  // namespace sentence
