// The gift-box runner on its letters package: four rounds played with rejected drops (nothing counted) and the
// end (complete, no mistakes, band B, once); the wrong item in the drawn round only; a list with no possible wrong
// item repeating the level item instead of drawing for ever; the theme kept outside the table's ranges; a bad level
// name; the scenery whole on a 19.5:9 view at every arrival.
#include "games/arcade/gift_runner/memorize_runner_loop_on_handler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/random.h"
#include "engine/ui/rect_transform.h"
#include "games/arcade/gift_runner/memorize_runner_loop_word_handler.h"
#include "games/arcade/runner/runner_test_world.h"

namespace {

class GiftGame {
 public:
  GiftGame(RunnerWorld& world, const std::string& levelName, nlohmann::json package, unsigned seed = 1) : w(world) {
    engine::Random::InitState(seed);
    part = w.StartPart(std::move(package), levelName);
    game = part != nullptr ? part->GetComponent<Memorize_RunnerLoop_OnHandler>() : nullptr;
  }

  // Waits for arrival `round` (1..4) and returns the item in the opened gift.
  Memorize_RunnerLoop_WordHandler* Arrival(int round) {
    const bool arrived =
        w.Until([&] { return game->CurrentLevelIndex == round && !game->CanLoop && game->WordInWordPos; }, 20);
    EXPECT_TRUE(arrived) << "round " << round;
    if (!arrived) return nullptr;
    return game->WordInWordPos->gameObject().GetComponent<Memorize_RunnerLoop_WordHandler>();
  }
  // Taps the item and waits for the end of its glide.
  void TapAndGlide(Memorize_RunnerLoop_WordHandler& item) {
    w.Tap(item.transform().position());
    ASSERT_TRUE(w.Until([&] { return item.CanDrag; }, 5));
  }
  engine::Vector3 Pet() const { return game->ThemeScr->PetFriend->transform().position(); }

  RunnerWorld& w;
  engine::GameObject* part = nullptr;
  Memorize_RunnerLoop_OnHandler* game = nullptr;
};

nlohmann::json& GameFields(nlohmann::json& package) {
  return package["objects"][0]["children"][0]["components"][1]["fields"];
}

TEST(GiftRunnerPlay, FourRoundsWithRejectedDropsEndCompleteWithoutMistakes) {
  RunnerWorld w;
  GiftGame run(w, "9", RunnerWorld::PackageJson("gift-runner-letters"));
  ASSERT_NE(run.game, nullptr);
  Memorize_RunnerLoop_OnHandler& g = *run.game;
  EXPECT_EQ(g.ThemeScr->gameObject().name(), "Theme1") << "alphabet level 9 plays in theme 1";
  EXPECT_TRUE(g.ThemeScr->gameObject().activeSelf());
  EXPECT_GE(g.WrongLevelIndex, 1);
  EXPECT_LE(g.WrongLevelIndex, 3);
  EXPECT_NE(g.FalseIndex, 9);
  EXPECT_LT(g.FalseIndex, 31) << "never the list's last";
  for (int round = 1; round <= 4; ++round) {
    Memorize_RunnerLoop_WordHandler* item = run.Arrival(round);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->IsTrueOne, round != g.WrongLevelIndex) << "round " << round;
    EXPECT_EQ(item->SatlTransform.Get(), &(round % 2 == 1 ? g.ThemeScr->TrashLoop2 : g.ThemeScr->TrashLoop1)->transform())
        << "the gifts alternate between the tiles, tile 2 first";
    run.TapAndGlide(*item);
    const engine::Vector3 centre = item->CenterPosition;
    EXPECT_LT(centre.x * centre.x + centre.y * centre.y, 0.5f + 0.1f) << "the glide ends near the view's centre";
    // A tap far from the item is judged as a drop: back to the centre, the pet sad, nothing counted.
    w.Tap({-3.0f, 3.0f, 0.0f});
    EXPECT_TRUE(item->CanDrag);
    EXPECT_LT(engine::Vector3::Distance(item->transform().position(), centre), 1e-5f);
    // The other target rejects it too.
    const engine::Vector3 other = item->IsTrueOne ? item->SatlTransform->position() : run.Pet();
    w.Drag(item->transform().position(), other);
    EXPECT_TRUE(item->CanDrag);
    const engine::Vector3 target = item->IsTrueOne ? run.Pet() : item->SatlTransform->position();
    w.Drag(item->transform().position(), target);
    EXPECT_FALSE(item->CanDrag) << "round " << round << " accepted";
    EXPECT_EQ(g.Mistakes, 0);
  }
  ASSERT_TRUE(w.Until([&] { return g.Rainbow->gameObject().activeSelf(); }, 5));
  EXPECT_TRUE(w.sink->results.empty());
  w.Seconds(3.9f);
  EXPECT_TRUE(w.sink->results.empty()) << "the part ends 4 s after the praise";
  w.Seconds(0.2f);
  ASSERT_EQ(w.sink->results.size(), 1u);
  EXPECT_TRUE(w.sink->results[0]->isComplete);
  EXPECT_EQ(w.sink->results[0]->mistakeCount, 0);
  EXPECT_EQ(w.level->hardshiplevel, Hardshiplevel::B);
  EXPECT_EQ(w.sink->results[0]->levelAsset, w.level);
  g.EndCallGame();
  EXPECT_EQ(w.sink->results.size(), 1u) << "one end";
}

// The two tiles' layers are drawn in child order, tile 1's four before tile 2's: a layer of one tile that reached
// into another layer's band would hide the other tile's nearer layer there (the far hills over the near trees).
// At the start and at each arrival, on the widest view the app meets: each layer's band is its own, and the two
// tiles' pictures of it cover the whole width.
TEST(GiftRunnerScenery, EveryLayerStandsWholeAcrossAWideViewAndNoTileHidesTheOther) {
  RunnerWorld w(2340, 1080);
  GiftGame run(w, "9", RunnerWorld::PackageJson("gift-runner-letters"));
  ASSERT_NE(run.game, nullptr);
  Memorize_RunnerLoop_OnHandler& g = *run.game;
  ASSERT_TRUE(w.Until([&] { return g.CanLoop; }, 5));
  const float half = w.camera->orthographicSize() * w.camera->aspect();
  const float middle = w.camera->transform().position().x;
  struct Box {
    float left, right, bottom, top;
  };
  auto picture = [](const engine::Ref<engine::RectTransform>& layer) {
    engine::Vector3 c[4];
    // What the layer draws: its picture child where it has one, else its own rectangle.
    const engine::Transform* drawn = layer->childCount() > 0 ? layer->GetChild(0) : layer.Get();
    static_cast<const engine::RectTransform*>(drawn)->GetWorldCorners(c);
    return Box{c[0].x, c[2].x, c[0].y, c[2].y};
  };
  auto check = [&](const std::string& when) {
    ASSERT_EQ(g.Loop1Childs.size(), g.Loop2Childs.size());
    for (std::size_t i = 0; i < g.Loop1Childs.size(); ++i) {
      Box a = picture(g.Loop1Childs[i]), b = picture(g.Loop2Childs[i]);
      if (a.left > b.left) std::swap(a, b);
      EXPECT_LE(a.left, middle - half) << when << ": layer " << i << " stops short of the left edge";
      EXPECT_GE(a.right, b.left) << when << ": a gap between the tiles' layer " << i;
      EXPECT_GE(std::max(a.right, b.right), middle + half) << when << ": layer " << i << " stops short of the right edge";
      for (std::size_t j = i + 1; j < g.Loop1Childs.size(); ++j) {
        const Box near = picture(g.Loop1Childs[j]);
        EXPECT_LE(std::min(a.top, near.top) - std::max(a.bottom, near.bottom), 1e-3f)
            << when << ": layers " << i << " and " << j << " share a band";
      }
    }
  };
  check("the start");
  for (int round = 1; round <= 4; ++round) {
    Memorize_RunnerLoop_WordHandler* item = run.Arrival(round);
    ASSERT_NE(item, nullptr);
    check("arrival " + std::to_string(round));
    run.TapAndGlide(*item);
    w.Drag(item->transform().position(), item->IsTrueOne ? run.Pet() : item->SatlTransform->position());
    ASSERT_FALSE(item->CanDrag) << "round " << round << " accepted";
  }
}

struct NoWrongCase {
  const char* name;
  int entries;
  const char* level;
};

class GiftRunnerNoWrongItem : public ::testing::TestWithParam<NoWrongCase> {};

TEST_P(GiftRunnerNoWrongItem, EveryRoundRepeatsTheLevelItem) {
  RunnerWorld w;
  nlohmann::json package = RunnerWorld::PackageJson("gift-runner-letters");
  nlohmann::json& list = GameFields(package)["AlphabetList"];
  list.erase(list.begin() + GetParam().entries, list.end());
  GiftGame run(w, GetParam().level, package);
  ASSERT_NE(run.game, nullptr);
  EXPECT_EQ(run.game->WrongLevelIndex, 0);
  EXPECT_EQ(w.log.Count("holds no wrong item"), 1);
  for (int round = 1; round <= 4; ++round) {
    Memorize_RunnerLoop_WordHandler* item = run.Arrival(round);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->IsTrueOne);
    run.TapAndGlide(*item);
    w.Drag(item->transform().position(), run.Pet());
  }
  ASSERT_TRUE(w.Until([&] { return !w.sink->results.empty(); }, 8));
  EXPECT_TRUE(w.sink->results[0]->isComplete);
  EXPECT_FALSE(run.game->FalseObject) << "no wrong item is loaded";
}

INSTANTIATE_TEST_SUITE_P(Lists, GiftRunnerNoWrongItem,
                         ::testing::Values(NoWrongCase{"OneEntry", 1, "0"}, NoWrongCase{"TwoEntriesAtLevel0", 2, "0"}),
                         [](const ::testing::TestParamInfo<NoWrongCase>& c) { return std::string(c.param.name); });

TEST(GiftRunnerTheme, OutsideTheRangesTheThemeSetOnTheObjectStays) {
  RunnerWorld w;
  nlohmann::json package = RunnerWorld::PackageJson("gift-runner-shapes");
  GameFields(package)["ThemeScr"] = {{"ref", "#theme2"}};
  GameFields(package)["ShapeList"].push_back({{"key", "levels/arcade/runner/shape-00"}});
  GiftGame run(w, "10", package);
  ASSERT_NE(run.game, nullptr);
  EXPECT_EQ(run.game->ThemeScr->gameObject().name(), "Theme2");
  EXPECT_TRUE(run.game->ThemeScr->gameObject().activeSelf());
  EXPECT_NE(run.Arrival(1), nullptr) << "the kept theme plays";
}

TEST(GiftRunnerBadData, LevelNameOutsideTheListIsLoggedOnceAndNothingLoads) {
  for (const char* name : {"32", "x", "-2"}) {
    RunnerWorld w;
    GiftGame run(w, name, RunnerWorld::PackageJson("gift-runner-letters"));
    ASSERT_NE(run.game, nullptr);
    w.Seconds(3);
    EXPECT_FALSE(run.game->LevelObject) << name;
    EXPECT_FALSE(run.game->CanLoop);
    EXPECT_EQ(w.log.Count("is not an index of the content list"), 1) << name;
  }
}

}  // namespace
