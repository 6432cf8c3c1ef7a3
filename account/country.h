#pragma once
// Country: the country table behind the phone-number box of the start screen, and the row the parent chose.
//
// The start screen creates one Country when it is created and keeps it for its whole life. The table never
// changes; the chosen row changes only through SelectCountry. The chosen row decides how many digits the keypad
// accepts (limitedDigit) and whether a shorter number is refused (isLimitedDigit); the rules that apply them are
// in account/country_phone.h.
//
// The screen's own parts stay with the screen: the flag sprites (one per row, in table order), the pinned flag
// and the country list object. When it chooses a row it calls SelectCountry, shows the row's flag, takes the row's
// code as its prefix and hides the list itself.
//
// Every look-up is safe with any input: a row index outside the table or a text that names no code changes
// nothing and returns its "none" value.

#include "account/country_table.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class Country {
 public:
  static constexpr int kRowCount = account::kCountryCount;
  // The digit limit of a country without a fixed national length.
  static constexpr int kOpenLengthLimit = 11;

  // Builds the table with row 0 (Iran) chosen: limitedDigit 10, isLimitedDigit true, selectedCountryName "Iran".
  Country();

  // Chooses row i: selectedCountryName = countriesName[i]; with d = phoneCountryDigites[i], isLimitedDigit =
  // (d != 0) and limitedDigit = d, or kOpenLengthLimit when d is 0. An i outside [0, kRowCount) keeps the current
  // choice, logs a warning and returns false.
  bool SelectCountry(int i);

  // True for a row index of the table.
  static constexpr bool IsRow(int i) { return i >= 0 && i < kRowCount; }

  // The English name of the first row (from row 0 on) whose code equals the dialling code written in `prefix`:
  // surrounding blanks are dropped, then a leading "+" with the blanks after it. "+ 1" and "1" give Canada, "7"
  // Kazakhstan, "212" Morocco. Nothing when no row matches (also for an empty or blank text or "+" alone).
  static std::optional<std::string_view> GetCountryName(std::string_view prefix);

  // The code of a dialling-code label: surrounding blanks dropped, then the first character (the label's "+",
  // whatever it is; a whole UTF-8 character is dropped, never a part of one), then surrounding blanks again.
  // "+ 98" gives "98"; a bare "98" gives "8". An empty or blank text gives "".
  static std::string GetTrimePrefix(std::string_view prefix);

  int limitedDigit = 10;         // most digits the number may hold; a fixed-length number must have this many
  bool isLimitedDigit = true;    // the chosen country has a fixed national length
  std::string selectedCountryName = "Iran";  // English name of the chosen row
  int selectedIndex = 0;         // the chosen row

  // The table, parallel by row index, in table order (see account/country_table.h).
  std::array<std::string_view, kRowCount> countriesName{};         // English names, words joined by "-"
  std::array<std::string_view, kRowCount> countriesPersianName{};  // display names of the list rows
  std::array<std::string_view, kRowCount> phoneCountry{};          // dialling codes, digits only, no "+"
  std::array<std::int16_t, kRowCount> phoneCountryDigites{};       // national length; 0 when not fixed
};
