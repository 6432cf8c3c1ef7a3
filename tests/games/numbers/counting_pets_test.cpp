// The counting-pets game in a small world without an audio manager: the floors it counts, the pets each floor
// shows, the spoken order following the taps, taps that change nothing, and a part that ends once, complete.
#include "games/numbers/counting_pets/counting_pet.h"
#include "games/numbers/counting_pets/counting_pets_game.h"
#include "games/numbers/pets/pets_rules.h"
#include "games/numbers/support/part_stub.h"

#include "engine/camera.h"
#include "engine/engine.h"
#include "levels/level_asset.h"
#include "levels/level_result.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using engine::GameObject;

// Checks the counting rules on plain numbers, then plays whole floors through the fixture below,
// which builds the scene, starts a level and steps the world in fixed frames. The rules feed the
// played tests: a whole ten keeps its last ten as singles, so 20 is one pack and ten singles, and
// 12 is one pack and two singles. Counting starts four below N but not under 1. Taps go straight
// to the pets' WakeUp, the game adds each pet's value to SoundNum, and the finished part reaches
// the stub's results.
TEST(CountingPetsRules, FloorsShowPacksOfTenAndSingles) {
  const std::array<std::array<int, 3>, 7> cases{{{1, 0, 1}, {7, 0, 7}, {10, 0, 10}, {12, 1, 2}, {20, 1, 10},
                                                 {25, 2, 5}, {100, 9, 10}}};
  for (const auto& [number, packs, singles] : cases) {
    EXPECT_EQ(pets::CalculatePets(number), (std::array<int, 2>{packs, singles})) << number;
  }
  EXPECT_EQ(pets::FirstCountedNumber(1), 1);
  EXPECT_EQ(pets::FirstCountedNumber(3), 1);
  EXPECT_EQ(pets::FirstCountedNumber(9), 5);
  EXPECT_EQ(pets::AllButLastIndex(1), 0);
  EXPECT_EQ(pets::AllButLastIndex(0), -1);
  for (int i = 0; i < 50; ++i) EXPECT_LT(pets::AllButLastIndex(3), 2);
}

class CountingPetsGame : public testing::Test {
 protected:
  // The world is a member, so it exists before this body creates the first object. The part stub
  // sits on the same root as the game, where the tests read what the game reports.
  CountingPetsGame() {
    GameObject* cam = GameObject::Create("Camera");
    cam->SetTag(engine::Camera::kMainCameraTag);
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>();
    GameObject* root = GameObject::Create("Part");
    part = root->AddComponent<numbers_test::PartStub>();
    game = root->AddComponent<Memrize_NumbersLoop_OnHandler>();
    game->Loop1 = engine::Ref<GameObject>(Child(*root, "Loop1"));
    game->Loop2 = engine::Ref<GameObject>(Child(*root, "Loop2"));
    game->MiddleLoop = engine::Ref<GameObject>(Child(*root, "MiddleLoop"));
    // Each floor gets twelve spots half a unit apart, from x 0 to 5.5. The fullest floor played
    // here, 25, shows two packs and five singles and so needs seven.
    for (int floor = 1; floor <= 2; ++floor) {
      GameObject* spots = Child(floor == 1 ? *game->Loop1.Get() : *game->Loop2.Get(), "Spots");
      for (int i = 0; i < 12; ++i) Child(*spots, "Spot")->transform().SetLocalPosition({i * 0.5f, 0, 0});
      GameObject* door = Child(floor == 1 ? *game->Loop1.Get() : *game->Loop2.Get(), "Door");
      door->transform().SetLocalPosition({1, 0, 0});
      (floor == 1 ? game->PetPositions1 : game->PetPositions2) = engine::Ref<engine::Transform>(&spots->transform());
      (floor == 1 ? game->Door1 : game->Door2) = engine::Ref<engine::Transform>(&door->transform());
    }
    // Ten singles worth 1 and nine packs worth 10 are the most that CalculatePets asks for, at
    // 100.
    game->PetPakage1 = engine::Ref<GameObject>(Package(*root, "Singles", 10, 1));
    game->PetPakage5 = engine::Ref<GameObject>(Package(*root, "Packs", 9, 10));
    game->RainBow = engine::Ref<GameObject>(Child(*root, "RainBow"));
    game->RainBow->SetActive(false);
    for (int k = 1; k <= 12; ++k) game->NumbersSounds.push_back(Clip(0.2f));
    game->AfarinSound = {Clip(0.5f), Clip(0.5f)};
  }

  static GameObject* Child(GameObject& parent, const std::string& name) {
    GameObject* child = GameObject::Create(name);
    child->transform().SetParent(&parent.transform(), false);
    return child;
  }
  // Pets start inactive, so that ActivePets counts just those the game has switched on for the
  // floor.
  static GameObject* Package(GameObject& parent, const std::string& name, int count, int value) {
    GameObject* package = Child(parent, name);
    for (int i = 0; i < count; ++i) {
      GameObject* pet = Child(*package, name + std::to_string(i + 1));
      pet->AddComponent<Memrize_NumbersLoop_Pet>()->NumberInsidePet = value;
      pet->SetActive(false);
    }
    return package;
  }
  static engine::AudioClipRef Clip(float length) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->length = length;
    return clip;
  }
  // The index counts from zero while the names count from one: index 0 of the singles is the
  // object Singles1.
  Memrize_NumbersLoop_Pet* Pet(const engine::Ref<GameObject>& package, int i) const {
    return package->transform().GetChild(i)->GetComponent<Memrize_NumbersLoop_Pet>();
  }
  int ActivePets(const engine::Ref<GameObject>& package) const {
    int active = 0;
    for (int i = 0; i < package->transform().childCount(); ++i) active += package->transform().GetChild(i)->gameObject().activeSelf();
    return active;
  }
  // The level name is one less than N. The level starts at band C so that a later change to B
  // shows, and the fixture keeps the pointer so that a test can compare it with the one in the
  // result.
  void Start(const std::string& levelName) {
    level = std::make_shared<LevelAsset>();
    level->levelName = levelName;
    level->hardshiplevel = Hardshiplevel::C;
    game->InitLevel(level);
    game->StartGame();
  }
  void Seconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 50); ++i) world.Step(1.0 / 50.0);
  }

  // Members are destroyed in reverse order, so the log outlives the world and can still take lines
  // written while the world is torn down.
  engine::LogCapture log;
  engine::World world;
  numbers_test::PartStub* part;
  Memrize_NumbersLoop_OnHandler* game;
  LevelAssetPtr level;
};

TEST_F(CountingPetsGame, TheSpokenCountFollowsTheTapsOnTheFloorOfTwelve) {
  Start("11");  // N = 12: floors 8 .. 12
  EXPECT_EQ(game->MinAndMax.x, 8);
  game->CurrentLevel = 12;  // before the first floor is placed
  Seconds(0.1);
  EXPECT_EQ(ActivePets(game->PetPakage1), 2);
  EXPECT_EQ(ActivePets(game->PetPakage5), 1);
  Pet(game->PetPakage1, 0)->WakeUp();
  EXPECT_EQ(game->SoundNum, 1);
  // A pack moves the count by its whole value, from 1 to 11, so the spoken number depends on the
  // order of the taps.
  Pet(game->PetPakage5, 0)->WakeUp();
  EXPECT_EQ(game->SoundNum, 11);
  Pet(game->PetPakage5, 0)->WakeUp();  // already awake: nothing
  EXPECT_EQ(game->SoundNum, 11);
  Pet(game->PetPakage1, 1)->WakeUp();
  EXPECT_EQ(game->SoundNum, 12);
}

TEST_F(CountingPetsGame, TwoFloorsEndOnceCompleteWithBandBEvenWithoutAudio) {
  Start("1");  // N = 2: floors 1 and 2
  Seconds(0.1);
  EXPECT_EQ(ActivePets(game->PetPakage1), 1);
  Pet(game->PetPakage1, 0)->WakeUp();
  // The limit of 500 frames, ten seconds of game time, makes a floor that does not end fail the
  // assertion below instead of hanging the run.
  int frames = 0;
  while (!game->Loopig && frames++ < 500) world.Step(1.0 / 50.0);
  ASSERT_TRUE(game->Loopig);
  // The number has moved on and the count is back to 0 while the scroll still runs, so a tap let
  // through now would count towards the new floor.
  EXPECT_EQ(game->CurrentLevel, 2);
  EXPECT_EQ(game->SoundNum, 0);
  Pet(game->PetPakage1, 1)->WakeUp();  // the building scrolls: refused
  EXPECT_FALSE(Pet(game->PetPakage1, 1)->isWakeUp);
  Seconds(0.1);
  EXPECT_FALSE(game->Loopig);
  EXPECT_EQ(game->LoopName, "2");
  Pet(game->PetPakage1, 0)->WakeUp();
  Pet(game->PetPakage1, 1)->WakeUp();
  EXPECT_EQ(game->SoundNum, 2);
  Seconds(8.0);
  EXPECT_TRUE(game->RainBow->activeSelf());
  ASSERT_EQ(part->results.size(), 1u);
  EXPECT_EQ(part->results[0]->mistakeCount, 0);
  EXPECT_TRUE(part->results[0]->isComplete);
  EXPECT_EQ(part->results[0]->levelAsset, level);
  EXPECT_EQ(level->hardshiplevel, Hardshiplevel::B);
  // A second call to end the game must not add a second result.
  game->EndGameCall();
  Seconds(2.0);
  EXPECT_EQ(part->results.size(), 1u);
}

}  // namespace

namespace {

TEST_F(CountingPetsGame, WithoutCountingOrPraiseClipsTheFloorStillEndsThePartWithOneLogLine) {
  game->NumbersSounds.clear();
  game->AfarinSound.clear();
  Start("24");  // N = 25: floors 21 .. 25
  game->CurrentLevel = 25;
  Seconds(0.1);
  EXPECT_EQ(ActivePets(game->PetPakage1), 5);
  EXPECT_EQ(ActivePets(game->PetPakage5), 2);
  game->CurrentLevel = 25;
  // Five singles bring the count to 5, then the two packs bring it to 15 and 25. The count thus
  // keeps going with no clips to play.
  for (int i = 0; i < 5; ++i) Pet(game->PetPakage1, i)->WakeUp();
  Pet(game->PetPakage5, 0)->WakeUp();
  Pet(game->PetPakage5, 1)->WakeUp();
  EXPECT_EQ(game->SoundNum, 25);
  Seconds(10.0);
  ASSERT_EQ(part->results.size(), 1u);
  int clipLines = 0;
  // Each comparison adds 0 or 1. Seven pets were woken without a clip, yet one line is expected,
  // not one per tap.
  for (const auto& entry : log.Entries()) clipLines += entry.message.find("NumbersSounds") != std::string::npos;
  EXPECT_EQ(clipLines, 1);
}

}  // namespace
