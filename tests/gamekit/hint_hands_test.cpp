// HelpingHand: the glide, rest and return timings, the index rules of Init / End, which pairs GetRandomIndex may
// pick (missing points, empty lists), the one-shot hint (ReachEndsRemove) and points that vanish mid-glide.
// The world runs at 60 frames per second; Random is seeded or scripted.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/random.h"
#include "engine/rendering/sprite_renderer.h"
#include "gamekit/hints/helping_hand.h"

namespace {

using engine::Vector3;

// The tests convert frame counts to seconds with this step: Frames(12) is 12 / 60 = 0.2 s, in
// which a hand gliding at 5 units per second covers 1 unit.
constexpr double kFrame = 1.0 / 60.0;

// Each test gets its own world holding one hand that has no points yet. The usual order is to fill
// both point lists, step one frame so that the hand's Start has run, and then call Init; a test
// that leaves out that first frame does so on purpose.
class HelpingHandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Random's state is static, so values scripted by an earlier test would otherwise be drawn
    // here before the seeded ones.
    engine::Random::ClearScript();
    engine::Random::InitState(1234);
    handObject = world.CreateGameObject("Hand");
    renderer = handObject->AddComponent<engine::SpriteRenderer>();
    // The sprite starts hidden, so a later enabled() that returns true proves that Init showed the
    // hand.
    renderer->SetEnabled(false);
    hand = handObject->AddComponent<HelpingHand>();
  }
  // Some tests finish with a scripted value still undrawn, such as the 0 that End must not consume
  // in EndRedrawsUnlessTheGameChoseTheIndex.
  void TearDown() override { engine::Random::ClearScript(); }

  engine::Transform* Point(const std::string& name, Vector3 position) {
    engine::GameObject* go = world.CreateGameObject(name);
    go->transform().SetPosition(position);
    return &go->transform();
  }
  void Frames(int count) { world.StepFrames(count, kFrame); }
  Vector3 At() const { return handObject->transform().position(); }

  // Declared before the world, so it is constructed first and destroyed last and can capture
  // messages for the world's whole life.
  engine::LogCapture log;
  engine::World world;
  engine::GameObject* handObject = nullptr;
  engine::SpriteRenderer* renderer = nullptr;
  HelpingHand* hand = nullptr;
};

// 2 units at 5 units per second: 0.4 s of glide (the rest starts within 0.1 of the end), 2 s of rest, a jump
// back to the start, and the same again.
TEST_F(HelpingHandTest, GlidesRestsTwoSecondsAndJumpsBack) {
  hand->StartingPoints = {Point("S0", {0, 0, 3})};
  hand->EndingPoints = {Point("E0", {2, 0, 0})};
  Frames(1);
  hand->Init(true, 0);
  EXPECT_TRUE(renderer->enabled());
  // Init places the hand before another frame runs, and with the start point's own z of 3. That
  // makes the later z = 0 check meaningful, since the glide has to change z.
  EXPECT_EQ(At(), Vector3(0, 0, 3));

  Frames(12);  // 0.2 s
  EXPECT_NEAR(At().x, 1.0f, 1e-4f);
  EXPECT_EQ(At().z, 0.0f) << "the glide keeps the hand in the z = 0 plane";

  // Record every frame until the second jump back.
  std::vector<double> jumps;
  double restStart = -1;
  float previousX = At().x;
  // Twelve frames have already run since Init, so counting from 13 keeps t measured from Init. The
  // second jump is due near 4.8 s; the 6 s limit ends the loop if it does not come, and the size
  // check below then fails.
  for (int frame = 13; frame <= 60 * 6 && jumps.size() < 2; ++frame) {
    Frames(1);
    const double t = frame * kFrame;
    const float x = At().x;
    // One frame of glide moves the hand about 5 / 60 = 0.083 units forward, so a drop of more than
    // 0.5 can be told apart as the jump from near x = 2 back to 0.
    if (x < previousX - 0.5f) jumps.push_back(t);
    if (restStart < 0 && x > 1.9f) restStart = t;
    // The frame that sets restStart is skipped because the hand still moved during it. The frame
    // of the jump is skipped too, since it has already been added to jumps above.
    if (restStart >= 0 && jumps.empty() && t > restStart) {
      ASSERT_FLOAT_EQ(x, previousX) << "the hand rests at t = " << t;
    }
    previousX = x;
  }
  ASSERT_EQ(jumps.size(), 2u);
  // Stopping up to 0.1 short of the end saves at most 0.1 / 5 = 0.02 s, and a change is noticed at
  // the next whole frame, hence the two parts of the tolerance.
  EXPECT_NEAR(restStart, 0.4, 0.02 + kFrame);
  EXPECT_NEAR(jumps[0], 2.4, 0.02 + kFrame);
  EXPECT_NEAR(jumps[1] - jumps[0], 2.4, kFrame + 1e-6);
  EXPECT_TRUE(renderer->enabled());
}

TEST_F(HelpingHandTest, InitWhileRunningChangesNothing) {
  hand->StartingPoints = {Point("S0", {0, 0, 0}), Point("S1", {5, 5, 0})};
  hand->EndingPoints = {Point("E0", {2, 0, 0}), Point("E1", {7, 5, 0})};
  Frames(1);
  hand->Init(false, 0);
  Frames(3);
  const Vector3 before = At();
  // Both arguments differ from the first call, and pair 1 starts at (5, 5), so a restart would
  // show in the index, the flag or the position.
  hand->Init(true, 1);
  EXPECT_EQ(hand->randIndex, 0);
  EXPECT_FALSE(hand->hasTrueIndex);
  EXPECT_EQ(At(), before);
}

TEST_F(HelpingHandTest, EndRedrawsUnlessTheGameChoseTheIndex) {
  hand->StartingPoints = {Point("S0", {0, 0, 0}), Point("S1", {5, 5, 0}), Point("S2", {-5, -5, 0})};
  hand->EndingPoints = {Point("E0", {2, 0, 0}), Point("E1", {7, 5, 0}), Point("E2", {-7, -5, 0})};
  Frames(1);
  hand->randIndex = 0;  // whatever Start drew, begin from pair 0
  // The script works as a probe: ScriptedCount tells how many values are still waiting, so a count
  // that stays at 1 means nothing was drawn.
  engine::Random::Script({1});
  hand->End();  // not running: draws nothing
  EXPECT_EQ(engine::Random::ScriptedCount(), 1);

  hand->Init(false, -1);
  EXPECT_EQ(hand->randIndex, 0);
  hand->End();  // draws the scripted 1
  hand->Init(false, -1);
  EXPECT_EQ(hand->randIndex, 1) << "the next Init(false, -1) starts from the newly drawn index";
  EXPECT_EQ(At(), Vector3(5, 5, 0));

  // The script is used up by now, so this End draws from the seeded generator. The result doesn't
  // matter, because the next Init names its own index.
  hand->End();
  hand->Init(true, 2);
  EXPECT_EQ(At(), Vector3(-5, -5, 0));
  engine::Random::Script({0});
  hand->End();
  EXPECT_EQ(hand->randIndex, 2) << "a chosen index survives End";
  EXPECT_EQ(engine::Random::ScriptedCount(), 1);
}

TEST_F(HelpingHandTest, IndexPastTheStartListStartsFromTheFirstStartPoint) {
  hand->StartingPoints = {Point("S0", {1, 1, 0})};
  hand->EndingPoints = {Point("E0", {3, 1, 0}), Point("E1", {1, -2, 0})};
  Frames(1);
  // Index 1 exists in the end list but not in the start list. The start falls back to entry 0
  // while the end keeps index 1, giving a glide of 3 units from (1, 1) to (1, -2), which takes 0.6
  // s and is over within the 60 frames below.
  hand->Init(true, 1);
  EXPECT_EQ(At(), Vector3(1, 1, 0));
  Frames(60);
  EXPECT_NEAR(At().x, 1.0f, 1e-4f);
  EXPECT_LT(std::fabs(At().y + 2.0f), 0.1f) << "it glides to the end point of index 1";
}

TEST_F(HelpingHandTest, ShownOnceHidesAtTheNextReturnAndStaysStill) {
  hand->StartingPoints = {Point("S0", {0, 0, 0})};
  hand->EndingPoints = {Point("E0", {2, 0, 0})};
  Frames(1);
  hand->Init(true, 0);
  Frames(6);
  hand->ReachEndsRemove();
  Frames(60 * 3);  // glide, rest, return
  EXPECT_FALSE(renderer->enabled());
  EXPECT_EQ(At(), Vector3(0, 0, 0));
  // Hiding does not clear isRunning, which is why the Init that follows is ignored.
  EXPECT_TRUE(hand->isRunning);
  hand->Init(true, 0);  // still marked running: nothing
  Frames(60);
  EXPECT_FALSE(renderer->enabled());
  EXPECT_EQ(At(), Vector3(0, 0, 0)) << "the glide has ended for good";
}

TEST_F(HelpingHandTest, EndStopsTheGlideWhereTheHandIs) {
  hand->StartingPoints = {Point("S0", {0, 0, 0})};
  hand->EndingPoints = {Point("E0", {2, 0, 0})};
  Frames(1);
  hand->Init(true, 0);
  // Six frames are 0.1 s, or 0.5 of the 2 units, so the hand is stopped in mid-glide and a routine
  // that survived End would visibly move it.
  Frames(6);
  hand->End();
  const Vector3 stopped = At();
  Frames(120);
  EXPECT_EQ(At(), stopped);
  EXPECT_TRUE(renderer->enabled()) << "End does not hide the hand";
  EXPECT_FALSE(hand->isRunning);
}

TEST_F(HelpingHandTest, AnEndPointDestroyedMidGlideSwitchesToAnotherPair) {
  engine::Transform* e0 = Point("E0", {2, 0, 0});
  hand->StartingPoints = {Point("S0", {0, 0, 0}), Point("S1", {0, 4, 0})};
  hand->EndingPoints = {e0, Point("E1", {2, 4, 0})};
  Frames(1);
  hand->Init(true, 0);
  Frames(3);
  // The list entry reads as missing from here on, so the next frame has to notice it. Pair 1 is
  // the one usable pair left, which makes the random pick certain.
  engine::Object::DestroyImmediate(&e0->gameObject());
  Frames(1);
  EXPECT_EQ(hand->randIndex, 1);
  EXPECT_EQ(At(), Vector3(0, 4, 0));
  Frames(60);
  EXPECT_LT(engine::Vector2::Distance(engine::Vector2(At()), {2, 4}), 0.1f);
}

TEST_F(HelpingHandTest, StartedBeforeItsFirstFrameKeepsTheChosenPair) {
  hand->StartingPoints = {Point("S0", {0, 0, 0}), Point("S1", {0, 4, 0})};
  hand->EndingPoints = {Point("E0", {2, 0, 0}), Point("E1", {2, 4, 0})};
  // Start draws an index of its own, so this checks that the draw does not replace a pair chosen
  // earlier.
  hand->Init(true, 1);  // before the hand's Start
  Frames(60);
  EXPECT_EQ(hand->randIndex, 1);
  EXPECT_LT(engine::Vector2::Distance(engine::Vector2(At()), {2, 4}), 0.1f);
}

TEST_F(HelpingHandTest, KeepsGlidingAfterItsObjectIsDeactivatedAndActivatedAgain) {
  hand->StartingPoints = {Point("S0", {0, 0, 0})};
  hand->EndingPoints = {Point("E0", {2, 0, 0})};
  Frames(1);
  hand->Init(true, 0);
  Frames(6);
  handObject->SetActive(false);  // the engine ends the object's routines
  Frames(30);
  handObject->SetActive(true);
  // A full glide takes 0.4 s, or 24 frames, so 30 are enough whether it resumes in place or starts
  // over. If the routine were not started again, the hand would stay near x = 0.5.
  Frames(30);
  EXPECT_LT(engine::Vector2::Distance(engine::Vector2(At()), {2, 0}), 0.1f);
}

// Which pair indexes GetRandomIndex may return for lists with gaps. 'x' = a point, '.' = missing (never set or
// destroyed, which read the same).
struct PickCase {
  const char* name;
  const char* starts;
  const char* ends;
  std::set<int> picks;  // empty: no usable pair
};

class HelpingHandPickTest : public HelpingHandTest, public ::testing::WithParamInterface<PickCase> {
 protected:
  // Entry i of the list comes from character i of the pattern, so "x.x" gives points at indexes 0
  // and 2 and a null reference at 1.
  void Fill(std::vector<engine::Ref<engine::Transform>>& list, const std::string& pattern, float y) {
    for (std::size_t i = 0; i < pattern.size(); ++i) {
      if (pattern[i] == 'x') {
        list.emplace_back(Point("P", {static_cast<float>(i), y, 0}));
      } else {
        list.emplace_back(nullptr);
      }
    }
  }
};

TEST_P(HelpingHandPickTest, PicksOnlyPairsWithBothPoints) {
  const PickCase& c = GetParam();
  Fill(hand->StartingPoints, c.starts, 0);
  Fill(hand->EndingPoints, c.ends, 5);
  Frames(1);
  std::set<int> seen;
  // Collecting 200 seeded draws into a set allows a comparison for equality, which catches both a
  // forbidden index and a usable one that is not offered.
  for (int i = 0; i < 200; ++i) seen.insert(hand->GetRandomIndex());
  if (c.picks.empty()) {
    EXPECT_EQ(seen, std::set<int>{-1});
    // With no usable pair, both ways of calling Init must refuse to start, the one that keeps the
    // current index and the one that names a pair.
    hand->Init(false, -1);
    hand->Init(true, 0);
    Frames(120);
    EXPECT_FALSE(hand->isRunning);
    EXPECT_FALSE(renderer->enabled()) << "nothing is shown";
    EXPECT_EQ(At(), Vector3(0, 0, 0)) << "nothing moves";
  } else {
    EXPECT_EQ(seen, c.picks);
    hand->Init(true, 7);  // a pair that does not exist: a usable one is drawn instead
    EXPECT_TRUE(hand->isRunning);
    EXPECT_EQ(c.picks.count(hand->randIndex), 1u);
    EXPECT_TRUE(renderer->enabled());
  }
  // GetRandomIndex has been called 200 times by now, so a limit of 1 shows that the message is not
  // repeated for each failed pick.
  EXPECT_LE(log.Count("HelpingHand /Hand: no hint has both"), 1) << log.Joined();
}

// In the case ".x" against "xxx", index 0 has no start, index 1 has both points, and index 2 lies
// past the start list and falls back to the missing entry 0, which leaves {1}. In "xxxx" against
// "xx", indexes 2 and 3 have no end point.
INSTANTIATE_TEST_SUITE_P(
    Lists, HelpingHandPickTest,
    ::testing::Values(PickCase{"AllPresent", "xxx", "xxx", {0, 1, 2}},
                      PickCase{"MissingStartOrEnd", "x.x", "xx.", {0}},
                      PickCase{"PastTheStartListUsesTheFirstStart", "x", "xxx", {0, 1, 2}},
                      PickCase{"PastTheStartListWithoutAFirstStart", ".x", "xxx", {1}},
                      PickCase{"LongerStartListIsCutToTheEnds", "xxxx", "xx", {0, 1}},
                      PickCase{"BothEmpty", "", "", {}}, PickCase{"NoEnds", "xx", "", {}},
                      PickCase{"NoStarts", "", "xx", {}}, PickCase{"AllMissing", "..", "..", {}},
                      PickCase{"NoPairLinesUp", "x.", ".x", {}}),
    [](const ::testing::TestParamInfo<PickCase>& param) { return std::string(param.param.name); });

}  // namespace
