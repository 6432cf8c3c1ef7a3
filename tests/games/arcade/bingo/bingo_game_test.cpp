// Picture bingo on its packages: the intro that takes no taps, the deal of the level's sixteen pictures, the calls
// (never one picture twice), wrong taps that leave the call open, marks that turn a card to its back, the first
// full row or column that wins and the result 6 s later; and designer data that cannot be played.
#include "games/arcade/bingo/bingo_game.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/random.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "games/arcade/card_games/card_rules.h"
#include "games/arcade/support/card_world.h"

namespace {

class BingoGameTest : public ::testing::Test {
 protected:
  void Start(const std::string& levelName, const std::string& package = "picture-bingo-words",
             std::uint64_t seed = 3) {
    StartPackage(levelName, CardWorld::PackageJson(package), seed);
  }
  void StartPackage(const std::string& levelName, nlohmann::json package, std::uint64_t seed) {
    engine::Random::InitState(seed);
    engine::GameObject* part = w.StartPart(std::move(package), levelName);
    ASSERT_NE(part, nullptr);
    game = part->GetComponent<BingoGame>();
    ASSERT_NE(game, nullptr);
  }
  void DestroyLevel() {
    engine::Object::DestroyImmediate(&game->transform().parent()->gameObject());
    w.Frames();
  }
  engine::GameObject& Card(int p) const { return *game->cards[static_cast<std::size_t>(p)].Get(); }
  const engine::Image& Face(int p) const { return *Card(p).GetComponent<engine::Image>(); }
  std::string PictureName(int p) const {
    const engine::SpriteRef& s = Card(p).transform().GetChild(0)->gameObject().GetComponent<engine::Image>()->sprite();
    return s != nullptr ? s->name : std::string();
  }
  bool ButtonOn(int p) const { return Card(p).GetComponent<engine::Button>()->enabled(); }
  void Tap(int p) { w.Tap(Card(p)); }
  int RightCard() const {
    for (int p = 0; p < 16; ++p) {
      if (PictureName(p) == game->selectedName) return p;
    }
    return -1;
  }
  int WrongCard() const {
    for (int p = 0; p < 16; ++p) {
      if (PictureName(p) != game->selectedName) return p;
    }
    return -1;
  }
  // Steps until a call is open or the part ended; false after `seconds`.
  bool WaitForCall(float seconds = 3) {
    for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
      if (game->randomizedACard) return true;
      w.Frames();
    }
    return game->randomizedACard;
  }
  void PastIntro() {
    w.Seconds(3.0f);  // the 2 s intro clip and the turn to the fronts and back, 0.5 s each
    ASSERT_TRUE(game->randomizedACard);
  }

  CardWorld w;
  BingoGame* game = nullptr;
};

TEST_F(BingoGameTest, TapsDuringTheIntroDoNothingThenTheLevelsSixteenPicturesAreDealtAndCalled) {
  Start("20");
  ASSERT_EQ(game->cards.size(), 16u);
  EXPECT_EQ(game->LevelIndex, 20);
  for (int p = 0; p < 16; ++p) {
    EXPECT_EQ(Card(p).name(), std::to_string(p));
    EXPECT_EQ(PictureName(p), "blank");
  }
  w.Seconds(1);
  Tap(0);
  EXPECT_FALSE(game->randomizedACard);
  EXPECT_EQ(game->mistakeCount, 0);
  PastIntro();
  std::set<std::string> board;
  for (int p = 0; p < 16; ++p) {
    EXPECT_FLOAT_EQ(Card(p).transform().localScale().x, 1.0f);
    EXPECT_EQ(Face(p).sprite()->name, "cardFront");
    board.insert(PictureName(p));
  }
  std::set<std::string> expected;
  for (int k = 5; k <= 20; ++k) expected.insert("picture-" + std::to_string(k));
  EXPECT_EQ(board, expected) << "level 20 holds pictures 5 to 20";
  // The call shows on the hint card and leaves the uncalled lists, which stay parallel.
  const engine::Image* hint = game->hintCard->transform().GetChild(0)->gameObject().GetComponent<engine::Image>();
  EXPECT_EQ(hint->sprite()->name, game->selectedName);
  EXPECT_EQ(game->cardSprites.size(), 15u);
  for (std::size_t i = 0; i < game->cardSprites.size(); ++i) {
    EXPECT_NE(game->cardSprites[i]->name, game->selectedName);
    EXPECT_EQ(game->ourSounds[i]->name, "name-" + game->cardSprites[i]->name.substr(std::string("picture-").size()));
  }
  EXPECT_EQ(game->currentClip->name, "name-" + game->selectedName.substr(std::string("picture-").size()));
}

TEST_F(BingoGameTest, WrongTapsAreMistakesOnTheOpenCallAndARightTapMarksTheCard) {
  Start("3");
  PastIntro();
  const std::string call = game->selectedName;
  Tap(WrongCard());
  Tap(WrongCard());
  EXPECT_EQ(game->mistakeCount, 2);
  EXPECT_TRUE(game->randomizedACard);
  EXPECT_EQ(game->selectedName, call);
  const int right = RightCard();
  Tap(right);
  EXPECT_FALSE(game->randomizedACard);
  EXPECT_EQ(game->guessIndex, right);
  for (int p = 0; p < 16; ++p) EXPECT_FALSE(ButtonOn(p)) << p;
  w.Seconds(0.5f);
  EXPECT_EQ(Face(right).sprite()->name, "cardBack");
  EXPECT_EQ(PictureName(right), "blank");
  ASSERT_TRUE(WaitForCall(1));
  EXPECT_FLOAT_EQ(Card(right).transform().localScale().x, 1.0f);
  EXPECT_NE(game->selectedName, call);
  for (int p = 0; p < 16; ++p) EXPECT_TRUE(ButtonOn(p)) << p;
  EXPECT_EQ(game->counter1 + game->counter2 + game->counter3 + game->counter4, 1);
  // The marked card is no second mark: a tap on it is a mistake.
  Tap(right);
  EXPECT_EQ(game->mistakeCount, 3);
  EXPECT_TRUE(game->randomizedACard);
}

TEST_F(BingoGameTest, ACardMarkedWhileTheBoardStillTurnsBackTurnsOnItsOwnAndTheNextCallComes) {
  Start("3");
  w.Seconds(2.55f);  // the first call is open; the cards turn back to the child until 3 s
  ASSERT_TRUE(game->randomizedACard);
  const int right = RightCard();
  const int other = right == 0 ? 1 : 0;
  EXPECT_LT(Card(right).transform().localScale().x, 0.5f);
  Tap(right);
  ASSERT_TRUE(WaitForCall(2));
  EXPECT_FLOAT_EQ(Card(right).transform().localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(Card(other).transform().localScale().x, 1.0f);
  EXPECT_EQ(Face(right).sprite()->name, "cardBack");
  EXPECT_EQ(PictureName(right), "blank");
}

TEST_F(BingoGameTest, TheFirstFullRowOrColumnWinsAndTheResultFollows6sLater) {
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Start("20", "picture-bingo-words", seed);
    PastIntro();
    std::set<std::string> calls;
    std::array<int, 8> lines{};
    int marked = 0;
    bool won = false;
    while (!won) {
      EXPECT_TRUE(calls.insert(game->selectedName).second) << "a picture is called once";
      const int p = RightCard();
      ASSERT_GE(p, 0);
      Tap(p);
      ++marked;
      const int row = card_games::BingoRowOf(p);
      const int col = card_games::BingoColumnOf(p);
      const int inRow = ++lines[static_cast<std::size_t>(row)];
      const int inColumn = ++lines[static_cast<std::size_t>(4 + col)];
      won = inRow == 4 || inColumn == 4;
      if (!won) {
        ASSERT_TRUE(WaitForCall()) << "no win yet: the next call comes";
      }
    }
    EXPECT_GE(marked, 4);
    EXPECT_LE(marked, 13);
    // The winning card turns (1 s) and then no call comes: 6 s after the turn the part ends with the mistakes.
    w.Seconds(1.1f);
    EXPECT_FALSE(WaitForCall(1.5f)) << "no call after the win";
    EXPECT_EQ(game->transform().Find("Praise(Clone)"), nullptr);
    w.Seconds(0.5f);  // 2 s after the turn: the praise object
    EXPECT_NE(game->transform().Find("Praise(Clone)"), nullptr);
    w.Seconds(3.7f);
    EXPECT_TRUE(w.sink->results.empty());
    w.Seconds(0.3f);  // 6 s after the turn
    ASSERT_EQ(w.sink->results.size(), 1u);
    EXPECT_EQ(w.sink->results[0]->mistakeCount, 0);
    EXPECT_FALSE(w.sink->results[0]->isComplete);
    w.sink->results.clear();
    DestroyLevel();
  }
}

TEST_F(BingoGameTest, WithTenPicturesTheBoardRepeatsAndACallMatchesEveryCardShowingIt) {
  Start("7", "picture-bingo-shapes");
  PastIntro();
  std::map<std::string, std::vector<int>> shown;
  for (int p = 0; p < 16; ++p) shown[PictureName(p)].push_back(p);
  ASSERT_EQ(shown.size(), 10u);
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(shown["picture-" + std::to_string(k)].size(), k < 6 ? 2u : 1u) << k;
  }
  // Wait for a call of a picture shown twice, then answer it with the second card that shows it.
  for (int calls = 0; calls < 13 && shown[game->selectedName].size() < 2; ++calls) {
    Tap(RightCard());
    ASSERT_TRUE(WaitForCall());
  }
  ASSERT_EQ(shown[game->selectedName].size(), 2u);
  const int second = shown[game->selectedName][1];
  Tap(second);
  EXPECT_EQ(game->guessIndex, second);
  EXPECT_EQ(game->mistakeCount, 0);
}

TEST_F(BingoGameTest, DesignerDataThatCannotBePlayedIsLoggedAndMakesNoCards) {
  const std::vector<DesignerFault> cases{
      {"x", "", nullptr, "is not a number"},
      {"0", "clips", nlohmann::json::array(), "no picture with its clip"},
      {"0", "shapeCards", nlohmann::json::array({nullptr, {{"asset", "picture-1"}}}), "entry 0 is empty"},
      {"0", "puzzleField", nullptr, "no card parent"},
  };
  for (const DesignerFault& c : cases) {
    SCOPED_TRACE(c.problem);
    w.log.Clear();
    StartPackage(c.level, CardWorld::WithFault(CardWorld::PackageJson("picture-bingo-sums"), c), 1);
    w.Seconds(3);
    EXPECT_TRUE(game->cards.empty());
    EXPECT_FALSE(game->randomizedACard);
    EXPECT_TRUE(w.log.Contains("BingoGame cannot start: ")) << w.log.Joined();
    EXPECT_TRUE(w.log.Contains(c.problem)) << w.log.Joined();
    DestroyLevel();
  }
}

}  // namespace
