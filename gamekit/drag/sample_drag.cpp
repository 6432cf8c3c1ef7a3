/*
 * Plays a single part on top of the drag base. InitLevel stores the level and StartGame wires up
 * the base; from then on touches pass through the gated frame step into the base, which calls
 * EndGame once all pieces are placed. The helpers share selectedIndex, which the base sets on a
 * pick and keeps after the release, so they act on the piece picked last.
 */
#include "gamekit/drag/sample_drag.h"

#include "engine/audio/audio_source.h"
#include "engine/random.h"
#include "engine/rendering/animator.h"
#include "engine/rendering/sprite_renderer.h"

#include <cstddef>
#include <memory>

void SampleDrag::Describe(engine::TypeBuilder<SampleDrag>& t) {
  t.Field("hasStarted", &SampleDrag::hasStarted);
  t.Field("targetSortingOrder", &SampleDrag::targetSortingOrder);
  t.Field("targetScaleIndex", &SampleDrag::targetScaleIndex);
  t.Field("moveAudioClips", &SampleDrag::moveAudioClips);
  t.Field("rightAudioClips", &SampleDrag::rightAudioClips);
  t.Field("wrongAudioClips", &SampleDrag::wrongAudioClips);
  t.Field("originalPosition", &SampleDrag::originalPosition);
  t.Method("StartGame", &SampleDrag::StartGame);
  t.Method("ChangeSortingOrder", &SampleDrag::ChangeSortingOrder);
  t.Method("ChangeScale", &SampleDrag::ChangeScale);
  t.Method("UseAnimator", &SampleDrag::UseAnimator);
  t.Method("PlaySound", &SampleDrag::PlaySound);
  t.Method("BackToOriginalPlace", &SampleDrag::BackToOriginalPlace);
}

void SampleDrag::StartGame() {
  partialLevel_ = engine::Ref<Game::Asset::IPartialLevel>(GetComponent<Game::Asset::IPartialLevel>());
  // Must come before Start() and StartDrag(), which both read the callback from `drags`.
  drags = engine::Ref<SampleDrag>(this);
  ended_ = false;
  Start();
  StartDrag();
}

void SampleDrag::Update() {
  if (hasStarted) DragHandlerBase::Update();
}

void SampleDrag::EndGame() {
  // The base calls again at later releases while the count is full; only the first call reports.
  if (ended_) return;
  ended_ = true;
  hasStarted = false;
  auto result = std::make_shared<LevelResult>();
  result->isComplete = true;
  result->levelAsset = level_;
  if (Game::Asset::IPartialLevel* part = partialLevel_.Get()) part->EndLevel(result);
}

engine::GameObject* SampleDrag::SelectedPiece() const {
  if (selectedIndex < 0 || selectedIndex >= static_cast<int>(dragObjects.size())) return nullptr;
  return dragObjects[static_cast<std::size_t>(selectedIndex)].Get();
}

void SampleDrag::ChangeSortingOrder(bool start) {
  engine::GameObject* piece = SelectedPiece();
  auto* renderer = piece != nullptr ? piece->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (renderer == nullptr) return;
  if (start) {
    // Start and end must come in pairs on one selection: with order 3 and target 10, a second
    // start would remember 10 and the 3 would be lost.
    rememberedSortingOrder_ = renderer->sortingOrder();
    renderer->SetSortingOrder(targetSortingOrder);
  } else {
    renderer->SetSortingOrder(rememberedSortingOrder_);
  }
}

void SampleDrag::ChangeScale(bool start) {
  engine::GameObject* piece = SelectedPiece();
  if (piece == nullptr) return;
  if (start) {
    // The way back restores this copy instead of dividing, so scale 1 goes to 1.2 and returns to
    // exactly 1.
    rememberedScale_ = piece->transform().localScale();
    piece->transform().SetLocalScale(rememberedScale_ * targetScaleIndex);
  } else {
    piece->transform().SetLocalScale(rememberedScale_);
  }
}

void SampleDrag::UseAnimator(bool move) {
  engine::GameObject* piece = SelectedPiece();
  if (auto* animator = piece != nullptr ? piece->GetComponent<engine::Animator>() : nullptr) {
    animator->SetBool("Move", move);
  }
}

void SampleDrag::PlaySound(int identifier) {
  auto* source = GetComponent<engine::AudioSource>();
  if (source == nullptr || selectedIndex < 0) return;
  const auto index = static_cast<std::size_t>(selectedIndex);
  // Sounds 1 and 2 pick the clip by piece index, so those lists run in step with dragObjects;
  // sound 3 draws from one shared list.
  if (identifier == 1) {
    if (index >= moveAudioClips.size()) return;
    source->SetClip(moveAudioClips[index]);
    source->SetLoop(true);
    source->Play();
    return;
  }
  const std::vector<engine::AudioClipRef>* list = identifier == 2 ? &rightAudioClips
                                                  : identifier == 3 ? &wrongAudioClips
                                                                    : nullptr;
  if (list == nullptr) return;
  // Ends the loop that sound 1 started, even when no clip follows.
  source->Stop();
  source->SetClip(nullptr);
  source->SetLoop(false);
  if (identifier == 2 && index < list->size()) source->PlayOneShot((*list)[index]);
  if (identifier == 3 && !list->empty()) {
    source->PlayOneShot((*list)[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list->size())))]);
  }
}

void SampleDrag::BackToOriginalPlace() {
  // One position serves the whole component, so it must be set for the selected piece before this
  // runs.
  if (engine::GameObject* piece = SelectedPiece()) piece->transform().SetPosition(originalPosition);
}
