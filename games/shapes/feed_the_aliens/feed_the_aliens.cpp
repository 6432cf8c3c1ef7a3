/*
 * Runs a drag-and-drop round, frame by frame, over three lists that share one index per alien.
 * StartGame checks the lists, hands out the shapes and opens input; Update then leads to Press,
 * the drag or Release. GameIsRunning acts as an input lock, where true means blocked: a wrong
 * mouth and EndGame set it, while StartGame, an eaten food and a food arriving home clear it.
 * FoodCount is shared with Food, whose fly-in lowers it, and at zero Update starts EndGame.
 */
#include "games/shapes/feed_the_aliens/feed_the_aliens.h"

#include <cstddef>
#include <optional>
#include <string>

#include "engine/camera.h"
#include "engine/instantiate.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/shape_colliders2d.h"
#include "engine/random.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/time.h"
#include "games/shapes/common/effects.h"
#include "engine/transform.h"
#include "gamekit/audio_manager.h"
#include "games/shapes/feed_the_aliens/feed_rules.h"
#include "levels/list/level_number.h"

// Static, so Food::Correct can lower it without holding a game instance; StartGame counts afresh,
// so nothing carries over from an earlier round.
int FeedTheAliens::FoodCount = 0;

void FeedTheAliens::Describe(engine::TypeBuilder<FeedTheAliens>& t) {
  t.Field("TouchOffset", &FeedTheAliens::TouchOffset);
  t.Field("partial", &FeedTheAliens::partial);
  t.Field("isClicked", &FeedTheAliens::isClicked);
  t.Field("dragedObject", &FeedTheAliens::dragedObject);
  t.Field("sprites", &FeedTheAliens::sprites);
  t.Field("dragObjects", &FeedTheAliens::dragObjects);
  t.Field("dropObjects", &FeedTheAliens::dropObjects);
  t.Field("previewImages", &FeedTheAliens::previewImages);
  t.Field("GameIsRunning", &FeedTheAliens::GameIsRunning);
  t.Field("termSpriteIndex", &FeedTheAliens::termSpriteIndex);
  t.Field("Mistakes", &FeedTheAliens::Mistakes);
  t.Field("result", &FeedTheAliens::result);
  t.Field("InitLevelAudioClip", &FeedTheAliens::InitLevelAudioClip);
  t.Field("tashvighs", &FeedTheAliens::tashvighs);
  t.Field("Wins", &FeedTheAliens::Wins);
  t.Field("Eshtebahs", &FeedTheAliens::Eshtebahs);
  t.Field("tashvigh", &FeedTheAliens::tashvigh);
  t.Field("TouchingTime", &FeedTheAliens::TouchingTime);
  t.Field("helpingHand", &FeedTheAliens::helpingHand);
  t.Field("catchSFX", &FeedTheAliens::catchSFX);
  t.Field("correctSFX", &FeedTheAliens::correctSFX);
  t.Field("backgorundAudioClip", &FeedTheAliens::backgorundAudioClip);
  t.Method("StartGame", &FeedTheAliens::StartGame);
}

// Keeps a missing or non-numeric level name apart from level 0: both leave termSpriteIndex at 0,
// but levelNameIsNumber_ makes StartGame refuse the first. The name is read before data is moved
// into the result.
void FeedTheAliens::InitLevel(LevelAssetPtr data) {
  const std::optional<int> number = data != nullptr ? ParseLevelNumber(data->levelName) : std::nullopt;
  levelNameIsNumber_ = number.has_value();
  termSpriteIndex = number.value_or(0);
  result = std::make_shared<LevelResult>();
  result->levelAsset = std::move(data);
}

void FeedTheAliens::StartGame() {
  Game::Asset::AudioManager* audio = Game::Asset::AudioManager::Instance();
  if (audio != nullptr) audio->PlayBackgroundMusic(backgorundAudioClip);
  TouchingTime = engine::Time::time();
  partial = engine::Ref<Game::Asset::IPartialLevel>(GetComponent<Game::Asset::IPartialLevel>());
  // EndGame writes through result unchecked, so one must exist even when InitLevel was not called.
  if (result == nullptr) result = std::make_shared<LevelResult>();
  // Has to be set before the lock opens below, because an unlocked Update that sees zero foods
  // starts the end sequence.
  FoodCount = static_cast<int>(engine::Object::FindObjectsOfType<Food>().size());
  if (!CheckDesignerData()) return;  // stays locked: nothing can be played
  AssignShapes();
  if (audio != nullptr && !InitLevelAudioClip.empty()) {
    const int r = engine::Random::Range(0, static_cast<int>(InitLevelAudioClip.size()));
    audio->PlayDialogue(InitLevelAudioClip[static_cast<std::size_t>(r)], false, false);
  }
  GameIsRunning = false;
}

// Reports the first problem found. The length test comes before the loop because the loop reads
// all three lists with one index, and AssignShapes later relies on these checks when it indexes
// and dereferences without its own.
bool FeedTheAliens::CheckDesignerData() {
  std::string problem;
  const std::size_t aliens = previewImages.size();
  if (!levelNameIsNumber_) {
    problem = "the level name is not a number";
  } else if (termSpriteIndex < 0 || termSpriteIndex >= static_cast<int>(sprites.size())) {
    problem = "the level's shape " + std::to_string(termSpriteIndex) + " is not an index of sprites (" +
              std::to_string(sprites.size()) + ")";
  } else if (dragObjects.size() != aliens || dropObjects.size() != aliens) {
    problem = "previewImages, dragObjects and dropObjects differ in length";
  } else {
    for (std::size_t i = 0; i < aliens && problem.empty(); ++i) {
      if (previewImages[i].Get() == nullptr || dragObjects[i].Get() == nullptr || dropObjects[i].Get() == nullptr) {
        problem = "alien " + std::to_string(i) + " misses its preview image, food or mouth";
      }
    }
  }
  if (problem.empty()) return true;
  engine::Debug::LogWarning(gameObject().Path() + ": FeedTheAliens cannot start: " + problem);
  return false;
}

// Shuffles the alien order, so the level's shape lands on a random alien. With order {2, 0, 1} and
// termSpriteIndex 4, alien 2 gets sprite 4 and aliens 0 and 1 draw from the rest.
void FeedTheAliens::AssignShapes() {
  const std::vector<int> order = FeedTheAliens::ShuffleIndexes(static_cast<int>(previewImages.size()));
  const feed_the_aliens::ShapeAssignment assignment = feed_the_aliens::AssignShapes(
      order, static_cast<int>(sprites.size()), termSpriteIndex, [](int n) { return engine::Random::Range(0, n); });
  if (assignment.repeated) {
    engine::Debug::LogWarning(gameObject().Path() + ": FeedTheAliens has fewer sprites (" +
                              std::to_string(sprites.size()) + ") than aliens (" +
                              std::to_string(previewImages.size()) + "); some shapes repeat");
  }
  for (std::size_t i = 0; i < assignment.shapes.size(); ++i) {
    const engine::SpriteRef& sprite = sprites[static_cast<std::size_t>(assignment.shapes[i])];
    engine::Image* preview = previewImages[i].Get();
    preview->SetSprite(sprite);
    preview->SetPreserveAspect(true);
    engine::GameObject& food = dragObjects[i]->gameObject();
    if (auto* renderer = food.GetComponent<engine::SpriteRenderer>()) renderer->SetSprite(sprite);
    // The box takes the picture's size so that the ray in Press hits what the child sees; with a
    // null sprite the box keeps its old size.
    if (auto* box = food.GetComponent<engine::BoxCollider2D>(); box != nullptr && sprite != nullptr) {
      const engine::Bounds bounds = sprite->bounds();
      box->SetSize({bounds.size().x, bounds.size().y});
    }
  }
}

void FeedTheAliens::Update() {
  const float now = engine::Time::time();
  if (GameIsRunning) {
    // Keeps the idle clock at zero while locked, so the hint delay counts from the moment input
    // opens again.
    TouchingTime = now;
    return;
  }
  // Runs before the click handling, but a drag refreshes TouchingTime each frame, so the delays do
  // not build up while a food is held.
  UpdateHint();
  if (!isClicked) {
    if (GetMouseButtonDown()) Press();
    // EndGame sets the lock, which makes later frames return above and keeps the sequence from
    // being started again.
    if (FoodCount <= 0) StartCoroutine(EndGame());
    return;
  }
  TouchingTime = now;
  Food* food = dragedObject.Get();
  // Also the way out after a press that hit no food: Press sets isClicked regardless, and the next
  // frame clears it here.
  if (food == nullptr) {
    isClicked = false;
    return;
  }
  const engine::Vector2 touch = GetMousePosition();
  // The food moves before the release is tested, so Release measures from this frame's position.
  // With the default offset, a touch at y 1.0 puts the food at y 1.5.
  food->transform().SetPosition({touch.x, touch.y + TouchOffset, 0.0f});
  if (GetMouseButtonUp()) Release();
}

// Both delays run on the one clock TouchingTime, which restarts at each step. Idle from second 10,
// the hand is started just after 17; if it is still running and visible just after 22 it is told
// to leave, and the next start follows just after 29. If it is not visible at 22, the clock runs
// on and Init comes again just after 24.
void FeedTheAliens::UpdateHint() {
  HelpingHand* hand = helpingHand.Get();
  const float now = engine::Time::time();
  if (now - TouchingTime > static_cast<float>(HelpingHandWaitTime)) {
    if (hand != nullptr) hand->Init(false, -1);
    TouchingTime = now;
  } else if (now - TouchingTime > static_cast<float>(HelpingHandDestroyTime) && hand != nullptr) {
    const engine::SpriteRenderer* sprite = hand->spriteRenderer.Get();
    if (hand->isRunning && sprite != nullptr && sprite->enabled()) {
      hand->ReachEndsRemove();
      TouchingTime = now;
    }
  }
}

void FeedTheAliens::Press() {
  TouchingTime = engine::Time::time();
  isClicked = true;
  // A ray of zero length tests the single point under the finger.
  const engine::RaycastHit2D hit = engine::Physics2D::Raycast(GetMousePosition(), {0.0f, 0.0f});
  Food* food = hit.collider != nullptr ? hit.collider->GetComponent<Food>() : nullptr;
  const int index = IndexOf(food);
  // A collider without a Food, or a Food outside dragObjects, is ignored and leaves dragedObject
  // empty.
  if (index < 0) return;
  if (auto* audio = Game::Asset::AudioManager::Instance()) audio->PlaySFXClip(catchSFX, true);
  dragedObject = engine::Ref<Food>(food);
  if (Dahan* mouth = dropObjects[static_cast<std::size_t>(index)].Get()) mouth->Hover();
  if (HelpingHand* hand = helpingHand.Get()) {
    hand->End();
    hand->Showing_State(false);
  }
}

// The result also serves as the index into dropObjects and previewImages; -1 means null or not in
// the list.
int FeedTheAliens::IndexOf(const Food* food) const {
  if (food == nullptr) return -1;
  for (std::size_t i = 0; i < dragObjects.size(); ++i) {
    if (dragObjects[i].Get() == food) return static_cast<int>(i);
  }
  return -1;
}

// Gathers the mouth positions, lets EvaluateRelease decide, then applies the mistakes before the
// eating or the way home. Update has already checked that the dragged food exists.
void FeedTheAliens::Release() {
  isClicked = false;
  Food* food = dragedObject.Get();
  const int index = IndexOf(food);
  std::vector<std::optional<engine::Vector2>> mouths;
  mouths.reserve(dropObjects.size());
  for (const engine::Ref<Dahan>& mouth : dropObjects) {
    if (const Dahan* m = mouth.Get()) {
      const engine::Vector3 p = m->transform().position();
      mouths.emplace_back(engine::Vector2{p.x, p.y});
    } else {
      // An eaten alien keeps its slot as an empty entry, so the later mouths keep their indexes.
      mouths.emplace_back(std::nullopt);
    }
  }
  const engine::Vector3 at = food->transform().position();
  const feed_the_aliens::ReleaseOutcome outcome = feed_the_aliens::EvaluateRelease(index, {at.x, at.y}, mouths);
  for (int wrong : outcome.wrongMouths) {
    ++Mistakes;
    FeedTheAliens::PlayFromAudioClipContainer(Eshtebahs);
    // Blocks new presses until Food::ResetPosition brings the food home and clears the flag.
    GameIsRunning = true;
    dropObjects[static_cast<std::size_t>(wrong)]->Reject();
  }
  if (outcome.eaten) {
    // The food is taken, so it never returns home to reopen input: a lock set by a wrong mouth of this same
    // release is lifted here (its mistake stays counted).
    GameIsRunning = false;
    // The pointer is taken now because the list entry is emptied below, before Hide is called.
    Dahan* mouth = dropObjects[static_cast<std::size_t>(index)].Get();
    if (auto* audio = Game::Asset::AudioManager::Instance()) audio->PlaySFXClip(correctSFX, true);
    FeedTheAliens::PlayFromAudioClipContainer(tashvighs);
    food->StartCoroutine(food->Correct(engine::Ref<engine::GameObject>(&mouth->gameObject())));
    // Without its box the flying food no longer offers that collider to the ray in Press.
    if (auto* box = food->GetComponent<engine::BoxCollider2D>()) engine::Object::Destroy(box);
    dragedObject = {};
    // An empty entry makes later releases skip this mouth, so a food dropped on an alien already
    // fed is no mistake.
    dropObjects[static_cast<std::size_t>(index)] = {};
    mouth->Hide();
    return;
  }
  // Takes back the Hover that Press gave to the food's own mouth.
  for (const engine::Ref<Dahan>& mouth : dropObjects) {
    if (Dahan* m = mouth.Get()) m->NotHover();
  }
  food->StartCoroutine(food->ResetPosition());
  dragedObject = {};
}

// Takes about 7 seconds: 3 before the praise and 4 more before the level part is told. The mistake
// count is copied into the result only at the end, just before EndLevel receives it.
engine::Routine FeedTheAliens::EndGame() {
  GameIsRunning = true;
  co_await engine::WaitForSeconds(3.0f);
  if (tashvigh) {
    engine::Instantiate(tashvigh, shape_games::ViewTopCentre(engine::Camera::main()), engine::Quaternion::identity,
                        &transform());
  }
  FeedTheAliens::PlayFromAudioClipContainer(Wins);
  for (Dahan* mouth : engine::Object::FindObjectsOfType<Dahan>()) mouth->Not_Hide();
  co_await engine::WaitForSeconds(4.0f);
  result->mistakeCount = Mistakes;
  if (Game::Asset::IPartialLevel* part = partial.Get()) part->EndLevel(result);
}
