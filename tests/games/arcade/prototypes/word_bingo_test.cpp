// The word-bingo prototype on its package: a round dealt by the button (the target among the first four
// pictures), the button ignored during a round, a wrong card hiding alone, the target ending the round, and data
// that cannot make a round. Cards are released with real touches on their colliders.
#include "games/arcade/prototypes/memorize_bingo_word_bisim_click.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/random.h"
#include "engine/rendering/animation.h"
#include "engine/rendering/sprite_renderer.h"
#include "games/shapes/support/shapes_world.h"

namespace {

// The number of cards on the package's board. The tests index cards and pictures with it, so it
// has to change together with the package.
constexpr int kCards = 6;

// Build puts a new board into the one world, and bingo and cards then point at that newest board,
// which the helpers read. A test presses the button by calling BtnCLick directly but releases
// cards by touch. TargetSpr tells whether a round is running: it is set while one is and null once
// the target has been released.
class WordBingoTest : public ::testing::Test {
 protected:
  // The script belongs to the engine's random generator and not to the fixture, so values left
  // over would otherwise feed the next test's draws.
  ~WordBingoTest() override { engine::Random::ClearScript(); }

  // Builds the package (without its part sequencer: the word bingo is no level part).
  void Build(const std::function<void(nlohmann::json&)>& edit = {}) {
    nlohmann::json json = ShapesWorld::PackageJson("arcade/word-bingo.package.json");
    json["objects"][0].erase("components");
    if (edit) edit(json);
    std::string error;
    auto parsed = engine::content::ParsePackage(json.dump(), "word-bingo.package.json", {}, &error);
    ASSERT_NE(parsed, nullptr) << error;
    packages.push_back(parsed);
    engine::GameObject* root = engine::content::InstantiatePackage(*parsed, {});
    w.Frames();
    bingo = root->transform().Find("Bingo")->GetComponent<Memorize_Bingo_Word_Bisim_Click>();
    cards = bingo->PlaceObjects.Get();
  }
  engine::GameObject& Card(int i) const { return cards->transform().GetChild(i)->gameObject(); }
  const engine::SpriteRef& Shown(int i) const { return Card(i).GetComponent<engine::SpriteRenderer>()->sprite(); }
  bool Hiding(int i) const { return Card(i).GetComponent<engine::Animation>()->IsPlaying("Hide"); }
  // Finds the target by its picture, since the game keeps a sprite and no index. Gives -1 when no
  // card shows it, which the callers' lower bound of 0 rejects.
  int TargetCard() const {
    for (int i = 0; i < kCards; ++i) {
      if (Shown(i) == bingo->TargetSpr) return i;
    }
    return -1;
  }
  void Release(int i) {
    w.Down(Card(i).transform().position());
    w.Up();
  }
  // Goes by the real child count instead of kCards, because one of the bad-data cases leaves only
  // three cards. It reads each card's own switch, so a board whose parent is off can still count
  // active cards.
  int ActiveCards() const {
    int n = 0;
    for (int i = 0; i < cards->transform().childCount(); ++i) n += Card(i).activeSelf() ? 1 : 0;
    return n;
  }

  // Members are destroyed in reverse order, so standing above w lets the packages outlive the
  // objects built from them. Keep this order.
  std::vector<std::shared_ptr<const engine::content::LoadedPackage>> packages;  // kept past the world
  ShapesWorld w;
  Memorize_Bingo_Word_Bisim_Click* bingo = nullptr;
  engine::GameObject* cards = nullptr;
};

TEST_F(WordBingoTest, ARoundShowsTheShuffledPicturesAndTargetsOneOfTheFirstFour) {
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    engine::Random::InitState(seed);
    Build();
    EXPECT_EQ(ActiveCards(), 0);
    bingo->BtnCLick();
    EXPECT_EQ(ActiveCards(), kCards);
    for (int i = 0; i < kCards; ++i) {
      // Card i shows entry i of Spr after the deal, so the shuffle reorders Spr itself. That is
      // why other tests copy the list before comparing.
      EXPECT_EQ(Shown(i), bingo->Spr[static_cast<std::size_t>(i)]);
      EXPECT_TRUE(Card(i).GetComponent<engine::Animation>()->IsPlaying("Show"));
    }
    const int target = TargetCard();
    EXPECT_GE(target, 0);
    EXPECT_LT(target, 4) << "seed " << seed;
    cards->transform().parent()->gameObject().SetActive(false);  // out of the next board's way
  }
}

TEST_F(WordBingoTest, TheScriptedDrawPicksTheFourthPicture) {
  // The first six values let every position draw itself, so the order stays; the seventh is the
  // target draw. A change in the number or order of draws in the deal breaks this script.
  engine::Random::Script({0, 1, 2, 3, 4, 5, 3});  // no swaps, then target index 3
  Build();
  const std::vector<engine::SpriteRef> before = bingo->Spr;
  bingo->BtnCLick();
  EXPECT_EQ(bingo->Spr, before);
  EXPECT_EQ(bingo->TargetSpr, before[3]);
}

TEST_F(WordBingoTest, TheButtonDuringARoundChangesNothing) {
  Build();
  bingo->BtnCLick();
  // Copies of both results of a deal, the target and the order, so a second deal cannot change
  // what they are compared with.
  const engine::SpriteRef target = bingo->TargetSpr;
  const std::vector<engine::SpriteRef> dealt = bingo->Spr;
  bingo->BtnCLick();
  EXPECT_EQ(bingo->TargetSpr, target);
  EXPECT_EQ(bingo->Spr, dealt);
}

TEST_F(WordBingoTest, AWrongCardHidesAloneAndTheTargetEndsTheRound) {
  Build();
  bingo->BtnCLick();
  w.Seconds(0.5f);  // "Show" is over
  const int target = TargetCard();
  // The neighbour of the target, wrapped to stay on the board: target 3 gives card 4, and a target
  // 5 would give card 0.
  const int wrong = (target + 1) % kCards;
  Release(wrong);
  EXPECT_TRUE(Hiding(wrong));
  EXPECT_FALSE(Hiding(target));
  EXPECT_NE(bingo->TargetSpr, nullptr);
  w.Seconds(0.5f);
  EXPECT_FALSE(Card(wrong).activeSelf()) << "switched off when its Hide clip ends";
  EXPECT_EQ(ActiveCards(), kCards - 1);

  Release(target);
  EXPECT_EQ(bingo->TargetSpr, nullptr);
  // Releasing the target sends the other cards off as well, itself included. The wrong card is
  // already inactive and must not start its clip again.
  for (int i = 0; i < kCards; ++i) EXPECT_EQ(Hiding(i), i != wrong) << "card " << i;
  w.Seconds(0.5f);
  EXPECT_EQ(ActiveCards(), 0);

  // A new round deals every card again.
  bingo->BtnCLick();
  EXPECT_EQ(ActiveCards(), kCards);
  // Twice the half second in which the cards went off above, so a hide left over from the last
  // round would show by now.
  w.Seconds(1.0f);
  EXPECT_EQ(ActiveCards(), kCards) << "a card hidden last round does not hide itself again";
}

TEST_F(WordBingoTest, DataThatCannotMakeARoundIsLoggedAndStartsNothing) {
  struct Case {
    const char* what;
    std::function<void(nlohmann::json&)> edit;
    const char* logged;
  };
  // The return type is spelled out so that the lambda gives a reference into the package; a
  // deduced type would return a copy and the edits would be lost.
  auto bingoFields = [](nlohmann::json& j) -> nlohmann::json& {
    return j["objects"][0]["children"][0]["components"][0]["fields"];
  };
  const std::vector<Case> cases{
      {"five pictures for six cards", [&](nlohmann::json& j) { bingoFields(j)["Spr"].erase(5); },
       "fewer pictures than cards"},
      {"three cards", [](nlohmann::json& j) {
         // Keeps cards 0 to 2, one fewer than the four that the target is drawn from.
         auto& list = j["objects"][0]["children"][1]["children"];
         list.erase(list.begin() + 3, list.end());
       }, "fewer than 4 cards"},
      {"an empty picture", [&](nlohmann::json& j) { bingoFields(j)["Spr"][2] = nullptr; }, "Spr[2] is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w.log.Clear();
    Build(c.edit);
    // Two presses, to show that a refused start neither logs again nor deals on the second try.
    bingo->BtnCLick();
    bingo->BtnCLick();
    EXPECT_EQ(w.log.Count(c.logged), 1) << "once, however often the button is pressed\n" << w.log.Joined();
    EXPECT_EQ(bingo->TargetSpr, nullptr);
    EXPECT_EQ(ActiveCards(), 0);
    cards->transform().parent()->gameObject().SetActive(false);
  }
}

}  // namespace
