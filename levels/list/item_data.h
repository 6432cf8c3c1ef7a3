#pragma once
// ItemData: the data of one row of a scrolling list. The data source (DataSourceMgr) builds the rows and keeps
// them; a row widget (ListItem) renders one and holds the same record while it shows it. Plain data, main thread.
//
// Level rows (mode Game1) hold two level slots, top and bottom, each a shared catalogue record (the rule is in
// levels/level_asset.h). A slot whose level does not exist (the bottom slot of a term's last row when the term has
// an odd number of levels, or any slot of an item with fewer levels than the term's first item) is absent: its
// level pointer is null, its sprites are empty, and the row renders that slot hidden. `isshow` tells whether the
// bottom slot is present. A symbol index that the content cannot back (a `levelName` that is not a number, an
// index outside the symbol table) leaves the symbol sprites empty: no symbol is shown.

#include <memory>
#include <string>

#include "engine/assets/sprite.h"
#include "levels/level_asset.h"

struct ItemData {
  int mId = 0;             // the row's position in the list (level rows); the row's value in the picker modes
  bool isViible = false;   // the row is a real entry
  bool isshow = true;      // level rows: the bottom slot holds a level
  int index = 0;           // level rows: the background pair, (2 x row-in-term) AND 6
  int mStarCount = 0;      // advanced by ListItem::OnStarClicked, 0 to 5

  // Level rows: the two slots' numbers within the term ("1", "2", ...), sprites and levels.
  std::string button1, button2;
  engine::SpriteRef backGround1, backGround2;
  engine::SpriteRef LevelLogo1, LevelLogo2;
  engine::SpriteRef symbolIcon1, symbolIcon1_1;  // the top symbol; _1 the second digit of a two-digit number
  engine::SpriteRef symbolIcon2, symbolIcon2_1;  // the bottom symbol likewise
  bool ismathSymbol1 = false, ismathSymbol2 = false;  // the slot's symbol is a two-digit number
  std::shared_ptr<LevelAsset> levelAsset1;  // the top level; null when that slot is absent
  std::shared_ptr<LevelAsset> levelAsset2;  // the bottom level; null when that slot is absent

  // Picker and older level-list modes.
  std::string mName, Word;
  bool isLock = false;
  engine::SpriteRef flagCountries;
  std::string countryName;
};
