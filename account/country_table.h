#pragma once
// The fixed table of the countries a parent's phone number can belong to: 198 rows, in the order the country list
// of the start screen shows them. Row 0 is Iran; rows 1 to 13 are the countries most of our parents live in, in a
// fixed order of their own; rows 14 to 197 are all other countries in alphabetical order of their English names,
// compared without regard to case. No country is listed twice.
//
// The table is compile-time data: CountryRows() never fails and its views stay valid for the whole program.

#include <cstdint>
#include <span>
#include <string_view>

namespace account {

inline constexpr int kCountryCount = 198;

struct CountryRow {
  std::string_view englishName;  // words joined by "-" ("United-Arab-Emirates", "the-Cook-Islands")
  std::string_view persianName;  // display name of the list row
  std::string_view callingCode;  // dialling code, digits only, no "+"; may be shared by two rows ("1", "7", "212")
  std::int16_t nationalDigits;   // length of a national number without its leading 0; 0 when it is not fixed
};

// All rows in table order.
std::span<const CountryRow, kCountryCount> CountryRows();

}  // namespace account
