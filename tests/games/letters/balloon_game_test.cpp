// The balloon-letter game in a small world: four balloons under their holders, the animal with its arrow, the
// board, the letter and word packages from the scripted content system, taps through the pointer.

#include "games/letters/balloon/balloon_parts.h"
#include "games/letters/balloon/word_bloob_balloon.h"
#include "games/letters/balloon/word_bloob_game.h"
#include "games/letters/support/reader_fixture.h"
#include "games/numbers/support/part_stub.h"

#include "engine/camera.h"
#include "engine/content/package.h"
#include "engine/input.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/shape_colliders2d.h"
#include "engine/random.h"
#include "engine/rendering/animator.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/screen.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using Balloon = Memorize_WordBloob_Bloob;
using Game = Memorize_WordBloob_OnHandler;

// Builds a controller with a single state holding one clip of length 1, so the board and the
// animal have a valid default state without loading real animation files.
engine::AnimatorControllerRef StillController(const std::string& state) {
  const nlohmann::json json = {{"name", state},
                               {"defaultState", state},
                               {"states", {{{"name", state}, {"clips", {{{"name", state}, {"length", 1}}}}}}}};
  return std::make_shared<engine::AnimatorController>(
      engine::ReadAnimatorController(engine::content::JsonNode(json, state + ".controller.json")));
}

// Builds the scene by hand and wires the references a package would normally fill in. Tests call
// Start, let frames run so the content arrives, then tap or shoot balloons and read the outcome
// from the balloons, the part stub and the log.
class BalloonGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random state and the screen size are global, so they are set here and cleaned up in
    // TearDown to keep tests independent of their order.
    engine::Random::ClearScript();
    engine::Random::InitState(21);
    engine::Screen::SetResolution(1000, 1000);
    engine::GameObject* cam = f.world.CreateGameObject("Camera");
    cam->SetTag(engine::Camera::kMainCameraTag);
    cam->transform().SetPosition({0, 0, -10});
    camera = cam->AddComponent<engine::Camera>();

    // One letter package per index, 0 to 31, matching the game's entries below. Level name "32" is
    // therefore the first one past the end.
    for (int i = 0; i < 32; ++i) {
      f.content.AddPackage("letter-" + std::to_string(i), [] {
        engine::GameObject* letter = engine::GameObject::Create("Letter");
        letter->AddComponent<engine::SpriteRenderer>();
        return letter;
      });
    }
    for (const char* key : {"word-a", "word-b", "word-c"}) {
      f.content.AddPackage(key, [] {
        engine::GameObject* word = engine::GameObject::Create("Word");
        word->AddComponent<Memorize_WordBloob_Kalame>();
        engine::GameObject* own = engine::GameObject::Create("Own");
        own->transform().SetParent(&word->transform(), false);
        own->transform().SetLocalPosition({0.02f, 0, 0});
        own->AddComponent<engine::SpriteRenderer>();
        return word;
      });
    }

    engine::GameObject* gameObject = f.world.CreateGameObject("Game");
    // The stub sits on the game's own object and collects the results the game reports, which the
    // tests read from part->results.
    part = gameObject->AddComponent<numbers_test::PartStub>();
    game = gameObject->AddComponent<Game>();
    for (int i = 0; i < 32; ++i) {
      Game::SpriteAndNames entry;
      entry.Harf = engine::ContentReference("letter-" + std::to_string(i));
      // Every letter shares the same three words, one for each of the three balloons that have to
      // be shot.
      entry.KalematAssetReffrense = {engine::ContentReference("word-a"), engine::ContentReference("word-b"),
                                     engine::ContentReference("word-c")};
      game->spriteAndNames.push_back(entry);
    }

    engine::GameObject* spot = f.world.CreateGameObject("Spot");
    spot->transform().SetPosition({0, 2, 0});
    engine::GameObject* board = f.world.CreateGameObject("Board");
    board->transform().SetPosition({0, 4, 0});
    auto* table = board->AddComponent<engine::Animator>();
    table->SetRuntimeAnimatorController(StillController("Table_idle"));
    engine::GameObject* slot = f.world.CreateGameObject("Slot");
    slot->transform().SetParent(&board->transform(), false);
    engine::GameObject* animal = f.world.CreateGameObject("Animal");
    animal->transform().SetPosition({0, -4.5f, 0});
    animal->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(StillController("Idle"));
    engine::GameObject* arrowObject = f.world.CreateGameObject("Arrow");
    // Parked far below the balloons, which start at y -3 and rise to 2, so the arrow touches none
    // of them until Shoot moves it.
    arrowObject->transform().SetPosition({0, -20, 0});
    arrowObject->AddComponent<engine::BoxCollider2D>();
    arrowObject->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    arrow = arrowObject->AddComponent<Memorize_WordBloob_Arrow>();
    engine::GameObject* holders = f.world.CreateGameObject("Holders");

    for (int i = 0; i < 4; ++i) {
      engine::GameObject* holder = f.world.CreateGameObject("Holder");
      holder->transform().SetParent(&holders->transform(), false);
      engine::GameObject* b = f.world.CreateGameObject("Balloon");
      b->transform().SetParent(&holder->transform(), false);
      // Puts the balloons at x -3.75, -1.25, 1.25 and 3.75, spaced so that a tap on one centre
      // doesn't land on its neighbour.
      b->transform().SetPosition({-3.75f + 2.5f * static_cast<float>(i), -3, 0});
      b->AddComponent<engine::SpriteRenderer>()->SetSortingOrder(3);
      b->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
      // Must stay the balloon's first child: the last test looks for leftover letters under
      // GetChild(0).
      engine::GameObject* letterHolder = f.world.CreateGameObject("LetterHolder");
      letterHolder->transform().SetParent(&b->transform(), false);
      engine::GameObject* after = f.world.CreateGameObject("AfterBurst");
      after->transform().SetParent(&b->transform(), false);
      after->SetActive(false);
      auto* balloon = b->AddComponent<Balloon>();
      // All four balloons share one target spot, arrow, board and animal, so a shot must be
      // finished before the next balloon is chosen.
      balloon->memorize_WordBloob_OnHandler = engine::Ref<Game>(game);
      balloon->BloobTarget = engine::Ref<engine::Transform>(&spot->transform());
      balloon->WordFari = engine::Ref<engine::Transform>(&slot->transform());
      balloon->ArrowScript = engine::Ref<Memorize_WordBloob_Arrow>(arrow);
      balloon->Janivar = engine::Ref<engine::GameObject>(animal);
      balloon->Sine_Janivar = engine::Ref<engine::Transform>(&animal->transform());
      balloon->TableAnimator = engine::Ref<engine::Animator>(table);
      balloon->BloobsParent = engine::Ref<engine::GameObject>(holders);
      game->Baloons.push_back(engine::Ref<engine::Transform>(&b->transform()));
    }
  }
  void TearDown() override {
    engine::Screen::Reset();
    engine::Random::ClearScript();
  }

  // Each call makes a new level asset with band A, so a later band B can only have been set during
  // play. InitLevel must come before StartGame, which relies on the level.
  void Start(const std::string& levelName) {
    level = std::make_shared<LevelAsset>();
    level->levelName = levelName;
    level->hardshiplevel = Hardshiplevel::A;
    game->InitLevel(level);
    game->StartGame();
  }
  // k is the position in the game's own list, looked up anew on each call.
  Balloon* At(int k) const { return game->Baloons[static_cast<std::size_t>(k)]->gameObject().GetComponent<Balloon>(); }
  // Touches are injected in screen pixels, so world positions go through the camera first.
  engine::Vector2 Screen(engine::Vector3 world) const {
    const engine::Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // Aims at where the balloon is now, so the same call works before and after it has risen. Press
  // and release get a frame each, so that the game sees both.
  void Tap(const Balloon* b) {
    engine::Input::InjectMouseDown(0, Screen(b->transform().position()));
    f.Frame();
    engine::Input::InjectMouseUp(0);
    f.Frame();
  }
  // Chooses balloon k, lets it rise, taps it there and sends the arrow into it; then waits for its landing.
  void Shoot(int k) {
    Balloon* b = At(k);
    Tap(b);
    ASSERT_TRUE(b->isFirstClicked) << k;
    f.Seconds(2);
    // The balloon climbs from y -3 towards 2 and must have reached at least 1.8 within the two
    // seconds, or the second tap would come too early.
    ASSERT_LE(b->BloobTarget->position().y - b->transform().position().y, 0.2f);
    Tap(b);
    // Places the arrow on the balloon instead of waiting for its flight; the collision is then
    // noticed in one of the next frames.
    arrow->transform().SetPosition(b->transform().position());
    for (int i = 0; i < 10 && !b->IsDestroyed; ++i) f.Frame();
    ASSERT_TRUE(b->IsDestroyed) << k;
    EXPECT_EQ(arrow->transform().localPosition(), arrow->FirstPos) << "the arrow goes back";
    // The frame limit turns a balloon that never lands into a failure instead of an endless loop.
    // A failed ASSERT leaves only Shoot, not the test that called it.
    for (int i = 0; i < 500 && !b->IsCompleted; ++i) f.Frame();
    ASSERT_TRUE(b->IsCompleted) << k;
  }

  reader_test::ReaderFixture f;
  engine::Camera* camera = nullptr;
  Game* game = nullptr;
  numbers_test::PartStub* part = nullptr;
  Memorize_WordBloob_Arrow* arrow = nullptr;
  std::shared_ptr<LevelAsset> level;
};

TEST_F(BalloonGameTest, TapsBeforeTheWordsAndTheOtherLetterAreIgnored) {
  // Loading has two stages, since the words are requested after the letter has arrived. Holding
  // everything and completing once stops the game between the two, where taps must not count yet.
  f.content.HoldAll();
  Start("3");
  f.Frame();
  f.content.CompleteAll();  // the letter only
  f.Frame();
  f.Frame();
  ASSERT_FALSE(game->loaded());
  Tap(At(0));
  EXPECT_FALSE(At(0)->isFirstClicked);
  f.content.HoldAll(false);
  f.Frame();
  f.Frame();
  ASSERT_TRUE(game->loaded());
  // Balloon 3 carries the other letter, which is why the full game below shoots only 0 to 2.
  EXPECT_TRUE(At(3)->isWrong);
  Tap(At(3));
  EXPECT_FALSE(At(3)->isFirstClicked) << "the other-letter balloon is never chosen";
  Tap(At(1));
  EXPECT_TRUE(At(1)->isFirstClicked);
  Tap(At(2));
  EXPECT_FALSE(At(2)->isFirstClicked) << "one balloon at a time";
}

// Three shots; the part ends 3.5 s + 6 s after the third landing, once, complete, with the level's band B.
TEST_F(BalloonGameTest, PlaysToItsEndWithBandB) {
  Start("3");
  f.Seconds(0.2);
  ASSERT_TRUE(game->loaded());
  for (int k = 0; k < 3; ++k) {
    Shoot(k);
    // No wait after the third shot, because the end is timed from that landing.
    if (k < 2) f.Seconds(4.5);  // "ResetTable" and the board wait
  }
  // The end is due at 3.5 + 6 = 9.5 seconds: nothing may be reported at 9.3, and the result must
  // be there at 9.7.
  f.Seconds(9.3);
  EXPECT_TRUE(part->results.empty());
  f.Seconds(0.4);
  ASSERT_EQ(part->results.size(), 1u);
  EXPECT_TRUE(part->results[0]->isComplete);
  EXPECT_EQ(part->results[0]->mistakeCount, 0);
  EXPECT_EQ(part->results[0]->levelAsset, level);
  EXPECT_EQ(level->hardshiplevel, Hardshiplevel::B);
  // Runs on well past the end to show that the result isn't reported again.
  f.Seconds(7);
  EXPECT_EQ(part->results.size(), 1u);
}

// The names cover an index one past the last letter, text that isn't a number and a negative
// index. All three go to the same game object, so the single log entry shows that it warns once
// per game, not once per name.
TEST_F(BalloonGameTest, BadLevelNamesLogOnceAndStayIdle) {
  for (const char* name : {"32", "x", "-1"}) {
    Start(name);
    f.Seconds(0.2);
    EXPECT_FALSE(game->started()) << name;
    EXPECT_FALSE(game->loaded());
  }
  EXPECT_EQ(f.log.Count("is not a letter index"), 1) << f.log.Joined();
  Tap(At(0));
  EXPECT_FALSE(At(0)->isFirstClicked);
}

TEST_F(BalloonGameTest, ArrivalsAfterTheGameWasDestroyedAreReleased) {
  f.content.HoldAll();
  Start("3");
  // Copied before the game is destroyed, because the list goes with it. The balloons hang under
  // their own holders and outlive the game.
  const auto balloons = game->Baloons;
  engine::Object::Destroy(&game->gameObject());
  f.Frame();
  f.content.HoldAll(false);
  f.Seconds(0.2);
  // Child 0 is the letter holder; a letter arriving for the destroyed game must not end up there.
  for (const auto& b : balloons) EXPECT_EQ(b->GetChild(0)->childCount(), 0);
  f.log.Clear();
}

}  // namespace
