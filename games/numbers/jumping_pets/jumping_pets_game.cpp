/*
 * Builds the pets and pads, then plays the game as a chain of coroutines that advance once per
 * frame: walk-in and descent, a jump per accepted tap, the jump off, the pads' return and the end.
 * Taps arrive through LockColumns, which closes a column, starts the jump and opens the next
 * column. Two flag lists carry state between the routines: whichLock marks the column to open
 * next, and petsMove marks the pets that are across, so its count of true entries is the index of
 * the pet now playing. StartGame must run first, because it sizes both lists and fills hovers,
 * places and currentpPets.
 */
#include "games/numbers/jumping_pets/jumping_pets_game.h"

#include <algorithm>
#include <string>

#include "engine/camera.h"
#include "engine/physics/collider2d.h"
#include "engine/rendering/animator.h"
#include "engine/rendering/particle_system.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "games/numbers/jumping_pets/hover_controller.h"
#include "games/numbers/pets/pets_rules.h"
#include "games/numbers/pets/rainbow.h"
#include "levels/level_asset.h"
#include "levels/level_result.h"

namespace {

// Ids for warnings_. kNoTemplates covers three cases: no pet templates, no pad template and no pet
// for a jump.
enum Problem : unsigned { kNoTemplates, kFewPlaces, kNoParents, kNoCamera };

constexpr float kJumpSpeed = 5.0f;
constexpr float kPadOffsetX = -0.15f;
constexpr float kPetsStartX = 3.0f;  // plus -camWidth
constexpr float kPetsWaitX = -7.0f;
constexpr float kPetInset = 1.0f;
constexpr float kPadOffsetY = 1.0f;
constexpr float kLastJumpWait = 0.75f;
constexpr float kVisibleBelow = 2.0f;

// One step of `object` toward `target` at `speed`; true when it is there.
bool StepToward(engine::Transform& object, engine::Vector3 target, float speed) {
  // The step is a length: speed 5 in a frame of 0.02 s moves 0.1 units. MoveTowards does not
  // overshoot and ends on the target itself, so the exact comparison below can end the callers'
  // loops.
  const engine::Vector3 next =
      engine::Vector3::MoveTowards(object.position(), target, speed * engine::Time::deltaTime());
  object.SetPosition(next);
  return next == target;
}

}  // namespace

void JumperMathController::Describe(engine::TypeBuilder<JumperMathController>& t) {
  using G = JumperMathController;
  t.Field("pets", &G::pets).Field("petsParent", &G::petsParent).Field("hover", &G::hover);
  t.Field("hoversParent", &G::hoversParent).Field("placesParent", &G::placesParent);
  t.Field("Hand_Helper", &G::Hand_Helper).Field("RainBow", &G::RainBow);
  t.Field("DaneshmanKocholo", &G::DaneshmanKocholo).Field("Afarin", &G::Afarin);
  t.Field("Hovers_Count", &G::Hovers_Count).Field("Pets_Count", &G::Pets_Count).Field("petsSpeed", &G::petsSpeed);
  t.Field("camHeight", &G::camHeight).Field("camWidth", &G::camWidth);
  t.Field("places", &G::places).Field("hovers", &G::hovers).Field("currentpPets", &G::currentpPets);
  t.Field("petsNum", &G::petsNum).Field("counter", &G::counter).Field("MyIndex", &G::MyIndex);
  t.Field("IsCanClickHover", &G::IsCanClickHover).Field("tapPending", &G::tapPending);
  t.Field("petsAcross", &G::petsAcross).Field("ended", &G::ended).Field("hoversJumpedOn", &G::hoversJumpedOn);
  t.Method("StartGame", &G::StartGame);
  t.Method("FreeColumns", &G::FreeColumns);
  t.Method("DisableColumns", &G::DisableColumns);
  t.Method("LockColumns", &G::LockColumns);
  t.Method("ChangeTruePositionsTapHandHelper", &G::ChangeTruePositionsTapHandHelper);
  t.Method("EndLevel", &G::EndLevel);
  t.Method("LastWalk", &G::LastWalk);
}

// The result points to the same asset, so the hardship level set here shows through it too. A null
// level still gets a result, with a null asset in it.
void JumperMathController::InitLevel(LevelAssetPtr data) {
  level = std::move(data);
  levelResult = std::make_shared<LevelResult>();
  levelResult->levelAsset = level;
  if (level != nullptr) level->hardshiplevel = Hardshiplevel::None;
}

void JumperMathController::StartGame() {
  ipartial = engine::Ref<Game::Asset::IPartialLevel>(GetComponent<Game::Asset::IPartialLevel>());
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) {
    warnings_.Warn(kNoCamera, *this, "no main camera: the game does not start");
    return;
  }
  // orthographicSize is half the view's height: size 4.5 gives camHeight 9, and a 4:3 aspect gives
  // camWidth 12. Both must be set before PetsStartX and the pad positions use them.
  camHeight = 2.0f * camera->orthographicSize();
  camWidth = camHeight * camera->aspect();
  engine::GameObject* petsHome = petsParent.Get();
  engine::GameObject* padsHome = hoversParent.Get();
  engine::GameObject* placesHome = placesParent.Get();
  if (petsHome == nullptr || padsHome == nullptr || placesHome == nullptr) {
    warnings_.Warn(kNoParents, *this, "petsParent, hoversParent or placesParent is missing: the game does not start");
    return;
  }
  places.clear();
  for (int i = 0; i < placesHome->transform().childCount(); ++i) {
    places.emplace_back(&placesHome->transform().GetChild(i)->gameObject());
  }

  instantiatedPets.clear();
  if (pets.empty()) warnings_.Warn(kNoTemplates, *this, "no pet templates: no pets walk in");
  // Templates repeat when there are too few: two templates for three pets give 0, 1, 0 before the
  // shuffle.
  for (int k = 0; k < Pets_Count && !pets.empty(); ++k) instantiatedPets.push_back(pets[k % pets.size()]);
  pets::Reshuffle(instantiatedPets);
  currentpPets.clear();
  for (std::size_t k = 0; k < instantiatedPets.size(); ++k) {
    engine::GameObject* pet = engine::Instantiate(instantiatedPets[k], &petsHome->transform(), false);
    if (pet == nullptr) continue;
    pet->SetName("Pet (" + std::to_string(k + 1) + ")");
    pet->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    // Rows are 1.5 apart from y -1, so three pets stand at -1, 0.5 and 2. They are children of
    // petsParent, so moving that one object walks them all.
    pet->transform().SetPosition({PetsStartX(), 1.5f * static_cast<float>(k) - 1.0f, 0.0f});
    currentpPets.emplace_back(pet);
  }

  whichLock.assign(kColumns, false);
  whichLock[0] = true;
  // std::max stops a negative Pets_Count from becoming a huge unsigned size.
  petsMove.assign(static_cast<std::size_t>(std::max(Pets_Count, 0)), false);
  petsAcross = 0;

  hovers.clear();
  if (!hover) warnings_.Warn(kNoTemplates, *this, "no pad template: no pads come down");
  for (int j = 1; j <= Hovers_Count && hover; ++j) {
    if (static_cast<std::size_t>(j - 1) >= places.size()) {
      warnings_.Warn(kFewPlaces, *this, "fewer places than pads: the other pads are not made");
      break;
    }
    const engine::Vector3 place = places[static_cast<std::size_t>(j - 1)]->transform().position();
    engine::GameObject* pad = engine::Instantiate(hover, &padsHome->transform(), false);
    if (pad == nullptr) continue;
    pad->SetName("Hover (" + std::to_string(j) + ")");
    // The pads are not moved down one by one: hoversParent carries them by the distance it travels
    // to the origin.
    pad->transform().SetPosition({place.x, place.y + camHeight, 0.0f});
    if (auto* controller = pad->GetComponent<HoverController>()) {
      controller->mono = engine::Ref<engine::Component>(this);
      controller->index = j - 1;
    }
    if (auto* collider = pad->GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
    hovers.emplace_back(pad);
  }
  StartCoroutine(PetsMover(1));
  StartCoroutine(MoveHovers());
}

void JumperMathController::SetPetsBool(const char* name, bool value) {
  for (const auto& pet : currentpPets) {
    if (pet.Get() == nullptr) continue;
    if (auto* animator = pet->GetComponentInChildren<engine::Animator>()) animator->SetBool(name, value);
  }
}

bool JumperMathController::AllPetsAcross() const {
  // std::all_of is true for an empty list, so the first test keeps a game without pets from
  // counting as finished.
  return !petsMove.empty() && std::all_of(petsMove.begin(), petsMove.end(), [](bool across) { return across; });
}

// The walk-in brings the pets from their column left of the view (x 3 - camWidth) to x -7, left of the pads. On a
// view too narrow to show x -7 (4:3 is 12 units wide) they start kPetInset past its left edge and stop kPetInset
// inside it instead, so a child sees them come in and wait.
bool JumperMathController::NarrowView() const { return ViewLeft() + kPetInset > kPetsWaitX; }

float JumperMathController::ViewLeft() const {
  const engine::Camera* camera = engine::Camera::main();
  return (camera != nullptr ? camera->transform().position().x : 0.0f) - camWidth / 2.0f;
}

// With the camera at x 0, width 12 puts the left edge at -6; -5 is greater than -7, so the view is
// narrow and the start is -7. Width 18 puts the edge at -9; -8 is not greater than -7, so the
// start is 3 - 18 = -15.
float JumperMathController::PetsStartX() const {
  return NarrowView() ? ViewLeft() - kPetInset : kPetsStartX - camWidth;
}

// A distance, not a position, because PetsMover adds it to the parent's x: 2 units for width 12
// (-7 to -5), 8 for width 18 (-15 to -7).
float JumperMathController::WalkInDistance() const {
  return (NarrowView() ? ViewLeft() + kPetInset : kPetsWaitX) - PetsStartX();
}

engine::Routine JumperMathController::PetsMover(int stage) {
  engine::GameObject* parent = petsParent.Get();
  if (parent == nullptr) co_return;
  const engine::Vector3 from = parent->transform().position();
  const engine::Vector3 target{from.x + (stage == 1 ? WalkInDistance() : camWidth * 0.25f), from.y, 0.0f};
  SetPetsBool("Run", true);
  while (petsParent.Get() != nullptr && !StepToward(petsParent->transform(), target, petsSpeed)) co_await nullptr;
  SetPetsBool("Run", false);
  // petsMove starts all false, so the walk-in normally ends without EndGame; after the final walk
  // the flags are set and the game ends here.
  if (AllPetsAcross()) EndGame();
}

engine::Routine JumperMathController::MoveHovers() {
  while (hoversParent.Get() != nullptr) {
    const bool there = StepToward(hoversParent->transform(), {0.0f, 0.0f, 0.0f}, petsSpeed);
    // The parent's height, not that of a single pad, decides when the places react.
    if (hoversParent->transform().position().y <= kVisibleBelow) {
      for (const auto& place : places) {
        if (place.Get() == nullptr) continue;
        if (auto* animator = place->GetComponent<engine::Animator>()) animator->SetTrigger("Vis");
      }
    }
    if (there) break;
    co_await nullptr;
  }
  // This must come before the hint update, which lists only pads whose colliders are on.
  FreeColumns();
  co_await nullptr;
  ChangeTruePositionsTapHandHelper();
}

// A negative column means every pad. Columns come from positions in hovers, so pads 1, 4 and 7
// form column 1; LockColumns uses a pad's index as such a position, so the two must agree.
void JumperMathController::SetColumnColliders(int column, bool enabled) {
  for (std::size_t i = 0; i < hovers.size(); ++i) {
    if (column >= 0 && static_cast<int>(i % kColumns) != column) continue;
    if (hovers[i].Get() == nullptr) continue;
    if (auto* pad = hovers[i]->GetComponent<HoverController>()) {
      if (engine::Collider2D* collider = pad->Collider()) collider->SetEnabled(enabled);
    }
  }
}

// Opens the lowest marked column and passes the mark on: {true, false, false} opens column 0 and
// leaves {false, true, false}. Without the return, the loop would meet the mark it has just set
// and open the next column too.
void JumperMathController::FreeColumns() {
  for (int column = 0; column < kColumns; ++column) {
    if (!whichLock[static_cast<std::size_t>(column)]) continue;
    SetColumnColliders(column, true);
    whichLock[static_cast<std::size_t>(column)] = false;
    whichLock[static_cast<std::size_t>((column + 1) % kColumns)] = true;
    return;
  }
}

void JumperMathController::DisableColumns() { SetColumnColliders(-1, false); }

void JumperMathController::LockColumns(int index) {
  MyIndex = index;
  if (index >= 0 && static_cast<std::size_t>(index) < hovers.size()) {
    SetColumnColliders(index % kColumns, false);
    // MovePets clears IsCanClickHover before the next column opens, so those pads refuse taps
    // while the pet is in the air.
    MovePets(index);
    FreeColumns();
  }
  // On a pet's third tap FreeColumns has just wrapped round to column 0. DisableColumns shuts it
  // again until HoversUp has taken the used pads away.
  if (++counter == kColumns) {
    DisableColumns();
    counter = 0;
  }
}

void JumperMathController::MovePets(int index) {
  IsCanClickHover = false;
  // Flags are set from the front, so the count is also an index: {true, false, false} gives 1, the
  // second pet.
  petsNum = static_cast<int>(std::count(petsMove.begin(), petsMove.end(), true));
  StartCoroutine(MovingPets(index));
}

engine::Routine JumperMathController::MovingPets(int index) {
  // Tested before any indexing: with three pets all across, petsNum is 3, one past the last entry.
  if (static_cast<std::size_t>(petsNum) >= currentpPets.size() || currentpPets[petsNum].Get() == nullptr) {
    warnings_.Warn(kNoTemplates, *this, "no pet to jump: the pads stay open");
    IsCanClickHover = true;
    co_return;
  }
  engine::GameObject* pet = currentpPets[petsNum].Get();
  const engine::GameObject* padObject = hovers[static_cast<std::size_t>(index)].Get();
  if (padObject == nullptr) {
    IsCanClickHover = true;
    co_return;
  }
  if (auto* animator = pet->GetComponentInChildren<engine::Animator>()) animator->SetBool("JumpRemain", true);
  const engine::Vector3 pad = padObject->transform().position();
  // A pad at (2, 1) gives a landing point of (1.85, 2). It is worked out once, so the pad has to
  // stand still during the jump.
  const engine::Vector3 target{pad.x + kPadOffsetX, pad.y + kPadOffsetY, 0.0f};
  while (currentpPets[petsNum].Get() != nullptr && !StepToward(pet->transform(), target, kJumpSpeed)) co_await nullptr;
  // The loop also ends when the pet is destroyed between frames; the raw pointer must not be used
  // then.
  if (currentpPets[petsNum].Get() == nullptr) co_return;
  if (auto* animator = pet->GetComponentInChildren<engine::Animator>()) animator->SetBool("JumpRemain", false);
  if (index % kColumns == kColumns - 1) StartCoroutine(PetsLastJump());
  co_await nullptr;
  IsCanClickHover = true;
}

engine::Routine JumperMathController::PetsLastJump() {
  co_await engine::WaitForSeconds(kLastJumpWait);
  // MovePets recomputes petsNum, so this routine keeps its own copy across its waits.
  const int moving = petsNum;
  engine::GameObject* pet = currentpPets[static_cast<std::size_t>(moving)].Get();
  if (pet == nullptr) co_return;
  if (auto* animator = pet->GetComponentInChildren<engine::Animator>()) animator->SetBool("JumpRemain", true);
  const engine::Vector3 target = pet->transform().position() + engine::Vector3{camWidth / 6.0f, 0.0f, 0.0f};
  while (currentpPets[static_cast<std::size_t>(moving)].Get() != nullptr &&
         !StepToward(pet->transform(), target, kJumpSpeed)) {
    co_await nullptr;
  }
  if (auto* animator = pet->GetComponentInChildren<engine::Animator>()) animator->SetBool("JumpRemain", false);
  // The flag is set after the landing and before HoversUp starts, because HoversUp reads the flags
  // to decide on the final walk, and the next tap counts them to choose its pet.
  const auto firstLeft = std::find(petsMove.begin(), petsMove.end(), false);
  if (firstLeft != petsMove.end()) *firstLeft = true;
  petsAcross = static_cast<int>(std::count(petsMove.begin(), petsMove.end(), true));
  StartCoroutine(HoversUp());
}

engine::Routine JumperMathController::HoversUp() {
  IsCanClickHover = false;
  if (auto* hand = Hand_Helper.Get()) hand->DisableHandHelper();
  // A copy gives the flight a fixed list over many frames; hoversJumpedOn is emptied only
  // afterwards.
  const std::vector<int> used = hoversJumpedOn;
  const int highest = used.empty() ? -1 : *std::max_element(used.begin(), used.end());
  while (true) {
    bool highestThere = used.empty();
    for (int i : used) {
      if (i < 0 || static_cast<std::size_t>(i) >= hovers.size() || static_cast<std::size_t>(i) >= places.size()) {
        continue;
      }
      if (hovers[i].Get() == nullptr || places[i].Get() == nullptr) continue;
      const engine::Vector3 place = places[i]->transform().position();
      const bool there = StepToward(hovers[i]->transform(), {place.x, place.y + camHeight, 0.0f}, petsSpeed);
      // The used pads move in the same pass at one speed, and the highest index alone ends the
      // wait. An empty list ends it on the first pass.
      if (i == highest && there) highestThere = true;
    }
    if (highestThere) break;
    co_await nullptr;
  }
  if (AllPetsAcross()) StartCoroutine(PetsMover(2));
  // The third tap left the mark on column 1. Marking column 0 as well is enough, since FreeColumns
  // takes the lowest mark: {true, true, false} opens column 0 and leaves {false, true, false}.
  whichLock[0] = true;
  FreeColumns();
  hoversJumpedOn.clear();
  co_await nullptr;
  if (auto* hand = Hand_Helper.Get()) hand->EnableHandHelper();
  ChangeTruePositionsTapHandHelper();
  IsCanClickHover = true;
}

void JumperMathController::ChangeTruePositionsTapHandHelper() {
  Memorize_HandHelper_OnHandler* hand = Hand_Helper.Get();
  if (hand == nullptr) return;
  hand->tapTruePositions.clear();
  for (const auto& padObject : hovers) {
    if (padObject.Get() == nullptr) continue;
    const auto* pad = padObject->GetComponent<HoverController>();
    const engine::Collider2D* collider = pad != nullptr ? pad->Collider() : nullptr;
    // A reopened column also turns on the colliders of pads that earlier pets used, so
    // hasBeenClicked has to filter them out here.
    if (pad == nullptr || collider == nullptr || !collider->enabled() || pad->hasBeenClicked) continue;
    hints::TapTruePositions target;
    target.pos = engine::Ref<engine::Transform>(&padObject->transform());
    hand->tapTruePositions.push_back(target);
  }
  hand->scriptType = hints::ScriptType::Tap;
  hand->RestartHandTouch(7);
}

void JumperMathController::LastWalk() { StartCoroutine(PetsMover(2)); }

void JumperMathController::EndGame() {
  // HoversUp and LastWalk can both start a final walk; the first to arrive ends the game.
  if (ended) return;
  ended = true;
  pets::ShowRainbow(RainBow.Get());
  StartCoroutine(EndAfterRainbow());
}

engine::Routine JumperMathController::EndAfterRainbow() {
  co_await engine::WaitForSeconds(kRainbowSeconds);
  EndLevel();
}

void JumperMathController::EndLevel() {
  if (Game::Asset::IPartialLevel* part = ipartial.Get()) part->EndLevel(levelResult);
  // With the reference dropped, a second call reports nothing.
  ipartial = {};
}
