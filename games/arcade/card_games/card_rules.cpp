/*
 * Works out picture runs, deal orders and bingo line counts with plain integers and vectors,
 * without engine calls. The memory and bingo functions are independent of each other; BingoDeal
 * builds on BingoFirstPicture. The functions keep no state of their own, but CountBingoMark
 * changes the checker and counters its caller passes in.
 */
#include "games/arcade/card_games/card_rules.h"

#include <algorithm>
#include <cstddef>

namespace card_games {

bool IsPlayableCardCount(int cardsCount) { return cardsCount >= 4 && cardsCount <= 12 && cardsCount % 2 == 0; }

std::optional<int> MemoryFirstPicture(int levelNumber, int pictureCount, int pairCount) {
  if (pairCount <= 0 || pictureCount < pairCount) return std::nullopt;
  // With 20 pictures and 6 pairs, level 5 starts at 5, level 16 is clamped from 16 to 14, and
  // level 17 gives 14. The guard above keeps the upper bound from going below 0.
  const int first = levelNumber < pictureCount - 3 ? levelNumber : levelNumber - 3;
  return std::clamp(first, 0, pictureCount - pairCount);
}

std::vector<int> MemoryPairIds(int cardsCount) {
  std::vector<int> ids;
  const int pairs = cardsCount / 2;
  if (pairs <= 0) return ids;
  ids.reserve(static_cast<std::size_t>(cardsCount));
  int id = 0;
  for (int i = 0; i < cardsCount; ++i) {
    // Eight cards give 0 1 2 3 0 1 2 3. An odd count would leave an id without its partner, so
    // callers need an even one.
    if (id == pairs) id = 0;
    ids.push_back(id++);
  }
  return ids;
}

int BingoFirstPicture(int levelIndex, int pictureCount) {
  const int first = levelIndex > 15 ? levelIndex - 15 : 0;
  // The inner max keeps the upper bound at 0 or more, as std::clamp requires. With 30 pictures,
  // level 20 starts at 5 and level 40 at 14.
  return std::clamp(first, 0, std::max(0, pictureCount - kBingoCards));
}

std::vector<int> BingoDeal(int levelIndex, int pictureCount) {
  std::vector<int> dealt;
  if (pictureCount <= 0) return dealt;
  const int first = BingoFirstPicture(levelIndex, pictureCount);
  dealt.reserve(kBingoCards);
  int k = 0;
  for (int i = 0; i < kBingoCards; ++i) {
    // The restart happens only with fewer than sixteen pictures, where first is 0, so the index
    // stays in the list: ten pictures give 0 to 9, then 0 to 5.
    if (k == pictureCount) k = 0;
    dealt.push_back(first + k++);
  }
  return dealt;
}

BingoChecker EmptyBingoChecker() {
  return BingoChecker(kBingoRows, std::vector<bool>(kBingoRows, false));
}

bool CountBingoMark(BingoChecker& checker, const std::array<int*, kBingoRows>& rowCounters,
                    const std::array<int*, kBingoRows>& columnCounters, int row, int col) {
  if (row < 0 || row >= kBingoRows || col < 0 || col >= kBingoRows) return false;
  if (checker.size() != kBingoRows) return false;
  for (const std::vector<bool>& cells : checker) {
    if (cells.size() != kBingoRows) return false;
  }
  const std::size_t r = static_cast<std::size_t>(row);
  const std::size_t c = static_cast<std::size_t>(col);
  int& rowCount = *rowCounters[r];
  int& columnCount = *columnCounters[c];
  const int rowBefore = rowCount;
  const int columnBefore = columnCount;
  // The row is read before the column pass clears cells, so the new mark counts in both. Callers
  // set and check one mark at a time, since a second waiting mark in the row would be counted
  // again later.
  for (std::size_t i = 0; i < kBingoRows; ++i) {
    if (checker[r][i]) ++rowCount;
  }
  for (std::size_t i = 0; i < kBingoRows; ++i) {
    if (checker[i][c]) {
      ++columnCount;
      checker[i][c] = false;
    }
  }
  return (rowBefore == 3 && rowCount == 4) || (columnBefore == 3 && columnCount == 4);
}

}  // namespace card_games
