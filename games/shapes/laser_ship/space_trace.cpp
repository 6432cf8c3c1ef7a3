/*
 * Runs the rounds of the hole game as a set of coroutines beside a per-frame touch step. StartGame
 * checks the data and starts MyInitLevel, which deals the first holes; from then on Update steers
 * the ship and ChoosedOne judges each hole the laser touches. The flag isRunning ties them
 * together: it is set while the ship flies home or a right choice plays out, and both touch input
 * and choices are ignored meanwhile. A right choice lowers correctCounter, and at zero EndGame
 * reports the result. InitLevel has to come before StartGame for the level's name to set the item.
 */
#include "games/shapes/laser_ship/space_trace.h"

#include <cstddef>
#include <optional>
#include <string>

#include "engine/camera.h"
#include "engine/instantiate.h"
#include "engine/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/random.h"
#include "engine/time.h"
#include "gamekit/audio_manager.h"
#include "games/shapes/common/effects.h"
#include "games/shapes/feed_the_aliens/feed_the_aliens.h"
#include "games/shapes/laser_ship/laser_rules.h"
#include "levels/list/level_number.h"

void SpaceTrace::Describe(engine::TypeBuilder<SpaceTrace>& t) {
  using Self = SpaceTrace;
  t.Field("ipartial", &Self::ipartial);
  t.Field("Mistakes", &Self::Mistakes);
  t.Field("character", &Self::character);
  t.Field("isClicked", &Self::isClicked);
  t.Field("basePosition", &Self::basePosition);
  t.Field("cameraWidth", &Self::cameraWidth);
  t.Field("holes", &Self::holes);
  t.Field("items", &Self::items);
  t.Field("laserOff", &Self::laserOff);
  t.Field("laserOn", &Self::laserOn);
  t.Field("laserPlace", &Self::laserPlace);
  t.Field("shahab", &Self::shahab);
  t.Field("shahabsParent", &Self::shahabsParent);
  t.Field("laserAnimator", &Self::laserAnimator);
  t.Field("isRunning", &Self::isRunning);
  t.Field("termSpriteIndex", &Self::termSpriteIndex);
  t.Field("eatPos", &Self::eatPos);
  t.Field("correctCounter", &Self::correctCounter);
  t.Field("result", &Self::result);
  t.Field("InitAudioClip", &Self::InitAudioClip);
  t.Field("tashvighs", &Self::tashvighs);
  t.Field("wins", &Self::wins);
  t.Field("Eshtebahs", &Self::Eshtebahs);
  t.Field("tashvigh", &Self::tashvigh);
  t.Field("helpingHand", &Self::helpingHand);
  t.Field("backGroundMusic", &Self::backGroundMusic);
  t.Field("holeUpSFX", &Self::holeUpSFX);
  t.Field("CorrectChoseSFX", &Self::CorrectChoseSFX);
  t.Field("TouchingTime", &Self::TouchingTime);
  t.Field("TrueIndex", &Self::TrueIndex);
  t.Field("JustMoveCharacter", &Self::JustMoveCharacter);
  t.Method("StartGame", &Self::StartGame);
  t.Method("Laser_On", &Self::Laser_On);
  t.Method("Laser_Off", &Self::Laser_Off);
  t.Method("EndTouching", &Self::EndTouching);
  t.Routine("MyInitLevel", &Self::MyInitLevel);
  t.Routine("InstanceShahab", &Self::InstanceShahab);
  t.Routine("EndGame", &Self::EndGame);
  t.Routine("MakeAllGetDown", &Self::MakeAllGetDown);
  t.Routine("DefaultResetingCharacter", &Self::DefaultResetingCharacter);
}

void SpaceTrace::InitLevel(LevelAssetPtr level) {
  const std::optional<int> number = level != nullptr ? ParseLevelNumber(level->levelName) : std::nullopt;
  // value_or turns an unreadable name into 0, which is also a valid index, so this flag keeps the
  // two cases apart for CheckDesignerData.
  levelNameIsNumber_ = number.has_value();
  termSpriteIndex = number.value_or(0);
  result = std::make_shared<LevelResult>();
  // The move comes last because the level's name is read from the same pointer above.
  result->levelAsset = std::move(level);
}

// Reports the first problem found and leaves the rest unmentioned. With 12 items the level names 0
// to 11 pass and 12 is refused. The holes are looked at one by one only when the earlier checks
// passed, so later code can use the ship and the camera at the start without testing them again.
bool SpaceTrace::CheckDesignerData() {
  std::string problem;
  if (engine::Camera::main() == nullptr) {
    problem = "there is no main camera";
  } else if (character.Get() == nullptr) {
    problem = "the ship (character) is missing";
  } else if (!levelNameIsNumber_) {
    problem = "the level name is not a number";
  } else if (termSpriteIndex < 0 || termSpriteIndex >= static_cast<int>(items.size())) {
    problem = "the level's item " + std::to_string(termSpriteIndex) + " is not an index of items (" +
              std::to_string(items.size()) + ")";
  } else if (holes.empty()) {
    problem = "there are no holes";
  }
  for (std::size_t i = 0; problem.empty() && i < holes.size(); ++i) {
    if (holes[i].Get() == nullptr) problem = "hole " + std::to_string(i) + " is missing";
  }
  if (problem.empty()) return true;
  engine::Debug::LogWarning(gameObject().Path() + ": SpaceTrace cannot start: " + problem);
  return false;
}

void SpaceTrace::StartGame() {
  ipartial = engine::Ref<Game::Asset::IPartialLevel>(GetComponent<Game::Asset::IPartialLevel>());
  // EndGame writes into result without a null test, so one must exist even when InitLevel was not
  // called.
  if (result == nullptr) result = std::make_shared<LevelResult>();
  TouchingTime = engine::Time::time();
  if (!CheckDesignerData()) return;  // stays idle: nothing can be played
  basePosition = character->transform().position();
  const engine::Camera* camera = engine::Camera::main();
  // An aspect of 1.5 and a size of 5 give 7.5, so ClampToView lets the ship's x run from -5.5 to
  // 5.5.
  cameraWidth = camera->aspect() * camera->orthographicSize();
  // Update returns early until this is set, so the home position and the view width must be known
  // by now. After a failed check it stays false and no touch is handled.
  ready_ = true;
  StartCoroutine(MyInitLevel());
}

engine::Routine SpaceTrace::MyInitLevel() {
  // Started on its own and not awaited: the meteor loop has no end, and waiting for it would keep
  // the holes from rising.
  StartCoroutine(InstanceShahab());
  Game::Asset::AudioManager* audio = Game::Asset::AudioManager::Instance();
  if (audio != nullptr) audio->PlayBackgroundMusic(backGroundMusic);
  if (!InitAudioClip.empty()) {
    const int r = engine::Random::Range(0, static_cast<int>(InitAudioClip.size()));
    const engine::AudioClipRef& clip = InitAudioClip[static_cast<std::size_t>(r)];
    if (audio != nullptr) audio->PlayDialogue(clip, false, false);
    if (clip != nullptr) co_await engine::WaitForSeconds(clip->length);
  } else {
    engine::Debug::LogWarning(gameObject().Path() + ": SpaceTrace has no intro clip; the holes rise at once");
  }
  AssignHoles();
  // Cleared only after the deal. Until then Update lets the ship move but keeps the hint clock
  // fresh and the laser untouched, because TrueIndex does not point at a dealt hole yet.
  JustMoveCharacter = false;
  co_await engine::NextFrame{};
}

// Shuffles the holes, draws the deal, then hands each hole its sprite and scale in the shuffled
// order. It marks the true hole but does not clear old marks; MakeAllGetDown does that before it
// deals again.
void SpaceTrace::AssignHoles() {
  const std::vector<int> order = FeedTheAliens::ShuffleIndexes(static_cast<int>(holes.size()));
  const float v = engine::Random::value();
  const laser_ship::HoleDeal deal = laser_ship::DealHoles(order, static_cast<int>(items.size()), termSpriteIndex, v,
                                                          [](int n) { return engine::Random::Range(0, n); });
  if (deal.repeated && !warnedRepeat_) {
    // The flag outlives the round, so the warning is logged once and not at each new deal.
    warnedRepeat_ = true;
    engine::Debug::LogWarning(gameObject().Path() + ": SpaceTrace has fewer items (" + std::to_string(items.size()) +
                              ") than holes (" + std::to_string(holes.size()) + "); some items repeat");
  }
  Game::Asset::AudioManager* audio = Game::Asset::AudioManager::Instance();
  bool first = true;
  for (int index : order) {
    Hole* hole = holes[static_cast<std::size_t>(index)].Get();
    const int item = deal.itemOfHole[static_cast<std::size_t>(index)];
    if (hole == nullptr || item < 0) continue;
    const AudioShapeSelect& shape = items[static_cast<std::size_t>(item)];
    hole->Assign(shape.sprite, shape.scale);
    if (index == deal.trueHole) {
      if (audio != nullptr && shape.audio != nullptr) StartCoroutine(PlayDialogWithDelay(kNameDelay, shape.audio));
      hole->isCorrectOne = true;
      // The hint hand in Update is sent to this hole, so it must change with every deal.
      TrueIndex = index;
    }
    // The first hole in the order makes no sound of its own: three holes risen give two plays.
    if (!first && audio != nullptr) audio->PlaySFXClip(holeUpSFX, true);
    first = false;
  }
}

engine::Routine SpaceTrace::PlayDialogWithDelay(float delay, engine::AudioClipRef dialog) {
  co_await engine::WaitForSeconds(delay);
  // Looked up after the wait, because the manager seen when the routine started may be gone 1.3
  // seconds later.
  Game::Asset::AudioManager* audio = Game::Asset::AudioManager::Instance();
  if (audio != nullptr && dialog != nullptr) audio->PlayDialogue(dialog, false, false);
}

void SpaceTrace::HideHand() {
  if (HelpingHand* hand = helpingHand.Get()) hand->Showing_State(false);
}

void SpaceTrace::SetNear(bool near) {
  if (engine::Animator* animator = laserAnimator.Get()) animator->SetBool("IsNear", near);
}

// The order of the tests matters. A busy ship ends the step first, so neither the hint nor a touch
// can interrupt its flight, and the idle clock restarts from the moment it is free. The idle test
// comes before the touch, and a held touch then withdraws the hint again.
void SpaceTrace::Update() {
  const float now = engine::Time::time();
  if (!ready_) return;
  if (isRunning) {
    TouchingTime = now;
    return;
  }
  if (JustMoveCharacter) TouchingTime = now;
  if (now - TouchingTime > kHintIdleSeconds) {
    if (HelpingHand* hand = helpingHand.Get()) hand->Init(true, TrueIndex);
    // Restarting the clock here makes the hint repeat after another 4 idle seconds instead of on
    // each frame.
    TouchingTime = now;
  }
  if (GetMouseButton()) {
    TouchingTime = now;
    MoveCharacter();
    // Before the first deal the child may already fly the ship, but there is no hint to stop and
    // no hole to aim at.
    if (JustMoveCharacter) return;
    if (HelpingHand* hand = helpingHand.Get()) {
      hand->End();
      hand->Showing_State(false);
    }
    const engine::Vector3 ship = character->transform().position();
    // One picture within reach is enough, whether or not its hole is out. ChoosedOne tests isOut
    // separately, so the laser can be lit near a hole that cannot be chosen.
    bool near = false;
    for (const engine::Ref<Hole>& hole : holes) {
      const Hole* h = hole.Get();
      const engine::SpriteRenderer* picture = h != nullptr ? h->spriteRenderer.Get() : nullptr;
      if (picture == nullptr) continue;
      const engine::Vector3 at = picture->transform().position();
      if (laser_ship::IsLaserNear({ship.x, ship.y}, {at.x, at.y})) near = true;
    }
    SetNear(near);
    if (near) {
      Laser_On();
    } else {
      Laser_Off();
    }
  } else if (GetMouseButtonUp()) {
    EndTouching();
  }
}

// isClicked works as a latch: the touch has to hit a collider once, and after that the ship
// follows it across empty space until EndTouching or ResetCharacter clears the flag.
void SpaceTrace::MoveCharacter() {
  if (isRunning) return;
  const engine::Vector2 touch = GetMousePosition();
  // A ray of zero length and no direction serves as a test of the single point under the finger.
  const engine::RaycastHit2D hit = engine::Physics2D::Raycast(touch, {0.0f, 0.0f}, 0.0f);
  if (hit.collider != nullptr && hit.collider->gameObject().name() != "Laser") isClicked = true;
  if (isClicked) {
    if (engine::GameObject* ship = character.Get()) ship->transform().SetPosition(ClampVector(touch));
  }
}

engine::Vector3 SpaceTrace::ClampVector(engine::Vector2 inp) const { return laser_ship::ClampToView(inp, cameraWidth); }

// The steering flag and the laser are reset before the flight home starts, because Update stops
// handling them as soon as the routine sets isRunning.
void SpaceTrace::EndTouching() {
  HideHand();
  isClicked = false;
  SetNear(false);
  Laser_Off();
  StartCoroutine(DefaultResetingCharacter());
}

engine::Routine SpaceTrace::ReturnHome() {
  while (true) {
    engine::GameObject* ship = character.Get();
    // MoveTowards lands on its target without passing it, so the positions do become equal and the
    // loop ends. From 4 units away that takes about half a second. A ship that has vanished also
    // ends the loop, which lets the caller clear isRunning.
    if (ship == nullptr || ship->transform().position() == basePosition) break;
    ship->transform().SetPosition(engine::Vector3::MoveTowards(ship->transform().position(), basePosition,
                                                               kReturnSpeed * engine::Time::deltaTime()));
    co_await engine::NextFrame{};
  }
}

engine::Routine SpaceTrace::DefaultResetingCharacter() {
  isRunning = true;
  co_await ReturnHome();
  isRunning = false;
}

void SpaceTrace::Laser_On() {
  if (engine::SpriteRenderer* laser = laserPlace.Get()) laser->SetSprite(laserOn);
}

void SpaceTrace::Laser_Off() {
  if (engine::SpriteRenderer* laser = laserPlace.Get()) laser->SetSprite(laserOff);
}

// Judges one contact. A wrong hole sinks and adds a mistake while the child keeps steering; a
// right one locks the input and leaves the rest to ResetCharacter.
void SpaceTrace::ChoosedOne(Hole* inp) {
  if (isRunning || inp == nullptr) return;
  Laser_On();
  // The laser has been lit above already, so touching a hole that is not out gives light but no
  // choice and no mistake.
  if (!inp->isOut) return;
  SetNear(true);
  Game::Asset::AudioManager* audio = Game::Asset::AudioManager::Instance();
  if (inp->isCorrectOne) {
    FeedTheAliens::PlayFromAudioClipContainer(tashvighs);
    if (audio != nullptr) audio->PlaySFXClip(CorrectChoseSFX, true);
    // Set before the routine starts, so another contact during the one-second pause is dropped at
    // the top and cannot lower correctCounter twice.
    isRunning = true;
    StartCoroutine(ResetCharacter(engine::Ref<Hole>(inp)));
    return;
  }
  inp->Get_Down();
  ++Mistakes;
  FeedTheAliens::PlayFromAudioClipContainer(Eshtebahs);
}

// Plays out a right choice: the item flies to eatPos, and one second later the ship goes home and
// input opens again. It takes a Ref and tests it before use.
engine::Routine SpaceTrace::ResetCharacter(engine::Ref<Hole> correct) {
  HideHand();
  --correctCounter;
  // With the starting value 5, the fifth right choice brings the counter to 0. EndGame then runs
  // alongside the rest of this routine.
  if (correctCounter <= 0) StartCoroutine(EndGame());
  if (Hole* hole = correct.Get()) {
    const engine::Transform* eat = eatPos.Get();
    const engine::Vector3 target = eat != nullptr ? eat->position() : character->transform().position();
    // Started on the hole, not on the game, so the flight of the item belongs to the hole's own
    // coroutines.
    hole->StartCoroutine(hole->Correct_Choose(target));
  }
  co_await engine::WaitForSeconds(1.0f);
  isClicked = false;
  SetNear(false);
  Laser_Off();
  co_await ReturnHome();
  isRunning = false;
}

engine::Routine SpaceTrace::MakeAllGetDown() {
  for (const engine::Ref<Hole>& hole : holes) {
    Hole* h = hole.Get();
    if (h == nullptr) continue;
    // The right hole only loses its mark here and gets no Get_Down, since ResetCharacter has
    // started Correct_Choose on it. The others sink if they are out.
    if (h->isCorrectOne) {
      h->isCorrectOne = false;
    } else if (h->isOut) {
      h->Get_Down();
    }
  }
  co_await engine::WaitForSeconds(2.0f);
  // Tested after the wait, so no new items are dealt once the last right choice has been made.
  if (correctCounter > 0) AssignHoles();
}

engine::Routine SpaceTrace::InstanceShahab() {
  if (!shahab) {
    engine::Debug::LogWarning(gameObject().Path() + ": SpaceTrace has no meteor template; no meteors");
    co_return;
  }
  while (true) {
    // The wait comes first, so the sky stays empty for at least half a second, and a new delay is
    // drawn for each meteor.
    co_await engine::WaitForSeconds(engine::Random::Range(0.5f, 5.0f));
    engine::Instantiate(shahab, shahabsParent.Get());
  }
}

// The part ends 5 seconds after it starts: 2 for the closing effect, then 3 for the winning voice.
// The mistakes are copied only at the end, just before the result is handed over.
engine::Routine SpaceTrace::EndGame() {
  if (tashvigh) {
    engine::Instantiate(tashvigh, shape_games::ViewTopCentre(engine::Camera::main()), engine::Quaternion::identity,
                        &transform());
  }
  co_await engine::WaitForSeconds(2.0f);
  FeedTheAliens::PlayFromAudioClipContainer(wins);
  co_await engine::WaitForSeconds(3.0f);
  result->mistakeCount = Mistakes;
  if (Game::Asset::IPartialLevel* part = ipartial.Get()) part->EndLevel(result);
}
