// The crab build-the-letter game in a small world: five crabs with their bubbles walking to their stops, the
// parts riding on the bubbles, drops out of turn (taken back and not counted, so the drag base's end call cannot
// come early), the ending 3 s plus the win clip after the last part, and the designer data it refuses.
#include "games/letters/build_letter/alphabet_crab_game.h"

#include "games/letters/support/build_letter_support.h"

#include "engine/assets/audio_clip.h"
#include "engine/assets/sprite.h"
#include "engine/rendering/animator.h"
#include "engine/rendering/sprite_renderer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace {

using build_letter_test::AddLetter;
using build_letter_test::Child;
using engine::GameObject;
using engine::Vector3;
using numbers_test::PartStub;
using Crab = Memorize_AlphabetGame_Kharchang_Kharchang;
using Game = Memorize_AlphabetGame_Kharchang_OnHandler;

constexpr int kCrabs = 5;
constexpr float kStopY = -3.0f;
constexpr float kWalk = 6.0f;  // each crab starts this far right of its stop (2 s at 3 units/s)

// A controller with a single state and no transitions: the tests need just the Run parameter,
// which the game sets and Running reads back.
engine::AnimatorControllerRef WalkController() {
  const nlohmann::json json = {{"name", "walk"},
                               {"parameters", {{{"name", "Run"}, {"type", "bool"}}}},
                               {"defaultState", "Idle"},
                               {"states", {{{"name", "Idle"}, {"clips", {{{"name", "idle"}, {"length", 1}}}}}}}};
  return std::make_shared<engine::AnimatorController>(
      engine::ReadAnimatorController(engine::content::JsonNode(json, "walk.controller.json")));
}

// The scene is Level, then the root with the game, then Board, Stops and the crabs, each crab
// carrying its bubble. Tests spoil the game's data before Start and handle parts and pieces after
// it, since those come with the loaded letter.
class CrabBuildLetter : public testing::Test, public reader_test::ReaderFixture {
 protected:
  CrabBuildLetter() {
    AddLetter(content, "letter/3", 3, 3);
    AddLetter(content, "letter/1", 1, 1);
    AddLetter(content, "letter/13", 13, 13);
    AddLetter(content, "letter/uneven", 2, 3);
    AddLetter(content, "letter/6", 6, 6);
    GameObject* level = GameObject::Create("Level");
    root = MakeGameObject();
    root->transform().SetParent(&level->transform(), false);
    part = root->GetComponent<PartStub>();
    GameObject* board = Child(*root, "Board", {0, 1.5f, 0});
    stops = Child(*root, "Stops", {0, kStopY, 0});
    auto bubbleSprite = std::make_shared<engine::Sprite>();
    bubbleSprite->width = 100.0f;  // one unit high: the top edge is 0.5 above the bubble
    bubbleSprite->height = 100.0f;
    game = root->AddComponent<Game>();
    for (int k = 0; k < kCrabs; ++k) {
      // Stop k lies at x = 3k - 6 before the stops' half turn, so at 6 - 3k after it.
      Child(*stops, "Stop " + std::to_string(k), {3.0f * static_cast<float>(k) - 6.0f, 0, 0});
      // Each crab starts 6 units to the right of its own turned stop: crab 0 goes from 12 to 6,
      // crab 2 from 6 to 0.
      GameObject* crab = Child(*root, "Crab " + std::to_string(k), {6.0f - 3.0f * static_cast<float>(k) + kWalk, kStopY, 0});
      crab->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(WalkController());
      GameObject* bubble = Child(*crab, "Bubble", {0, 1.0f, 0});
      bubble->AddComponent<engine::SpriteRenderer>()->SetSprite(bubbleSprite);
      auto* script = crab->AddComponent<Crab>();
      script->KharchangWordDragHobab = engine::Ref<engine::Transform>(&bubble->transform());
      game->KharChangScripts.emplace_back(script);
    }
    game->KharChangeAreaPos = engine::Ref<engine::Transform>(&stops->transform());
    game->WordDragTransparentTransform = engine::Ref<engine::Transform>(&board->transform());
    // The level name is an index into this list: 0 has three parts, 1 one part, 2 thirteen, 3
    // unequal parts and pieces, 4 six parts for five crabs. Changing the order changes which
    // letter a test plays.
    game->horofContentList = {engine::ContentReference("letter/3"), engine::ContentReference("letter/1"),
                              engine::ContentReference("letter/13"), engine::ContentReference("letter/uneven"),
                              engine::ContentReference("letter/6")};
    auto win = std::make_shared<engine::AudioClip>();
    win->length = 2.0f;
    game->WinAudioClip = win;
  }

  // InitLevel comes first because StartGame takes no level of its own. The two frames let the
  // letter arrive and be laid out; the crabs are then still walking, so tests that drop parts wait
  // another 2.2 s.
  void Start(const std::string& levelName) {
    auto level = std::make_shared<LevelAsset>();
    level->levelName = levelName;
    game->InitLevel(level);
    game->StartGame();
    Frame();
    Frame();
  }
  GameObject* Part(int k) const { return &game->HarfFullList[static_cast<std::size_t>(k)]->gameObject(); }
  GameObject* Piece(int k) const { return &game->WordPerfabTransparent->GetChild(k)->gameObject(); }
  GameObject* CrabObject(int k) const { return &game->KharChangScripts[static_cast<std::size_t>(k)]->gameObject(); }
  bool Running(int k) const { return CrabObject(k)->GetComponent<engine::Animator>()->GetBool("Run"); }
  // Read from the live transform, so the point moves with the walking crab and has to be asked for
  // again after each wait.
  Vector3 TopEdgeOfHome(int k) const {
    return game->TransformPoses[static_cast<std::size_t>(k)]->position() + Vector3(0, 0.5f, 0);
  }
  // BeginDrag gets a point and no part number, so the drag starts at the part's present position,
  // even if it is still flying home. The frame at the end lets the game react to the release
  // before the test looks.
  void Drop(int k, Vector3 to) {
    game->BeginDrag(Part(k)->transform().position());
    game->MoveDrag(to);
    game->EndDrag(to);
    Frame();
  }

  GameObject* root;
  GameObject* stops;
  PartStub* part;
  Game* game;
};

float Distance2D(Vector3 a, Vector3 b) { return Vector3::Distance({a.x, a.y, 0}, {b.x, b.y, 0}); }

TEST_F(CrabBuildLetter, TheCrabsOfThePartsWalkToTheirStopsWithThePartsOnTheirBubbles) {
  Start("0");
  int partCounts = 0;  // the part count, logged once
  for (const auto& entry : log.Entries()) partCounts += entry.message == "3" ? 1 : 0;
  EXPECT_EQ(partCounts, 1) << log.Joined();
  ASSERT_EQ(game->DragPlaceList.size(), 3u);
  EXPECT_FALSE(game->isStarted);
  EXPECT_EQ(game->WordPerfabTransparent->parent(), game->WordDragTransparentTransform.Get());
  EXPECT_NEAR(game->WordPerfabTransparent->localScale().x, 2.08f, 1e-5f);
  for (int k = 0; k < 3; ++k) {
    // Being a child of its home is what makes the part ride: the walk moves the crab and the part
    // goes along.
    EXPECT_EQ(Part(k)->transform().parent(), game->TransformPoses[static_cast<std::size_t>(k)].Get());
    EXPECT_LT(Distance2D(Part(k)->transform().position(), TopEdgeOfHome(k)), 1e-4f) << k;
    EXPECT_FLOAT_EQ(Part(k)->transform().localPosition().z, 0.0f);
  }
  for (int k = 0; k < kCrabs; ++k) EXPECT_TRUE(Running(k)) << k;
  EXPECT_FALSE(stops->transform().GetChild(3)->gameObject().activeSelf());
  EXPECT_FALSE(stops->transform().GetChild(4)->gameObject().activeSelf());

  // A touch during the walk-in picks nothing.
  const Vector3 riding = Part(0)->transform().position();
  game->BeginDrag(riding);
  Frame();
  EXPECT_FALSE(game->isLocked(0));

  Seconds(2.2);
  ASSERT_TRUE(game->isStarted);
  for (int k = 0; k < 3; ++k) {
    const Vector3 stop = stops->transform().GetChild(k)->position();
    // A crab may halt a little short of its stop, so arrival is checked within 0.23 units and not
    // for equality.
    EXPECT_LE(Distance2D(CrabObject(k)->transform().position(), stop), 0.23f) << k;
    EXPECT_NEAR(stop.x, 6.0f - 3.0f * static_cast<float>(k), 1e-4f) << "the stops' half turn";
    EXPECT_FALSE(Running(k)) << k;
    EXPECT_LT(Distance2D(Part(k)->transform().position(), TopEdgeOfHome(k)), 1e-4f) << "riding along";
  }
  // Crabs without a part keep the Run flag but stay where they began: crab 3 at x = 3, crab 4 at x
  // = 0.
  for (int k = 3; k < kCrabs; ++k) {
    EXPECT_TRUE(Running(k)) << k;
    EXPECT_FLOAT_EQ(CrabObject(k)->transform().position().x, 6.0f - 3.0f * static_cast<float>(k) + kWalk);
  }
}

TEST_F(CrabBuildLetter, PartsDroppedOutOfTurnGoBackUncountedSoTheLetterEndsOnlyWhenWhole) {
  Start("0");
  Seconds(2.2);
  ASSERT_TRUE(game->isStarted);

  // Part 2 on its (hidden) piece while part 0 is next: snapped by the base, taken back by the game.
  Drop(2, Piece(2)->transform().position());
  // Taking the part back has to undo what the snap did: the lock, the count and the enlarged
  // scale.
  EXPECT_FALSE(game->isLocked(2));
  EXPECT_EQ(game->dragCounter(), 0);
  EXPECT_NEAR(Part(2)->transform().localScale().x, 1.0f, 1e-5f);
  // Measured after the frame in Drop, so the next frame is one plain step of the flight: 20 / 50 =
  // 0.4 units.
  const float away = Distance2D(Part(2)->transform().position(), TopEdgeOfHome(2));
  Frame();  // 20 units a second toward the bubble's top edge
  EXPECT_NEAR(Distance2D(Part(2)->transform().position(), TopEdgeOfHome(2)), away - 20.0f / 50.0f, 1e-3f);
  Seconds(1.0);
  EXPECT_LT(Distance2D(Part(2)->transform().position(), TopEdgeOfHome(2)), 1e-3f) << "it stays at the top edge";

  Drop(0, Piece(0)->transform().position());
  // Refused again: part 0 is placed, but part 1 is next. The second that follows gives part 2 time
  // to fly home.
  Drop(2, Piece(2)->transform().position());
  Seconds(1.0);
  // Two parts placed in turn with part 2 counted would reach the part count: the base would end the game.
  Drop(1, Piece(1)->transform().position());
  EXPECT_EQ(game->dragCounter(), 2);
  EXPECT_EQ(game->CurrentHarfPartIndex, 2);
  EXPECT_FALSE(game->isEndGame);
  EXPECT_TRUE(Piece(2)->activeSelf());

  Drop(2, Piece(2)->transform().position());
  EXPECT_TRUE(game->isEndGame);
  EXPECT_EQ(Part(2)->transform().parent(), game->TransformPoses[2].Get()) << "the parts stay on the bubbles";
  build_letter_test::ExpectOneCompleteResult(*this, *game, *part, 5.0, "0");  // 3 s, then the 2 s win clip
}

TEST_F(CrabBuildLetter, ALetterOfOnePartEndsWhenItIsPlaced) {
  Start("1");
  Seconds(2.2);
  Drop(0, Piece(0)->transform().position());
  EXPECT_TRUE(game->isEndGame);
  build_letter_test::ExpectOneCompleteResult(*this, *game, *part, 5.0, "1");
}

// One fault in the designer data: spoil changes the scene before the start, and logged is the text
// that the refusal must leave in the log.
struct IdleCase {
  std::string levelName;
  std::function<void(Game&, GameObject& stops)> spoil;
  std::string logged;
};

class CrabBuildLetterIdle : public CrabBuildLetter, public testing::WithParamInterface<IdleCase> {};

TEST_P(CrabBuildLetterIdle, LogsOnceAndStaysIdle) {
  GetParam().spoil(*game, *stops);
  Start(GetParam().levelName);
  Seconds(3.0);
  // A second start must neither log again nor start the game. Together the waits last 4 s, longer
  // than the 2 s walk, so crab 0 would have left x = 12 if it had been set going.
  game->StartGame();
  Seconds(1.0);
  EXPECT_FALSE(game->isStarted);
  EXPECT_EQ(log.Count(GetParam().logged), 1) << log.Joined();
  EXPECT_FLOAT_EQ(CrabObject(0)->transform().position().x, 6.0f + kWalk) << "no crab walks";
}

const auto kUnspoiled = [](Game&, GameObject&) {};

// The rows sit close to the limits: 5 is the first index past a list of five, 32 is inside a list
// grown to 33 but past the last letter, and thirteen parts are one over twelve. The rows for level
// 0 keep the letter good and break the crabs, a bubble or the stops instead.
INSTANTIATE_TEST_SUITE_P(
    DesignerData, CrabBuildLetterIdle,
    testing::Values(
        IdleCase{"x", kUnspoiled, "is not an index of horofContentList"},
        IdleCase{"0 ", kUnspoiled, "is not an index of horofContentList"},
        IdleCase{"5", kUnspoiled, "is not an index of horofContentList"},
        IdleCase{"32",
                 [](Game& g, GameObject&) { g.horofContentList.resize(33, engine::ContentReference("letter/3")); },
                 "is not an index of horofContentList (a letter 0..31)"},
        IdleCase{"2", kUnspoiled, "at most 12"},
        IdleCase{"3", kUnspoiled, "as many parts as outline pieces"},
        IdleCase{"4", kUnspoiled, "fewer crabs with bubbles or stops than the letter has parts (6)"},
        IdleCase{"0", [](Game& g, GameObject&) { g.KharChangScripts.resize(2); }, "no more stops than crabs"},
        IdleCase{"0", [](Game& g, GameObject&) { g.KharChangScripts[1]->KharchangWordDragHobab = {}; },
                 "fewer crabs with bubbles or stops"},
        IdleCase{"0",
                 [](Game&, GameObject& s) {
                   // Backward, because removing a child moves the later ones down an index.
                   // Immediate, because Start follows in the same frame. Stops 0 and 1 remain, too
                   // few for three parts.
                   for (int k = 4; k >= 2; --k) engine::Object::DestroyImmediate(&s.transform().GetChild(k)->gameObject());
                 },
                 "fewer crabs with bubbles or stops"}));

TEST_F(CrabBuildLetter, ALetterArrivingAfterTheGameWasDestroyedIsReleased) {
  // Held before Start, so the letter is still pending when the game is destroyed. Lifting the hold
  // then delivers an instance with no game to own it, and the count of 0 shows that it was let go.
  content.HoldAll();
  Start("0");
  engine::Object::Destroy(&game->gameObject());
  Frame();
  content.HoldAll(false);
  Frame();
  Frame();
  EXPECT_EQ(content.system().TrackedInstanceCount(), 0u);
}

}  // namespace
