/*
 * Finds board objects, drives numeral voices and reactions, and keeps pieces on screen, through
 * free functions that hold no state between calls. A drag uses them in pairs: WatchOthers fills a
 * list owned by the caller that StopWatching later reads, and LiftNumeral with true is undone by
 * the same call with false. Both voices take their clips from the numeral's Number component and
 * go through the shared audio manager.
 */
#include "games/numbers/number_game_parts.h"

#include "engine/audio/audio_source.h"
#include "engine/camera.h"
#include "engine/physics/shape_colliders2d.h"
#include "gamekit/audio_manager.h"
#include "games/numbers/numeral/number.h"
#include "games/numbers/level_number.h"
#include "games/numbers/numeral/numeral_parts.h"
#include "games/numbers/numeral/numeral_poses.h"
#include "engine/transform.h"

#include <cmath>
#include <string_view>

namespace numbers {

namespace {
constexpr std::string_view kNumeralPrefix = "Number ";
}  // namespace

engine::GameObject* BoardChild(const engine::GameObject& game, int index) {
  const engine::GameObject* board = numerals::Child(game, 0);
  return board != nullptr ? numerals::Child(*board, index) : nullptr;
}

char FirstDigitOfName(const engine::GameObject& numeral) {
  // The name must be longer than the prefix, so the character read after it exists: "Number 42"
  // gives '4', while the bare prefix gives '\0'.
  const std::string& name = numeral.name();
  return name.size() > kNumeralPrefix.size() && name.compare(0, kNumeralPrefix.size(), kNumeralPrefix) == 0
             ? name[kNumeralPrefix.size()]
             : '\0';
}

std::string NumeralName(int value) { return std::string(kNumeralPrefix) + std::to_string(value); }

void AddTrigger(engine::GameObject& object, engine::Vector2 size) {
  auto* collider = object.AddComponent<engine::BoxCollider2D>();
  collider->SetSize(size);
  collider->SetIsTrigger(true);
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void DragVoice(const engine::GameObject& numeral, bool on) {
  const Number* number = numeral.GetComponent<Number>();
  auto* audio = Game::Asset::AudioManager::Instance();
  // This return covers switching off too, so dropping a numeral without a funny clip leaves the
  // dialogue source untouched.
  if (number == nullptr || number->funnyClip == nullptr || audio == nullptr) return;
  engine::AudioSource* dialogue = audio->DialogueSource();
  if (dialogue == nullptr) return;
  if (on) {
    dialogue->SetClip(number->funnyClip);
    dialogue->SetLoop(true);
    dialogue->Play();
  } else {
    // Stops whatever the shared source is playing. Clearing the clip and the loop flag keeps the
    // next user of the source from inheriting a looping funny clip.
    dialogue->Stop();
    dialogue->SetClip(nullptr);
    dialogue->SetLoop(false);
  }
}

void PraiseVoice(const engine::GameObject& numeral) {
  const Number* number = numeral.GetComponent<Number>();
  auto* audio = Game::Asset::AudioManager::Instance();
  if (number != nullptr && number->seriousClip != nullptr && audio != nullptr) {
    audio->PlayDialogue(number->seriousClip, false, false);
  }
}

engine::Routine EndPartWithoutResult(engine::Ref<Game::Asset::IPartialLevel> part) {
  co_await nullptr;
  // The reference is resolved after the wait, so a part that has gone in the meantime is skipped.
  if (Game::Asset::IPartialLevel* p = part.Get()) p->EndLevel(LevelResultPtr());
}

LevelResultPtr ResultFor(LevelAssetPtr level) {
  auto result = std::make_shared<LevelResult>();
  result->levelAsset = std::move(level);
  return result;
}

// The part is ended from a coroutine that first waits a frame, so the caller receives the empty
// result and can return before EndLevel runs. It must check the result before using the number.
std::optional<int> LevelNumberOrEnd(engine::Behaviour& game, const std::string& levelName, hints::WarnOnce& warnings,
                                    const engine::Ref<Game::Asset::IPartialLevel>& part) {
  const auto n = LevelNumber(levelName);
  if (!n) {
    warnings.Warn(0, game, "level name \"" + levelName + "\" is not a number from 0 to 99");
    game.StartCoroutine(EndPartWithoutResult(part));
  }
  return n;
}

void WatchOthers(const std::vector<engine::Ref<engine::GameObject>>& pieces, const engine::GameObject& picked,
                 std::vector<engine::Ref<engine::GameObject>>& watchers) {
  watchers.clear();
  for (const auto& piece : pieces) {
    // The picked piece is recognised by address. An empty reference still enters the list, and
    // StopWatching skips it.
    if (piece.Get() == &picked) continue;
    watchers.push_back(piece);
    if (const engine::GameObject* other = piece.Get()) numerals::WatchFinger(*other, true);
  }
}

void StopWatching(const std::vector<engine::Ref<engine::GameObject>>& watchers) {
  for (const auto& piece : watchers) {
    if (const engine::GameObject* other = piece.Get()) numerals::WatchFinger(*other, false);
  }
}

void LiftNumeral(const engine::GameObject& numeral, bool lifted) {
  constexpr int kLiftOrders = 10;
  numerals::LiftEyes(numeral, lifted);
  numerals::SetDigitsMove(numeral, lifted);
  // Lowering passes -10 instead of restoring a saved order, so each lift needs exactly one
  // matching drop; a second lift would leave the digits too high.
  numerals::RaiseDigits(numeral, lifted ? kLiftOrders : -kLiftOrders);
  DragVoice(numeral, lifted);
}

void CelebratePlacement(const engine::GameObject& numeral, engine::ParticleSystem* starEffect) {
  if (starEffect != nullptr) {
    // Moved before it is activated, so the effect does not show at its previous place.
    starEffect->transform().SetPosition(numeral.transform().position());
    starEffect->gameObject().SetActive(true);
  }
  PraiseVoice(numeral);
}

engine::Vector3 ScaledBy(const engine::Ref<engine::GameObject>& piece, float factor) {
  const engine::GameObject* object = piece.Get();
  return (object != nullptr ? object->transform().localScale() : engine::Vector3::one) * factor;
}

engine::Vector3 KeptInView(const engine::GameObject& piece, engine::Vector3 place) {
  const engine::Camera* camera = engine::Camera::main();
  const auto* box = piece.GetComponent<engine::BoxCollider2D>();
  if (camera == nullptr || box == nullptr) return place;
  const engine::Vector3 scale = piece.transform().localScale();
  const engine::Vector3 eye = camera->transform().position();
  // The orthographic size is half the view's height; multiplied by the aspect it gives half the
  // width.
  const float halfHeight = camera->orthographicSize() - kViewMargin;
  const float halfWidth = camera->orthographicSize() * camera->aspect() - kViewMargin;
  // Limits the piece's position, not its box centre, hence the subtracted offset. With the view
  // centre at 0, half width 7.3, half box 2 and offset 0.5, the range is -5.8 to 4.8; a place at 6
  // becomes 4.8, and the box's right edge lands on 7.3.
  auto within = [](float at, float offset, float half, float centre, float viewHalf) {
    const float low = centre - viewHalf + half - offset, high = centre + viewHalf - half - offset;
    // The box is wider than the view, so no position fits; the midpoint equals centre minus
    // offset, which centres the box itself.
    if (low > high) return (low + high) / 2.0f;
    return at < low ? low : at > high ? high : at;
  };
  // The offset keeps the sign of the scale because a mirrored piece has its box on the other side,
  // while the size takes the absolute value so the half extent stays positive.
  place.x = within(place.x, box->offset().x * scale.x, box->size().x * std::abs(scale.x) / 2.0f, eye.x, halfWidth);
  place.y = within(place.y, box->offset().y * scale.y, box->size().y * std::abs(scale.y) / 2.0f, eye.y, halfHeight);
  return place;
}

// Scales are read at the time of the call, so the pieces need their resting scale first. Surplus
// places and those of missing pieces stay unchanged.
void KeepInView(const std::vector<engine::Ref<engine::GameObject>>& pieces, std::vector<engine::Vector3>& places) {
  for (std::size_t i = 0; i < places.size() && i < pieces.size(); ++i) {
    if (const engine::GameObject* piece = pieces[i].Get()) places[i] = KeptInView(*piece, places[i]);
  }
}

}  // namespace numbers
