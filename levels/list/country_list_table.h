#pragma once
// The country table the country list shows: one flag sprite and one Persian display name per row, in the order the
// start screen lists its countries. The start screen owns the real table (it lives above this folder); it hands a
// copy of these two columns to the list's data source (DataSourceMgr::SetCountryTable). Plain data.

#include <string>
#include <vector>

#include "engine/assets/sprite.h"

struct CountryListTable {
  std::vector<engine::SpriteRef> flagCountries;     // row i's flag; may be shorter than the names (no flag shown)
  std::vector<std::string> countriesPersianName;    // row i's display name; the table has this many rows
};
