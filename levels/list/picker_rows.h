#pragma once
// The rows of the lists that are not level lists, built by DataSourceMgr::DoRefreshDataSource for its mode (pure;
// no engine objects). Every row is new, with isshow true; mId is the row's value (its position, or the year for
// year rows) and isViible false marks the blank rows that pad the birthday wheels at both ends.
//
// Counts come from designer data, the start screen or the server's configuration and are checked: a count that
// gives no rows (negative) gives none, and no list grows beyond kMaxListRows (cut, logged).

#include <memory>
#include <vector>

#include "levels/list/country_list_table.h"
#include "levels/list/item_data.h"

namespace picker_rows {

using Rows = std::vector<std::shared_ptr<ItemData>>;

// The solar year the year list counts from: the app's fixed "this year".
inline constexpr int kBaseSolarYear = 1399;
// The most rows one list holds: the designer's default count (10000) for a day or month list, plus row 0.
inline constexpr int kMaxListRows = 10001;
// The rows of the course gallery: one per course screen.
inline constexpr int kCourseRowCount = 3;

// Course gallery: rows mId 0, 1, 2, all real.
Rows CourseRows();

// Country list: rows i = 0 .. min(totalDataCount, the table's row count) - 1, mId i, the table's flag i (empty
// when the flag column is shorter) and Persian name i. totalDataCount < 1 gives none.
Rows CountryRows(const CountryListTable& table, int totalDataCount);

// Day wheel: rows i = 0 .. totalDataCount inclusive, mId i; rows 0 and totalDataCount are blank.
Rows DayRows(int totalDataCount);

// Month wheel: rows i = 0 .. totalDataCount inclusive, mId i; only rows 1 to 12 are real (a count other than 13
// adds blank rows or leaves months out, never a real row without a month name).
Rows MonthRows(int totalDataCount);

// Year wheel. firstYear = baseYear + 1 - minAgeValue and R = maxAgeValue + 2 - minAgeValue; rows i = 0 .. R with
// mId = firstYear - i, rows 0 and R blank, so the pickable years run from baseYear - minAgeValue down to
// baseYear - maxAgeValue. R < 0 gives no rows. Worked out from baseYear on every call: building again gives the
// same years. Ages so large that a year would not fit an int give no rows (logged) and firstYear = baseYear.
struct YearRowsResult {
  int firstYear = kBaseSolarYear;
  Rows rows;
};
YearRowsResult YearRows(int baseYear, int minAgeValue, int maxAgeValue);

// Demonstration rows of the list package's load-more request: `count` rows appended after `firstId`, mId
// firstId, firstId + 1, ..., mName "Item" + mId, real. count < 1 gives none.
Rows DemonstrationRows(int firstId, int count);

}  // namespace picker_rows
