#pragma once
// The month-name tables of the birthday picker: the twelve solar month names (Farvardin first), the same names
// pre-shaped for a renderer without right-to-left support, and the Gregorian names. Built once, never change;
// safe to read from any thread after the first call.

#include <array>
#include <string>

namespace birthday {

using MonthNames = std::array<std::string, 12>;

// "فروردین" ... "اسفند", in reading order (logical UTF-8).
const MonthNames& SolarMonthNames();
// Each solar name as drawn: Arabic presentation forms in visual (left-to-right) order, from the platform's
// right-to-left shaping, so a label that draws code points left to right shows it correctly.
const MonthNames& ReversedSolarMonthNames();
// "January" ... "December".
const MonthNames& GregorianMonthNames();

}  // namespace birthday
