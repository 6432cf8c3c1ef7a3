/*
 * Counts how often the held pointer enters a letter's box, colours the letter at the third entry
 * and from then on answers presses. Update drives both phases, and Colored decides which one is in
 * force. A press on a coloured letter speaks its clip, then goes by isRight either through
 * CheckLetter to the painting controller's MoveLetter or into GoAway, which counts a mistake and
 * flies the letter upwards. The clips, the painted colour and the mistake count live in the
 * painting controller, reached through Painter.
 */
#include "games/tracing/painting/alphabet_painting_letter_controller.h"

#include <cstddef>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/rendering/animator.h"
#include "engine/time.h"
#include "gamekit/audio_manager.h"
#include "games/tracing/painting/alphabet_paint_controller1.h"
#include "games/tracing/painting/painting_rules.h"

namespace {
constexpr const char* kTappedLayer = "Letter 6";
constexpr float kEntryBoxSize = 8.0f;
constexpr float kAwaySpeed = 7.5f;

void Trigger(engine::GameObject& letter, const char* name) {
  if (auto* animator = letter.GetComponent<engine::Animator>()) animator->SetTrigger(name);
}
}  // namespace

void AlphabetPaintingLetterController::Describe(engine::TypeBuilder<AlphabetPaintingLetterController>& t) {
  using C = AlphabetPaintingLetterController;
  t.Field("hasBeenClicked", &C::hasBeenClicked);
  t.Field("isRight", &C::isRight);
  t.Field("mono", &C::mono);
  t.Field("Colored", &C::Colored);
  t.Field("controller", &C::controller);
  t.Field("spriteRenderer", &C::spriteRenderer);
  t.Field("startColor", &C::startColor);
  t.Field("endColor", &C::endColor);
  t.Field("counter", &C::counter);
  t.Field("boxCollider", &C::boxCollider);
  t.Method("PlayClip", &C::PlayClip);
  t.Method("CheckLetter", &C::CheckLetter);
  t.Method("PlayWrong", &C::PlayWrong);
  t.Method("GetAway", &C::GetAway);
}

// Copies mono into controller at each call, so a value set in controller alone is lost. The result
// can be null, so callers test it.
AlphabetPaintController1* AlphabetPaintingLetterController::Painter() {
  controller = mono;
  return controller.Get();
}

void AlphabetPaintingLetterController::Awake() {
  spriteRenderer = engine::Ref<engine::SpriteRenderer>(GetComponentInChildren<engine::SpriteRenderer>(true));
  auto* box = GetComponent<engine::BoxCollider2D>();
  if (box == nullptr) box = gameObject().AddComponent<engine::BoxCollider2D>();
  box->SetSize({kEntryBoxSize, kEntryBoxSize});
  boxCollider = engine::Ref<engine::BoxCollider2D>(box);
  if (engine::SpriteRenderer* look = spriteRenderer.Get()) look->SetColor(startColor);
}

void AlphabetPaintingLetterController::Update() {
  const engine::BoxCollider2D* box = boxCollider.Get();
  if (box == nullptr) return;
  const engine::Vector2 pointer = GetMousePosition();
  const bool inside = box->OverlapPoint(pointer);
  // Only the step from outside to inside counts, so a finger resting in the box adds nothing.
  // wasInside_ is stored before the returns below, or later entries would be misjudged.
  const bool entered = inside && !wasInside_;
  wasInside_ = inside;
  // A press that begins inside the box is no entry: the pointer must leave and come back with the
  // button held, three times in all.
  if (entered && GetMouseButton() && !GetMouseButtonDown() && !Colored) {
    if (++counter == kEntriesToColour) {
      counter = 0;
      StartCoroutine(ChangeColor());
    }
  }
  if (!GetMouseButtonDown() || !inside || !Colored) return;
  if (engine::SpriteRenderer* look = spriteRenderer.Get()) look->SetSortingLayerName(kTappedLayer);
  PlayClip();
  if (!isRight) {
    StartCoroutine(GoAway());
    return;
  }
  CheckLetter();
  AlphabetPaintController1::PlayEffect(Painter() != nullptr ? Painter()->correctSFX : nullptr, true);
}

engine::Routine AlphabetPaintingLetterController::ChangeColor() {
  engine::SpriteRenderer* look = spriteRenderer.Get();
  AlphabetPaintController1* game = Painter();
  // Leaving here keeps Colored false while counter is already 0, so three more entries try again.
  if (look == nullptr || game == nullptr) co_return;
  startColor = look->color();
  endColor = game->endColor;
  look->SetColor(endColor);
  if (engine::ParticleSystem* stars = game->starEffect.Get()) {
    stars->transform().SetPosition(transform().position());
    stars->gameObject().SetActive(true);
  }
  Colored = true;
  Trigger(gameObject(), "Move");
}

void AlphabetPaintingLetterController::PlayClip() {
  AlphabetPaintController1* game = Painter();
  auto* audio = Game::Asset::AudioManager::Instance();
  if (game == nullptr || audio == nullptr) return;
  const int n = game->LevelIndex;
  // With LevelIndex 4 of 10 letters a right letter speaks clip 4 and the odd one clip 5; at
  // LevelIndex 9 the odd one speaks clip 8. With one letter the odd index is -1, which the range
  // check drops.
  const int index = isRight ? n : painting::OddIndex(n, game->LetterCount());
  if (index < 0 || index >= game->LetterCount()) return;
  const engine::AudioClipRef& clip = game->levelClips[static_cast<std::size_t>(index)];
  if (clip != nullptr) audio->PlayDialogue(clip, false, false);
}

void AlphabetPaintingLetterController::CheckLetter() {
  Trigger(gameObject(), "Move");
  if (AlphabetPaintController1* game = Painter()) game->MoveLetter(this);
}

void AlphabetPaintingLetterController::PlayWrong() {
  if (AlphabetPaintController1* game = Painter()) AlphabetPaintController1::PlayEffect(game->wrongClip, false);
}

engine::Routine AlphabetPaintingLetterController::GoAway() {
  if (AlphabetPaintController1* game = Painter()) ++game->mistakeCount;
  Trigger(gameObject(), "Wrong");
  co_await engine::WaitForSeconds(0.67f);
  PlayWrong();
  const engine::Camera* camera = engine::Camera::main();
  const engine::Vector3 at = transform().position();
  // The goal lies one full view height above where the letter stands after the wait: at
  // orthographic size 4.5 that is 9 units, which a letter at z 0 covers at 7.5 units a second in
  // 1.2 seconds.
  const engine::Vector3 away{at.x, at.y + 2.0f * (camera != nullptr ? camera->orthographicSize() : 4.5f), 0.0f};
  while ((transform().position() - away).magnitude() > 0.00001f) {
    transform().SetPosition(engine::Vector3::MoveTowards(transform().position(), away, kAwaySpeed * engine::Time::deltaTime()));
    co_await nullptr;
  }
  gameObject().SetActive(false);
}
