// The hear-and-tap game: the dealing rule as a table with the draws forced (the own shape, the distinct draws,
// the repeat when the shapes run out, the one-in-four naming), and the game on its package: a forced deal, wrong
// and right taps through the boards' colliders, the input gate of the scenery, the guard that keeps a round from
// advancing twice, the end 6 s after the last right tap, the idle hint and the designer-data checks.
#include "games/shapes/hear_and_tap/hear_and_tap_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/audio_clip.h"
#include "engine/assets/package_files.h"
#include "engine/random.h"
#include "engine/rendering/animator.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/ui/button.h"
#include "gamekit/audio_manager.h"
#include "games/shapes/hear_and_tap/animation_runner.h"
#include "games/shapes/hear_and_tap/shapes_game_select_part1.h"
#include "games/shapes/support/shapes_world.h"

namespace {

// ---- the dealing rule -------------------------------------------------------------------------------------------

struct DealCase {
  const char* name;
  std::vector<int> order;
  int shapeCount;
  int ownShape;
  float v;
  std::vector<int> draws;   // what draw(m) returns, in turn
  std::vector<int> shapes;  // per board
  int named;
  bool repeated;
  std::vector<int> drawSizes;  // the m each draw was asked with
};

class DealTable : public ::testing::TestWithParam<DealCase> {};

TEST_P(DealTable, DealsTheOwnShapeFirstThenDistinctShapesAndNamesOne) {
  const DealCase& c = GetParam();
  std::size_t next = 0;
  std::vector<int> asked;
  const hear_and_tap::RoundDeal deal = hear_and_tap::DealRound(c.order, c.shapeCount, c.ownShape, c.v, [&](int m) {
    asked.push_back(m);
    return next < c.draws.size() ? c.draws[next++] : 0;
  });
  EXPECT_EQ(deal.shapes, c.shapes);
  EXPECT_EQ(deal.named, c.named);
  EXPECT_EQ(deal.repeated, c.repeated);
  EXPECT_EQ(asked, c.drawSizes) << "each draw is over the shapes still left";
}

INSTANTIATE_TEST_SUITE_P(
    Rounds, DealTable,
    ::testing::Values(
        // k = 50: the second board visited (board 0) holds the named shape; the draws skip the own shape 2.
        DealCase{"SecondVisitedIsNamed", {2, 0, 1}, 4, 2, 0.5f, {0, 0}, {0, 1, 2}, 0, false, {3, 2}},
        // k = 0, 4 and 100 are multiples of 4: the level's own shape is named.
        DealCase{"KZeroNamesOwn", {1, 0}, 10, 7, 0.0f, {5}, {5, 7}, 7, false, {9}},
        DealCase{"KFourNamesOwn", {1, 0}, 10, 7, 0.04f, {5}, {5, 7}, 7, false, {9}},
        DealCase{"KHundredNamesOwn", {1, 0}, 10, 7, 1.0f, {5}, {5, 7}, 7, false, {9}},
        DealCase{"KNinetyNineNamesOther", {1, 0}, 10, 7, 0.99f, {8}, {9, 7}, 9, false, {9}},
        // The last shape left is taken without a retry; then none is left: any shape, flagged, never a loop.
        DealCase{"ShapesRunOut", {0, 1, 2}, 2, 1, 0.5f, {0, 1}, {1, 0, 1}, 0, true, {1, 2}},
        // A single open board has nothing else to name.
        DealCase{"OneBoardNamesOwn", {0}, 10, 3, 0.5f, {}, {3}, 3, false, {}}),
    [](const ::testing::TestParamInfo<DealCase>& c) { return std::string(c.param.name); });

TEST(HearAndTapRules, AboutOneValueOfKInFourNamesTheOwnShape) {
  int own = 0;
  for (int k = 0; k <= 100; ++k) own += hear_and_tap::NamesOwnShape(static_cast<float>(k) / 100.0f + 0.001f) ? 1 : 0;
  EXPECT_EQ(own, 26);
  EXPECT_FALSE(hear_and_tap::NamesOwnShape(0.0399f));
  EXPECT_TRUE(hear_and_tap::NamesOwnShape(0.081f));
}

// ---- the game on its package ------------------------------------------------------------------------------------

// The designer fields of the game and of the scenery runner in the package.
nlohmann::json& GameFields(nlohmann::json& p) { return p["objects"][0]["children"][0]["components"][1]["fields"]; }
nlohmann::json& RunnerFields(nlohmann::json& p) {
  for (auto& child : p["objects"][0]["children"][0]["children"][0]["children"]) {
    if (child["name"] == "Scenery") return child["components"][1]["fields"];
  }
  throw std::runtime_error("no scenery");
}

class HearAndTapTest : public ::testing::Test {
 protected:
  void Start(const std::string& levelName, const std::function<void(nlohmann::json&)>& edit = {},
             const std::string& term = "shapes") {
    engine::Random::InitState(1);
    nlohmann::json package = ShapesWorld::PackageJson("shapes/hear-and-tap-" + term + ".package.json");
    // The clips' voices as the build made them, so each clip is as long as its sound.
    engine::SetPackageFileRoots({KIDLEARN_CONTENT_DIR, KIDLEARN_ASSET_DIR});
    for (nlohmann::json& asset : package["assets"]) {
      if (asset.contains("file")) asset["file"] = "levels/shapes/" + asset["file"].get<std::string>();
    }
    if (edit) edit(package);
    engine::GameObject* part = w.StartPart(package, "Game", levelName);
    ASSERT_NE(part, nullptr);
    game = part->GetComponent<ShapesGameSelectPart1>();
    ASSERT_NE(game, nullptr);
  }
  // The open board that shows the named shape (-1: none).
  int RightBoard() const {
    const int n = game->shapeNumCh[static_cast<std::size_t>(game->levelNum)];
    for (int b = 0; b < n; ++b) {
      if (game->imageShape[static_cast<std::size_t>(b)]->sprite() ==
          game->inputs[static_cast<std::size_t>(game->trueIndex)].sprite) {
        return b;
      }
    }
    return -1;
  }
  int WrongBoard() const { return RightBoard() == 0 ? 1 : 0; }
  // A press and release on board b's collider, as a child's finger.
  void Tap(int b) {
    w.Down(game->imageShape[static_cast<std::size_t>(b)]->transform().position());
    w.Up();
  }
  bool Open(int b) const { return game->imageShapeAnimators[static_cast<std::size_t>(b)]->GetBool("startAnim"); }

  void TearDown() override { engine::SetPackageFileRoots({}); }

  ShapesWorld w;
  ShapesGameSelectPart1* game = nullptr;
};

// The package's opening scene lasts 2.5 s; taps before that are held off.
constexpr float kSceneOpening = 2.6f;

TEST_F(HearAndTapTest, ForcedDrawsDealTheRoundAndNameTheShapeOfTheSecondBoardVisited) {
  Start("2", [](nlohmann::json& p) {
    RunnerFields(p)["MakeBox"] = false;  // no box draw before the deal
    // Board keys 1 then 0: board 1 is visited first. v = 0.5 (k = 50): not the own shape. Then the fourth of the
    // shapes left (0, 1, 3, 4, ...): shape 4 on board 0.
    engine::Random::Script({1, 0, 0.5, 3});
  });
  EXPECT_EQ(engine::Random::ScriptedCount(), 0);
  EXPECT_EQ(game->trueIndex, 4);
  EXPECT_EQ(game->imageShape[0]->sprite(), game->inputs[4].sprite);
  EXPECT_EQ(game->imageShape[1]->sprite(), game->inputs[2].sprite) << "the level's own shape is always dealt";
  EXPECT_FALSE(game->isFirstPartOfGame);
  w.Frames();
  EXPECT_TRUE(Open(0));
  EXPECT_TRUE(Open(1));
  EXPECT_FALSE(Open(2)) << "round 0 opens two boards";
}

TEST_F(HearAndTapTest, WrongTapsCloseTheirBoardsAndCountAndTheRightTapDealsTheNextRoundOnce) {
  Start("0");
  w.Seconds(kSceneOpening);
  const int wrong = WrongBoard();
  Tap(wrong);
  EXPECT_EQ(game->Mistakes, 1);
  EXPECT_EQ(game->imageShape[static_cast<std::size_t>(wrong)]->color(), engine::Color::red);
  EXPECT_FALSE(Open(wrong));
  w.Seconds(1.1f);
  const int right = RightBoard();
  Tap(right);
  EXPECT_EQ(game->imageShape[static_cast<std::size_t>(right)]->color(), engine::Color::green);
  EXPECT_FALSE(game->imageShape[0]->GetComponent<engine::Button>()->enabled());
  EXPECT_EQ(game->currentScoreBoard, game->inputs[static_cast<std::size_t>(game->trueIndex)].sprite);
  w.Frames();
  EXPECT_TRUE(game->pass->HoldsInput()) << "the scene plays CorrectAnimation";
  Tap(WrongBoard());
  EXPECT_EQ(game->Mistakes, 1) << "a tap during CorrectAnimation counts nothing";
  w.Seconds(2.5f);
  EXPECT_EQ(game->lables[0]->sprite(), game->currentScoreBoard) << "the scene's event set the score label";
  EXPECT_EQ(game->levelNum, 1);
  EXPECT_TRUE(Open(2)) << "round 1 opens three boards";
  EXPECT_TRUE(game->imageShape[0]->GetComponent<engine::Button>()->enabled());
  EXPECT_EQ(game->imageShape[0]->color(), engine::Color::white);
}

// Content whose scene does not hold taps after a right answer: a second right tap before the next deal is ignored,
// so the round routine runs once and no round is skipped.
TEST_F(HearAndTapTest, ASecondRightTapWhileTheRoundRoutineRunsIsIgnored) {
  Start("0", [](nlohmann::json& p) { GameFields(p)["pass"] = nullptr; });
  w.Seconds(kSceneOpening);
  const int right = RightBoard();
  Tap(right);
  Tap(right);
  w.Seconds(0.5f);
  Tap(right);
  EXPECT_EQ(game->Mistakes, 0);
  w.Seconds(3.0f);
  EXPECT_EQ(game->levelNum, 1);
  w.Seconds(5.0f);
  EXPECT_EQ(game->levelNum, 1) << "no second NextLevel";
}

TEST_F(HearAndTapTest, TheLastRightTapEndsThePartSixSecondsLaterWithTheMistakes) {
  Start("5");
  w.Seconds(kSceneOpening);
  Tap(WrongBoard());
  w.Seconds(1.1f);
  for (int round = 0; round < 3; ++round) {
    ASSERT_EQ(game->levelNum, round);
    Tap(RightBoard());
    if (round < 2) w.Seconds(2.6f);
  }
  w.Seconds(5.8f);
  EXPECT_TRUE(w.sink->results.empty());
  ASSERT_NE(game->transform().Find("Praise(Clone)"), nullptr) << "the praise object shows at the top centre";
  EXPECT_NEAR(game->transform().Find("Praise(Clone)")->position().y, 5.0f, 1e-4f);
  w.Seconds(0.3f);
  ASSERT_EQ(w.sink->results.size(), 1u);
  EXPECT_EQ(w.sink->results[0]->mistakeCount, 1);
  EXPECT_FALSE(w.sink->results[0]->isComplete);
  Tap(0);
  w.Seconds(7.0f);
  EXPECT_EQ(w.sink->results.size(), 1u) << "taps after the end do nothing";
}

TEST_F(HearAndTapTest, TheIdleHandShowsTheRightBoardAfterSevenSecondsForThree) {
  Start("1");
  w.Seconds(kSceneOpening);
  engine::SpriteRenderer* hand = game->helpingHand.Get();
  w.Seconds(6.7f);
  EXPECT_FALSE(hand->enabled()) << "not before 7 idle seconds";
  int frames = 0;
  while (!hand->enabled() && frames < 60) {
    w.Frames();
    ++frames;
  }
  ASSERT_TRUE(hand->enabled());
  EXPECT_LE(frames, 24) << "7 s after the scene's opening ended";
  const engine::Vector3 board = game->imageShape[static_cast<std::size_t>(RightBoard())]->transform().position();
  EXPECT_NEAR(hand->transform().position().x, board.x, 1e-4f);
  EXPECT_NEAR(hand->transform().position().y, board.y, 1e-4f);
  w.Seconds(2.9f);
  EXPECT_TRUE(hand->enabled());
  w.Seconds(0.2f);
  EXPECT_FALSE(hand->enabled()) << "shown for 3 s";
  w.Seconds(6.8f);
  EXPECT_FALSE(hand->enabled());
  w.Seconds(0.3f);
  EXPECT_TRUE(hand->enabled()) << "and again 7 s later";
  Tap(WrongBoard());
  EXPECT_FALSE(hand->enabled()) << "a tap hides the hand";
}

TEST_F(HearAndTapTest, FewerShapesThanBoardsLogsAndRepeatsAShape) {
  Start("0", [](nlohmann::json& p) {
    auto& inputs = GameFields(p)["inputs"];
    inputs.erase(inputs.begin() + 1, inputs.end());
  });
  EXPECT_EQ(w.log.Count("a shape shows twice"), 1);
  EXPECT_EQ(game->trueIndex, 0);
  EXPECT_EQ(game->imageShape[0]->sprite(), game->imageShape[1]->sprite());
}

TEST_F(HearAndTapTest, AWrongAnswerStopsTheMachineAndARightOneRunsItAgain) {
  Start("0");
  AnimationRunner& runner = *game->pass;
  ASSERT_EQ(runner.Boxes.size(), 1u) << "the first box comes at once";
  engine::Ref<BoxScript> first = runner.Boxes[0];
  EXPECT_FLOAT_EQ(first->cameraWidth, 5.0f) << "half the test camera's view width";
  const float gearAngle = runner.gears[0]->transform().eulerAngles().z;
  w.Seconds(1.0f);
  EXPECT_NEAR(std::fmod(gearAngle - runner.gears[0]->transform().eulerAngles().z + 360.0f, 360.0f), 20.0f, 0.5f)
      << "20 degrees a second, clockwise";
  runner.InCorrectAnimations();
  EXPECT_TRUE(runner.redLight->gameObject().activeSelf());
  EXPECT_FALSE(runner.greenLight->gameObject().activeSelf());
  EXPECT_FALSE(runner.gears[1]->isRunning);
  const float x = first->transform().position().x;
  w.Seconds(10.0f);
  EXPECT_FLOAT_EQ(first->transform().position().x, x) << "boxes stand still";
  EXPECT_EQ(runner.Boxes.size(), 1u) << "no new box while stopped";
  runner.CorrectAnimations();
  EXPECT_TRUE(runner.greenLight->gameObject().activeSelf());
  w.Seconds(10.0f);
  EXPECT_EQ(runner.Boxes.size(), 2u);
  EXPECT_NEAR(first->transform().position().x, x + 10.0f, 0.1f) << "one unit a second";
  // The box leaves at the camera's x plus the view's width: from -8 to 10 in this world.
  w.Seconds(6.5f);
  EXPECT_NE(first.Get(), nullptr);
  w.Seconds(1.0f);
  EXPECT_EQ(first.Get(), nullptr);
}

// The intro clip plays first (as long as its voice) and the round is dealt after it; the named shape is spoken
// 1.7 s after the deal, on the dialogue channel.
TEST_F(HearAndTapTest, TheNamedShapeIsSpokenOnePointSevenSecondsAfterTheDeal) {
  auto* audio = engine::GameObject::Create("Audio")->AddComponent<Game::Asset::AudioManager>();
  const auto dialogue = [audio] {
    std::vector<std::string> clips;
    for (const auto& voice : audio->DialogueSource()->activeVoices()) clips.push_back(voice.clipName);
    return clips;
  };
  Start("3");
  EXPECT_EQ(dialogue(), std::vector<std::string>{"intro"});
  EXPECT_TRUE(game->isFirstPartOfGame);
  const float intro = game->startDialog.at(0)->length;
  EXPECT_GT(intro, 0.5f);
  EXPECT_LT(intro, 3.0f);
  w.Seconds(intro - 0.1f);
  EXPECT_TRUE(game->isFirstPartOfGame) << "dealt before the intro ended";
  w.Seconds(0.15f);
  ASSERT_FALSE(game->isFirstPartOfGame);
  const std::string name = game->inputs[static_cast<std::size_t>(game->trueIndex)].audio->name;
  w.Seconds(1.6f);
  EXPECT_TRUE(dialogue().empty());
  w.Seconds(0.15f);
  EXPECT_EQ(dialogue(), std::vector<std::string>{name});
}

TEST_F(HearAndTapTest, TheLettersPackageDealsTheLevelsLetter) {
  Start("31", {}, "letters");
  ASSERT_EQ(game->inputs.size(), 32u);
  EXPECT_FALSE(game->isFirstPartOfGame);
  const bool shown = game->imageShape[0]->sprite() == game->inputs[31].sprite ||
                     game->imageShape[1]->sprite() == game->inputs[31].sprite;
  EXPECT_TRUE(shown) << "the last letter is on the boards";
}

struct BadDataCase {
  const char* name;
  std::string levelName;
  std::function<void(nlohmann::json&)> edit;
};

class HearAndTapBadData : public HearAndTapTest, public ::testing::WithParamInterface<BadDataCase> {};

TEST_P(HearAndTapBadData, LogsOnceAndStaysIdle) {
  Start(GetParam().levelName, GetParam().edit);
  EXPECT_EQ(w.log.Count("cannot start"), 1);
  w.Seconds(kSceneOpening + 8.0f);
  EXPECT_TRUE(game->isFirstPartOfGame);
  EXPECT_EQ(game->trueIndex, -1);
  game->SelcetButton(0);
  EXPECT_EQ(game->Mistakes, 0);
  EXPECT_FALSE(game->helpingHand->enabled());
}

INSTANTIATE_TEST_SUITE_P(
    Content, HearAndTapBadData,
    ::testing::Values(
        BadDataCase{"LevelPastTheShapes", "10", {}}, BadDataCase{"LevelNotANumber", "x", {}},
        BadDataCase{"RoundOfTooManyBoards", "0",
                    [](nlohmann::json& p) {
                      GameFields(p)["shapeNumCh"] = {2, 5};
                    }},
        BadDataCase{"RoundOfNoBoard", "0", [](nlohmann::json& p) { GameFields(p)["shapeNumCh"] = {0}; }},
        BadDataCase{"NoRounds", "0", [](nlohmann::json& p) { GameFields(p)["shapeNumCh"] = nlohmann::json::array(); }},
        BadDataCase{"MissingBoardImage", "0", [](nlohmann::json& p) { GameFields(p)["imageShape"][1] = nullptr; }}),
    [](const ::testing::TestParamInfo<BadDataCase>& c) { return std::string(c.param.name); });

TEST_F(HearAndTapTest, ABoardIndexOutsideTheBoardsIsLoggedOnceAndIgnored) {
  Start("0");
  w.Seconds(kSceneOpening);
  game->SelcetButton(4);
  game->SelcetButton(-1);
  EXPECT_EQ(w.log.Count("has no board"), 1);
  EXPECT_EQ(game->Mistakes, 0);
  EXPECT_EQ(game->levelNum, 0);
}

}  // namespace
