/*
 * Builds the row data for the course, country, day, month, year and demonstration lists. The
 * builders share no state: each returns a fresh vector filled through Row. Where the count depends
 * on arguments, it is worked out in 64 bits and passed through CheckedCount before memory is
 * reserved, so large inputs neither overflow nor allocate without limit.
 */
#include "levels/list/picker_rows.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>

#include "engine/log.h"

namespace picker_rows {

namespace {

// The number of rows for `wanted` rows, checked: none below 1, at most kMaxListRows.
int CheckedCount(long long wanted, const char* list) {
  if (wanted < 1) return 0;
  if (wanted > kMaxListRows) {
    engine::Debug::LogWarning(std::string("List rows: ") + list + " list asked for " + std::to_string(wanted) +
                              " rows; cut to " + std::to_string(kMaxListRows));
    return kMaxListRows;
  }
  return static_cast<int>(wanted);
}

std::shared_ptr<ItemData> Row(int id, bool real) {
  auto row = std::make_shared<ItemData>();
  row->mId = id;
  row->isViible = real;
  row->isshow = true;
  return row;
}

}  // namespace

Rows CourseRows() {
  Rows rows;
  for (int i = 0; i < kCourseRowCount; ++i) rows.push_back(Row(i, true));
  return rows;
}

Rows CountryRows(const CountryListTable& table, int totalDataCount) {
  Rows rows;
  // Returning here also keeps an empty request from logging a mismatch between names and flags.
  if (totalDataCount < 1) return rows;
  const std::size_t names = table.countriesPersianName.size();
  if (table.flagCountries.size() != names) {
    engine::Debug::LogWarning("List rows: the country table has " + std::to_string(names) + " names and " +
                              std::to_string(table.flagCountries.size()) + " flags");
  }
  // Limiting the count to the names makes the name lookup below valid for each row, while flags
  // are tested row by row. With 300 asked for, 250 names and 240 flags, 250 rows result and the
  // last 10 have no flag.
  const int count = CheckedCount(std::min<long long>(totalDataCount, static_cast<long long>(names)), "country");
  rows.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    auto row = Row(i, true);
    const auto at = static_cast<std::size_t>(i);
    if (at < table.flagCountries.size()) row->flagCountries = table.flagCountries[at];
    row->countryName = table.countriesPersianName[at];
    rows.push_back(std::move(row));
  }
  return rows;
}

Rows DayRows(int totalDataCount) {
  // Widened before adding 1, so the largest int does not overflow. A count of -1 gives no rows,
  // and 0 gives a single blank one.
  const int count = CheckedCount(static_cast<long long>(totalDataCount) + 1, "day");
  Rows rows;
  rows.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) rows.push_back(Row(i, i != 0 && i != totalDataCount));
  return rows;
}

Rows MonthRows(int totalDataCount) {
  const int count = CheckedCount(static_cast<long long>(totalDataCount) + 1, "month");
  Rows rows;
  rows.reserve(static_cast<std::size_t>(count));
  // Which rows are real depends on the month number, not on the count: 13 gives rows 0 to 13 with
  // both ends blank.
  for (int i = 0; i < count; ++i) rows.push_back(Row(i, i >= 1 && i <= 12));
  return rows;
}

YearRowsResult YearRows(int baseYear, int minAgeValue, int maxAgeValue) {
  YearRowsResult result;
  result.firstYear = baseYear;
  // For base 1399 and ages 5 to 7, first is 1395 and lastRow is 4: the rows are 1395 (blank),
  // 1394, 1393, 1392 and 1391 (blank).
  const long long first = static_cast<long long>(baseYear) + 1 - minAgeValue;
  const long long lastRow = static_cast<long long>(maxAgeValue) + 2 - minAgeValue;
  constexpr long long kIntMin = std::numeric_limits<int>::min();
  constexpr long long kIntMax = std::numeric_limits<int>::max();
  // The lower test leaves room for a full list below first, so firstYear - i in the loop cannot
  // pass the smallest int.
  if (first > kIntMax || first - kMaxListRows < kIntMin) {
    engine::Debug::LogWarning("List rows: the ages " + std::to_string(minAgeValue) + " to " +
                              std::to_string(maxAgeValue) + " give no years; no rows");
    return result;
  }
  result.firstYear = static_cast<int>(first);
  const int count = CheckedCount(lastRow + 1, "year");
  result.rows.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) result.rows.push_back(Row(result.firstYear - i, i != 0 && i != lastRow));
  return result;
}

Rows DemonstrationRows(int firstId, int count) {
  Rows rows;
  // Room is the number of ids left above firstId. Starting 3 below the largest int, a request for
  // 10 gives 3 rows, and firstId + i stays within int.
  const long long room = static_cast<long long>(std::numeric_limits<int>::max()) - firstId;
  const int checked = CheckedCount(std::min<long long>(count, room), "demonstration");
  rows.reserve(static_cast<std::size_t>(checked));
  for (int i = 0; i < checked; ++i) {
    auto row = Row(firstId + i, true);
    row->mName = "Item" + std::to_string(row->mId);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace picker_rows
