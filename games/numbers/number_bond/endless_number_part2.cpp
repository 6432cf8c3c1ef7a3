/*
 * Splits a numeral into two addends and a plus sign, lets the child drag them onto silhouettes,
 * then shrinks them and grows the whole numeral back with closed eyes. StartGame chooses the
 * addends, lays out the pieces, picks scattered positions and starts StartHelper, which times the
 * opening; Update then glides the pieces apart and passes control to DragHandlerBase. EndGame
 * starts the closing routine, and EndOfTheGame reports the result. The lists dragObjects,
 * lettersStartPos, lettersNewPos and rightPlaces share one order, plus sign first and then the two
 * addends, so an index means the same piece in each.
 */
#include "games/numbers/number_bond/endless_number_part2.h"

#include "app/log_facade.h"
#include "engine/instantiate.h"
#include "engine/random.h"
#include "engine/rendering/animator.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "gamekit/level/level_controler.h"
#include "gamekit/level/partial_level.h"
#include "gamekit/scatter/letter_scatter.h"
#include "games/numbers/level_number.h"
#include "games/numbers/number_bond/number_bond_layout.h"
#include "games/numbers/number_game_parts.h"
#include "games/numbers/numeral/number.h"
#include "games/numbers/numeral/number_eye_controller.h"
#include "games/numbers/numeral/number_shadow.h"
#include "games/numbers/numeral/numeral_parts.h"
#include "games/numbers/numeral/numeral_poses.h"
#include "games/numbers/ratio_bucket.h"
#include "levels/game_manager.h"

#include <cstddef>

namespace {

enum Problem : unsigned { kNoBoard = 1, kNoTemplate, kNoEyes };

constexpr float kFirstWait = 2.0f;
constexpr float kAwakeWait = 1.0f;
constexpr float kBurstWait = 0.2f;
constexpr float kScatterWait = 0.6f;
constexpr float kWinStarsWait = 1.5f;
constexpr float kHiddenWait = 1.25f;
// Units per second, for positions and scales alike. A scale changes as a vector: from (1, 1, 1),
// whose length is about 1.73, shrinking at 1.25 takes about 1.4 s.
constexpr float kShrinkMove = 5.0f;
constexpr float kShrinkScale = 1.25f;
constexpr float kGrowScale = 1.5f;
constexpr float kGrowMove = 1.0f;
constexpr float kSame = 1e-5f;
constexpr int kExplosionOrder = 50;
constexpr engine::Vector2 kPlusCollider{2.0f, 2.0f};
constexpr engine::Vector2 kNumeralCollider{4.0f, 4.0f};
const engine::Vector3 kGrownScale{2.0f, 2.0f, 2.0f};

// The parent is dereferenced unchecked, so LayOut tests both parents before its first call.
engine::GameObject* Made(const engine::Prefab& prefab, const engine::Ref<engine::GameObject>& parent) {
  return engine::Instantiate(prefab, &parent->transform(), false);
}

}  // namespace

void EndlessNumberPart2::Describe(engine::TypeBuilder<EndlessNumberPart2>& t) {
  t.Field("ipartial", &EndlessNumberPart2::ipartial);
  t.Field("levelIndex", &EndlessNumberPart2::levelIndex);
  t.Field("originalNumber", &EndlessNumberPart2::originalNumber);
  t.Field("plusSign", &EndlessNumberPart2::plusSign);
  t.Field("plusShadow", &EndlessNumberPart2::plusShadow);
  t.Field("explosion", &EndlessNumberPart2::explosion);
  t.Field("currentNumbers", &EndlessNumberPart2::currentNumbers);
  t.Field("currentShadows", &EndlessNumberPart2::currentShadows);
  t.Field("numbersParent", &EndlessNumberPart2::numbersParent);
  t.Field("shadowsParent", &EndlessNumberPart2::shadowsParent);
  t.Field("winStars", &EndlessNumberPart2::winStars);
  t.Field("starEffect", &EndlessNumberPart2::starEffect);
  t.Field("lerpSpeed", &EndlessNumberPart2::lerpSpeed);
  t.Field("currentNumber", &EndlessNumberPart2::currentNumber);
  t.Field("numberPrefab", &EndlessNumberPart2::numberPrefab);
  t.Field("shadowPrefab", &EndlessNumberPart2::shadowPrefab);
  t.Field("plusPrefab", &EndlessNumberPart2::plusPrefab);
  t.Field("plusShadowPrefab", &EndlessNumberPart2::plusShadowPrefab);
  t.Field("explosionPrefab", &EndlessNumberPart2::explosionPrefab);
  t.Field("lettersStartPos", &EndlessNumberPart2::lettersStartPos);
  t.Field("lettersRandomPos", &EndlessNumberPart2::lettersRandomPos);
  t.Field("lettersNewPos", &EndlessNumberPart2::lettersNewPos);
  t.Field("eyeControlList", &EndlessNumberPart2::eyeControlList);
  t.Field("ourNumbers", &EndlessNumberPart2::ourNumbers);
  t.Field("randomSelect", &EndlessNumberPart2::randomSelect);
  t.Field("RandomGod", &EndlessNumberPart2::RandomGod);
  t.Field("m_Timer", &EndlessNumberPart2::m_Timer);
  t.Field("SRRatio", &EndlessNumberPart2::SRRatio);
  t.Field("scatterNumbers", &EndlessNumberPart2::scatterNumbers);
  t.Field("hasStarted", &EndlessNumberPart2::hasStarted);
  t.Field("eyeCounter", &EndlessNumberPart2::eyeCounter);
  t.Field("eyeTotal", &EndlessNumberPart2::eyeTotal);
  t.Field("cam", &EndlessNumberPart2::cam);
  t.Field("levelResult", &EndlessNumberPart2::levelResult);
  t.Field("rightIndexes", &EndlessNumberPart2::rightIndexes);
  t.Field("hasRightPlaces", &EndlessNumberPart2::hasRightPlaces);
  t.Method("StartGame", &EndlessNumberPart2::StartGame);
  t.Method("EndGame", &EndlessNumberPart2::EndGame);
  t.Method("EndOfTheGame", &EndlessNumberPart2::EndOfTheGame);
  t.Method("GodPlan", &EndlessNumberPart2::GodPlan);
  t.Method("GenerateRandomPos", &EndlessNumberPart2::GenerateRandomPos);
}

void EndlessNumberPart2::InitLevel(LevelAssetPtr level) {
  // The name is read before the pointer is moved into ResultFor on the next line; after the move,
  // level may no longer be used.
  levelIndex = level != nullptr ? level->levelName : std::string();
  levelResult = numbers::ResultFor(std::move(level));
}

void EndlessNumberPart2::StartGame() {
  // Fetched first because LevelNumberOrEnd needs it when the level name gives no number, and
  // because a set ipartial tells StartAsTheLevel that the game is already running.
  ipartial = engine::Ref<Game::Asset::IPartialLevel>(GetComponent<Game::Asset::IPartialLevel>());
  drags = engine::Ref<EndlessNumberPart2>(this);
  selectedIndex = -1;
  cam = engine::Ref<engine::Camera>(engine::Camera::main());
  const auto n = numbers::LevelNumberOrEnd(*this, levelIndex, warnings_, ipartial);
  if (!n) return;
  currentNumber = *n;
  GodPlan();
  // SRRatio must be known before LayOut, which uses its bucket for the numerals' scale and the
  // silhouettes' places. Without a GameManager the field keeps its value.
  if (const GameManager* manager = GameManager::Instance()) SRRatio = manager->SRRatio;
  if (!LayOut()) return;
  GenerateRandomPos();
  StartCoroutine(StartHelper());
}

// Creates the pieces hidden and the whole numeral visible, and returns false before making
// anything when a parent or template is missing. GodPlan must have run, because entries 1 and 2 of
// ourNumbers are read here as the addends.
bool EndlessNumberPart2::LayOut() {
  numbersParent = engine::Ref<engine::GameObject>(numbers::BoardChild(gameObject(), 0));
  shadowsParent = engine::Ref<engine::GameObject>(numbers::BoardChild(gameObject(), 1));
  engine::GameObject* board = numerals::Child(gameObject(), 0);
  if (!numbersParent || !shadowsParent || board == nullptr) {
    warnings_.Warn(kNoBoard, *this, "child 0 needs the numerals' and the silhouettes' parents");
    return false;
  }
  if (!numberPrefab || !shadowPrefab || !plusPrefab || !plusShadowPrefab || !explosionPrefab) {
    warnings_.Warn(kNoTemplate, *this, "one of the five templates is missing");
    return false;
  }
  engine::GameObject* plus = Made(plusPrefab, numbersParent);
  numbers::AddTrigger(*plus, kPlusCollider);
  plus->SetActive(false);
  plusSign = engine::Ref<engine::GameObject>(plus);
  engine::GameObject* plusOutline = Made(plusShadowPrefab, shadowsParent);
  // The plus sign's silhouette takes the position where the plus starts, which is also its goal.
  plusOutline->transform().SetPosition(plus->transform().position());
  plusOutline->SetActive(false);
  plusShadow = engine::Ref<engine::GameObject>(plusOutline);
  engine::GameObject* burst = engine::Instantiate(explosionPrefab, &board->transform(), false);
  if (auto* sprite = burst->GetComponent<engine::SpriteRenderer>()) sprite->SetSortingOrder(kExplosionOrder);
  burst->SetActive(false);
  explosion = engine::Ref<engine::GameObject>(burst);

  currentNumbers.assign(2, {});
  currentShadows.assign(2, {});
  const std::vector<engine::Vector3> places = StartPositions();
  for (std::size_t k = 0; k < 2; ++k) {
    const int value = ourNumbers[k + 1];
    engine::GameObject* numeral = Made(numberPrefab, numbersParent);
    // Stored before the scale is set, because StartScales looks the numeral up in currentNumbers
    // by this index.
    currentNumbers[k] = engine::Ref<engine::GameObject>(numeral);
    numeral->transform().SetLocalScale(StartScales(static_cast<int>(k)));
    // The name has to be set before NumberPositioner runs, since that reads the digit from the
    // name.
    numeral->SetName(numbers::NumeralName(value));
    if (auto* number = numeral->GetComponent<Number>()) number->number = std::to_string(value);
    numbers::AddTrigger(*numeral, kNumeralCollider);
    numeral->transform().SetLocalPosition(NumberPositioner(*numeral));
    numeral->SetActive(false);

    engine::GameObject* shadow = Made(shadowPrefab, shadowsParent);
    shadow->SetName("Shadow " + std::to_string(value));
    shadow->transform().SetLocalPosition(places[k]);
    // Copied after the numeral has its final scale, so piece and silhouette match in size.
    shadow->transform().SetLocalScale(numeral->transform().localScale());
    if (auto* outline = shadow->GetComponent<NumberShadow>()) outline->number = std::to_string(value);
    shadow->SetActive(false);
    currentShadows[k] = engine::Ref<engine::GameObject>(shadow);
  }
  engine::GameObject* target = Made(numberPrefab, numbersParent);
  // The whole numeral stays active, unlike the pieces, and is left out of dragObjects: it is what
  // the child sees first and cannot be dragged. Its scale is based on the first addend, so this
  // block has to follow the loop.
  target->transform().SetAsFirstSibling();
  target->transform().SetLocalScale(StartScales(0));
  target->SetName(numbers::NumeralName(currentNumber));
  if (auto* number = target->GetComponent<Number>()) number->number = std::to_string(currentNumber);
  target->transform().SetLocalPosition(NumberPositioner(*target));
  originalNumber = engine::Ref<engine::GameObject>(target);

  winStars = engine::Ref<engine::GameObject>(numbers::BoardChild(gameObject(), 2));
  numbers::SetShown(winStars, false);
  // The effect is optional: without this child nothing is assigned, and EndDrag passes on whatever
  // starEffect holds.
  if (const engine::GameObject* effect = numbers::BoardChild(gameObject(), 3)) {
    starEffect = engine::Ref<engine::ParticleSystem>(effect->GetComponent<engine::ParticleSystem>());
  }

  dragObjects = {plusSign, currentNumbers[0], currentNumbers[1]};
  lettersStartPos.clear();
  // World positions are recorded before any movement, as the starting points of the glide in
  // Update.
  for (const auto& piece : dragObjects) lettersStartPos.push_back(piece->transform().position());
  rightPlaces.assign(3, {});
  rightPlaces[0].rightPlace = {plusShadow};
  for (std::size_t k = 0; k < 2; ++k) {
    if (hasRightPlaces) {
      // rightIndexes counts from 1, so {1, 2} selects silhouettes 0 and 1, and both addends get
      // the same pair as goals. Otherwise addend k accepts silhouette k alone.
      rightPlaces[k + 1].rightPlace = {currentShadows[static_cast<std::size_t>(rightIndexes[0] - 1)],
                                       currentShadows[static_cast<std::size_t>(rightIndexes[1] - 1)]};
    } else {
      rightPlaces[k + 1].rightPlace = {currentShadows[k]};
    }
  }
  // Two equal addends may take either silhouette, but not the same one.
  if (hasRightPlaces) AllowToRemovedRightPlace = true;
  return true;
}

// ---- the choice of the numbers --------------------------------------------------------------------------------

void EndlessNumberPart2::GodPlan() {
  // A draw of 0 splits by halves whatever the number is. Any other draw looks for a step that
  // suits the number, with halves again as the fallback when StepFor returns a value not listed.
  RandomGod = engine::Random::Range(0, 2);
  if (RandomGod == 0) {
    FinalAlgoritim();
  } else if (currentNumber == 100) {
    Algoritim100();
  } else {
    switch (number_bond::StepFor(currentNumber)) {
      case 33: Algoritim33(); break;
      case 30: Algoritim30(); break;
      case 25: Algoritim25(); break;
      case 20: Algoritim20(); break;
      case 15: Algoritim15(); break;
      case 13: Algoritim13(); break;
      case 12: Algoritim12(); break;
      case 11: Algoritim11(); break;
      case 10: Algoritim10(); break;
      case 9: Algoritim9(); break;
      case 8: Algoritim8(); break;
      case 7: Algoritim7(); break;
      case 6: Algoritim6(); break;
      case 5: Algoritim5(); break;
      case 2: Algoritim2(); break;
      default: FinalAlgoritim(); break;
    }
  }
  LOG::Log("God Plan Finished!");
}

// Appends to ourNumbers. LayOut and StartPositions take the addends from entries 1 and 2, so a
// choice has to supply an entry before them.
void EndlessNumberPart2::Choose(const number_bond::Choice& choice) {
  ourNumbers.insert(ourNumbers.end(), choice.numbers.begin(), choice.numbers.end());
  if (choice.eitherPlace) {
    hasRightPlaces = true;
    rightIndexes = {1, 2};
  }
}

void EndlessNumberPart2::FinalAlgoritim() { Choose(number_bond::Halves(currentNumber)); }
void EndlessNumberPart2::Algoritim2() { Choose(number_bond::Step(currentNumber, 2)); }
void EndlessNumberPart2::Algoritim5() { Choose(number_bond::Step(currentNumber, 5)); }
void EndlessNumberPart2::Algoritim6() { Choose(number_bond::Step(currentNumber, 6)); }
void EndlessNumberPart2::Algoritim7() { Choose(number_bond::Step(currentNumber, 7)); }
void EndlessNumberPart2::Algoritim8() { Choose(number_bond::Step(currentNumber, 8)); }
void EndlessNumberPart2::Algoritim9() { Choose(number_bond::Step(currentNumber, 9)); }
void EndlessNumberPart2::Algoritim10() { Choose(number_bond::Step(currentNumber, 10)); }
void EndlessNumberPart2::Algoritim11() { Choose(number_bond::Step(currentNumber, 11)); }
void EndlessNumberPart2::Algoritim12() { Choose(number_bond::Step(currentNumber, 12)); }
void EndlessNumberPart2::Algoritim13() { Choose(number_bond::Step(currentNumber, 13)); }
void EndlessNumberPart2::Algoritim15() { Choose(number_bond::Step(currentNumber, 15)); }
void EndlessNumberPart2::Algoritim20() { Choose(number_bond::Step(currentNumber, 20)); }
void EndlessNumberPart2::Algoritim25() { Choose(number_bond::Step(currentNumber, 25)); }
void EndlessNumberPart2::Algoritim30() { Choose(number_bond::Step(currentNumber, 30)); }
void EndlessNumberPart2::Algoritim33() { Choose(number_bond::Step(currentNumber, 33)); }
// The exception among these wrappers: the name says 100, but the step is 25.
void EndlessNumberPart2::Algoritim100() { Choose(number_bond::Step(currentNumber, 25)); }

// ---- layout ---------------------------------------------------------------------------------------------------

engine::Vector3 EndlessNumberPart2::StartScales(int counter) const {
  // An index outside currentNumbers gets a neutral scale of 1 instead of a lookup.
  if (counter < 0 || static_cast<std::size_t>(counter) >= currentNumbers.size()) return {1.0f, 1.0f, 1.0f};
  return numbers::ScaledBy(currentNumbers[static_cast<std::size_t>(counter)],
                           numbers::NumberScaleFactor(numbers::BucketOf(SRRatio)));
}

engine::Vector3 EndlessNumberPart2::NumberPositioner(const engine::GameObject& myObject) const {
  const char digit = numbers::FirstDigitOfName(myObject);
  // The character becomes a digit value, '4' giving 4; a name without a digit passes -1.
  return number_bond::NumeralOffset(digit >= '0' && digit <= '9' ? digit - '0' : -1);
}

engine::Vector3 EndlessNumberPart2::NumbersPositions(int firstNumber, int index) const {
  return number_bond::SilhouettePosition(firstNumber, index, numbers::BucketOf(SRRatio));
}

// Only the leading digit of an addend affects its silhouette's place: addends 25 and 15 are looked
// up as 2 at index 0 and 1 at index 1. Fewer than three entries give two zero positions.
std::vector<engine::Vector3> EndlessNumberPart2::StartPositions() const {
  if (ourNumbers.size() < 3) return {engine::Vector3::zero, engine::Vector3::zero};
  return {NumbersPositions(numbers::FirstDigit(ourNumbers[1]), 0), NumbersPositions(numbers::FirstDigit(ourNumbers[2]), 1)};
}

void EndlessNumberPart2::GenerateRandomPos() {
  scatter::Scatter(dragObjects.size(), lettersRandomPos, randomSelect, lettersNewPos);
  // Runs on the scattered positions before Update starts to glide towards them.
  numbers::KeepInView(dragObjects, lettersNewPos);
}

// ---- play -----------------------------------------------------------------------------------------------------

engine::Routine EndlessNumberPart2::StartHelper() {
  co_await engine::WaitForSeconds(kFirstWait);
  if (const engine::GameObject* n = originalNumber.Get()) {
    numerals::OpenEyes(*n);
    numerals::SetDigitsMove(*n, true);
  }
  co_await engine::WaitForSeconds(kAwakeWait);
  numbers::SetShown(explosion, true);
  co_await engine::WaitForSeconds(kBurstWait);
  // The swap happens while the burst is showing, so the numeral gives way to its pieces behind it.
  numbers::SetShown(originalNumber, false);
  for (const auto& piece : dragObjects) numbers::SetShown(piece, true);
  for (const auto& shadow : currentShadows) numbers::SetShown(shadow, true);
  numbers::SetShown(plusShadow, true);
  // From here Update moves the pieces, alongside the remaining wait of this routine.
  scatterNumbers = true;
  co_await engine::WaitForSeconds(kScatterWait);
  numbers::SetShown(explosion, false);
  Start();
  StartDrag();
  // Dragging needs this flag as well as hasStarted, so it begins once both the opening and the
  // glide are done, whichever takes longer.
  helperDone_ = true;
}

// StartHelper calls this again after the opening. The ipartial test in StartAsTheLevel then keeps
// a running part from being started a second time.
void EndlessNumberPart2::Start() {
  DragHandlerBase::Start();
  StartAsTheLevel();
}

void EndlessNumberPart2::StartAsTheLevel() {
  if (ipartial) return;  // a part sequencer started it
  if (gameObject().IsBeingDestroyed()) return;  // replaced by a newer level before it began
  auto* controller = Game::Controller::LevelControler::Instance();
  // Only a direct child of the level controller starts itself; under another parent, or without a
  // controller, nothing happens.
  if (controller == nullptr || transform().parent() != &controller->transform()) return;
  auto* partial = GetComponent<Game::Asset::PartialLevel>();
  if (partial == nullptr) return;
  partial->StartPartialGame(engine::Ref<Game::Controller::IassetReference>(controller), controller->levelId,
                            controller->levelAsset);
}

void EndlessNumberPart2::Update() {
  // This stands before the glide, so the frame that completes the glide does not yet handle
  // dragging.
  if (hasStarted && helperDone_) DragHandlerBase::Update();
  if (scatterNumbers &&
      scatter::GlideStep(dragObjects, lettersStartPos, lettersNewPos, m_Timer, lerpSpeed, engine::Time::deltaTime())) {
    scatterNumbers = false;
    hasStarted = true;
  }
}

void EndlessNumberPart2::BeginDrag(engine::Vector3 touchPos) {
  // The base call comes first, because selectedIndex is read right after it. An index outside
  // dragObjects means there is no piece to animate.
  DragHandlerBase::BeginDrag(touchPos);
  if (selectedIndex < 0 || static_cast<std::size_t>(selectedIndex) >= dragObjects.size()) return;
  const engine::GameObject* picked = dragObjects[static_cast<std::size_t>(selectedIndex)].Get();
  if (picked == nullptr) return;
  numbers::WatchOthers(dragObjects, *picked, eyeControlList);
  // Numerals carry a Number component and the plus sign does not, so this test tells them apart.
  if (picked->GetComponent<Number>() != nullptr) {
    numbers::LiftNumeral(*picked, true);
  } else if (auto* animator = picked->GetComponent<engine::Animator>()) {
    animator->SetBool("Move", true);
  }
}

void EndlessNumberPart2::EndDrag(engine::Vector3 touchPos) {
  DragHandlerBase::EndDrag(touchPos);
  // The index is saved and the member reset before any early return, so the next release cannot
  // act on an old piece.
  const int picked = selectedIndex;
  selectedIndex = -1;
  if (picked < 0 || static_cast<std::size_t>(picked) >= dragObjects.size()) return;
  numbers::StopWatching(eyeControlList);
  const engine::GameObject* dragged = dragObjects[static_cast<std::size_t>(picked)].Get();
  if (dragged == nullptr) return;
  // The plus sign only stops its animation; the celebration below is for numerals.
  if (dragged->GetComponent<Number>() == nullptr) {
    if (auto* animator = dragged->GetComponent<engine::Animator>()) animator->SetBool("Move", false);
    return;
  }
  numbers::LiftNumeral(*dragged, false);
  // The lock is checked after the base class has handled the release, and only a locked numeral is
  // celebrated.
  if (isLocked(picked)) numbers::CelebratePlacement(*dragged, starEffect.Get());
}

// ---- the end --------------------------------------------------------------------------------------------------

void EndlessNumberPart2::EndGame() {
  // Repeated calls are ignored, so two closing routines never move the same numerals.
  if (ending_) return;
  ending_ = true;
  StartCoroutine(Ending());
}

engine::Routine EndlessNumberPart2::Ending() {
  isBegin = false;
  counter -= 1;
  for (const auto& shadow : currentShadows) numbers::SetShown(shadow, false);
  numbers::SetShown(plusShadow, false);
  numbers::SetShown(winStars, true);
  co_await engine::WaitForSeconds(kWinStarsWait);
  numbers::SetShown(winStars, false);
  if (const engine::GameObject* plus = plusSign.Get()) {
    if (auto* animator = plus->GetComponent<engine::Animator>()) animator->SetTrigger("Change");
  }
  // Both addends move to the world origin while shrinking, but only their scale decides when the
  // loop ends. A destroyed addend is skipped and does not hold it up.
  for (bool arrived = false; !arrived;) {
    arrived = true;
    const float dt = engine::Time::deltaTime();
    for (const auto& addend : currentNumbers) {
      engine::GameObject* numeral = addend.Get();
      if (numeral == nullptr) continue;
      engine::Transform& t = numeral->transform();
      t.SetPosition(engine::Vector3::MoveTowards(t.position(), engine::Vector3::zero, kShrinkMove * dt));
      t.SetLocalScale(engine::Vector3::MoveTowards(t.localScale(), engine::Vector3::zero, kShrinkScale * dt));
      if (t.localScale().magnitude() >= kSame) arrived = false;
    }
    if (!arrived) co_await nullptr;
  }
  engine::GameObject* n = originalNumber.Get();
  if (n == nullptr) co_return;
  // The scale is zeroed before activation, so the numeral does not flash up at its old size and
  // stays invisible during the wait that follows.
  n->transform().SetLocalScale(engine::Vector3::zero);
  n->transform().SetPosition(engine::Vector3::zero);
  n->SetActive(true);
  co_await engine::WaitForSeconds(kHiddenWait);
  // The numeral may be destroyed during a wait, so the pointer is fetched again after it.
  if ((n = originalNumber.Get()) == nullptr) co_return;
  if (auto* number = n->GetComponent<Number>()) {
    eyeTotal = static_cast<int>(number->eyes.size());
    // Open and closed eyes are paired by index, and the loop stops at the end of the shorter list.
    // Each open eye is hidden, and its closed partner gets a controller that knows the open eye
    // and this game.
    for (std::size_t i = 0; i < number->eyes.size() && i < number->closedEyes.size(); ++i) {
      engine::GameObject* eye = number->eyes[i].Get();
      engine::GameObject* closed = number->closedEyes[i].Get();
      if (eye != nullptr) eye->SetActive(false);
      if (closed == nullptr) continue;
      closed->SetActive(true);
      auto* tappable = closed->AddComponent<NumberEyeController>();
      tappable->eye = number->eyes[i];
      tappable->mono = engine::Ref<engine::Component>(this);
    }
    number->SetEnabled(false);
  }
  // The same offset that LayOut used, so the numeral glides from the world origin back to its
  // first local position.
  const engine::Vector3 offset = NumberPositioner(*n);
  while ((n = originalNumber.Get()) != nullptr) {
    engine::Transform& t = n->transform();
    const float dt = engine::Time::deltaTime();
    // Growing from zero to (2, 2, 2) covers a length of about 3.46, so at 1.5 per second it takes
    // about 2.3 s. Scale alone ends the loop, and in that time the position moves 2.3 units at
    // most.
    t.SetLocalScale(engine::Vector3::MoveTowards(t.localScale(), kGrownScale, kGrowScale * dt));
    t.SetLocalPosition(engine::Vector3::MoveTowards(t.localPosition(), offset, kGrowMove * dt));
    if ((t.localScale() - kGrownScale).magnitude() < kSame) break;
    co_await nullptr;
  }
  if (eyeTotal == 0) {
    warnings_.Warn(kNoEyes, *this, "the target numeral has no eyes to tap: the part ends");
    EndOfTheGame();
  }
}

void EndlessNumberPart2::EndOfTheGame() {
  // The result is reported once at most. Without an ipartial nothing is reported, yet the flag is
  // still set.
  if (ended_) return;
  ended_ = true;
  if (Game::Asset::IPartialLevel* part = ipartial.Get()) part->EndLevel(levelResult);
}
