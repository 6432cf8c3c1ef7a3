// The pair-memory game on its numbers package (25 pictures): the board a level deals, the preview that keeps every
// card closed to taps, the pick rules (equal pictures stay open, a wrong pair is one mistake and turns back while
// the next turn may begin, a third tap while two picks are pending changes nothing) and the end that hands back
// the mistakes 4 s after the last pair.
#include "games/arcade/memory/match_memory_controller.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/random.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "games/arcade/support/card_world.h"

namespace {

class MemoryGameTest : public ::testing::Test {
 protected:
  void Start(const std::string& levelName = "3", nlohmann::json package = CardWorld::PackageJson(
                                                     "memory-cards-numbers")) {
    engine::Random::InitState(7);
    engine::GameObject* part = w.StartPart(std::move(package), levelName);
    ASSERT_NE(part, nullptr);
    game = part->GetComponent<MatchMemoryController>();
    ASSERT_NE(game, nullptr);
  }
  engine::GameObject& Card(int p) const { return *game->cards[static_cast<std::size_t>(p)].Get(); }
  bool ButtonOn(int p) const { return Card(p).GetComponent<engine::Button>()->enabled(); }
  bool FaceUp(int p) const { return Card(p).transform().GetChild(0)->gameObject().GetComponent<engine::Image>()->enabled(); }
  void Tap(int p) { w.Tap(Card(p)); }
  // The other card of position p's pair, and a card of another pair.
  int PartnerOf(int p) const {
    for (int q = 0; q < game->cardsCount; ++q) {
      if (q != p && game->indexer[static_cast<std::size_t>(q)] == game->indexer[static_cast<std::size_t>(p)]) return q;
    }
    return -1;
  }
  int StrangerOf(int p) const {
    for (int q = 0; q < game->cardsCount; ++q) {
      if (game->indexer[static_cast<std::size_t>(q)] != game->indexer[static_cast<std::size_t>(p)]) return q;
    }
    return -1;
  }
  void PastPreview() { w.Seconds(2.4f); }

  CardWorld w;
  MatchMemoryController* game = nullptr;
};

TEST_F(MemoryGameTest, TheBoardHoldsTheLevelsSixPicturesTwiceWithTheirClipsAndPairIds) {
  struct Case {
    std::string level;
    int first;
  };
  // 25 pictures: 3 and 19 (n - 6) as they are, 22 (n - 3) shifted by 3; 21 (n - 4) is clamped to the last six.
  for (const Case& c : {Case{"3", 3}, Case{"19", 19}, Case{"22", 19}, Case{"21", 19}}) {
    SCOPED_TRACE("level " + c.level);
    Start(c.level);
    ASSERT_EQ(game->cards.size(), 12u);
    EXPECT_EQ(game->gameGuesses, 6);
    std::map<int, int> perPicture;
    for (int p = 0; p < 12; ++p) {
      EXPECT_EQ(Card(p).name(), std::to_string(p));
      EXPECT_EQ(Card(p).transform().parent()->gameObject().name(), "PuzzleField");
      const std::string picture = game->cardSprites[static_cast<std::size_t>(p)]->name;
      const int k = std::stoi(picture.substr(std::string("picture-").size()));
      EXPECT_GE(k, c.first);
      EXPECT_LT(k, c.first + 6);
      EXPECT_EQ(game->cardSounds[static_cast<std::size_t>(p)]->name, "name-" + std::to_string(k));
      EXPECT_EQ(game->indexer[static_cast<std::size_t>(p)], k - c.first) << "the pair id is the picture's offset";
      ++perPicture[k];
    }
    EXPECT_EQ(perPicture.size(), 6u);
    for (const auto& [k, n] : perPicture) EXPECT_EQ(n, 2) << "picture " << k;
    engine::Object::DestroyImmediate(&game->transform().parent()->gameObject());
    w.Frames();
  }
}

TEST_F(MemoryGameTest, ThePreviewShowsEveryFaceOnceAndNoCardCanBePickedUntilItEnds) {
  Start();
  for (int p = 0; p < 12; ++p) {
    EXPECT_FALSE(ButtonOn(p));
    EXPECT_FALSE(FaceUp(p));
  }
  w.Seconds(0.8f);  // 0.5 s wait + 0.25 s turn: every face up
  for (int p = 0; p < 12; ++p) {
    EXPECT_TRUE(FaceUp(p)) << p;
    EXPECT_EQ(Card(p).GetComponent<engine::Image>()->sprite(), game->cardsFront);
    EXPECT_EQ(Card(p).transform().GetChild(0)->gameObject().GetComponent<engine::Image>()->sprite(),
              game->cardSprites[static_cast<std::size_t>(p)]);
  }
  w.Seconds(1.3f);  // 2.1 s: faces down again, buttons still off
  for (int p = 0; p < 12; ++p) EXPECT_FALSE(FaceUp(p)) << p;
  Tap(0);
  w.Seconds(0.4f);  // 2.53 s: play is open, but the tap during the preview did nothing
  EXPECT_FALSE(game->firstGuess);
  EXPECT_FALSE(FaceUp(0));
  for (int p = 0; p < 12; ++p) EXPECT_TRUE(ButtonOn(p)) << p;
}

// Every turn of a card ends at its full size, whatever the frame the turn's last sample falls on: a card left a
// little narrow after the preview squeezed its picture with it (a circle drawn as an oval, a square as a tall
// rectangle) for the rest of the game. The picture inside keeps its own aspect.
TEST_F(MemoryGameTest, EveryTurnEndsAtTheCardsFullSizeAndThePictureKeepsItsOwnAspect) {
  for (const char* name : {"memory-cards-shapes", "memory-cards-letters", "memory-cards-numbers"}) {
    SCOPED_TRACE(name);
    Start("0", CardWorld::PackageJson(name));
    const auto everyCardWhole = [&](const char* when) {
      for (int p = 0; p < 12; ++p) {
        EXPECT_FLOAT_EQ(Card(p).transform().localScale().x, 1.0f) << "card " << p << " " << when;
        EXPECT_FLOAT_EQ(Card(p).transform().localScale().y, 1.0f) << "card " << p << " " << when;
      }
    };
    w.Seconds(0.8f);
    everyCardWhole("after the turn to the faces");
    w.Seconds(1.7f);
    everyCardWhole("after the turn back");
    Tap(0);
    w.Seconds(0.5f);  // the picked card's own turn
    EXPECT_FLOAT_EQ(Card(0).transform().localScale().x, 1.0f);
    const auto* picture = Card(0).transform().GetChild(0)->gameObject().GetComponent<engine::Image>();
    ASSERT_NE(picture->sprite(), nullptr);
    const engine::Rect shown = picture->shownRect();
    EXPECT_NEAR(shown.width / shown.height, picture->sprite()->width / picture->sprite()->height, 1e-4);
    engine::Object::DestroyImmediate(&game->transform().parent()->gameObject());
    w.Frames();
  }
}

TEST_F(MemoryGameTest, APairStaysOpenAndAWrongPairIsOneMistakeThatTurnsBackWhileTheNextTurnBegins) {
  Start();
  PastPreview();
  const int a = 0;
  const int b = StrangerOf(a);
  Tap(a);
  EXPECT_TRUE(game->firstGuess);
  EXPECT_FALSE(ButtonOn(a)) << "a picked card cannot be picked again";
  Tap(b);
  // A third card while two picks are pending changes nothing.
  int c = 0;
  while (game->indexer[static_cast<std::size_t>(c)] == game->indexer[static_cast<std::size_t>(a)] ||
         game->indexer[static_cast<std::size_t>(c)] == game->indexer[static_cast<std::size_t>(b)]) {
    ++c;
  }
  Tap(c);
  EXPECT_TRUE(ButtonOn(c));
  w.Seconds(0.3f);
  EXPECT_FALSE(FaceUp(c));
  EXPECT_TRUE(FaceUp(a));
  EXPECT_TRUE(FaceUp(b));
  EXPECT_EQ(game->mistakeCount, 1);
  EXPECT_EQ(game->countGuesses, 1);
  EXPECT_FALSE(game->firstGuess) << "the next turn may begin at once";
  EXPECT_FALSE(ButtonOn(a));
  EXPECT_FALSE(ButtonOn(b));

  // The next turn starts while the wrong pair is still open: its partner pair is found.
  const int d = PartnerOf(c);
  Tap(c);
  Tap(d);
  w.Seconds(0.3f);
  EXPECT_EQ(game->countCorrectGuesses, 1);
  EXPECT_EQ(game->mistakeCount, 1) << "one mistake for the wrong pair, however long it takes";
  // 1.25 s after the wrong pair opened it is face down and tappable again; the found pair stays open and closed.
  w.Seconds(0.8f);
  EXPECT_FALSE(FaceUp(a));
  EXPECT_FALSE(FaceUp(b));
  EXPECT_TRUE(ButtonOn(a));
  EXPECT_TRUE(ButtonOn(b));
  EXPECT_TRUE(FaceUp(c));
  EXPECT_TRUE(FaceUp(d));
  EXPECT_FALSE(ButtonOn(c));
  EXPECT_FALSE(ButtonOn(d));
}

TEST_F(MemoryGameTest, TheLastPairEndsThePartOnce4sLaterWithTheMistakes) {
  Start();
  PastPreview();
  // One wrong pair first.
  Tap(0);
  Tap(StrangerOf(0));
  w.Seconds(1.6f);
  std::vector<bool> done(12, false);
  for (int p = 0; p < 12; ++p) {
    if (done[static_cast<std::size_t>(p)]) continue;
    const int q = PartnerOf(p);
    done[static_cast<std::size_t>(p)] = done[static_cast<std::size_t>(q)] = true;
    Tap(p);
    Tap(q);
    w.Seconds(0.3f);
  }
  EXPECT_EQ(game->countCorrectGuesses, 6);
  EXPECT_EQ(game->countGuesses, 7);
  w.Seconds(0.8f);
  EXPECT_EQ(game->transform().Find("Praise(Clone)"), nullptr);
  w.Seconds(0.3f);  // 1 s after the last pair: the praise object
  EXPECT_NE(game->transform().Find("Praise(Clone)"), nullptr);
  w.Seconds(2.7f);
  EXPECT_TRUE(w.sink->results.empty());
  w.Seconds(0.3f);  // 4 s after the last pair
  ASSERT_EQ(w.sink->results.size(), 1u);
  const LevelResultPtr& result = w.sink->results[0];
  EXPECT_EQ(result->mistakeCount, 1);
  EXPECT_FALSE(result->isComplete);
  EXPECT_EQ(result->starsTaken, 0);
  ASSERT_NE(result->levelAsset, nullptr);
  EXPECT_EQ(result->levelAsset->levelName, "3");
  w.Seconds(5);
  EXPECT_EQ(w.sink->results.size(), 1u) << "the end runs once";
}

TEST_F(MemoryGameTest, DesignerDataThatCannotBePlayedIsLoggedAndMakesNoCards) {
  const std::vector<DesignerFault> cases{
      {"x", "", nullptr, "is not a number"},
      {"0", "cardsCount", 7, "cardsCount 7"},
      {"0", "cardsCount", 14, "cardsCount 14"},
      {"0", "clips", nlohmann::json::array({{{"asset", "name-0"}}}), "fewer than 6 pictures"},
      {"0", "cardPrefab", nullptr, "no card template"},
  };
  for (const DesignerFault& c : cases) {
    SCOPED_TRACE(c.problem);
    w.log.Clear();
    Start(c.level, CardWorld::WithFault(CardWorld::PackageJson("memory-cards-numbers"), c));
    w.Seconds(3);
    EXPECT_TRUE(game->cards.empty());
    EXPECT_TRUE(w.log.Contains("MatchMemoryController cannot start: ")) << w.log.Joined();
    EXPECT_TRUE(w.log.Contains(c.problem)) << w.log.Joined();
    engine::Object::DestroyImmediate(&game->transform().parent()->gameObject());
    w.Frames();
  }
}

}  // namespace
