#pragma once
// The rows of the birthday picker's three wheels (the day, month and year lists), as list row records
// (levels/list/item_data.h: mId is the row's value, isViible false for a blank row). Each wheel has one blank row
// before and after its pickable rows. Pure functions of their inputs: building a wheel again gives the same rows.
//
// Every count comes from designer data or the server's configuration and is checked: a negative count gives no
// rows, a count above kMaxWheelRows is cut to it (logged).

#include <memory>
#include <vector>

#include "levels/list/item_data.h"

namespace birthday {

// The solar year the year wheel counts from (the app's fixed "this year").
inline constexpr int kBaseSolarYear = 1399;
inline constexpr int kMaxWheelRows = 1000;

using WheelRows = std::vector<std::shared_ptr<ItemData>>;

// Day wheel: rows 0..totalDataCount with mId = the row index; rows 0 and totalDataCount are blank. The picker
// passes the month's day count + 1, so rows 1..n are the days.
WheelRows DayWheelRows(int totalDataCount);

// Month wheel: rows 0..totalDataCount with mId = the row index; only rows 1 to 12 are real (a designer count other
// than 13 adds blank rows or leaves months out, never a row without a month name).
WheelRows MonthWheelRows(int totalDataCount);

// Year wheel. The first row's year is baseYear + 1 - minAgeValue; rows i = 0..R with R = maxAgeValue + 2 -
// minAgeValue hold mId = first year - i; rows 0 and R are blank, so the pickable years run from
// baseYear - minAgeValue down to baseYear - maxAgeValue. R < 0 gives no rows. The first year is worked out from
// baseYear on every call (a rebuild never shifts the years again).
struct YearWheel {
  int firstYear = 0;
  WheelRows rows;
};
YearWheel YearWheelRows(int baseYear, int minAgeValue, int maxAgeValue);

}  // namespace birthday
