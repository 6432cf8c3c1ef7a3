/*
 * Runs a counting game as a loop over floors: place pets, count taps, send the pets out, scroll to
 * the next tile. Two tiles take turns, and LoopName names the one in view; it picks the door and
 * the spot list and flips when a scroll ends. Control passes through callbacks and routines: a tap
 * leads to PlaySoundNum, the end of its clip to CheckAllPetsClicked, and the last pet at the door
 * to LevelUp. Loopig marks a running scroll, during which pets ignore taps.
 */
#include "games/numbers/counting_pets/counting_pets_game.h"

#include <cmath>
#include <string>

#include "engine/camera.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/rendering/particle_system.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "engine/ui/rect_transform.h"
#include "gamekit/audio_manager.h"
#include "games/numbers/counting_pets/counting_pet.h"
#include "games/numbers/level_number.h"
#include "games/numbers/number_game_parts.h"
#include "games/numbers/pets/clip_sequence.h"
#include "games/numbers/pets/pets_rules.h"
#include "games/numbers/pets/rainbow.h"
#include "levels/level_asset.h"
#include "levels/level_result.h"

namespace {

enum Problem : unsigned { kBadName = 0, kNoCountClip, kTooFewPets, kNoClips, kMissingObjects };

// Delays and waits are in seconds and speeds in world units per second; kAtDoor and kArrived are
// distances in world units.
constexpr float kFirstFloorDelay = 0.02f;
constexpr float kIntroDelay = 1.0f;
constexpr float kDoorWait = 1.0f;
constexpr float kRunSpeed = 2.0f;
constexpr float kAtDoor = 0.2f;
constexpr float kScrollSpeed = 4.0f;
constexpr float kArrived = 0.05f;
constexpr float kPraiseDelay = 0.1f;
constexpr float kPartyPraiseDelay = 0.2f;

// The height is the length of the left edge, from corner 0 up to corner 1. A missing tile, or one
// without a RectTransform, gives 0, so whatever is stacked on it lands at the same height.
float WorldHeight(const engine::Ref<engine::GameObject>& tile) {
  const engine::GameObject* object = tile.Get();
  const auto* rect = object != nullptr ? dynamic_cast<const engine::RectTransform*>(&object->transform()) : nullptr;
  if (rect == nullptr) return 0.0f;
  engine::Vector3 corners[4];
  rect->GetWorldCorners(corners);
  return corners[1].y - corners[0].y;
}

// Stacks `middle` and `upper` above `lower`: the middle tile one `upperSource` height up, the upper one above it.
void StackTiles(engine::GameObject& lower, engine::GameObject& middle, engine::GameObject& upper, float firstHeight,
                float middleHeight) {
  // With heights 10 and 4 above a lower tile at y 1, the middle tile goes to y 11 and the upper
  // one to y 15.
  const engine::Vector3 base = lower.transform().position();
  middle.transform().SetPosition({base.x, base.y + firstHeight, 0.0f});
  upper.transform().SetPosition({base.x, base.y + firstHeight + middleHeight, 0.0f});
}

// Takes direct children in their order, inactive ones too, so callers test activeSelf where it
// matters. An empty package gives an empty list, which lets their loops pass over it.
std::vector<Memrize_NumbersLoop_Pet*> PetsOf(const engine::Ref<engine::GameObject>& package) {
  std::vector<Memrize_NumbersLoop_Pet*> pets;
  if (engine::GameObject* object = package.Get()) {
    for (int i = 0; i < object->transform().childCount(); ++i) {
      if (auto* pet = object->transform().GetChild(i)->GetComponent<Memrize_NumbersLoop_Pet>()) pets.push_back(pet);
    }
  }
  return pets;
}

}  // namespace

void Memrize_NumbersLoop_OnHandler::Describe(engine::TypeBuilder<Memrize_NumbersLoop_OnHandler>& t) {
  using G = Memrize_NumbersLoop_OnHandler;
  t.Field("Loop1", &G::Loop1).Field("Loop2", &G::Loop2).Field("MiddleLoop", &G::MiddleLoop);
  t.Field("EndLoop", &G::EndLoop).Field("PetPositions1", &G::PetPositions1).Field("PetPositions2", &G::PetPositions2);
  t.Field("PetPakage1", &G::PetPakage1).Field("PetPakage5", &G::PetPakage5);
  t.Field("Door1", &G::Door1).Field("Door2", &G::Door2).Field("PartyTimeObject", &G::PartyTimeObject);
  t.Field("BiakomakKonimDostTuvrin", &G::BiakomakKonimDostTuvrin).Field("AfarinSound", &G::AfarinSound);
  t.Field("NumbersSounds", &G::NumbersSounds).Field("BackGroundAudioClip", &G::BackGroundAudioClip);
  t.Field("RainBow", &G::RainBow).Field("GotoParty", &G::GotoParty);
  t.Field("indexNum", &G::indexNum).Field("MinAndMax", &G::MinAndMax).Field("CurrentLevel", &G::CurrentLevel);
  t.Field("SoundNum", &G::SoundNum).Field("Mistakes", &G::Mistakes).Field("Loopig", &G::Loopig);
  t.Field("LoopName", &G::LoopName).Field("ended", &G::ended);
  t.Method("StartGame", &G::StartGame);
  t.Method("SetLoopsToCorrectPositions", &G::SetLoopsToCorrectPositions);
  t.Method("CheckAllPetsClicked", &G::CheckAllPetsClicked);
  t.Method("PetsGotoDoor", &G::PetsGotoDoor);
  t.Method("LevelUp", &G::LevelUp);
  t.Method("EndGameCall", &G::EndGameCall);
  t.Method("ResetListPetPos", &G::ResetListPetPos);
  t.Method("ResizeEndGameToScreen", &G::ResizeEndGameToScreen);
}

// Element 0 is the number of packs and element 1 the number of singles; PlaceFloorPets relies on
// this order. A fraction in the number is cut off.
std::array<int, 2> Memrize_NumbersLoop_OnHandler::CalculatePets(float number) {
  const std::array<int, 2> pets = pets::CalculatePets(static_cast<int>(number));
  engine::Debug::Log("pets for " + std::to_string(static_cast<int>(number)) + ": " + std::to_string(pets[0]) +
                     " packs, " + std::to_string(pets[1]) + " singles");
  return pets;
}

void Memrize_NumbersLoop_OnHandler::InitLevel(LevelAssetPtr data) {
  levelAsset = std::move(data);
  const auto n = numbers::LevelNumber(levelAsset != nullptr ? levelAsset->levelName : std::string());
  // A first reading that falls back to 0; StartGame reads the name again and ends the part when it
  // is not valid.
  indexNum = n.value_or(0);
}

void Memrize_NumbersLoop_OnHandler::StartGame() {
  // Fetched before the name is read, because LevelNumberOrEnd needs it to end the part on a bad
  // name.
  partialLevel = engine::Ref<Game::Asset::IPartialLevel>(GetComponent<Game::Asset::IPartialLevel>());
  const auto n = numbers::LevelNumberOrEnd(*this, levelAsset != nullptr ? levelAsset->levelName : std::string(),
                                           warnings_, partialLevel);
  if (!n) return;
  indexNum = *n;
  // Level 7 counts 3 to 7, which is five floors; level 3 counts 1 to 3.
  MinAndMax = {static_cast<float>(pets::FirstCountedNumber(indexNum)), static_cast<float>(indexNum)};
  CurrentLevel = MinAndMax.x;
  // The lists must be filled before the delayed SetLoopsToCorrectPositions takes spots from them.
  ResetListPetPos();
  Invoke("SetLoopsToCorrectPositions", kFirstFloorDelay);
  Say(BiakomakKonimDostTuvrin, pets::AllButLastIndex(static_cast<int>(BiakomakKonimDostTuvrin.size())), kIntroDelay,
      nullptr);
  if (auto* manager = Game::Asset::AudioManager::Instance()) manager->PlayBackgroundMusic(BackGroundAudioClip);
}

void Memrize_NumbersLoop_OnHandler::Say(const std::vector<engine::AudioClipRef>& clips, int index, float delay,
                                        std::function<void()> action) {
  if (index < 0 || static_cast<std::size_t>(index) >= clips.size()) {
    warnings_.Warn(kNoClips, *this, "a clip list is empty: that clip is skipped");
    // The action runs at once, without the delay, because the game's next step hangs on it:
    // without this an empty praise list would keep the part from ending.
    if (action) action();
    return;
  }
  StartCoroutine(pets::PlaySoundMerrik({clips[static_cast<std::size_t>(index)]}, delay, "Dialoge", std::move(action)));
}

// Rebuilds both lists from the scene, since PlacePets removes the spots it uses. A missing parent
// leaves its list empty.
void Memrize_NumbersLoop_OnHandler::ResetListPetPos() {
  const auto fill = [](const engine::Ref<engine::Transform>& parent, std::vector<engine::Ref<engine::Transform>>& list) {
    list.clear();
    if (engine::Transform* spots = parent.Get()) {
      for (int i = 0; i < spots->childCount(); ++i) list.emplace_back(spots->GetChild(i));
    }
    pets::Reshuffle(list);
  };
  fill(PetPositions1, PosListPet1);
  fill(PetPositions2, PosListPet2);
}

// Switches on the first `count` pets and leaves the rest as they are, so it relies on RunToDoor
// having switched off the pets of the floor before.
void Memrize_NumbersLoop_OnHandler::PlacePets(engine::GameObject* package, int count,
                                              std::vector<engine::Ref<engine::Transform>>& spots) {
  const std::vector<Memrize_NumbersLoop_Pet*> pets = PetsOf(engine::Ref<engine::GameObject>(package));
  if (static_cast<int>(pets.size()) < count) warnings_.Warn(kTooFewPets, *this, "a pet package holds too few pets");
  for (int i = 0; i < count && i < static_cast<int>(pets.size()); ++i) {
    if (spots.empty()) {
      warnings_.Warn(kTooFewPets, *this, "a floor has fewer spots than pets: the others stay away");
      return;
    }
    Memrize_NumbersLoop_Pet* pet = pets[static_cast<std::size_t>(i)];
    if (engine::Transform* spot = spots.front().Get()) pet->transform().SetPosition(spot->position());
    // A used spot leaves the shuffled list, so the packs placed after the singles from the same
    // list cannot land on a taken one.
    spots.erase(spots.begin());
    pet->gameObject().SetActive(true);
    // Without this link WakeUp returns early and the pet cannot be woken.
    pet->OnHandler = engine::Ref<Memrize_NumbersLoop_OnHandler>(this);
    pet->SetAnimatorBool(("Sleep" + std::to_string(engine::Random::Range(1, 4))).c_str(), true);
  }
}

void Memrize_NumbersLoop_OnHandler::PlaceFloorPets(std::vector<engine::Ref<engine::Transform>>& spots) {
  const std::array<int, 2> packsAndSingles = CalculatePets(CurrentLevel);
  PlacePets(PetPakage1.Get(), packsAndSingles[1], spots);
  PlacePets(PetPakage5.Get(), packsAndSingles[0], spots);
}

void Memrize_NumbersLoop_OnHandler::SetLoopsToCorrectPositions() {
  // LoopName starts as "1", so the first floor uses the first spot list and Loop1 is the lowest
  // tile. The pets are placed even when a tile is missing.
  PlaceFloorPets(PosListPet1);
  engine::GameObject* lower = Loop1.Get();
  engine::GameObject* middle = MiddleLoop.Get();
  engine::GameObject* upper = Loop2.Get();
  if (lower == nullptr || middle == nullptr || upper == nullptr) {
    warnings_.Warn(kMissingObjects, *this, "Loop1, Loop2 or MiddleLoop is missing: the tiles stay");
    return;
  }
  StackTiles(*lower, *middle, *upper, WorldHeight(Loop2), WorldHeight(MiddleLoop));
}

void Memrize_NumbersLoop_OnHandler::PlaySoundNum(int number) {
  SoundNum += number;
  // Clips are stored from count 1 at index 0: after three singles, a pack of ten makes the count
  // 13 and picks index 12.
  const int index = SoundNum - 1;
  if (index < 0 || static_cast<std::size_t>(index) >= NumbersSounds.size()) {
    warnings_.Warn(kNoCountClip, *this, "NumbersSounds has no clip for a count: it is not said");
    // The check still has to run here, or a floor whose last count has no clip would not end.
    CheckAllPetsClicked();
    return;
  }
  Say(NumbersSounds, index, 0.0f, [this] { CheckAllPetsClicked(); });
}

void Memrize_NumbersLoop_OnHandler::CheckAllPetsClicked() {
  for (const auto* package : {&PetPakage1, &PetPakage5}) {
    for (const Memrize_NumbersLoop_Pet* pet : PetsOf(*package)) {
      // Inactive pets are not part of this floor and do not hold it up.
      if (pet->gameObject().activeSelf() && !pet->isWakeUp) return;
    }
  }
  PetsGotoDoor();
}

void Memrize_NumbersLoop_OnHandler::PetsGotoDoor() {
  // With two quick taps, the first clip's check can already find the whole floor awake. Stopping
  // the other routines keeps the second clip's check from starting another run.
  StopAllCoroutines();
  StartCoroutine(GotoDoorUpdate());
}

bool Memrize_NumbersLoop_OnHandler::RunToDoor(engine::GameObject* package, const engine::Transform& target,
                                              bool first) {
  bool moved = false;
  const engine::Vector3 goal = target.position();
  for (Memrize_NumbersLoop_Pet* pet : PetsOf(engine::Ref<engine::GameObject>(package))) {
    engine::Transform& place = pet->transform();
    const engine::Vector3 at = place.position();
    const engine::Vector2 toDoor{goal.x - at.x, goal.y - at.y};
    const float distance = std::sqrt(toDoor.x * toDoor.x + toDoor.y * toDoor.y);
    const bool runs = pet->isWakeUp && pet->gameObject().activeSelf() && distance > kAtDoor;
    // The first pass starts the run animation and moves nothing; later passes move the pets and
    // report whether one is still on its way.
    if (first) {
      if (runs) pet->SetAnimatorBool("RunBack", true);
      continue;
    }
    // Pets that have arrived are switched off here, as are those that were not awake, which clears
    // the package for the next floor.
    if (!runs) {
      pet->gameObject().SetActive(false);
      continue;
    }
    // The cap keeps a long frame from carrying a pet past the door. At 0.05 s a step is 0.1, so a
    // pet 0.25 away ends at 0.15 and is switched off on the next pass. Distance is above kAtDoor
    // here, so the division below is not by zero.
    const float step = std::min(distance, kRunSpeed * engine::Time::deltaTime());
    place.SetPosition({at.x + toDoor.x / distance * step, at.y + toDoor.y / distance * step, 0.0f});
    moved = true;
  }
  return moved;
}

engine::Routine Memrize_NumbersLoop_OnHandler::GotoDoorUpdate() {
  co_await engine::WaitForSeconds(kDoorWait);
  door = LoopName == "1" ? Door1 : Door2;
  engine::Transform* target = door.Get();
  if (target == nullptr) {
    warnings_.Warn(kMissingObjects, *this, "the floor's door is missing: the pets stay");
    co_return;
  }
  // The singles start once the packs have all arrived. A missing package has no pets, so its loop
  // ends at once.
  for (engine::GameObject* package : {PetPakage5.Get(), PetPakage1.Get()}) {
    RunToDoor(package, *target, true);
    while (RunToDoor(package, *target, false)) co_await nullptr;
  }
  // Stopping comes before LevelUp, which may start the praise clip through EndGameCall; a later
  // stop would cut that clip and the end of the part with it.
  StopAllCoroutines();
  LevelUp();
}

void Memrize_NumbersLoop_OnHandler::LevelUp() {
  ResetListPetPos();
  for (const auto* package : {&PetPakage1, &PetPakage5}) {
    for (Memrize_NumbersLoop_Pet* pet : PetsOf(*package)) pet->isWakeUp = false;
    // Scrolling has moved the packages down. They go back before PlaceFloorPets runs, because
    // moving a parent afterwards would shift the pets off their spots.
    if (engine::GameObject* object = package->Get()) object->transform().SetPosition({0.0f, 0.0f, 0.0f});
  }
  if (CurrentLevel >= MinAndMax.y) {
    EndGameCall();
    return;
  }
  CurrentLevel += 1.0f;
  // LoopName still names the tile being left, so the pets go on the other tile's spots and ride
  // into view with it.
  PlaceFloorPets(LoopName == "1" ? PosListPet2 : PosListPet1);
  Loopig = true;
  SoundNum = 0;
}

void Memrize_NumbersLoop_OnHandler::Update() {
  if (Loopig) Scroll();
}

void Memrize_NumbersLoop_OnHandler::Scroll() {
  const engine::Camera* camera = engine::Camera::main();
  engine::GameObject* one = Loop1.Get();
  engine::GameObject* two = Loop2.Get();
  engine::GameObject* middle = MiddleLoop.Get();
  if (camera == nullptr || one == nullptr || two == nullptr || middle == nullptr) {
    warnings_.Warn(kMissingObjects, *this, "a tile or the camera is missing: the building stops");
    // Clearing Loopig also lets pets take taps again, so the game can go on without the scroll.
    Loopig = false;
    return;
  }
  const engine::Vector3 down{0.0f, -kScrollSpeed * engine::Time::deltaTime(), 0.0f};
  // The packages move by the same step as the tiles, which keeps the new pets on their spots
  // during the scroll.
  for (const auto* moving : {&Loop1, &Loop2, &MiddleLoop, &PetPakage1, &PetPakage5}) {
    if (engine::GameObject* object = moving->Get()) object->transform().Translate(down, engine::Space::World);
  }
  if (GotoParty) {
    if (engine::GameObject* closing = EndLoop.Get()) closing->transform().Translate(down, engine::Space::World);
  }
  const float cameraY = camera->transform().position().y;
  // The test has no lower bound because a step can exceed kArrived: at 0.05 s a frame moves 0.2
  // units, so a tile may stop a little below the camera. The tile just left is then stacked on top
  // for the next scroll.
  if (LoopName == "1" && two->transform().position().y - cameraY < kArrived) {
    StackTiles(*two, *middle, *one, WorldHeight(Loop1), WorldHeight(MiddleLoop));
    Loopig = false;
    LoopName = "2";
  } else if (LoopName == "2" && one->transform().position().y - cameraY < kArrived) {
    StackTiles(*one, *middle, *two, WorldHeight(Loop2), WorldHeight(MiddleLoop));
    Loopig = false;
    LoopName = "1";
  }
  if (GotoParty && PartyTimeObject.Get() != nullptr &&
      PartyTimeObject.Get()->position().y - cameraY < kArrived) {
    // With Loopig cleared Update stops calling Scroll, so the praise is not started again on the
    // next frame.
    Loopig = false;
    Say(AfarinSound, pets::AllButLastIndex(static_cast<int>(AfarinSound.size())), kPartyPraiseDelay, nullptr);
  }
}

void Memrize_NumbersLoop_OnHandler::EndGameCall() {
  if (ended) return;
  ended = true;
  pets::ShowRainbow(RainBow.Get());
  // The result is built when the clip has ended, so it takes the value Mistakes has then.
  Say(AfarinSound, pets::AllButLastIndex(static_cast<int>(AfarinSound.size())), kPraiseDelay, [this] {
    levelResult = std::make_shared<LevelResult>();
    levelResult->mistakeCount = Mistakes;
    levelResult->isComplete = true;
    if (levelAsset != nullptr) levelAsset->hardshiplevel = Hardshiplevel::B;
    levelResult->levelAsset = levelAsset;
    if (Game::Asset::IPartialLevel* part = partialLevel.Get()) part->EndLevel(levelResult);
  });
}

void Memrize_NumbersLoop_OnHandler::ResizeEndGameToScreen() {
  engine::Transform* party = PartyTimeObject.Get();
  const engine::Camera* camera = engine::Camera::main();
  const auto* sprite = party != nullptr ? party->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (party == nullptr || camera == nullptr || sprite == nullptr || !sprite->sprite()) return;
  const engine::Sprite& picture = *sprite->sprite();
  // The picture's size in world units at scale 1: 200 by 100 pixels at 100 pixels per unit is 2 by
  // 1.
  const engine::Vector2 size{picture.width / picture.pixelsPerUnit, picture.height / picture.pixelsPerUnit};
  // Written as a negated test so that NaN, as from 0 divided by 0, is turned away along with zero.
  if (!(size.x > 0.0f) || !(size.y > 0.0f)) return;
  // orthographicSize is half the view's height. A size of 5 on a 1920 by 1080 screen gives a view
  // 10 high and about 17.8 wide, so a 2 by 1 picture is scaled by about 8.9 and 10.
  const float height = 2.0f * camera->orthographicSize();
  const float width = height / static_cast<float>(engine::Screen::height()) * static_cast<float>(engine::Screen::width());
  const engine::Vector3 scale = party->localScale();
  party->SetLocalScale({scale.x * width / size.x, scale.y * height / size.y, scale.z});
}
