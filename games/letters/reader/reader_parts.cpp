/*
 * Gives the reader games small helpers that reach prefab parts by child index, switch colliders
 * and animators, play voices and load content. Missing children, components or managers generally
 * lead to an empty result or no action, so game code can chain the calls without testing each
 * step. No state is kept here: changes land in the objects passed in, the shared dialogue source
 * and the caller's mistake counter.
 */
#include "games/letters/reader/reader_parts.h"

#include "engine/audio/audio_source.h"
#include "engine/content/content_system.h"
#include "engine/physics/shape_colliders2d.h"
#include "engine/random.h"
#include "engine/rendering/animator.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "gamekit/audio_manager.h"
#include "gamekit/level/destroy_asset.h"
#include "games/letters/reader/reader_sound_handler.h"

#include <charconv>
#include <limits>

namespace reader {

// The first-character test is needed because from_chars accepts a minus sign, so "-0" would
// otherwise parse as 0. With count 3, "2" and "02" give 2, "3" is out of range, and "2a" fails
// because parsing stops before the end. A number too large for int fails through the error code.
std::optional<int> LevelIndexOf(const std::string& levelName, std::size_t count) {
  if (levelName.empty() || levelName.front() < '0' || levelName.front() > '9') return std::nullopt;
  int value = 0;
  const char* end = levelName.data() + levelName.size();
  const auto [last, error] = std::from_chars(levelName.data(), end, value);
  if (error != std::errc() || last != end || value < 0 || static_cast<std::size_t>(value) >= count) {
    return std::nullopt;
  }
  return value;
}

engine::GameObject* Child(const engine::GameObject& object, int index) {
  const engine::Transform& t = object.transform();
  if (index < 0 || index >= t.childCount()) return nullptr;
  engine::Transform* child = t.GetChild(index);
  return child != nullptr ? &child->gameObject() : nullptr;
}

// An index of -1, used for nothing selected, gives nullptr; the sign is tested before the cast to
// an unsigned type.
engine::GameObject* PieceAt(const std::vector<engine::Ref<engine::GameObject>>& pieces, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < pieces.size() ? pieces[static_cast<std::size_t>(index)].Get()
                                                                       : nullptr;
}

engine::GameObject* StageChild(const engine::GameObject& game, int index) {
  const engine::GameObject* stage = Child(game, 0);
  return stage != nullptr ? Child(*stage, index) : nullptr;
}

void AddTrigger(engine::GameObject& object, engine::Vector2 size) {
  auto* collider = object.GetComponent<engine::BoxCollider2D>();
  if (collider == nullptr) collider = object.AddComponent<engine::BoxCollider2D>();
  collider->SetSize(size);
  collider->SetIsTrigger(true);
}

void SetSolid(const engine::GameObject& object, bool solid) {
  if (auto* collider = object.GetComponent<engine::BoxCollider2D>()) collider->SetIsTrigger(!solid);
}

void SetMove(const engine::GameObject& object, bool on) {
  if (auto* animator = object.GetComponent<engine::Animator>()) animator->SetBool("Move", on);
}

void DragVoice(const engine::GameObject& piece, bool on) {
  const auto* sounds = piece.GetComponent<ReaderSoundHandler>();
  auto* audio = Game::Asset::AudioManager::Instance();
  if (sounds == nullptr || sounds->funnySounds.empty() || audio == nullptr) return;
  engine::AudioSource* dialogue = audio->DialogueSource();
  if (dialogue == nullptr) return;
  if (on) {
    // The upper bound has to be exclusive, as the pick is used directly as an index: three clips
    // give 0, 1 or 2.
    const int pick = engine::Random::Range(0, static_cast<int>(sounds->funnySounds.size()));
    dialogue->SetClip(sounds->funnySounds[static_cast<std::size_t>(pick)]);
    dialogue->SetLoop(true);
    dialogue->Play();
  } else {
    // This stops whatever the shared source is playing, not just this piece's clip. A piece
    // without funnySounds returned above and leaves the source alone.
    dialogue->Stop();
    dialogue->SetLoop(false);
    dialogue->SetClip(nullptr);
  }
}

std::optional<float> PraiseVoice(const engine::GameObject& piece) {
  const auto* sounds = piece.GetComponent<ReaderSoundHandler>();
  auto* audio = Game::Asset::AudioManager::Instance();
  if (sounds == nullptr || sounds->seriousSound == nullptr || audio == nullptr) return std::nullopt;
  audio->PlayDialogue(sounds->seriousSound, false, false);
  return sounds->seriousSound->length;
}

void ShowStarEffect(engine::ParticleSystem* effect, engine::Vector3 at) {
  if (effect == nullptr) return;
  // Moved before it is activated, so the effect does not show at its previous position.
  effect->transform().SetPosition(at);
  effect->gameObject().SetActive(true);
}

// The effect appears where the piece stands at the time of the call, so the piece must already be
// at its final position.
void AfterRelease(const engine::GameObject& piece, bool placed, engine::ParticleSystem* effect, int& mistakes) {
  if (!placed) {
    ++mistakes;
    return;
  }
  PraiseVoice(piece);
  ShowStarEffect(effect, piece.transform().position());
}

// Returns before the content arrives, so callers continue their set-up inside arrived. Without a
// current world, arrived is never called.
void LoadContent(engine::Ref<engine::Behaviour> owner, const engine::ContentReference& reference,
                 engine::Vector3 position, std::function<void(engine::GameObject&)> arrived) {
  engine::World* world = engine::World::Current();
  if (world == nullptr) return;
  auto handle = world->GetService<engine::ContentSystem>().InstantiateAsync(reference, position);
  handle->Completed += [owner, arrived = std::move(arrived)](engine::ContentOperation<engine::GameObject*>& op) {
    engine::GameObject* instance = op.Result();
    if (instance == nullptr) return;
    // Callers capture a raw this in arrived, so the owner must be checked before the call. The
    // unwanted instance is released here because nobody else has received it.
    if (owner.Get() == nullptr) {
      Game::Asset::ReleaseContentInstance(instance);
      return;
    }
    arrived(*instance);
  };
}

std::shared_ptr<LevelResult> ResultFor(std::shared_ptr<LevelAsset> level) {
  auto result = std::make_shared<LevelResult>();
  result->levelAsset = std::move(level);
  return result;
}

}  // namespace reader
