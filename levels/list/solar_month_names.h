#pragma once
// The twelve solar-hijri month names a month-list row shows, Farvardin first, in reading order (logical UTF-8).

#include <array>
#include <string_view>

inline constexpr std::array<std::string_view, 12> kSolarMonthNames{
    "فروردین", "اردیبهشت", "خرداد", "تیر", "مرداد", "شهریور", "مهر", "آبان", "آذر", "دی", "بهمن", "اسفند"};
