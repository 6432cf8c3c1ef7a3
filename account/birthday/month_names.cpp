/*
 * Each table is a function-local static filled by its initializer on the first call, and later
 * calls return a reference to the same object. The reversed table is made from the solar one month
 * by month, so its first call also builds the solar table if that has not happened yet.
 */
#include "account/birthday/month_names.h"

#include <cstddef>
#include <string>

#include "levels/list/solar_month_names.h"
#include "platform/rtl_text.h"

namespace birthday {

const MonthNames& SolarMonthNames() {
  static const MonthNames names = [] {
    MonthNames copied;
    for (std::size_t i = 0; i < copied.size(); ++i) copied[i] = std::string(kSolarMonthNames[i]);
    return copied;
  }();
  return names;
}

const MonthNames& ReversedSolarMonthNames() {
  static const MonthNames names = [] {
    MonthNames shaped;
    for (std::size_t i = 0; i < shaped.size(); ++i) shaped[i] = platform::ShapeAndReorder(SolarMonthNames()[i]);
    return shaped;
  }();
  return names;
}

const MonthNames& GregorianMonthNames() {
  static const MonthNames names = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
  return names;
}

}  // namespace birthday
