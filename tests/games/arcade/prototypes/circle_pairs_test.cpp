// The circle-pairs prototype on its package: the deal, a pair found within its open second, two different
// pictures closing again, the third pick, a second click on a picked circle (ignored: no circle matches itself),
// the cover's fade, and designer data that cannot be dealt.
#include "games/arcade/prototypes/memorize_on_handler_part1.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/random.h"
#include "engine/rendering/animation.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "games/arcade/prototypes/memorize_part1_on_circle_click.h"
#include "games/shapes/support/shapes_world.h"

namespace {

// Plays the prototype by calling each circle's click handler directly and stepping the world's
// clock between clicks. Start loads the package and sets the game and grid pointers that the other
// helpers read, so it comes first in each test. Because the deal is random, tests ask Pairs which
// circles belong together instead of assuming positions. They then compare what each circle shows
// with the two pick slots kept on the game component.
constexpr int kCircles = 6;

class CirclePairsTest : public ::testing::Test {
 protected:
  // The edit receives the game component's fields before the part starts, so a test can alter the
  // designer data that the deal will read. A failed assertion in here leaves only this helper, not
  // the calling test.
  void Start(const std::function<void(nlohmann::json&)>& edit = {}) {
    nlohmann::json json = ShapesWorld::PackageJson("arcade/circle-pairs.package.json");
    if (edit) edit(json["objects"][0]["children"][0]["components"][1]["fields"]);
    engine::GameObject* part = w.StartPart(json, "Game", "0");
    ASSERT_NE(part, nullptr);
    game = part->GetComponent<Memorize_OnHandler_Part1>();
    // Stays null when the edit removed the grid; the circle helpers must not be used then.
    grid = game->Grid.Get();
  }
  engine::GameObject& Circle(int i) const { return grid->transform().GetChild(i)->gameObject(); }
  // Found by position because the deal renames the picture object, while the cover keeps its fixed
  // name.
  engine::GameObject& Picture(int i) const { return Circle(i).transform().GetChild(0)->gameObject(); }
  engine::GameObject& Cover(int i) const { return Circle(i).transform().Find("None")->gameObject(); }
  // Both objects are checked, so a circle whose picture and cover are on together, as during the
  // opening fade, counts as neither open nor covered.
  bool Open(int i) const { return Picture(i).activeSelf() && !Cover(i).activeSelf(); }
  bool Covered(int i) const { return !Picture(i).activeSelf() && Cover(i).activeSelf(); }
  bool Found(int i) const { return Circle(i).GetComponent<Memorize_Part1_OnCircleClick>()->isApllied; }
  void Click(int i) {
    engine::PointerEventData data;
    Circle(i).GetComponent<Memorize_Part1_OnCircleClick>()->OnPointerClick(data);
  }
  // Circles by picture: [first pair, second pair, ...] in circle order of their first member.
  std::vector<std::vector<int>> Pairs() const {
    std::map<std::string, std::vector<int>> byName;
    // The map sorts by name, so this list keeps the order of first appearance. Circles showing
    // apple, kite, apple, fish, kite, fish give {0, 2}, {1, 4}, {3, 5}.
    std::vector<std::string> order;
    for (int i = 0; i < kCircles; ++i) {
      const std::string& name = Picture(i).name();
      if (byName[name].empty()) order.push_back(name);
      byName[name].push_back(i);
    }
    std::vector<std::vector<int>> pairs;
    for (const std::string& name : order) pairs.push_back(byName[name]);
    return pairs;
  }

  ShapesWorld w;
  Memorize_OnHandler_Part1* game = nullptr;
  engine::GameObject* grid = nullptr;
};

TEST_F(CirclePairsTest, DealsEveryPictureOntoTwoRandomCircles) {
  std::set<std::vector<std::vector<int>>> layouts;
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    // The seed is set before Start because the deal draws its random numbers while the part
    // starts.
    engine::Random::InitState(seed);
    Start();
    ASSERT_EQ(game->identify.size(), static_cast<std::size_t>(kCircles));
    const auto pairs = Pairs();
    ASSERT_EQ(pairs.size(), 3u) << "seed " << seed;
    std::set<std::string> pictures;
    for (const auto& pair : pairs) {
      ASSERT_EQ(pair.size(), 2u);
      const std::string name = Picture(pair[0]).name();
      pictures.insert(name);
      const auto& sprite = Picture(pair[0]).GetComponent<engine::Image>()->sprite();
      ASSERT_NE(sprite, nullptr);
      // The picks are compared by object name, so the name has to agree with the sprite that is
      // actually shown.
      EXPECT_EQ(name, "Identify*_" + sprite->name);
      EXPECT_EQ(Picture(pair[1]).GetComponent<engine::Image>()->sprite(), sprite);
    }
    EXPECT_EQ(pictures, (std::set<std::string>{"Identify*_apple", "Identify*_fish", "Identify*_kite"}));
    layouts.insert(pairs);
  }
  // Six circles split into pairs in 5 x 3 x 1 = 15 ways, leaving aside which picture each pair
  // carries. Six seeds may therefore coincide now and then, and three different layouts are
  // enough.
  EXPECT_GE(layouts.size(), 3u) << "the pairs land on different circles from seed to seed";
}

TEST_F(CirclePairsTest, TwoCirclesOfOnePictureWithinTheirSecondStayFound) {
  Start();
  const auto pairs = Pairs();
  const int a = pairs[0][0];
  const int b = pairs[0][1];
  Click(a);
  EXPECT_TRUE(Open(a));
  EXPECT_TRUE(game->isCircleclicked1);
  w.Seconds(0.6f);
  Click(b);
  EXPECT_EQ(game->nameone, Picture(a).name());
  EXPECT_EQ(game->nametwo, game->nameone);
  EXPECT_TRUE(Found(a));
  EXPECT_TRUE(Found(b));
  EXPECT_TRUE(Circle(a).GetComponent<engine::Animation>()->IsPlaying("ScaleBtn"));
  EXPECT_TRUE(Circle(b).GetComponent<engine::Animation>()->IsPlaying("ScaleBtn"));
  EXPECT_FALSE(game->isCircleclicked1);
  EXPECT_FALSE(game->isCircleclicked2);
  // The clock is now 2.6 s after the first click and 2.0 s after the second, past the moment at
  // which either circle would have closed by itself.
  w.Seconds(2.0f);
  EXPECT_TRUE(Open(a) && Open(b)) << "the reveals were stopped, so the pair stays open";

  // A found circle takes no slot again.
  Click(a);
  EXPECT_FALSE(game->isCircleclicked1);
}

TEST_F(CirclePairsTest, TwoDifferentPicturesCloseAgainOneSecondAfterEachOpened) {
  Start();
  const auto pairs = Pairs();
  const int a = pairs[0][0];
  const int c = pairs[1][0];
  Click(a);
  w.Seconds(0.5f);
  Click(c);
  EXPECT_TRUE(Open(a) && Open(c));
  EXPECT_NE(game->nameone, game->nametwo);
  EXPECT_FALSE(Found(a) || Found(c));
  // Each circle runs its own second and frees its own slot, so the first slot can be empty while
  // the second is still taken.
  w.Seconds(0.6f);  // 1.1 s after a, 0.6 s after c
  EXPECT_TRUE(Covered(a));
  EXPECT_FALSE(game->isCircleclicked1);
  EXPECT_TRUE(Open(c));
  EXPECT_TRUE(game->isCircleclicked2);
  // Now 1.6 s after the first click and 1.1 s after the second, so the later circle's second has
  // run out too.
  w.Seconds(0.5f);
  EXPECT_TRUE(Covered(c));
  EXPECT_FALSE(game->isCircleclicked2);
}

TEST_F(CirclePairsTest, AThirdPickWhileBothSlotsAreTakenOpensNothing) {
  Start();
  const auto pairs = Pairs();
  Click(pairs[0][0]);
  Click(pairs[1][0]);
  // No time passes between the three clicks, so neither slot can have freed itself.
  Click(pairs[0][1]);  // the first one's partner, too late: both slots are taken
  EXPECT_FALSE(Open(pairs[0][1]));
  EXPECT_EQ(game->Circleclicked1.Get(), &Circle(pairs[0][0]));
  EXPECT_EQ(game->Circleclicked2.Get(), &Circle(pairs[1][0]));
  EXPECT_FALSE(Found(pairs[0][0]));
}

TEST_F(CirclePairsTest, PicksOfOnePictureMoreThanASecondApartDoNotMatch) {
  Start();
  const auto pairs = Pairs();
  Click(pairs[2][0]);
  // The first circle has closed and given up its slot by now, so its partner finds no open circle
  // to match.
  w.Seconds(1.1f);
  Click(pairs[2][1]);
  EXPECT_FALSE(Found(pairs[2][0]));
  EXPECT_FALSE(Found(pairs[2][1]));
  EXPECT_TRUE(Covered(pairs[2][0]));
}

// A second click on the circle that holds the first slot is ignored: it neither takes the second slot nor matches
// the circle with itself, and its partner still finds it within the second.
TEST_F(CirclePairsTest, ACircleThatHoldsASlotIsNotPickedAgain) {
  Start();
  const auto pairs = Pairs();
  const int a = pairs[1][0];
  Click(a);
  w.Seconds(0.2f);
  Click(a);
  EXPECT_FALSE(game->isCircleclicked2);
  EXPECT_FALSE(Found(a));
  // Still only 0.2 s after the first click, well inside the second that the ignored click must not
  // have cut short.
  Click(pairs[1][1]);
  EXPECT_TRUE(Found(a));
  EXPECT_TRUE(Found(pairs[1][1]));

  // The same on the second slot: once the first slot has freed itself, the circle in the second would take it.
  const int c = pairs[2][0];
  const int d = pairs[0][0];
  Click(c);
  w.Seconds(0.5f);
  Click(d);
  // The first circle opened 1.1 s ago and has closed; the other opened 0.6 s ago and still holds
  // the second slot.
  w.Seconds(0.6f);
  EXPECT_FALSE(game->isCircleclicked1);
  // The click below tests nothing unless the circle still holds this slot, so the test stops here
  // if it does not.
  ASSERT_TRUE(game->isCircleclicked2);
  Click(d);
  EXPECT_FALSE(game->isCircleclicked1);
  EXPECT_FALSE(Found(d));
  // The second circle is now 1.1 s past its opening. Being covered shows that the ignored click
  // did not restart its second.
  w.Seconds(0.5f);
  EXPECT_TRUE(Covered(c) && Covered(d));
}

TEST_F(CirclePairsTest, TheCoverGrowsOpaqueInTwoSecondsAndStaysSo) {
  Start();
  auto* group = Cover(0).GetComponent<engine::CanvasGroup>();
  EXPECT_TRUE(Picture(0).activeSelf() && Cover(0).activeSelf()) << "both on while the cover fades in";
  w.Seconds(1.0f);
  // Halfway through the fade the tolerance accepts roughly 0.5 to 0.6, so a cover that is already
  // opaque or has barely begun to show fails.
  EXPECT_NEAR(group->alpha(), 0.55f, 0.051f);
  w.Seconds(1.2f);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
  // A further second past the end shows that the fade neither repeats nor falls back.
  w.Seconds(1.0f);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

TEST_F(CirclePairsTest, DataThatCannotBeDealtIsLoggedAndTheBoardStaysIdle) {
  struct Case {
    const char* what;
    std::function<void(nlohmann::json&)> edit;
    const char* logged;
  };
  const std::vector<Case> cases{
      {"four pictures for six circles", [](nlohmann::json& f) { f["images"].push_back({{"asset", "apple"}}); },
       "6 pictures named \"Identify*\" for 4 sprites"},
      {"an empty sprite", [](nlohmann::json& f) { f["images"][1] = nullptr; }, "images[1] is empty"},
      {"no grid", [](nlohmann::json& f) { f["Grid"] = nullptr; }, "Grid is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The same world and log serve all the cases, so clearing keeps an earlier message out of this
    // count.
    w.log.Clear();
    Start(c.edit);
    EXPECT_EQ(w.log.Count(c.logged), 1) << w.log.Joined();
    // Without a grid there are no circles to look up, so only the log message is checked.
    if (grid == nullptr) continue;
    // A deal appends the sprite name, so the bare name on all six shows that nothing was dealt,
    // not even the valid images ahead of an empty one.
    for (int i = 0; i < kCircles; ++i) EXPECT_EQ(Picture(i).name(), "Identify*");
    // Undealt circles all carry the same name and would pass for a pair if these clicks were
    // accepted.
    Click(0);
    Click(1);
    EXPECT_FALSE(game->isCircleclicked1);
    EXPECT_FALSE(Found(0));
  }
}

}  // namespace
