// The balloon-letter game's state table, its choosing and shooting rules, the end check and end timing, the
// other letter's draw, the level-name check and the result with band B.

#include "games/letters/balloon/balloon_rules.h"

#include "engine/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using balloon::BalloonFlags;
using balloon::BalloonState;

// One row of the state table. BalloonFlags is filled by position, so the rows depend on the order
// in which its members are declared; a member that a row leaves out keeps its default.
struct StateCase {
  const char* name;
  BalloonFlags flags;
  // Distance still to go to the spot: 0.21 is still rising, 0.2 already counts as there, and so
  // does a negative value.
  float gap;
  BalloonState expected;
};

class BalloonStateTable : public ::testing::TestWithParam<StateCase> {};

TEST_P(BalloonStateTable, FlagsMakeTheState) {
  EXPECT_EQ(balloon::StateOf(GetParam().flags, GetParam().gap), GetParam().expected);
}

// The two landed rows differ in the third flag alone, so clearing it must not change the state;
// once the fourth is clear too and the fifth remains, the balloon is Done.
INSTANTIATE_TEST_SUITE_P(
    Flags, BalloonStateTable,
    ::testing::Values(StateCase{"idle", {}, 3.0f, BalloonState::Idle},
                      StateCase{"rising", {false, true}, 0.21f, BalloonState::Rising},
                      StateCase{"atSpotEdge", {false, true}, 0.2f, BalloonState::AtSpot},
                      StateCase{"atSpotAbove", {false, true}, -0.5f, BalloonState::AtSpot},
                      StateCase{"inFlight", {false, false, true}, 0.0f, BalloonState::InFlight},
                      StateCase{"landed", {false, false, true, true, true}, 0.0f, BalloonState::Landed},
                      StateCase{"landedAfterReset", {false, false, false, true, true}, 0.0f, BalloonState::Landed},
                      StateCase{"done", {false, false, false, false, true}, 0.0f, BalloonState::Done}),
    [](const ::testing::TestParamInfo<StateCase>& c) { return std::string(c.param.name); });

// One balloon walked through the whole table by the operations the game applies.
TEST(BalloonFlow, WalksEveryStateInOrder) {
  std::vector<BalloonFlags> all(4);
  all[3].isWrong = true;
  BalloonFlags& b = all[0];
  ASSERT_TRUE(balloon::ReleaseChooses(b, balloon::InPlay(all, false), true, true));
  balloon::Choose(b);
  EXPECT_EQ(balloon::StateOf(b, 2.0f), BalloonState::Rising);
  EXPECT_FALSE(balloon::PressShoots(b, 2.0f, true)) << "a press before the spot only grows it";
  EXPECT_TRUE(balloon::PressShoots(b, 0.1f, true));
  EXPECT_FALSE(balloon::PressShoots(b, 0.1f, false)) << "the animal must be idle";
  ASSERT_TRUE(balloon::ShotCounts(b));
  balloon::Burst(b);
  EXPECT_EQ(balloon::StateOf(b, 0.0f), BalloonState::InFlight);
  balloon::Land(b);
  EXPECT_EQ(balloon::StateOf(b, 0.0f), BalloonState::Landed);
  EXPECT_FALSE(balloon::ShotCounts(b));
  // A landed balloon becomes Done in two steps: its own table reset, then the end of the board's
  // wait, which is applied to the whole set.
  balloon::ResetTable(b);
  balloon::BoardWaitDone(all);
  EXPECT_EQ(balloon::StateOf(all[0], 0.0f), BalloonState::Done);
  EXPECT_FALSE(balloon::ReleaseChooses(all[0], false, true, true)) << "a done balloon takes no more taps";
}

TEST(BalloonFlow, OnlyOneBalloonInPlayAndNoTapsBeforeLoading) {
  std::vector<BalloonFlags> all(4);
  all[3].isWrong = true;
  EXPECT_FALSE(balloon::ReleaseChooses(all[1], false, true, false)) << "words not loaded yet";
  EXPECT_FALSE(balloon::ReleaseChooses(all[3], false, true, true)) << "the other letter is never chosen";
  EXPECT_FALSE(balloon::PressShoots(all[3], 0.0f, true));
  EXPECT_FALSE(balloon::ReleaseChooses(all[1], false, false, true)) << "board not idle";
  EXPECT_FALSE(balloon::ReleaseChooses(all[1], balloon::InPlay(all, true), true, true)) << "board shows a word";
  balloon::Choose(all[0]);
  EXPECT_FALSE(balloon::ReleaseChooses(all[1], balloon::InPlay(all, false), true, true)) << "one is rising";
  // A balloon in flight does not count by itself, so the caller must pass the board's state as the
  // second argument; with false, another balloon could be chosen during the flight.
  balloon::Burst(all[0]);
  EXPECT_FALSE(balloon::InPlay(all, false)) << "in flight, the board's word keeps it in play";
  EXPECT_TRUE(balloon::InPlay(all, true));
  balloon::Land(all[0]);
  EXPECT_TRUE(balloon::InPlay(all, false)) << "landed";
}

// The part is over after the three letter balloons have landed, whatever the other letter does, and ends
// 3.5 s + 6 s after the third landing with a complete result whose level's band is B.
TEST(BalloonEnd, ThirdLandingEndsThePartWithBandB) {
  // The other letter sits at index 2 here and not last, so the rules must go by isWrong and not by
  // position.
  std::vector<BalloonFlags> all(4);
  all[2].isWrong = true;
  for (int i : {0, 1, 3}) {
    EXPECT_FALSE(balloon::PartOver(all));
    balloon::Choose(all[static_cast<std::size_t>(i)]);
    balloon::Burst(all[static_cast<std::size_t>(i)]);
    balloon::Land(all[static_cast<std::size_t>(i)]);
    balloon::ResetTable(all[static_cast<std::size_t>(i)]);
    balloon::BoardWaitDone(all);
  }
  EXPECT_TRUE(balloon::PartOver(all));
  EXPECT_FLOAT_EQ(balloon::EndAfterLastLanding(), 9.5f);

  auto level = std::make_shared<LevelAsset>();
  // Starts at A so that the B checked below can come only from ResultFor, which writes to the
  // shared level itself.
  level->hardshiplevel = Hardshiplevel::A;
  const auto result = balloon::ResultFor(level, 2);
  EXPECT_TRUE(result->isComplete);
  EXPECT_EQ(result->mistakeCount, 2);
  EXPECT_EQ(result->levelAsset, level);
  EXPECT_EQ(level->hardshiplevel, Hardshiplevel::B);
  EXPECT_NE(balloon::ResultFor(nullptr, 0), nullptr);
}

TEST(BalloonOtherLetter, NeverTheOwnLetterNorThirtyOne) {
  // The two zeros equal the own letter 0 and are thrown away; the third value, 5, is returned. The
  // empty script afterwards shows that all three values were drawn.
  engine::Random::Script({0.0, 0.0, 5.0});
  EXPECT_EQ(balloon::DrawOtherLetter(0), 5) << "a draw of the own letter is drawn again";
  EXPECT_EQ(engine::Random::ScriptedCount(), 0);
  engine::Random::InitState(7);
  // Own letters at both ends and in the middle of the drawn range 0..30, plus 31, which no draw
  // may equal anyway.
  for (int letter : {0, 15, 30, 31}) {
    for (int i = 0; i < 200; ++i) {
      const int drawn = balloon::DrawOtherLetter(letter);
      EXPECT_NE(drawn, letter);
      EXPECT_GE(drawn, 0);
      EXPECT_LT(drawn, 31);
    }
  }
}

TEST(BalloonLevelName, OnlyAValidLetterIndex) {
  EXPECT_EQ(balloon::LetterIndexOf("0", 32), 0);
  EXPECT_EQ(balloon::LetterIndexOf("31", 32), 31);
  // Two limits apply: the index must be below the count, so 5 of 5 fails, and no higher than 31,
  // so 32 fails even with 40 entries.
  EXPECT_EQ(balloon::LetterIndexOf("31", 40), 31);
  EXPECT_FALSE(balloon::LetterIndexOf("32", 40));
  EXPECT_FALSE(balloon::LetterIndexOf("5", 5));
  // The whole name must be plain digits: a sign, a space on either side, a trailing letter or an
  // empty name gives no index.
  for (const char* bad : {"", "-1", "+3", " 3", "3 ", "3x", "abc"}) EXPECT_FALSE(balloon::LetterIndexOf(bad, 32)) << bad;
}

}  // namespace
