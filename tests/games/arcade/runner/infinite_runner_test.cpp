// The endless runner on its letters package: the layout at a real resolution of every screen-ratio bucket, the
// tile loop and the tiles' laps over the gaps it leaves, the box counts, the wrong item of the first and last level, a bad level name, and one whole play: taps
// before the landing and second taps ignored, a release where the item was picked up and a wrong target counted as
// mistakes, the first descent from y 10 and later ones from y 20, and one rise, three jumps and one result after
// the last box (later releases end nothing again).
#include "games/arcade/runner/infinite_runner_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/random.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/rendering/animator.h"
#include "engine/ui/rect_transform.h"
#include "games/arcade/runner/runner_object_handler.h"
#include "games/arcade/runner/runner_rules.h"
#include "games/arcade/runner/runner_test_world.h"

namespace {

// Gives null for an empty reference instead of reaching through it. The layout test checks the
// result, while the loop tests use it at once and therefore wait for Placed first.
engine::RectTransform* Rect(const engine::Ref<engine::GameObject>& tile) {
  return tile ? tile->GetComponent<engine::RectTransform>() : nullptr;
}

// Plays one runner part in a world it only refers to, so the world must be declared first and
// outlive it. The usual order is construct, Placed, then OpenAndTap and Sort for each box. The
// waits step the world until the game's own state says that a phase is over, so the tests need no
// fixed frame counts for running, landing or gliding.
class RunnerGame {
 public:
  // Seeded before the part starts, so whatever the game draws while setting up is the same on each
  // run. If no part comes back, game stays null, which Placed treats as not ready.
  RunnerGame(RunnerWorld& world, const std::string& levelName, nlohmann::json package) : w(world) {
    engine::Random::InitState(1);
    part = w.StartPart(std::move(package), levelName);
    game = part != nullptr ? part->GetComponent<InfiniteRunnerController>() : nullptr;
  }

  // Steps until the boxes are placed (the setting routine has run).
  bool Placed() {
    // A list that has entries is not enough: the last one must hold an object, which shows that
    // the filling has reached the end. Null and empty are tested first, since back() needs an
    // entry.
    return w.Until([&] { return game != nullptr && !game->currentObjects.empty() && game->currentObjects.back(); }, 5);
  }

  // The handler of the item in the box opened last.
  RunnerObjectHandler* OpenedItem() const {
    // The item hangs under the box's second child, as the box test below checks. The search must
    // include inactive objects, because a correctly sorted item is switched off and is still
    // looked up afterwards. The list of boxes must not be empty here.
    const engine::GameObject* box = game->currentHidPlaces.back().Get();
    return box != nullptr ? box->transform().GetChild(1)->gameObject().GetComponentInChildren<RunnerObjectHandler>(true)
                          : nullptr;
  }
  bool Landed() const {
    const RunnerObjectHandler* item = OpenedItem();
    // The game keeps the item's collider off until the trash can is down, so the collider is the
    // sign of landing. With no item yet this is false, which lets it serve as a wait condition.
    return item != nullptr && item->boxCollider2D && item->boxCollider2D->enabled();
  }
  engine::Vector3 ItemPosition() const { return OpenedItem()->transform().position(); }
  engine::Vector3 Friend() const { return game->tuvrinsFriend->transform().position(); }
  engine::Vector3 Trash() const { return game->trashcan->transform().position(); }

  // Waits for box `count` to open and its trash can to land, taps the item and waits for the glide.
  void OpenAndTap(int count) {
    // The wait is for this exact count, so boxes have to be played in order; asking for a box
    // already passed would run into the limit.
    ASSERT_TRUE(w.Until([&] { return game->m_counter == count; }, 10)) << "box " << count << " never opened";
    ASSERT_TRUE(w.Until([&] { return Landed(); }, 5));
    // Only after the landing, as an earlier tap is ignored and the wait for hasStarted below would
    // then fail.
    w.Tap(ItemPosition());
    ASSERT_TRUE(w.Until([&] { return game->hasStarted; }, 3));
  }
  // Drags the item at the centre onto its own target.
  void Sort() {
    // Friend for a right item, trash can for a wrong one, so a drop made through here never adds a
    // mistake.
    const bool right = OpenedItem()->isRight;
    w.Drag(ItemPosition(), right ? Friend() : Trash());
  }

  RunnerWorld& w;
  engine::GameObject* part = nullptr;
  InfiniteRunnerController* game = nullptr;
};

// ---- layout at real resolutions -------------------------------------------------------------------------------

struct ResolutionCase {
  // Also the suffix of the test's name, so it may hold only letters, digits and underscores and
  // must be unique in its suite. RunnerSeams picks out the 4:3 case by the start of this name.
  const char* name;
  int width;
  int height;
  int scaleEntry;  // -1: the fixed 0.9
  // The index into the package's friendsPositions. Portrait has one, entry 0, although it takes no
  // entry for the scale.
  int friendEntry;
};

class RunnerLayout : public ::testing::TestWithParam<ResolutionCase> {};

TEST_P(RunnerLayout, SceneryBoxesAndFriendFollowTheBucket) {
  const ResolutionCase& c = GetParam();
  RunnerWorld w(c.width, c.height);
  const nlohmann::json package = RunnerWorld::PackageJson("infinite-runner-letters");
  RunnerGame run(w, "0", package);
  ASSERT_NE(run.game, nullptr);
  ASSERT_TRUE(run.Placed());
  InfiniteRunnerController& g = *run.game;
  const float ratio = GameManager::MeasureScreenRatio(c.width, c.height);
  // The expected layout comes from the same rules the game uses, so this checks that the bucket's
  // values reach the scene and not the values themselves.
  const runner::BucketLayout& layout = runner::LayoutOf(runner::BucketOf(ratio));
  EXPECT_FLOAT_EQ(g.SRRatio, ratio);
  // The view is 9 units high and its width follows the screen: 1920x1080 gives 16, 2048x1536 gives
  // 12 and 1080x1920 gives 5.0625.
  EXPECT_NEAR(g.camWidth, 9.0f * static_cast<float>(c.width) / static_cast<float>(c.height), 1e-4);
  EXPECT_FLOAT_EQ(g.camHeight, 9.0f);
  for (const auto* pair : {&g.fargrounds, &g.middlegrounds, &g.grounds, &g.foregrounds}) {
    ASSERT_EQ(pair->size(), 2u);
    for (int k = 0; k < 2; ++k) {
      const engine::RectTransform* tile = Rect((*pair)[static_cast<std::size_t>(k)]);
      ASSERT_NE(tile, nullptr);
      EXPECT_FLOAT_EQ(tile->sizeDelta().x, layout.tileWidth);
      EXPECT_FLOAT_EQ(tile->anchoredPosition().x, k == 0 ? layout.firstTileX : layout.secondTileX);
    }
  }
  // The expected scale is read from the package, so new designer values need no change here; only
  // the choice of entry is fixed by the case. Portrait, with -1, uses no entry at all.
  const float scale = c.scaleEntry < 0 ? 0.9f : package["objects"][0]["children"][0]["components"][1]["fields"]
                                                       ["objectsScales"][c.scaleEntry]
                                                           .get<float>();
  // The same scale has to reach the friend, the trash can and each box, or the targets and boxes
  // would no longer match in size.
  EXPECT_FLOAT_EQ(g.ObjectsSetter(), scale);
  EXPECT_FLOAT_EQ(g.tuvrinsFriend->transform().localScale().x, scale);
  EXPECT_FLOAT_EQ(g.trashcan->transform().localScale().x, scale);
  const auto& expectedFriend =
      package["objects"][0]["children"][0]["components"][1]["fields"]["friendsPositions"][c.friendEntry];
  EXPECT_FLOAT_EQ(g.tuvrinsFriend->transform().localPosition().x, expectedFriend[0].get<float>());
  EXPECT_FLOAT_EQ(g.tuvrinsFriend->transform().localPosition().y, expectedFriend[1].get<float>());
  for (std::size_t i = 0; i < g.currentHidPlaces.size(); ++i) {
    const engine::Transform& box = g.currentHidPlaces[i]->transform();
    // Boxes are spread by index and by camera width, so the expected x uses the camWidth already
    // checked above. The height depends on the bucket alone.
    EXPECT_NEAR(box.position().x, runner::BoxX(static_cast<int>(i), g.camWidth), 1e-3) << "box " << i;
    EXPECT_FLOAT_EQ(box.position().y, layout.boxHeight);
    EXPECT_FLOAT_EQ(box.localScale().x, scale);
  }
}

// The wide screens 2340x1080 and 2400x1080, with ratios of about 2.17 and 2.22, share entry 3.
// Portrait is the case that falls back to the fixed scale.
INSTANTIATE_TEST_SUITE_P(Buckets, RunnerLayout,
                         ::testing::Values(ResolutionCase{"FourThree_2048x1536", 2048, 1536, 5, 5},
                                           ResolutionCase{"ThreeTwo_2160x1440", 2160, 1440, 1, 1},
                                           ResolutionCase{"SixteenTen_2560x1600", 2560, 1600, 4, 4},
                                           ResolutionCase{"SixteenNine_1920x1080", 1920, 1080, 0, 0},
                                           ResolutionCase{"TwoOne_2160x1080", 2160, 1080, 2, 2},
                                           ResolutionCase{"NineteenHalf_2340x1080", 2340, 1080, 3, 3},
                                           ResolutionCase{"TwentyNine_2400x1080", 2400, 1080, 3, 3},
                                           ResolutionCase{"Portrait_1080x1920", 1080, 1920, -1, 0}),
                         [](const ::testing::TestParamInfo<ResolutionCase>& screen) {
                           return std::string(screen.param.name);
                         });

// ---- the tile loop --------------------------------------------------------------------------------------------

TEST(RunnerLoop, TileOneAtFirstXPlusSixLeapfrogsInThatFrame) {
  RunnerWorld w;
  RunnerGame run(w, "0", RunnerWorld::PackageJson("infinite-runner-letters"));
  ASSERT_TRUE(run.Placed());
  InfiniteRunnerController& g = *run.game;
  // Copies of the references, not aliases of the list's slots: HandleLoop swaps the slots, and an
  // alias would then name the other tile.
  const engine::Ref<engine::GameObject> first = g.fargrounds[0];
  const engine::Ref<engine::GameObject> second = g.fargrounds[1];
  // With the first position at 800 the loop is due at 806, so 806.01 must do nothing and 806.0
  // must leap. HandleLoop is called directly, without a frame, so no scrolling moves the tile off
  // these values.
  Rect(second)->SetAnchoredPosition({806.01f, Rect(second)->anchoredPosition().y});
  g.HandleLoop();
  EXPECT_EQ(g.fargrounds[0], first) << "just short of the margin: no loop";
  Rect(second)->SetAnchoredPosition({806.0f, Rect(second)->anchoredPosition().y});
  const float y = Rect(first)->anchoredPosition().y;
  g.HandleLoop();
  EXPECT_EQ(g.fargrounds[0], second) << "the former tile 1 is tile 0";
  EXPECT_EQ(g.fargrounds[1], first);
  // The order in the hierarchy has to follow the order in the list, so the new tile 0 is also the
  // first sibling.
  EXPECT_EQ(second->transform().GetSiblingIndex(), 0);
  // 2400 is one tile width of 1600 beyond 800. Its partner stands at 806 at that moment, so the
  // two are 1594 apart and overlap by the 6 units of the margin.
  EXPECT_FLOAT_EQ(Rect(first)->anchoredPosition().x, 2400.0f);
  EXPECT_FLOAT_EQ(Rect(first)->anchoredPosition().y, y) << "the moved tile keeps its height";
  EXPECT_EQ(g.middlegrounds[0]->transform().GetSiblingIndex(), 0) << "other layers untouched";
}

TEST(RunnerLoop, ScrollingKeepsEveryLayerCoveredForLongRuns) {
  RunnerWorld w;
  RunnerGame run(w, "0", RunnerWorld::PackageJson("infinite-runner-letters"));
  ASSERT_TRUE(run.Placed());
  InfiniteRunnerController& g = *run.game;
  // Set by hand so that the scenery scrolls at once, without waiting for the game's own start.
  g.started = true;
  g.currentHidPlaces.clear();  // no box stops this run
  // 1200 frames, 20 seconds at 60 frames a second, enough for small errors of each leap to add up
  // if they did.
  for (int frame = 0; frame < 60 * 20; ++frame) {
    w.Frames();
    for (const auto* pair : {&g.fargrounds, &g.middlegrounds, &g.grounds, &g.foregrounds}) {
      const float x0 = Rect((*pair)[0])->anchoredPosition().x;
      const float x1 = Rect((*pair)[1])->anchoredPosition().x;
      // Tile 0 is the one that has come to the margin or gone past it, and it then only moves
      // left, so its x stays at 806 or below. The extra 1e-3 is for rounding.
      ASSERT_LE(x0, 806.0f + 1e-3f) << "tile 0 never drifts right of the view's start";
      // How far the partner has run past 806 depends on the frame step. If it stands at 790 when
      // the other tile leaps to 2400, they are 1610 apart instead of 1594; the tolerance of 40
      // takes in both this overshoot and the margin.
      ASSERT_NEAR(x1 - x0, 1600.0f, 40.0f) << "the tiles stay one width apart (less the 6-unit margin)";
    }
  }
}

// Where a bucket's tile width is no whole number of frame steps (4:3's 2224 at 60 fps: the middle layer moves 16.7
// units a frame), the leapt tile lands a little right of its partner's end; the package's lap, the picture run on
// past each tile's right edge, must fill that gap in every layer, so no sky shows through the scenery.
class RunnerSeams : public ::testing::TestWithParam<ResolutionCase> {};

TEST_P(RunnerSeams, EachTilesLapCoversTheGapToTheNextTile) {
  const ResolutionCase& c = GetParam();
  RunnerWorld w(c.width, c.height);
  RunnerGame run(w, "0", RunnerWorld::PackageJson("infinite-runner-letters"));
  ASSERT_TRUE(run.Placed());
  InfiniteRunnerController& g = *run.game;
  g.started = true;
  g.currentHidPlaces.clear();  // no box stops this run
  // Starts at zero, so frames in which the tiles overlap and the difference is negative do not
  // count.
  float widestGap = 0.0f;
  for (int frame = 0; frame < 60 * 20; ++frame) {
    w.Frames();
    for (const auto* pair : {&g.fargrounds, &g.middlegrounds, &g.grounds, &g.foregrounds}) {
      const engine::RectTransform* left = Rect((*pair)[0]);
      const engine::RectTransform* right = Rect((*pair)[1]);
      // Checked before the lap is fetched, as the code below takes the tile's first child to be
      // the lap.
      ASSERT_EQ(left->transform().childCount(), 1) << "the tile's lap";
      const auto* lap = left->transform().GetChild(0)->gameObject().GetComponent<engine::RectTransform>();
      ASSERT_NE(lap, nullptr);
      // A tile's x is its middle, so half the width goes on each side. With a width of 1600, tiles
      // at 790 and 2400 end at 1590 and start at 1600: a gap of 10 that the lap must cover. At 806
      // and 2400 they overlap by 6 and no lap is needed.
      const float leftEnd = left->anchoredPosition().x + left->sizeDelta().x * 0.5f;
      const float rightStart = right->anchoredPosition().x - right->sizeDelta().x * 0.5f;
      widestGap = std::max(widestGap, rightStart - leftEnd);
      ASSERT_GE(leftEnd + lap->sizeDelta().x, rightStart) << "frame " << frame << ": a seam between the tiles";
    }
  }
  if (std::string(c.name).starts_with("FourThree")) {
    // Makes sure that the check above was put to work: without a real gap at 4:3, a lap of no
    // width could pass as well.
    EXPECT_GT(widestGap, 1.0f) << "the loop leaves gaps at 4:3";
  }
}

INSTANTIATE_TEST_SUITE_P(Buckets, RunnerSeams,
                         ::testing::Values(ResolutionCase{"FourThree_800x600", 800, 600, 5, 5},
                                           ResolutionCase{"SixteenNine_1920x1080", 1920, 1080, 0, 0},
                                           ResolutionCase{"NineteenHalf_2340x1080", 2340, 1080, 3, 3}),
                         [](const ::testing::TestParamInfo<ResolutionCase>& screen) {
                           return std::string(screen.param.name);
                         });

// ---- boxes and items ------------------------------------------------------------------------------------------

TEST(RunnerBoxes, FiveBoxesHoldThreeRightAndTwoWrongItemsOnShuffledTemplates) {
  // Five boxes is one more than the number of box templates, so one template must be used twice,
  // and an odd count shows which kind of item gets the extra box.
  RunnerWorld w;
  nlohmann::json package = RunnerWorld::PackageJson("infinite-runner-letters");
  package["objects"][0]["children"][0]["components"][1]["fields"]["levelObjectCount"] = 5;
  RunnerGame run(w, "4", package);
  ASSERT_TRUE(run.Placed());
  const InfiniteRunnerController& g = *run.game;
  ASSERT_EQ(g.currentObjects.size(), 5u);
  int right = 0;
  for (std::size_t i = 0; i < 5; ++i) {
    const auto* handler = g.currentObjects[i]->GetComponent<RunnerObjectHandler>();
    ASSERT_NE(handler, nullptr) << "every copy carries the handler";
    right += handler->isRight ? 1 : 0;
    // Copying an item must leave its link to the runner pointing at the one live runner, while its
    // collider has to be the copy's own. Mixing these up would make one item switch another's
    // collider.
    EXPECT_EQ(handler->mono.Get(), &g) << "the copy's handler still names the runner";
    // Off from the start; this is what keeps an item from being tapped before the trash can has
    // landed.
    EXPECT_FALSE(handler->boxCollider2D->enabled());
    EXPECT_EQ(&handler->boxCollider2D->gameObject(), g.currentObjects[i].Get()) << "its own collider";
    // Entry i of targets() belongs to object i, and its accepted place must agree with the item's
    // isRight, or Sort would drop onto the wrong target.
    EXPECT_EQ(g.targets()[i].rightPlace[0], handler->isRight ? g.tuvrinsFriend : g.trashcan);
    // OpenedItem finds the item through this same child of the box.
    EXPECT_EQ(g.currentObjects[i]->transform().parent(), g.currentHidPlaces[i]->transform().GetChild(1));
  }
  EXPECT_EQ(right, 3);
  std::map<const void*, int> templates;
  // Copies of one template share its tree, so the tree's address stands for the template. Five
  // boxes give four keys, one of them counted twice.
  for (const engine::Prefab& box : g.instantiatedHidPlaces) ++templates[box.tree().get()];
  EXPECT_EQ(templates.size(), 4u) << "templates taken in turn: 0, 1, 2, 3, 0";
}

// The level name is an index into the content list, and the two names are those of the
// instantiated copies, hence the "(Clone)" ending.
struct WrongCase {
  const char* level;
  const char* right;
  const char* wrong;
};

class RunnerWrongItem : public ::testing::TestWithParam<WrongCase> {};

// Entry 0 of levelObjects is the right item and entry 1 the wrong one. The wrong one is normally
// the next in the list: level 0 takes item 1. Level 31 is the last and has no next, so it takes
// item 30.
TEST_P(RunnerWrongItem, NextItemOrTheOneBeforeTheLast) {
  RunnerWorld w;
  RunnerGame run(w, GetParam().level, RunnerWorld::PackageJson("infinite-runner-letters"));
  ASSERT_TRUE(run.Placed());
  EXPECT_EQ(run.game->levelObjects[0]->name(), GetParam().right);
  EXPECT_EQ(run.game->levelObjects[1]->name(), GetParam().wrong);
}

INSTANTIATE_TEST_SUITE_P(Levels, RunnerWrongItem,
                         ::testing::Values(WrongCase{"0", "Letter-00(Clone)", "Letter-01(Clone)"},
                                           WrongCase{"31", "Letter-31(Clone)", "Letter-30(Clone)"}));

TEST(RunnerBadData, LevelNameOutsideTheListIsLoggedOnceAndTheGameStaysIdle) {
  // One past the last index 31, a negative number and a text that is no number are all refused in
  // the same way.
  for (const char* name : {"32", "-1", "x", ""}) {
    // A new world for each name, so the log and the results begin empty and the count of one holds
    // for this name alone.
    RunnerWorld w;
    RunnerGame run(w, name, RunnerWorld::PackageJson("infinite-runner-letters"));
    ASSERT_NE(run.game, nullptr);
    // Long enough for a message repeated on each frame to push the count above one.
    w.Seconds(2);
    EXPECT_TRUE(run.game->currentObjects.empty()) << name;
    EXPECT_EQ(w.log.Count("is not an index of a content list"), 1) << name;
    EXPECT_TRUE(w.sink->results.empty());
  }
}

TEST(RunnerBadData, MissingScenerySetsNoBoxes) {
  RunnerWorld w;
  nlohmann::json package = RunnerWorld::PackageJson("infinite-runner-letters");
  package["objects"][0]["children"][0]["components"][1]["fields"]["groundCanvas"] = nullptr;
  RunnerGame run(w, "0", package);
  // Time for the setting routine to have run if it were going to; the missing layer must stop it
  // before any box is placed.
  w.Seconds(2);
  EXPECT_TRUE(run.game->currentObjects.empty());
  EXPECT_EQ(w.log.Count("each scenery layer needs two UI tiles"), 1);
}

// ---- one whole play -------------------------------------------------------------------------------------------

TEST(RunnerPlay, AnOpenedBoxLiftsItsItemAboveIt) {
  RunnerWorld w;
  RunnerGame run(w, "0", RunnerWorld::PackageJson("infinite-runner-letters"));
  ASSERT_TRUE(run.Placed());
  // This one wait spans both the run to the box and the trash can's descent, so its limit is
  // higher than those used for a single phase.
  ASSERT_TRUE(w.Until([&] { return run.Landed(); }, 15));
  const engine::GameObject* box = run.game->currentHidPlaces.back().Get();
  const auto* boxPicture = box->GetComponent<engine::SpriteRenderer>();
  const auto* itemPicture = run.OpenedItem()->gameObject().GetComponentInChildren<engine::SpriteRenderer>();
  ASSERT_NE(itemPicture, nullptr);
  // The item's picture stands on the box's top edge or above it, so the child sees what the box holds.
  EXPECT_GE(itemPicture->bounds().min().y, boxPicture->bounds().max().y - 0.05f);
}

TEST(RunnerPlay, FourBoxesWithMistakesEndOnceWithTheirCount) {
  RunnerWorld w;
  RunnerGame run(w, "0", RunnerWorld::PackageJson("infinite-runner-letters"));
  ASSERT_TRUE(run.Placed());
  InfiniteRunnerController& g = *run.game;
  // Raised inside the checks below, each time just before the comparison, so every check also
  // proves that exactly one mistake was added.
  int expectedMistakes = 0;

  // Box 1: the trash can starts down from y 10; a tap before it lands does nothing.
  ASSERT_TRUE(w.Until([&] { return g.m_counter == 1; }, 10));
  // The scenery stands still while a box is being played.
  EXPECT_FALSE(g.started);
  // Below 10 by one unit, because the can may already have moved down a little in the frame in
  // which the count changed.
  EXPECT_GT(run.Trash().y, 9.0f) << "the first descent starts at y 10";
  w.Tap(run.ItemPosition());
  EXPECT_FALSE(run.OpenedItem()->hasClicked);
  ASSERT_TRUE(w.Until([&] { return run.Landed(); }, 5));
  w.Tap(run.ItemPosition());
  EXPECT_TRUE(run.OpenedItem()->hasClicked);
  EXPECT_EQ(run.OpenedItem()->controller.Get(), &g);
  w.Tap(run.ItemPosition());  // a second tap on the gliding item starts nothing more
  ASSERT_TRUE(w.Until([&] { return g.hasStarted; }, 3));
  // The centre is the world's origin, and both the glide and a rejected drop have to end there.
  EXPECT_LT(engine::Vector3::Distance(run.ItemPosition(), engine::Vector3::zero), 1e-4f);
  // Picked up and released where it lies: a mistake, back at the centre.
  w.Tap(run.ItemPosition());
  EXPECT_EQ(g.mistakeCount, ++expectedMistakes);
  EXPECT_LT(engine::Vector3::Distance(run.ItemPosition(), engine::Vector3::zero), 1e-4f);
  // Onto the other target: a mistake.
  const bool right = run.OpenedItem()->isRight;
  // The reverse of the choice made in Sort, so the item is always taken to the target that must
  // refuse it.
  w.Drag(run.ItemPosition(), right ? run.Trash() : run.Friend());
  EXPECT_EQ(g.mistakeCount, ++expectedMistakes);
  run.Sort();
  EXPECT_FALSE(run.OpenedItem()->gameObject().activeSelf()) << "a right drop hides the item";
  EXPECT_EQ(g.placedCount(), 1);

  // Box 2: this descent starts at y 20.
  ASSERT_TRUE(w.Until([&] { return g.m_counter == 2; }, 10));
  EXPECT_GT(run.Trash().y, 19.0f);
  for (int box = 2; box <= 4; ++box) {
    if (box > 2) {
      run.OpenAndTap(box);
    } else {
      // Box 2 has already been waited for above, to catch the can at its height, so only the
      // remaining steps of OpenAndTap are done here.
      ASSERT_TRUE(w.Until([&] { return run.Landed(); }, 5));
      w.Tap(run.ItemPosition());
      ASSERT_TRUE(w.Until([&] { return g.hasStarted; }, 3));
    }
    const auto& spoken = w.audio->DialogueSource()->playHistory();
    ASSERT_FALSE(spoken.empty());
    // Index 00 belongs to level "0", so the name is the level item's even when the box held the
    // wrong item.
    EXPECT_EQ(spoken.back().clipName, "letter-name-00") << "either item says the level item's name";
    run.Sort();
  }
  EXPECT_EQ(g.placedCount(), 4);
  ASSERT_TRUE(w.Until([&] { return g.winStars->activeSelf(); }, 3));
  int frames = 0;
  // The cap of 600 frames, ten seconds, ends the loop if no result comes, and the size check after
  // it then fails.
  while (w.sink->results.empty() && frames < 600) {
    w.Frames();
    ++frames;
    // Half a second in, while the jumps are still going on, so a release that restarted the ending
    // would shift the time measured below.
    if (frames == 30) w.Tap({0, 0, 0});  // releases during the end start nothing again
  }
  ASSERT_EQ(w.sink->results.size(), 1u);
  // Three times 0.84 is 2.52 seconds, about 151 frames, and 0.05 seconds allows three frames
  // either way.
  EXPECT_NEAR(frames / 60.0f, 3 * 0.84f, 0.05f) << "three jumps 0.84 s apart";
  // Two by now: the release on the spot and the drop on the wrong target in box 1. The drops made
  // through Sort add none.
  EXPECT_EQ(w.sink->results[0]->mistakeCount, expectedMistakes);
  EXPECT_FALSE(w.sink->results[0]->isComplete);
  EXPECT_EQ(w.sink->results[0]->levelAsset, w.level);
  // Well beyond the length of the whole ending, so a second ending started by the tap would have
  // reported by now.
  w.Seconds(5);
  EXPECT_EQ(w.sink->results.size(), 1u) << "one level end";
  EXPECT_TRUE(g.ended());
}

}  // namespace
