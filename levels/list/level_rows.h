#pragma once
// The rows of the level list, built from a course's catalogue tree (pure; no engine objects). DataSourceMgr's
// UiLevelMaker calls BuildLevelRows; the symbol choice is separate so that it can be read and tested on its own.
//
// Each row shows two levels of a term in play order, flat positions f1 = 2r and f2 = 2r + 1 of row r, where level
// f of a term is level (f mod L) of item (f / L) and L is the number of levels of the term's first item. A term
// gets ceil(items x L / 2) rows; rows of all terms form one list, `mId` counting them. Per row:
// - index = (2r) AND 6; backGround1 = backGrounds[index], backGround2 = backGrounds[index | 1];
// - button1 / button2 = 2r + 1 / 2r + 2 in Persian digits, as a child reads them (numbering restarts in every term);
// - LevelLogo1 / 2 = logos[S + (f mod L)], S = the sum of L over the earlier terms;
// - the top level gets itemIndex = f1 / L, termIndex = t, levelCount = L; the bottom level (when f2 / L is still an
//   item of the term) the same, itemIndex included (the row's first item); otherwise isshow = false;
// - isViible = true.
// Bad content never divides by zero or reads outside a list: a null term, a term without items or whose first item
// is null or has no levels gives no rows (and adds 0 to S); a missing level (null item, an item with fewer levels
// than the first, a null entry) is an absent slot; a sprite index outside its table gives an empty sprite.
// Each content problem is logged once per build as a warning naming term, item and level positions.

#include <memory>
#include <vector>

#include "engine/assets/sprite.h"
#include "levels/catalogue_tree.h"
#include "levels/level_enums.h"
#include "levels/list/item_data.h"

struct LevelRowTables {
  const std::vector<engine::SpriteRef>& backGrounds;  // at least 8: the pairs repeat every four rows
  const std::vector<engine::SpriteRef>& levelLogos;   // one per level position of each term, terms one after another
  const std::vector<engine::SpriteRef>& symbolIcons;  // see ChooseLevelSymbol
};

// The symbol of one level slot.
struct LevelSymbol {
  engine::SpriteRef first;   // the single symbol, or the tens digit of a two-digit number
  engine::SpriteRef second;  // the units digit of a two-digit number; empty otherwise
  bool twoDigit = false;
};

// The symbol of `level`, item `item` of term `term`:
// - Literature: symbolIcons[levelName as a number];
// - Mathematics terms 0 and 1 (numbers, sums): the item's number n = item + 1, symbolIcons[n] for n <= 9, else the
//   two digits symbolIcons[n / 10] and symbolIcons[n mod 10] (twoDigit); only n up to 99 has digits;
// - Mathematics term 2 and later (shapes): symbolIcons[levelName + 10], the shape symbols starting at 10 after the
//   ten digits, for the top and the bottom slot alike;
// - any other course: none.
// Nothing (all empty) when levelName is not a decimal number (ParseLevelNumber) or an index lies outside the table.
LevelSymbol ChooseLevelSymbol(CourseName course, int term, int item, const LevelAsset& level,
                              const std::vector<engine::SpriteRef>& symbolIcons);

// The rows of `terms` for `course` (see above). Literature and Mathematics only; any other course gives none.
std::vector<std::shared_ptr<ItemData>> BuildLevelRows(const std::vector<std::shared_ptr<TermAsset>>& terms,
                                                      CourseName course, const LevelRowTables& tables);
