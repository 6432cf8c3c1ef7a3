#include "games/letters/complete_sentence/hint_picture.h"

#include "engine/game_object.h"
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

}  // namespace sentence
