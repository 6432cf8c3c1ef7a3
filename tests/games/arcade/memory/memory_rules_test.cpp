// The pair-memory rules: which run of pictures a level shows (the window table, the clamp included), the pair ids
// before the shuffle, the playable card counts and the forward shuffle that keeps parallel lists together.
#include "games/arcade/card_games/card_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct WindowCase {
  int level;
  int pictures;
  int pairs;
  std::optional<int> first;
};

TEST(MemoryFirstPicture, WindowTable) {
  const std::vector<WindowCase> cases{
      // Twelve cards and 20 pictures: levels 0 .. n - 6 and n - 3 keep the pictures they always had.
      {0, 20, 6, 0},
      {4, 20, 6, 4},
      {14, 20, 6, 14},
      {17, 20, 6, 14},
      // The levels whose window ran past the end now take the last six pictures.
      {15, 20, 6, 14},
      {16, 20, 6, 14},
      {18, 20, 6, 14},
      {19, 20, 6, 14},
      {40, 20, 6, 14},
      // A negative number takes the first six.
      {-1, 20, 6, 0},
      // Ten pictures (the shapes): 0 .. 4 and 7 as they were; 5, 6, 8, 9 clamped to 4.
      {4, 10, 6, 4},
      {7, 10, 6, 4},
      {5, 10, 6, 4},
      {9, 10, 6, 4},
      // Four cards: the shift of 3 is the same whatever the pair count.
      {16, 20, 2, 16},
      {17, 20, 2, 14},
      {19, 20, 2, 16},
      {25, 20, 2, 18},
      // Exactly enough pictures: only the first window.
      {3, 6, 6, 0},
      // Too few pictures for the pairs: no board.
      {0, 5, 6, std::nullopt},
      {0, 0, 2, std::nullopt},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", " + std::to_string(c.pictures) + " pictures, " +
                 std::to_string(c.pairs) + " pairs");
    const std::optional<int> first = card_games::MemoryFirstPicture(c.level, c.pictures, c.pairs);
    EXPECT_EQ(first, c.first);
    if (first) {
      EXPECT_LE(*first + c.pairs, c.pictures) << "the window fits the pictures";
    }
  }
}

TEST(MemoryPairIds, RunTwiceFromZero) {
  EXPECT_EQ(card_games::MemoryPairIds(12), (std::vector<int>{0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(card_games::MemoryPairIds(4), (std::vector<int>{0, 1, 0, 1}));
  EXPECT_TRUE(card_games::MemoryPairIds(0).empty());
}

TEST(IsPlayableCardCount, EvenFromFourToTwelve) {
  for (int n = -2; n <= 14; ++n) {
    EXPECT_EQ(card_games::IsPlayableCardCount(n), n >= 4 && n <= 12 && n % 2 == 0) << n;
  }
}

TEST(ForwardShuffle, DrawsFromEachPositionOnAndSwapsInOrder) {
  std::vector<char> a{'a', 'b', 'c', 'd'};
  std::vector<int> b{0, 1, 2, 3};
  std::vector<std::pair<int, int>> draws;
  // Always the last position: a rotation that still keeps both lists paired.
  card_games::ForwardShuffle(
      4,
      [&](int from, int to) {
        draws.emplace_back(from, to);
        return to - 1;
      },
      [&](int i, int j) {
        std::swap(a[static_cast<std::size_t>(i)], a[static_cast<std::size_t>(j)]);
        std::swap(b[static_cast<std::size_t>(i)], b[static_cast<std::size_t>(j)]);
      });
  EXPECT_EQ(draws, (std::vector<std::pair<int, int>>{{0, 4}, {1, 4}, {2, 4}, {3, 4}}));
  EXPECT_EQ(a, (std::vector<char>{'d', 'a', 'b', 'c'}));
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(a[i] - 'a', b[i]);
}

}  // namespace
