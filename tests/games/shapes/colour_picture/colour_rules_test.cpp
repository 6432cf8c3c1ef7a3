// The colour-the-picture rules as tables: which picture group a level plays under each index table, and what a
// tap on a piece does.
#include "games/shapes/colour_picture/colour_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using colour_picture::Mode;
using colour_picture::PictureGroup;
using colour_picture::PieceTap;

// Stands for "no group" in the table, so value_or can turn an empty optional into a plain int to
// compare. It works because no real group is negative.
constexpr int kNone = -1;

// The rows sit on the edges of each run of five (0 and 4, 5 and 9), where an off-by-one would
// show. The tables part at 25: the letters' gives group 5, the numbers' still gives 4.
TEST(ColourPictureGroups, TheTableOfBothModes) {
  struct Case {
    int termIndex;
    int alphabet;  // kNone: no group
    int adad;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{4, 0, 0}, Case{5, 1, 1}, Case{9, 1, 1}, Case{10, 2, 2}, Case{14, 2, 2},
                        Case{15, 3, 3}, Case{19, 3, 3}, Case{20, 4, 4}, Case{24, 4, 4}, Case{25, 5, 4},
                        Case{28, 6, kNone}, Case{31, 6, kNone}, Case{32, kNone, kNone}, Case{-1, kNone, kNone},
                        Case{1000, kNone, kNone}}) {
    SCOPED_TRACE("termIndex " + std::to_string(c.termIndex));
    // Counting is needed because the stub's 5 is also the right letters' answer for index 25: a
    // stray draw there would pass the value check.
    int draws = 0;
    auto draw = [&draws](int, int) {
      ++draws;
      return 5;
    };
    EXPECT_EQ(PictureGroup(Mode::Alphabet, c.termIndex, draw).value_or(kNone), c.alphabet);
    EXPECT_EQ(PictureGroup(Mode::Adad, c.termIndex, draw).value_or(kNone), c.adad);
    EXPECT_EQ(draws, 0) << "only 26 and 27 draw";
  }
}

// 26 and 27 under the letters' table draw 5 or 6 from [5, 7); the numbers' table has no group for them.
TEST(ColourPictureGroups, TwentySixAndTwentySevenDrawGroupFiveOrSix) {
  for (int termIndex : {26, 27}) {
    for (int drawn : {5, 6}) {
      // Declared inside both loops so that each pairing starts with an empty record and a size of
      // 1 means one draw for this call.
      std::vector<std::pair<int, int>> asked;
      auto draw = [&](int min, int max) {
        asked.emplace_back(min, max);
        return drawn;
      };
      EXPECT_EQ(PictureGroup(Mode::Alphabet, termIndex, draw), std::optional<int>(drawn));
      ASSERT_EQ(asked.size(), 1u);
      EXPECT_EQ(asked[0], std::make_pair(5, 7));
      EXPECT_EQ(PictureGroup(Mode::Adad, termIndex, draw), std::nullopt);
      EXPECT_EQ(asked.size(), 1u) << "the numbers' table draws nothing";
    }
  }
}

// Index 3 lies in group 0 under both tables, so the empty result can come only from the mode.
TEST(ColourPictureGroups, AModeOutsideTheTwoHasNoGroup) {
  EXPECT_EQ(PictureGroup(static_cast<Mode>(2), 3, [](int, int) { return 5; }), std::nullopt);
}

TEST(ColourPictureTaps, WhatATapOnAPieceDoes) {
  struct Case {
    const char* what;
    // Colour 0 is a real pencil, so having none needs an empty optional. The "right colour 0" row
    // fails if the rule mistakes 0 for no selection.
    std::optional<int> selected;
    bool ignoreInput;
    int pieceColour;
    bool coloured;
    PieceTap expected;
  };
  for (const Case& c : {
           Case{"no pencil", std::nullopt, false, 0, false, PieceTap::Ignored},
           Case{"no pencil, coloured piece", std::nullopt, false, 0, true, PieceTap::Ignored},
           Case{"held by the press of this tap", 1, true, 1, false, PieceTap::Ignored},
           Case{"held, wrong colour", 1, true, 2, false, PieceTap::Ignored},
           Case{"wrong colour", 1, false, 2, false, PieceTap::Mistake},
           Case{"right colour, coloured already", 1, false, 1, true, PieceTap::Mistake},
           Case{"wrong colour, coloured already", 0, false, 1, true, PieceTap::Mistake},
           Case{"right colour", 1, false, 1, false, PieceTap::Colour},
           Case{"right colour 0", 0, false, 0, false, PieceTap::Colour},
       }) {
    EXPECT_EQ(colour_picture::JudgePieceTap(c.selected, c.ignoreInput, c.pieceColour, c.coloured), c.expected)
        << c.what;
  }
}

}  // namespace
