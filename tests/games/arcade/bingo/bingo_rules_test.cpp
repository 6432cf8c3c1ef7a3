// The picture-bingo rules: which sixteen pictures a level deals (the dealing table, the clamp included) and the
// line check that wins on the first full row or column, never on a diagonal.
#include "games/arcade/card_games/card_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<int> Pictures(int first, int count) {
  std::vector<int> out;
  for (int i = 0; i < count; ++i) out.push_back(first + i);
  return out;
}

TEST(BingoDeal, DealingTable) {
  struct Case {
    int level;
    int pictures;
    std::vector<int> dealt;
  };
  std::vector<int> tenTwice = Pictures(0, 10);
  for (int i = 0; i < 6; ++i) tenTwice.push_back(i);
  const std::vector<Case> cases{
      // Levels 0 to 15 all use pictures 0 to 15; above, the sixteen that end at the level's own picture.
      {0, 32, Pictures(0, 16)},
      {15, 32, Pictures(0, 16)},
      {16, 32, Pictures(1, 16)},
      {20, 32, Pictures(5, 16)},
      {31, 32, Pictures(16, 16)},
      // Past the last picture the board takes the last sixteen (the arrays are never overrun).
      {32, 32, Pictures(16, 16)},
      {40, 25, Pictures(9, 16)},
      {20, 16, Pictures(0, 16)},
      {-4, 32, Pictures(0, 16)},
      // Fewer than sixteen pictures repeat from the first, whatever the level.
      {0, 10, tenTwice},
      {12, 10, tenTwice},
      {30, 10, tenTwice},
      {0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", " + std::to_string(c.pictures) + " pictures");
    const std::vector<int> dealt = card_games::BingoDeal(c.level, c.pictures);
    EXPECT_EQ(dealt, c.dealt);
    for (int p : dealt) EXPECT_LT(p, c.pictures);
  }
}

struct Board {
  card_games::BingoChecker checker = card_games::EmptyBingoChecker();
  std::array<int, 8> counters{};
  // Marks a position as the game does and runs the line check; true when it completes a line.
  bool Mark(int p) {
    const int row = card_games::BingoRowOf(p);
    const int col = card_games::BingoColumnOf(p);
    checker[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = true;
    return card_games::CountBingoMark(checker, {&counters[0], &counters[1], &counters[2], &counters[3]},
                                      {&counters[4], &counters[5], &counters[6], &counters[7]}, row, col);
  }
};

TEST(CountBingoMark, TheFourthMarkOfARowOrColumnWinsAndADiagonalDoesNot) {
  struct Case {
    std::string name;
    std::vector<int> marks;  // the last one is the first to complete a line, if `wins`
    bool wins;
  };
  const std::vector<Case> cases{
      {"row 0 in order", {0, 1, 2, 3}, true},
      {"row 2 out of order", {11, 8, 10, 9}, true},
      {"column 1", {13, 1, 9, 5}, true},
      {"column 3 among others", {3, 0, 7, 5, 15, 10, 11}, true},
      {"the main diagonal", {0, 5, 10, 15}, false},
      {"the other diagonal", {3, 6, 9, 12}, false},
      // Twelve marks (all but the main diagonal) leave every row and column at three; the thirteenth wins.
      {"twelve without a line", {1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14}, false},
      {"the thirteenth mark", {1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14, 10}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board board;
    for (std::size_t i = 0; i < c.marks.size(); ++i) {
      const bool last = i + 1 == c.marks.size();
      EXPECT_EQ(board.Mark(c.marks[i]), last && c.wins) << "mark " << i << " at " << c.marks[i];
    }
    // The counters hold the marks of each row and column, and nothing waits to be counted.
    std::array<int, 8> expected{};
    for (int p : c.marks) {
      ++expected[static_cast<std::size_t>(card_games::BingoRowOf(p))];
      ++expected[static_cast<std::size_t>(4 + card_games::BingoColumnOf(p))];
    }
    EXPECT_EQ(board.counters, expected);
    for (const auto& cells : board.checker) {
      for (bool cell : cells) EXPECT_FALSE(cell);
    }
  }
}

TEST(CountBingoMark, ABadCellOrCheckerCountsNothing) {
  Board board;
  EXPECT_FALSE(card_games::CountBingoMark(board.checker, {&board.counters[0], &board.counters[1], &board.counters[2],
                                                          &board.counters[3]},
                                          {&board.counters[4], &board.counters[5], &board.counters[6],
                                           &board.counters[7]},
                                          4, 0));
  card_games::BingoChecker small(2, std::vector<bool>(2, true));
  EXPECT_FALSE(card_games::CountBingoMark(small, {&board.counters[0], &board.counters[1], &board.counters[2],
                                                  &board.counters[3]},
                                          {&board.counters[4], &board.counters[5], &board.counters[6],
                                           &board.counters[7]},
                                          0, 0));
  EXPECT_EQ(board.counters, (std::array<int, 8>{}));
}

}  // namespace
