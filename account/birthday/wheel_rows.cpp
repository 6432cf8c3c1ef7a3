/*
 * Builds the row lists of the three picker wheels. Each builder turns a last row index into a
 * checked count, reserves that many rows and fills them through one shared row maker. Each call
 * allocates new row objects, and nothing is kept between calls.
 */
#include "account/birthday/wheel_rows.h"

#include <string>

#include "engine/log.h"

namespace birthday {

namespace {

// The number of rows for a last row index, checked: none below 0, at most kMaxWheelRows.
int RowCount(long long lastRow, const char* wheel) {
  if (lastRow < 0) return 0;
  if (lastRow + 1 > kMaxWheelRows) {
    engine::Debug::LogWarning(std::string("Birthday ") + wheel + " wheel: " + std::to_string(lastRow + 1) +
                              " rows asked; cut to " + std::to_string(kMaxWheelRows));
    return kMaxWheelRows;
  }
  return static_cast<int>(lastRow + 1);
}

std::shared_ptr<ItemData> Row(int value, bool real) {
  auto row = std::make_shared<ItemData>();
  row->mId = value;
  row->isViible = real;
  return row;
}

}  // namespace

WheelRows DayWheelRows(int totalDataCount) {
  const int count = RowCount(totalDataCount, "day");
  WheelRows rows;
  rows.reserve(static_cast<std::size_t>(count));
  // With totalDataCount 31 the loop makes 32 rows, of which rows 1 to 30 are real.
  for (int i = 0; i < count; ++i) rows.push_back(Row(i, i != 0 && i != totalDataCount));
  return rows;
}

WheelRows MonthWheelRows(int totalDataCount) {
  const int count = RowCount(totalDataCount, "month");
  WheelRows rows;
  rows.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) rows.push_back(Row(i, i >= 1 && i <= 12));
  return rows;
}

YearWheel YearWheelRows(int baseYear, int minAgeValue, int maxAgeValue) {
  YearWheel wheel;
  // Worked out in 64 bits so that extreme ages cannot overflow. With baseYear 1399 and ages 3 to
  // 10, first is 1397 and lastRow is 9: ten rows, 1397 down to 1388, of which 1396 to 1389 are
  // real.
  const long long first = static_cast<long long>(baseYear) + 1 - minAgeValue;
  const long long lastRow = static_cast<long long>(maxAgeValue) + 2 - minAgeValue;
  // Leaves room for kMaxWheelRows steps down from the first year, so the cast to int and each
  // firstYear - i below stay in range.
  if (first - kMaxWheelRows < -2'000'000'000LL || first > 2'000'000'000LL) {
    engine::Debug::LogWarning("Birthday year wheel: the ages " + std::to_string(minAgeValue) + " to " +
                              std::to_string(maxAgeValue) + " give no years; no rows");
    wheel.firstYear = baseYear;
    return wheel;
  }
  wheel.firstYear = static_cast<int>(first);
  const int count = RowCount(lastRow, "year");
  wheel.rows.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) wheel.rows.push_back(Row(wheel.firstYear - i, i != 0 && i != lastRow));
  return wheel;
}

}  // namespace birthday
