/*
 * Gives a card board its shared parts: making the cards, finding a card's images and button,
 * playing its sounds and showing the praise at the end. The lookups start from a reference that
 * may have lost its object and answer null, so callers test the result before use.
 */
#include "games/arcade/card_games/card_table.h"

#include <cstddef>
#include <string>

#include "engine/camera.h"
#include "engine/instantiate.h"
#include "gamekit/audio_manager.h"
#include "gamekit/feed_the_aliens_helpers.h"

namespace card_games {

std::vector<engine::Ref<engine::GameObject>> CreateCards(const engine::Prefab& cardTemplate, engine::Transform* parent,
                                                         int count) {
  std::vector<engine::Ref<engine::GameObject>> cards;
  if (!cardTemplate || parent == nullptr || count <= 0) return cards;
  cards.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    engine::GameObject* card = engine::Instantiate(cardTemplate, parent, false);
    // The cards made so far are still returned, numbered from 0 without gaps, so a short list is
    // the only sign of failure.
    if (card == nullptr) break;
    card->SetName(std::to_string(i));
    // Keeps the sibling order equal to the board order, which a parent that lays out its children
    // by order depends on.
    card->transform().SetAsLastSibling();
    cards.emplace_back(card);
  }
  return cards;
}

engine::Image* FaceOf(const engine::Ref<engine::GameObject>& card) {
  const engine::GameObject* go = card.Get();
  return go != nullptr ? go->GetComponent<engine::Image>() : nullptr;
}

engine::Button* ButtonOf(const engine::Ref<engine::GameObject>& card) {
  const engine::GameObject* go = card.Get();
  return go != nullptr ? go->GetComponent<engine::Button>() : nullptr;
}

engine::Image* PictureOf(const engine::Ref<engine::GameObject>& card) {
  const engine::GameObject* go = card.Get();
  // The child count is tested first because GetChild(0) needs a child to return.
  if (go == nullptr || go->transform().childCount() == 0) return nullptr;
  return go->transform().GetChild(0)->gameObject().GetComponent<engine::Image>();
}

void SetButtons(const std::vector<engine::Ref<engine::GameObject>>& cards, bool on) {
  for (const engine::Ref<engine::GameObject>& card : cards) {
    if (engine::Button* button = ButtonOf(card)) button->SetEnabled(on);
  }
}

void PlayEffect(const engine::AudioClipRef& clip) {
  if (Game::Asset::AudioManager* audio = Game::Asset::AudioManager::Instance()) audio->PlaySFXClip(clip, true);
}

void Speak(const engine::AudioClipRef& clip) {
  if (Game::Asset::AudioManager* audio = Game::Asset::AudioManager::Instance()) audio->PlayDialogue(clip, false, true);
}

engine::Vector3 ViewTopCentre() {
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return {0, 0, 0};
  // The near plane supplies the depth the conversion needs, as a perspective camera's world x and
  // y depend on it; z is then dropped to 0.
  return FeedTheAliensHelpers::MakeZ_Zero(camera->ViewportToWorldPoint({0.5f, 1.0f, camera->nearClipPlane()}));
}

void ShowPraise(const engine::Prefab& praise, engine::Transform& parent, const AudioClipContainerRef& wins) {
  // Without a praise template only the object is left out; the win clip is still requested.
  if (praise) engine::Instantiate(praise, ViewTopCentre(), engine::Quaternion::identity, &parent);
  FeedTheAliensHelpers::PlayFromAudioClipContainer(wins);
}

}  // namespace card_games
