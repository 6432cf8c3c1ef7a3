#pragma once
// The pure rules of the two picture-card games (pair memory and picture bingo): which run of designer pictures a
// level shows, how the board is dealt and shuffled, and when a bingo mark completes a line. No world needed; the
// components feed them their lists. docs/memory-and-bingo.md has the tables.

#include <array>
#include <optional>
#include <vector>

namespace card_games {

// ---- pair memory -----------------------------------------------------------------------------------------------

// Card counts a designer may set: even, 4 to 12.
bool IsPlayableCardCount(int cardsCount);

// The first picture of a memory level: the level's own number b when b < n - 3, else b - 3, then clamped so that
// the h = pairCount pictures from it fit the n pictures (0 .. n - h). Every level the game always served (0 to
// n - 6 and n - 3 with six pairs) keeps its pictures; the others take the last h pictures, a negative number the
// first h. Nothing when n < h (the board cannot be filled).
std::optional<int> MemoryFirstPicture(int levelNumber, int pictureCount, int pairCount);

// The pair id of each board position before the shuffle: 0, 1, .., h - 1, then 0, 1, .., h - 1 again
// (h = cardsCount / 2).
std::vector<int> MemoryPairIds(int cardsCount);

// ---- picture bingo ---------------------------------------------------------------------------------------------

inline constexpr int kBingoRows = 4;
inline constexpr int kBingoCards = kBingoRows * kBingoRows;

// The first picture of a bingo board: L - 15 for a level number L above 15 (the sixteen pictures that end at the
// level's own one), else 0; clamped to 0 .. m - 16 so that the sixteen pictures fit the m pictures (0 with fewer
// than sixteen, whose boards repeat pictures from the first).
int BingoFirstPicture(int levelIndex, int pictureCount);

// The picture index of each of the sixteen dealt entries: first + k, where k counts 0, 1, 2, ... and restarts at
// 0 when it reaches m. Empty for m <= 0.
std::vector<int> BingoDeal(int levelIndex, int pictureCount);

// Board position -> row and column of the four-by-four board.
inline int BingoRowOf(int position) { return position / kBingoRows; }
inline int BingoColumnOf(int position) { return position % kBingoRows; }

// The line check after a new mark at (row, col), on the marks waiting to be counted (`checker[row][col]`): every
// marked cell of that row adds one to the row's counter; every marked cell of that column adds one to the
// column's counter and is cleared. Each mark is so counted once in its row and once in its column, and the
// counters hold the marked cards of each row and column. True when a counter went from 3 to 4 in this check (a
// full row or column; diagonals are not counted). Out-of-range cells or a checker that is not 4 x 4 count nothing.
using BingoChecker = std::vector<std::vector<bool>>;
BingoChecker EmptyBingoChecker();
bool CountBingoMark(BingoChecker& checker, const std::array<int*, kBingoRows>& rowCounters,
                    const std::array<int*, kBingoRows>& columnCounters, int row, int col);

// ---- both ------------------------------------------------------------------------------------------------------

// A forward Fisher-Yates pass over n entries: for i from 0 to n - 1, j = draw(i, n) (a value in [i, n)) and
// swap(i, j), so that parallel lists swapped together stay together.
template <class Draw, class Swap>
void ForwardShuffle(int n, Draw&& draw, Swap&& swap) {
  for (int i = 0; i < n; ++i) swap(i, draw(i, n));
}

}  // namespace card_games
