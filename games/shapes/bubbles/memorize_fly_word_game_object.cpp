/*
 * Moves a bubble up the screen, recycles it after it leaves the view and reports a press to the
 * game. Update works from two flags: IsStartGoing, set by the spawner, lets the bubble rise, and
 * IsInArea, set once the view is reached, arms the exit test that ends in ReturnToPool. A press
 * runs through OnMouseDown to DistroyBloob for sound and look, then to CheckIfClickedTrue, which
 * changes the score held by the game component.
 */
#include "games/shapes/bubbles/memorize_fly_word_game_object.h"

#include "engine/audio/audio_source.h"
#include "engine/object.h"
#include "engine/physics/shape_colliders2d.h"
#include "engine/rendering/animator.h"
#include "engine/rendering/particle_system.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/time.h"
#include "games/shapes/common/effects.h"
#include "gamekit/audio_manager.h"
#include "games/shapes/bubbles/memorize_fly_word_game_on_handler.h"

void Memorize_FlyWordGame_Object::Describe(engine::TypeBuilder<Memorize_FlyWordGame_Object>& t) {
  using Self = Memorize_FlyWordGame_Object;
  t.Field("memorize_FlyWordGame_OnHandler", &Self::memorize_FlyWordGame_OnHandler);
  t.Field("BloobIndex", &Self::BloobIndex);
  t.Field("IsStartGoing", &Self::IsStartGoing);
  t.Field("IsInArea", &Self::IsInArea);
  t.Field("velocity", &Self::velocity);
  t.Field("DestroySpriteColor", &Self::DestroySpriteColor);
  t.Method("DistroyBloob", &Self::DistroyBloob);
  t.Method("CheckIfClickedTrue", &Self::CheckIfClickedTrue);
}

void Memorize_FlyWordGame_Object::Update() {
  Memorize_FlyWordGame_OnHandler* game = memorize_FlyWordGame_OnHandler.Get();
  engine::Camera* camera = game != nullptr ? game->displayCamera.Get() : nullptr;
  if (camera == nullptr) return;
  if (IsStartGoing) {
    transform().SetPosition(transform().position() + engine::Vector3{0, velocity * engine::Time::deltaTime(), 0});
    if (!IsInArea) {
      const auto* collider = GetComponent<engine::Collider2D>();
      // Until the collider is in view the exit test below must not run; otherwise a bubble that
      // starts outside the view would go back to the pool on its first frame.
      if (collider == nullptr || !camera->IsVisible(collider->bounds())) return;
      IsInArea = true;
    }
  } else if (!IsInArea) {
    // Neither rising nor in view: the bubble is idle in the pool.
    return;
  }
  const auto* renderer = GetComponent<engine::SpriteRenderer>();
  if (renderer != nullptr && camera->IsVisible(renderer->bounds())) return;
  ReturnToPool();
}

void Memorize_FlyWordGame_Object::ReturnToPool() {
  IsStartGoing = false;
  Memorize_FlyWordGame_OnHandler* game = memorize_FlyWordGame_OnHandler.Get();
  if (game != nullptr && game->StartBloobTransform.Get() != nullptr) {
    transform().SetParent(game->StartBloobTransform.Get(), true);
  }
  IsInArea = false;
  // The alpha that a pop set to 0 stays as it is here; Spawn puts it back to 1 at the next
  // release.
  if (auto* renderer = GetComponent<engine::SpriteRenderer>()) renderer->SetEnabled(true);
  if (transform().childCount() > 0) {
    engine::GameObject& effect = transform().GetChild(0)->gameObject();
    if (auto* animator = effect.GetComponent<engine::Animator>()) animator->SetEnabled(false);
    if (auto* renderer = effect.GetComponent<engine::SpriteRenderer>()) renderer->SetEnabled(false);
    effect.SetActive(false);
  }
  // A press may have disabled this collider. Removing it at once lets Spawn find none and add a
  // new one for the next sprite.
  if (auto* collider = GetComponent<engine::PolygonCollider2D>()) engine::Object::DestroyImmediate(collider);
}

void Memorize_FlyWordGame_Object::OnMouseDown() {
  // Comes first, because a popped bubble goes on rising and a second press on it would be scored
  // again.
  if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
  DistroyBloob();
  CheckIfClickedTrue();
}

void Memorize_FlyWordGame_Object::DistroyBloob() {
  Memorize_FlyWordGame_OnHandler* game = memorize_FlyWordGame_OnHandler.Get();
  if (auto* audio = Game::Asset::AudioManager::Instance(); audio != nullptr && game != nullptr) {
    audio->PlaySFXClip(game->Bubble_Destroy_AudioClip, true);
  }
  if (auto* renderer = GetComponent<engine::SpriteRenderer>()) {
    engine::Color colour = renderer->color();
    // Only the alpha changes, and Update goes on using this renderer's bounds to tell when the
    // popped bubble has left the view.
    colour.a = 0.0f;
    renderer->SetColor(colour);
  }
  if (transform().childCount() == 0) return;
  engine::GameObject& effect = transform().GetChild(0)->gameObject();
  if (auto* renderer = effect.GetComponent<engine::SpriteRenderer>()) {
    renderer->SetColor(DestroySpriteColor);
    renderer->SetEnabled(true);
  }
  effect.SetActive(true);
  if (auto* animator = effect.GetComponent<engine::Animator>()) animator->SetEnabled(true);
}

void Memorize_FlyWordGame_Object::CheckIfClickedTrue() {
  Memorize_FlyWordGame_OnHandler* game = memorize_FlyWordGame_OnHandler.Get();
  if (game == nullptr) return;
  if (BloobIndex != game->BloobIndex) {
    ++game->Mistakes;
    return;
  }
  engine::GameObject* stars = game->StarPoof.Get();
  if (stars != nullptr) stars->transform().SetPosition(transform().position());
  // This may also end the game, when the pop is the last one needed.
  game->TrueClickChecked();
  shape_games::PlayEffectAt(stars, transform().position());
}
