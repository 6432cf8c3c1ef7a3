/*
 * Runs the letter painting game as a chain of stages driven by coroutines. InitLevel has to come
 * before StartGame, which reads the letter index from the level's name, spawns the first stage and
 * only then lets Update react to the pointer. Update turns presses and drags into spray movement
 * and paint stamps, while MoveLetter sends a letter into the next free card. Once every letter of
 * a stage has landed, the stamps fade, the stage's objects are destroyed and the next stage is
 * built. The third landing in stage 2 reports the result instead.
 */
#include "games/tracing/painting/alphabet_paint_controller1.h"

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/content/content_system.h"
#include "engine/engine.h"
#include "engine/instantiate.h"
#include "engine/log.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/shape_colliders2d.h"
#include "engine/random.h"
#include "engine/time.h"
#include "gamekit/audio_manager.h"
#include "games/tracing/journey/journey_rules.h"
#include "games/tracing/painting/alphabet_painting_letter_controller.h"
#include "games/tracing/painting/painting_rules.h"

namespace {

// Moves `thing` (its own sprite's box) the least so that it lies whole in the main camera's view.
void KeepPaintingThingInView(engine::GameObject& thing) {
  const engine::Camera* camera = engine::Camera::main();
  const auto* look = thing.GetComponent<engine::SpriteRenderer>();
  if (camera == nullptr || look == nullptr) return;
  const engine::Bounds box = look->bounds();
  const engine::Vector3 at = camera->transform().position();
  // The orthographic size is half the view's height: size 5 with aspect 1.5 gives a view 10 high
  // and 15 wide.
  const float height = 2.0f * camera->orthographicSize();
  const engine::Vector2 middle{box.center.x, box.center.y};
  const engine::Vector2 kept = painting::InsideView(middle, {box.extents.x, box.extents.y}, {at.x, at.y},
                                                    height * camera->aspect(), height);
  if (kept.x == middle.x && kept.y == middle.y) return;
  const engine::Vector3 position = thing.transform().position();
  // The box centre's shift is applied to the transform rather than copying the centre, so a sprite
  // whose pivot is off centre lands correctly. A centre moved from 9.8 to 9.5 shifts the object by
  // -0.3; z is kept.
  thing.transform().SetPosition({position.x + kept.x - middle.x, position.y + kept.y - middle.y, position.z});
}

}  // namespace

// `levelIndex` and `LevelIndex` are two separate entries that differ only in case: the level's
// name as text, and the number parsed from it.
void AlphabetPaintController1::Describe(engine::TypeBuilder<AlphabetPaintController1>& t) {
  using C = AlphabetPaintController1;
  t.Field("ipartial", &C::ipartial);
  t.Field("levelIndex", &C::levelIndex);
  t.Field("gameSwitcher", &C::gameSwitcher);
  t.Field("isAlphabet", &C::isAlphabet);
  t.Field("LevelIndex", &C::LevelIndex);
  t.Field("card", &C::card);
  t.Field("cardHolder", &C::cardHolder);
  t.Field("cards", &C::cards);
  t.Field("objects", &C::objects);
  t.Field("objectsHolder", &C::objectsHolder);
  t.Field("currentObjects", &C::currentObjects);
  t.Field("winStars", &C::winStars);
  t.Field("starEffect", &C::starEffect);
  t.Field("m_Collider", &C::m_Collider);
  t.Field("camHeight", &C::camHeight);
  t.Field("camWidth", &C::camWidth);
  t.Field("SpritePositions", &C::SpritePositions);
  t.Field("lineColors", &C::lineColors);
  t.Field("paintSprites", &C::paintSprites);
  t.Field("objectsColor", &C::objectsColor);
  t.Field("levelClips", &C::levelClips);
  t.Field("hintClips1", &C::hintClips1);
  t.Field("hintClips2", &C::hintClips2);
  t.Field("winClip", &C::winClip);
  t.Field("correctClip", &C::correctClip);
  t.Field("wrongClip", &C::wrongClip);
  t.Field("cam", &C::cam);
  t.Field("mistakeCount", &C::mistakeCount);
  t.Field("counter", &C::counter);
  t.Field("orderCounter", &C::orderCounter);
  t.Field("objectMoveCounter", &C::objectMoveCounter);
  t.Field("paused", &C::paused);
  t.Field("Spray", &C::Spray);
  t.Field("sprayParticle", &C::sprayParticle);
  t.Field("SprayPickingYOffset", &C::SprayPickingYOffset);
  t.Field("SprayPickingXOffset", &C::SprayPickingXOffset);
  t.Field("baseSprayPosition", &C::baseSprayPosition);
  t.Field("SprayAnimator", &C::SprayAnimator);
  t.Field("dontMoveSpray", &C::dontMoveSpray);
  t.Field("currentSprite", &C::currentSprite);
  t.Field("currentColor", &C::currentColor);
  t.Field("PaintPatternPrefab", &C::PaintPatternPrefab);
  t.Field("spriterenderers", &C::spriterenderers);
  t.Field("isClicked", &C::isClicked);
  t.Field("endColor", &C::endColor);
  t.Field("backgroundMusic", &C::backgroundMusic);
  t.Field("catchSpraySFX", &C::catchSpraySFX);
  t.Field("putSpraySFX", &C::putSpraySFX);
  t.Field("drawSpraySFX", &C::drawSpraySFX);
  t.Field("correctSFX", &C::correctSFX);
  t.Method("StartGame", &C::StartGame);
  t.Method("CameraSize", &C::CameraSize);
  t.Method("PlayWinClip", &C::PlayWinClip);
  t.Method("PlayCorrectClip", &C::PlayCorrectClip);
  t.Method("EndLevel", &C::EndLevel);
}

void AlphabetPaintController1::InitLevel(LevelAssetPtr level) {
  // The name is read before the pointer is moved into the result below, after which `level` is
  // empty. A null level gives an empty name but still a result object.
  levelIndex = level != nullptr ? level->levelName : std::string();
  levelResult = std::make_shared<LevelResult>();
  levelResult->levelAsset = std::move(level);
}

void AlphabetPaintController1::PlayEffect(const engine::AudioClipRef& clip, bool stop) {
  if (auto* audio = Game::Asset::AudioManager::Instance(); audio != nullptr && clip != nullptr) audio->PlaySFXClip(clip, stop);
}

// Hover is true once the can is back home, and goes false when a stroke starts or the last stage
// is won.
void AlphabetPaintController1::SetHover(bool value) {
  if (engine::Animator* animator = SprayAnimator.Get()) animator->SetBool("Hover", value);
}

// The scatter ranges and the view test in InitiateGame(int) use these two sizes, so `cam` must be
// set and this must run before a stage is built. Without a camera the earlier values stay.
void AlphabetPaintController1::CameraSize() {
  const engine::Camera* camera = cam.Get();
  if (camera == nullptr) return;
  camHeight = 2.0f * camera->orthographicSize();
  camWidth = camHeight * camera->aspect();
}

void AlphabetPaintController1::StartGame() { InitiateGame(); }

void AlphabetPaintController1::InitiateGame() {
  ipartial = engine::Ref<Game::Asset::IPartialLevel>(GetComponent<Game::Asset::IPartialLevel>());
  cam = engine::Ref<engine::Camera>(engine::Camera::main());
  CameraSize();
  // Stage 2 needs the letter after (or before) this one too, so two templates at least.
  const auto chosen = journey::SetIndex(levelIndex, static_cast<int>(objects.size()));
  // The index is used on both lists, so it has to fit both: with 26 templates and 20 clips, index
  // 22 is refused. Returning here leaves started_ false, and Update then ignores input.
  if (!chosen || objects.size() < 2 || *chosen >= static_cast<int>(levelClips.size())) {
    engine::Debug::LogWarning(gameObject().Path() + ": the level name is not a letter index of the templates and clips; "
                              "the game stays idle");
    return;
  }
  LevelIndex = *chosen;
  InitiateGame(gameSwitcher);
  if (engine::GameObject* stars = winStars.Get()) stars->SetActive(false);
  // Picked once for the whole game, while the colour is drawn again for each stroke.
  if (!paintSprites.empty()) currentSprite = paintSprites[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(paintSprites.size())))];
  if (engine::GameObject* can = Spray.Get()) {
    // The resting place is taken before any drag has moved the can; ResetSpray flies back to it.
    baseSprayPosition = can->transform().localPosition();
    SprayAnimator = engine::Ref<engine::Animator>(can->GetComponent<engine::Animator>());
  }
  if (auto* audio = Game::Asset::AudioManager::Instance()) audio->PlayBackgroundMusic(backgroundMusic);
  // Set last, so that Update handles no input until the stage, the can and its animator are in
  // place.
  started_ = true;
}

// Adds one stage's letters and cards to the lists, which ActiveNextObject must have emptied
// beforehand. The first shape.cards letters are copies of the level's letter and the rest are odd
// ones: with four letters and three cards, i = 0 to 2 are right and i = 3 is odd.
void AlphabetPaintController1::InitiateGame(int stage) {
  const painting::Stage shape = painting::StageOf(stage);
  const int count = static_cast<int>(objects.size());
  std::vector<engine::Bounds> placed;
  placed.reserve(static_cast<std::size_t>(shape.letters));
  const engine::Camera* camera = cam.Get();
  const engine::Vector2 view = camera != nullptr ? engine::Vector2{camera->transform().position().x, camera->transform().position().y}
                                                 : engine::Vector2{0.0f, 0.0f};
  for (int i = 0; i < shape.letters; ++i) {
    const bool right = i < shape.cards;
    const int from = right ? LevelIndex : painting::OddIndex(LevelIndex, count);
    engine::GameObject* letter = engine::Instantiate(objects[static_cast<std::size_t>(from)], objectsHolder.Get());
    if (letter == nullptr) continue;
    letter->SetName(painting::CopyName(letter->name(), "_Sample(Clone)", i));
    auto* own = letter->GetComponent<AlphabetPaintingLetterController>();
    engine::SpriteRenderer* look = letter->GetComponentInChildren<engine::SpriteRenderer>(true);
    if (look != nullptr) {
      look->SetColor(objectsColor);
      // Stamps use their stroke's number as sorting order, so within one sorting layer a letter
      // starting from 0 is drawn above strokes 1 to 49.
      look->SetSortingOrder(look->sortingOrder() + 50);
      if (auto* box = letter->GetComponent<engine::BoxCollider2D>()) {
        // The collider takes the sprite's size, so the area that reacts to the pointer matches the
        // letter shown.
        const engine::Vector3 size = look->localBounds().size();
        box->SetSize({size.x, size.y});
        box->SetOffset({0.0f, 0.0f});
      }
    }
    if (own != nullptr) {
      own->isRight = right;
      own->mono = engine::Ref<AlphabetPaintController1>(this);
    }
    // A random place; drawn again while the letter would overlap one placed before it or stand past the view.
    for (int attempt = 0; attempt < painting::kScatterTries; ++attempt) {
      // The integer range leaves out its upper end. For i = 0 and a view 20 wide, x is -4 to 4
      // plus a whole number from -2 to 1, so -6 to 5 overall.
      const float x = engine::Random::Range(-camWidth / 5.0f, camWidth / 5.0f) + static_cast<float>(engine::Random::Range(i - 2, i + 2));
      const float y = engine::Random::Range(-camHeight / 5.0f, camHeight / 5.0f);
      const float z = static_cast<float>(engine::Random::Range(i - 2, i + 2));
      letter->transform().SetPosition({x, y, z});
      // With no sprite there are no bounds to test, so the first place is accepted.
      if (look == nullptr) break;
      const bool seen = camera == nullptr || painting::InView(look->bounds(), view, camWidth, camHeight);
      if (seen && painting::ClearOf(look->bounds(), placed)) break;
    }
    // Recorded after the last attempt, so later letters are checked against where this one really
    // stands. If every attempt failed, the last place drawn is kept, overlap included.
    if (look != nullptr) placed.push_back(look->bounds());
    currentObjects.emplace_back(letter);
  }
  // The order of creation matters: LetterMover fills this list from the front, one slot per
  // letter.
  for (int i = 0; i < shape.cards; ++i) {
    engine::GameObject* made = engine::Instantiate(card, cardHolder.Get());
    if (made == nullptr) continue;
    made->SetName(painting::CopyName(made->name(), "_ Image(Clone)", i));
    cards.emplace_back(made);
  }
  StartCoroutine(HandleSounds());
}

// Speaks a hint in up to three parts, using the same k for the opening and the closing. With k = 1
// it plays hintClips1[1], the letter's clip and hintClips2[1]; if the second list is shorter, it
// ends after the letter.
engine::Routine AlphabetPaintController1::HandleSounds() {
  if (hintClips1.empty()) co_return;
  const auto k = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(hintClips1.size())));
  if (Game::Asset::AudioManager::Instance() == nullptr) co_return;
  const engine::AudioClipRef letterClip =
      LevelIndex >= 0 && LevelIndex < LetterCount() ? levelClips[static_cast<std::size_t>(LevelIndex)] : nullptr;
  for (const engine::AudioClipRef& clip : {hintClips1[k], letterClip}) {
    if (clip == nullptr) continue;
    // The manager is looked up again after each wait, because it may have gone while the previous
    // clip was playing.
    if (auto* audio = Game::Asset::AudioManager::Instance()) audio->PlayDialogue(clip, false, false);
    co_await engine::WaitForSeconds(clip->length);
  }
  const engine::AudioClipRef after = k < hintClips2.size() ? hintClips2[k] : nullptr;
  if (after == nullptr) co_return;
  if (auto* audio = Game::Asset::AudioManager::Instance()) audio->PlayDialogue(after, false, false);
  co_await engine::WaitForSeconds(after->length);
}

bool AlphabetPaintController1::OverlapPoint(const engine::Collider2D* col, engine::Vector2 point) {
  return col != nullptr && col->OverlapPoint(point);
}

// Without a collider the answer is false, so no stroke can begin.
bool AlphabetPaintController1::IsInAllowedSpace() const { return OverlapPoint(m_Collider.Get(), GetMousePosition()); }

void AlphabetPaintController1::Update() {
  if (!started_) return;
  // Release is handled before the early return below. Otherwise dontMoveSpray would block the very
  // branch that clears it, and the looping spray sound would go on while the game is paused.
  if (GetMouseButtonUp()) {
    StartCoroutine(ResetSpray());
    dontMoveSpray = false;
    if (drawSFX.IsRunning()) StopCoroutine(drawSFX);
  }
  if (paused || dontMoveSpray) return;
  HandleLine();
}

// The frame of a press only sets the stroke up and returns; moving the can and laying stamps
// happen on later frames while the button is held.
void AlphabetPaintController1::HandleLine() {
  const engine::Vector2 pointer = GetMousePosition();
  if (GetMouseButtonDown() && IsInAllowedSpace()) {
    isClicked = true;
    // Runs before the particles start because it picks the currentColor they are given.
    CreateLine();
    // A ray of zero length works as a point test for the collider under the pointer.
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast(pointer, {0.0f, 0.0f}, 0.0f);
    const auto* letter = hit.collider != nullptr ? hit.collider->GetComponent<AlphabetPaintingLetterController>() : nullptr;
    if (letter != nullptr && letter->Colored) {
      // Pressing a letter that is already coloured holds the can still until release, so a tap
      // meant to send the letter off leaves no paint.
      dontMoveSpray = true;
    } else {
      SetHover(false);
      if (engine::ParticleSystem* cloud = sprayParticle.Get()) {
        cloud->main().startColor = currentColor;
        cloud->Play();
      }
    }
    PlayEffect(catchSpraySFX, true);
    // The old loop is stopped first, since overwriting its handle would leave a sound loop that
    // nothing here could stop.
    if (drawSFX.IsRunning()) StopCoroutine(drawSFX);
    drawSFX = StartCoroutine(playDarawingSFX());
    return;
  }
  if (!GetMouseButton()) return;
  if (!IsInAllowedSpace()) {
    // Update skips this method from now until release, so the flight home is started once here and
    // not on every frame spent outside.
    dontMoveSpray = true;
    StartCoroutine(ResetSpray());
    return;
  }
  // A drag moves nothing until some press inside the area has set this flag.
  if (!isClicked) return;
  if (engine::GameObject* can = Spray.Get()) {
    can->transform().SetPosition({pointer.x + SprayPickingXOffset, pointer.y + SprayPickingYOffset, 0.0f});
    KeepPaintingThingInView(*can);  // at the edge of a narrower screen than the painting area, still whole
  }
  // Distance is measured from the last recorded point: after a stamp at x = 2.0, a pointer at 2.6
  // adds nothing and one at 2.8 adds a stamp. At most one stamp is laid per frame, however far the
  // pointer jumped.
  if (!SpritePositions.empty() && (pointer - SpritePositions.back()).magnitude() > kStampSpacing) UpdateLine(pointer);
}

void AlphabetPaintController1::CreateLine() {
  // A higher number for each stroke draws it over the earlier ones. The point list restarts with
  // the press position, so spacing does not carry over from the previous stroke.
  ++orderCounter;
  SpritePositions.assign(1, GetMousePosition());
  if (!lineColors.empty()) currentColor = lineColors[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(lineColors.size())))];
}

void AlphabetPaintController1::UpdateLine(engine::Vector2 newFingerPos) {
  // The finger's own position is stored, not the stamp's, which may be pushed into view below;
  // spacing therefore follows the finger.
  SpritePositions.push_back(newFingerPos);
  if (!PaintPatternPrefab) return;
  engine::GameObject* stamp = engine::Instantiate(PaintPatternPrefab, {newFingerPos.x, newFingerPos.y, 0.0f}, engine::Quaternion::identity, &transform());
  auto* look = stamp != nullptr ? stamp->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (look == nullptr) return;
  look->SetSprite(currentSprite);
  look->SetColor(currentColor);
  look->SetSortingOrder(orderCounter);
  KeepPaintingThingInView(*stamp);  // a stamp at the screen's edge lands whole inside it
  // Kept so that ActiveNextObject can fade and destroy the stamps when the stage is over.
  spriterenderers.emplace_back(look);
}

engine::Routine AlphabetPaintController1::ResetSpray() {
  engine::GameObject* can = Spray.Get();
  if (can == nullptr) co_return;
  while (true) {
    engine::Vector3 at = can->transform().localPosition();
    // Depth is flattened on both ends, so a difference in z cannot keep the can from coming within
    // 0.1 of home. At 2500 units per second, a 0.02 s frame covers up to 50 local units.
    at.z = 0.0f;
    const engine::Vector3 home{baseSprayPosition.x, baseSprayPosition.y, 0.0f};
    can->transform().SetLocalPosition(engine::Vector3::MoveTowards(at, home, kSprayHomeSpeed * engine::Time::deltaTime()));
    if ((can->transform().localPosition() - home).magnitude() <= 0.1f) break;
    co_await nullptr;
  }
  SetHover(true);
  if (engine::ParticleSystem* cloud = sprayParticle.Get()) cloud->Stop();
  PlayEffect(putSpraySFX, true);
}

// Has no end of its own; it runs until the handle in drawSFX is stopped.
engine::Routine AlphabetPaintController1::playDarawingSFX() {
  while (true) {
    PlayEffect(drawSpraySFX, true);
    // A missing or zero-length clip waits one second, which keeps the loop from repeating without
    // a pause.
    co_await engine::WaitForSeconds(drawSpraySFX != nullptr && drawSpraySFX->length > 0.0f ? drawSpraySFX->length : 1.0f);
  }
}

void AlphabetPaintController1::MoveLetter(AlphabetPaintingLetterController* letter) {
  StartCoroutine(LetterMover(engine::Ref<AlphabetPaintingLetterController>(letter)));
}

engine::Routine AlphabetPaintController1::LetterMover(engine::Ref<AlphabetPaintingLetterController> letter) {
  AlphabetPaintingLetterController* own = letter.Get();
  if (own == nullptr || own->hasBeenClicked) co_return;
  // The mark and the card number are taken before the first wait, so a second tap changes nothing
  // and two letters in flight get different cards. The first letter gets counter 1 and so slot 0.
  own->hasBeenClicked = true;
  ++counter;
  const auto slot = static_cast<std::size_t>(counter - 1);
  engine::GameObject* target = slot < cards.size() ? cards[slot].Get() : nullptr;
  if (target == nullptr) co_return;
  own->transform().SetParent(&target->transform(), true);
  if (own->transform().childCount() > 0) {
    if (auto* front = own->transform().GetChild(0)->GetComponent<engine::SpriteRenderer>()) front->SetSortingOrder(front->sortingOrder() + 100);
  }
  co_await engine::WaitForSeconds(0.8f);
  const float finalScale = isAlphabet ? 12.0f : 40.0f;
  const engine::Vector3 place{0.0f, 0.0f, -15.0f};
  const engine::Vector3 full{finalScale, finalScale, finalScale};
  // The flight ends once, when the letter is at its place in the card with its final scale.
  // It flies in world units towards its place, so the card's own scale does not change the speed.
  const engine::Ref<engine::GameObject> cardRef(target);
  // Both objects are checked again on each frame, since either may be destroyed while the
  // coroutine is suspended.
  while (letter.Get() != nullptr && cardRef.Get() != nullptr) {
    engine::Transform& body = letter.Get()->transform();
    const float dt = engine::Time::deltaTime();
    const engine::Vector3 goal = cardRef.Get()->transform().TransformPoint(place);
    body.SetLocalScale(engine::Vector3::MoveTowards(body.localScale(), full, kCardScaleSpeed * dt));
    body.SetPosition(engine::Vector3::MoveTowards(body.position(), goal, kCardFlightSpeed * dt));
    // Position and scale must both have arrived. Growing by 12 at 150 per second takes 0.08 s,
    // while a flight of 6 units at 12 per second takes 0.5 s, so the distance usually decides.
    if ((body.position() - goal).magnitude() <= 0.001f && (body.localScale() - full).magnitude() <= 0.001f) break;
    co_await nullptr;
  }
  if (letter.Get() == nullptr || cardRef.Get() == nullptr) co_return;
  if (engine::ParticleSystem* stars = starEffect.Get()) {
    stars->transform().SetPosition(letter.Get()->transform().position());
    stars->gameObject().SetActive(true);
  }
  // Removes what the 0.001 tolerance left over.
  letter.Get()->transform().SetLocalPosition(place);
  // Counts landings, whereas `counter` counts departures, so a stage cannot end with a letter
  // still in the air.
  ++objectMoveCounter;
  PlayCorrectClip();
  // With an odd letter present the two numbers do not meet: three landings out of four letters
  // start no new stage, and the check below ends the game.
  if (objectMoveCounter == static_cast<int>(currentObjects.size())) StartCoroutine(ActiveNextObject());
  if (gameSwitcher == 2 && objectMoveCounter == 3) {
    SetHover(false);
    // Stops spraying during the three seconds of celebration; Update still handles a release.
    paused = true;
    PlayWinClip();
    if (engine::GameObject* stars = winStars.Get()) stars->SetActive(true);
    co_await engine::WaitForSeconds(3.0f);
    EndLevel();
  }
}

// `left` is both the timer and the alpha, so the fade takes about one second: frames of 0.25 s
// show 1, 0.75, 0.5 and 0.25.
engine::Routine AlphabetPaintController1::ActiveNextObject() {
  float left = 1.0f;
  while (left > 0.0f) {
    // The list is walked afresh on each frame, so stamps laid during the fade join it at the
    // current alpha.
    for (const auto& stamp : spriterenderers) {
      if (engine::SpriteRenderer* look = stamp.Get()) {
        engine::Color c = look->color();
        c.a = left;
        look->SetColor(c);
      }
    }
    left -= engine::Time::deltaTime();
    co_await nullptr;
  }
  for (const auto& stamp : spriterenderers) {
    if (engine::SpriteRenderer* look = stamp.Get()) Destroy(&look->gameObject());
  }
  spriterenderers.clear();
  if (engine::World* world = engine::World::Current()) world->GetService<engine::ContentSystem>().UnloadUnusedAssets();
  orderCounter = 0;
  for (const auto& made : cards) Destroy(made.Get());
  for (const auto& made : currentObjects) Destroy(made.Get());
  // InitiateGame(int) appends to these lists and LetterMover counts slots from zero, so lists and
  // counters must be reset together before the next stage is built.
  cards.clear();
  currentObjects.clear();
  counter = 0;
  objectMoveCounter = 0;
  ++gameSwitcher;
  InitiateGame(gameSwitcher);
}

void AlphabetPaintController1::PlayWinClip() { PlayEffect(winClip, false); }
void AlphabetPaintController1::PlayCorrectClip() { PlayEffect(correctClip, false); }

void AlphabetPaintController1::EndLevel() {
  // Can be reached by name as well as from LetterMover; the flag lets the result be reported once.
  if (ended_) return;
  ended_ = true;
  // Covers a game that was started without InitLevel, so the mistake count still has somewhere to
  // go.
  if (levelResult == nullptr) levelResult = std::make_shared<LevelResult>();
  levelResult->mistakeCount = mistakeCount;
  engine::Debug::Log("painting: level ended with " + std::to_string(mistakeCount) + " mistake(s)");
  // `ipartial` is bound in InitiateGame(), so ending before that logs the count but notifies no
  // level part.
  if (Game::Asset::IPartialLevel* part = ipartial.Get()) part->EndLevel(levelResult);
}
