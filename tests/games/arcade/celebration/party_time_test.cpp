// The celebration part on its package: when it ends (five seconds after the last figure's random pause), the
// figures switched on in order, the result it hands back, and the part ending once.
#include "games/arcade/celebration/party_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/random.h"
#include "engine/rendering/sprite_renderer.h"
#include "games/shapes/support/shapes_world.h"

namespace {

class PartyTimeTest : public ::testing::Test {
 protected:
  ~PartyTimeTest() override { engine::Random::ClearScript(); }

  // Starts the alphabet party, with its animator list cut to `figures` entries (-1: all six).
  void Start(int figures = -1, const std::string& package = "arcade/alphabet-party.package.json") {
    nlohmann::json json = ShapesWorld::PackageJson(package);
    auto& list = json["objects"][0]["children"][0]["components"][1]["fields"]["animations"];
    if (figures >= 0) list.erase(list.begin() + figures, list.end());
    count = static_cast<int>(list.size());
    engine::GameObject* part = w.StartPart(json, "Party", "5");
    ASSERT_NE(part, nullptr);
    party = part->GetComponent<PartyTime>();
  }
  // Frames stepped until the part ends (at most 20 s).
  int FramesUntilTheEnd() {
    int frames = 0;
    while (w.sink->results.empty() && frames < 20 * 60) {
      w.Frames();
      ++frames;
    }
    return frames;
  }
  engine::Animator& Figure(int i) const { return *party->animations[static_cast<std::size_t>(i)].Get(); }

  ShapesWorld w;
  PartyTime* party = nullptr;
  int count = 0;
};

// The pauses drawn for the figures decide the end: 5 s after the sum of the pauses, each pause rounded up to
// whole frames at most (one frame more for the last wait).
TEST_F(PartyTimeTest, EndsFiveSecondsAfterTheLastPause) {
  struct Case {
    int figures;
    double gap;  // every pause scripted to this
  };
  for (const Case c : {Case{0, 0.0}, Case{1, 0.3}, Case{6, 0.01}, Case{6, 0.3}, Case{6, 0.15}}) {
    SCOPED_TRACE(::testing::Message() << c.figures << " figures, pauses of " << c.gap << " s");
    w.sink->results.clear();
    std::vector<double> gaps(static_cast<std::size_t>(c.figures), c.gap);
    for (double g : gaps) engine::Random::Script({g});
    Start(c.figures);
    if (HasFatalFailure()) return;
    const double seconds = FramesUntilTheEnd() / 60.0;
    const double shortest = PartyTime::kEndWait + c.figures * c.gap;
    EXPECT_GE(seconds, shortest - 1e-6);
    EXPECT_LE(seconds, shortest + (c.figures + 1) / 60.0 + 1e-6);
    ASSERT_EQ(w.sink->results.size(), 1u);
  }
}

// Unscripted, the pauses lie between 0.01 and 0.3 s each: six figures end between 5.06 and 6.8 s (plus frames).
TEST_F(PartyTimeTest, SixFiguresEndWithinTheirPauseBounds) {
  for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
    engine::Random::InitState(seed);
    w.sink->results.clear();
    Start();
    const double seconds = FramesUntilTheEnd() / 60.0;
    EXPECT_EQ(count, 6);
    EXPECT_GE(seconds, 5.0 + 0.01 * 6 - 1e-6) << "seed " << seed;
    EXPECT_LE(seconds, 5.0 + 0.3 * 6 + 7 / 60.0 + 1e-6) << "seed " << seed;
  }
}

TEST_F(PartyTimeTest, SwitchesTheFiguresOnInOrderAfterEachPause) {
  engine::Random::Script({0.2, 0.5, 0.1, 0.3, 0.3, 0.3});  // 0.5 is drawn as 0.3, the longest pause
  Start();
  auto on = [&] {
    int n = 0;
    while (n < count && Figure(n).enabled()) ++n;
    for (int i = n; i < count; ++i) EXPECT_FALSE(Figure(i).enabled()) << "figure " << i << " before " << n;
    return n;
  };
  EXPECT_EQ(on(), 1) << "the first at once";
  w.Seconds(0.15f);
  EXPECT_EQ(on(), 1);
  w.Seconds(0.1f);  // 0.25 s
  EXPECT_EQ(on(), 2);
  w.Seconds(0.3f);  // 0.55 s: the second pause was held to 0.3 s
  EXPECT_EQ(on(), 3);
  w.Seconds(0.1f);  // 0.65 s
  EXPECT_EQ(on(), 4);
  w.Seconds(1.0f);
  EXPECT_EQ(on(), 6);
  EXPECT_TRUE(w.sink->results.empty());
}

// Every figure of every party dances whole on the narrowest screen the games meet, 4:3 (the camera 9 units high,
// 12 wide): its picture's box, at every sample of its bounce and sway, inside x -6 .. 6 and y -4.5 .. 4.5. The
// second alphabet party's outer letters stood at x 6 and -6, half off a 4:3 screen. And it keeps its own shape:
// its bounce grows it evenly (a squash to 0.9 x 1.1 drew each letter a fifth narrower than itself).
TEST_F(PartyTimeTest, EveryFigureDancesWholeOnAFourThreeScreenInItsOwnShape) {
  for (const char* package : {"arcade/alphabet-party.package.json", "arcade/alphabet-party-1.package.json",
                              "arcade/tree-party.package.json"}) {
    SCOPED_TRACE(package);
    Start(-1, package);
    for (int sample = 0; sample < 40; ++sample) {
      w.Seconds(0.1f);
      for (int i = 0; i < count; ++i) {
        engine::Transform* body = Figure(i).transform().Find("Body");
        ASSERT_NE(body, nullptr);
        const auto* sprite = body->gameObject().GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr);
        const engine::Bounds box = sprite->bounds();
        EXPECT_GE(box.min().x, -6.0f) << "figure " << i << " at sample " << sample;
        EXPECT_LE(box.max().x, 6.0f) << "figure " << i << " at sample " << sample;
        EXPECT_GE(box.min().y, -4.5f) << "figure " << i << " at sample " << sample;
        EXPECT_LE(box.max().y, 4.5f) << "figure " << i << " at sample " << sample;
        const engine::Vector3 scale = body->lossyScale();
        EXPECT_NEAR(scale.x / scale.y, 1.0f, 0.05f) << "figure " << i << " at sample " << sample;
      }
    }
    engine::Object::DestroyImmediate(&party->transform().parent()->gameObject());
    w.Frames();
  }
}

TEST_F(PartyTimeTest, HandsBackTheLevelWithNoMistakesOnce) {
  Start(-1, "arcade/tree-party.package.json");
  party->StartGame();  // a second start changes nothing
  FramesUntilTheEnd();
  w.Seconds(10.0f);
  ASSERT_EQ(w.sink->results.size(), 1u);
  const LevelResultPtr& result = w.sink->results[0];
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->mistakeCount, 0);
  EXPECT_FALSE(result->isComplete);
  EXPECT_EQ(result->starsTaken, 0);
  ASSERT_NE(result->levelAsset, nullptr);
  EXPECT_EQ(result->levelAsset->levelName, "5");
  EXPECT_EQ(result, party->result);
}

TEST_F(PartyTimeTest, AMissingFigureIsLoggedAndThePartyStillEnds) {
  nlohmann::json json = ShapesWorld::PackageJson("arcade/alphabet-party-1.package.json");
  json["objects"][0]["children"][0]["components"][1]["fields"]["animations"][2] = nullptr;
  engine::GameObject* part = w.StartPart(json, "Party", "11");
  ASSERT_NE(part, nullptr);
  FramesUntilTheEnd();
  EXPECT_EQ(w.sink->results.size(), 1u);
  EXPECT_EQ(w.log.Count("animations[2] is missing"), 1);
}

}  // namespace
