/*
 * Turns the terms of a course into one flat list of rows by arithmetic on level positions.
 * BuildLevelRows walks the terms in order, and its fillSlot lambda finds each level, writes
 * positions into it and asks Choose for the symbol. Bad content does not stop the build: it is
 * gathered in ContentProblems and logged after the last term. The logo offset is carried from term
 * to term, so the order of the terms decides which logos a term gets.
 */
#include "levels/list/level_rows.h"

#include <cstddef>
#include <map>
#include <string>

#include "engine/log.h"
#include "levels/list/level_number.h"

namespace {

// Lets BuildLevelRows log why a symbol is empty; ChooseLevelSymbol drops the reason. None also
// covers a course that has no symbols.
enum class SymbolProblem { None, NotANumber, OutOfRange };

// Content problems met in one build, logged once per kind at its end.
class ContentProblems {
 public:
  void Add(const std::string& what, std::size_t term, std::size_t item, std::size_t level) {
    Kind& kind = kinds_[what];
    // Only the first hit stores its position; later ones just raise the count, so three missing
    // levels give one line with count 3.
    if (kind.count++ == 0) {
      kind.first = "term " + std::to_string(term) + " item " + std::to_string(item) + " level " + std::to_string(level);
    }
  }
  void AddTerm(const std::string& what, std::size_t term) {
    Kind& kind = kinds_[what];
    if (kind.count++ == 0) kind.first = "term " + std::to_string(term);
  }
  void Log() const {
    for (const auto& [what, kind] : kinds_) {
      engine::Debug::LogWarning("level list: " + std::to_string(kind.count) + " x " + what + " (first: " + kind.first +
                                ")");
    }
  }

 private:
  struct Kind {
    int count = 0;
    std::string first;
  };
  std::map<std::string, Kind> kinds_;
};

engine::SpriteRef SpriteAt(const std::vector<engine::SpriteRef>& table, long long index) {
  // The index is signed and wide, so a negative or very large sum is rejected before it is
  // narrowed to size_t.
  if (index < 0 || static_cast<unsigned long long>(index) >= table.size()) return nullptr;
  return table[static_cast<std::size_t>(index)];
}

bool InTable(const std::vector<engine::SpriteRef>& table, long long index) {
  return index >= 0 && static_cast<unsigned long long>(index) < table.size();
}

SymbolProblem Choose(CourseName course, int term, int item, const LevelAsset& level,
                     const std::vector<engine::SpriteRef>& symbols, LevelSymbol& out) {
  // Cleared first, so each early return leaves an empty symbol and nothing from an earlier call.
  out = {};
  const bool numbersTerm = course == CourseName::Mathematics && (term == 0 || term == 1);
  if (numbersTerm) {
    // Widened before the addition, so the largest int cannot overflow.
    const long long n = static_cast<long long>(item) + 1;
    if (n <= 9) {
      if (!InTable(symbols, n)) return SymbolProblem::OutOfRange;
      out.first = symbols[static_cast<std::size_t>(n)];
      return SymbolProblem::None;
    }
    // Both digits are checked before either is written, so half a number cannot come out. Item 11
    // gives n = 12 and sprites 1 and 2; item 99 gives 100 and is refused.
    if (n > 99 || !InTable(symbols, n / 10) || !InTable(symbols, n % 10)) return SymbolProblem::OutOfRange;
    out.first = symbols[static_cast<std::size_t>(n / 10)];
    out.second = symbols[static_cast<std::size_t>(n % 10)];
    out.twoDigit = true;
    return SymbolProblem::None;
  }
  if (course != CourseName::Literature && course != CourseName::Mathematics) return SymbolProblem::None;
  const std::optional<int> number = ParseLevelNumber(level.levelName);
  if (!number) return SymbolProblem::NotANumber;
  // Shapes follow the ten digit sprites in the Mathematics table.
  const long long index = static_cast<long long>(*number) + (course == CourseName::Mathematics ? 10 : 0);
  // A levelName of "3" gives index 3 in Literature and 13 in Mathematics.
  if (!InTable(symbols, index)) return SymbolProblem::OutOfRange;
  out.first = symbols[static_cast<std::size_t>(index)];
  return SymbolProblem::None;
}

// Level `level` of item `item`, or null when the tree has no such entry.
std::shared_ptr<LevelAsset> LevelAt(const TermAsset& term, std::size_t item, std::size_t level) {
  if (item >= term.itemAssets.size() || term.itemAssets[item] == nullptr) return nullptr;
  const auto& levels = term.itemAssets[item]->levelAssets;
  // The pointer shares the catalogue's own level, so the positions fillSlot writes are seen by
  // every holder of that level.
  return level < levels.size() ? levels[level] : nullptr;
}

// The levels per item of a term: the first item's count; 0 when the term cannot have rows.
std::size_t LevelsPerItem(const TermAsset* term) {
  if (term == nullptr || term->itemAssets.empty() || term->itemAssets.front() == nullptr) return 0;
  return term->itemAssets.front()->levelAssets.size();
}

}  // namespace

LevelSymbol ChooseLevelSymbol(CourseName course, int term, int item, const LevelAsset& level,
                              const std::vector<engine::SpriteRef>& symbolIcons) {
  LevelSymbol symbol;
  Choose(course, term, item, level, symbolIcons, symbol);
  return symbol;
}

std::vector<std::shared_ptr<ItemData>> BuildLevelRows(const std::vector<std::shared_ptr<TermAsset>>& terms,
                                                      CourseName course, const LevelRowTables& tables) {
  std::vector<std::shared_ptr<ItemData>> rows;
  if (course != CourseName::Literature && course != CourseName::Mathematics) return rows;
  ContentProblems problems;
  long long logoStart = 0;  // S: the level positions of the earlier terms

  for (std::size_t t = 0; t < terms.size(); ++t) {
    const TermAsset* term = terms[t].get();
    const std::size_t perItem = LevelsPerItem(term);
    // This skip must come before any row work, because the code below divides by perItem. The term
    // still uses up its number t, so later terms keep their positions.
    if (perItem == 0) {
      problems.AddTerm("term without items or levels (no rows)", t);
      continue;
    }
    const std::size_t items = term->itemAssets.size();
    // Rounds up so that an odd level count gets a last row with only a top slot: 3 items of 3
    // levels are 9 positions and 5 rows.
    const std::size_t rowCount = (items * perItem + 1) / 2;

    // Fills one slot; false when the tree has no level there (an absent slot).
    auto fillSlot = [&](std::size_t flat, std::size_t rowFirstItem, std::shared_ptr<LevelAsset>& levelOut,
                        engine::SpriteRef& logo, engine::SpriteRef& symbol, engine::SpriteRef& symbolSecond,
                        bool& twoDigit) {
      // With perItem 3, flat position 7 is level 1 of item 2.
      const std::size_t item = flat / perItem;
      const std::size_t levelIndex = flat % perItem;
      std::shared_ptr<LevelAsset> level = LevelAt(*term, item, levelIndex);
      if (level == nullptr) {
        problems.Add("level missing from its item (absent slot)", t, item, levelIndex);
        return false;
      }
      // This can differ from the level's own item. With perItem 3, row 1 holds positions 2 and 3;
      // position 3 belongs to item 1 but gets itemIndex 0.
      level->itemIndex = static_cast<int>(rowFirstItem);
      level->termIndex = static_cast<int>(t);
      level->levelCount = static_cast<int>(perItem);
      // If the first term has 3 levels per item, the second starts at logo 3, and its level 2
      // takes logo 5.
      const long long logoIndex = logoStart + static_cast<long long>(levelIndex);
      logo = SpriteAt(tables.levelLogos, logoIndex);
      if (!InTable(tables.levelLogos, logoIndex)) problems.Add("logo index outside the logo table", t, item, levelIndex);
      LevelSymbol chosen;
      // The symbol uses the level's true item, not the itemIndex stored above; otherwise both
      // slots of a row could show the same number.
      switch (Choose(course, static_cast<int>(t), static_cast<int>(item), *level, tables.symbolIcons, chosen)) {
        case SymbolProblem::NotANumber:
          problems.Add("levelName that is not a number (no symbol)", t, item, levelIndex);
          break;
        case SymbolProblem::OutOfRange:
          problems.Add("symbol index outside the symbol table (no symbol)", t, item, levelIndex);
          break;
        case SymbolProblem::None:
          break;
      }
      symbol = chosen.first;
      symbolSecond = chosen.second;
      twoDigit = chosen.twoDigit;
      // Moved last, because Choose still reads *level above.
      levelOut = std::move(level);
      return true;
    };

    for (std::size_t r = 0; r < rowCount; ++r) {
      auto row = std::make_shared<ItemData>();
      const std::size_t f1 = 2 * r;
      const std::size_t f2 = 2 * r + 1;
      // Cycles through 0, 2, 4, 6 and is back at 0 for row 4. The value is even, so | 1 gives the
      // second of the pair.
      row->index = static_cast<int>((2 * r) & 6u);
      row->backGround1 = SpriteAt(tables.backGrounds, row->index);
      row->backGround2 = SpriteAt(tables.backGrounds, row->index | 1);
      // Testing the larger index covers both backgrounds.
      if (!InTable(tables.backGrounds, row->index | 1)) problems.AddTerm("background table shorter than 8", t);
      row->button1 = PersianDigits(static_cast<long long>(2 * r + 1));
      row->button2 = PersianDigits(static_cast<long long>(2 * r + 2));

      const std::size_t firstItem = f1 / perItem;
      // The result is not used: a row whose top level is missing is still added, so the button
      // numbers and mId stay in step.
      fillSlot(f1, firstItem, row->levelAsset1, row->LevelLogo1, row->symbolIcon1, row->symbolIcon1_1,
               row->ismathSymbol1);
      // Tested before the call so that the normal gap at the end of an odd term is not logged as a
      // missing level.
      const bool bottomInTerm = f2 / perItem < items;
      row->isshow = bottomInTerm && fillSlot(f2, firstItem, row->levelAsset2, row->LevelLogo2, row->symbolIcon2,
                                             row->symbolIcon2_1, row->ismathSymbol2);
      row->isViible = true;
      // Read before the push, so mId equals the row's index in the whole list.
      row->mId = static_cast<int>(rows.size());
      rows.push_back(std::move(row));
    }
    // Adds the levels of one item, not of the whole term, since the items of a term share its
    // logos.
    logoStart += static_cast<long long>(perItem);
  }
  problems.Log();
  return rows;
}
