/*
 * Copies the shared country table into parallel arrays and derives the digit rules from the chosen
 * row. The prefix look-ups are separate from that choice: they work from their text argument, and
 * for names the table, and leave the chosen row alone.
 */
#include "account/country.h"

#include "engine/log.h"

#include <cstddef>

namespace {

// A fixed ASCII set: the answer does not depend on the locale, and bytes above 127 need no cast as
// they would for std::isspace.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The text without its first character; a UTF-8 lead byte takes its continuation bytes with it.
std::string_view DropFirstCharacter(std::string_view text) {
  if (text.empty()) return text;
  // Continuation bytes have 10 as their top two bits. The loop counts them in so that the cut
  // never lands inside a character; for a plain "+" the length stays 1.
  std::size_t length = 1;
  while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) ++length;
  return text.substr(length);
}

}  // namespace

Country::Country() {
  const auto rows = account::CountryRows();
  for (int i = 0; i < kRowCount; ++i) {
    countriesName[i] = rows[i].englishName;
    countriesPersianName[i] = rows[i].persianName;
    phoneCountry[i] = rows[i].callingCode;
    phoneCountryDigites[i] = rows[i].nationalDigits;
  }
}

bool Country::SelectCountry(int i) {
  // Checked before a field is written, so a refused row leaves the index, name and both digit
  // fields matching each other.
  if (!IsRow(i)) {
    engine::Debug::LogWarning("Country: row " + std::to_string(i) + " is not in the country table; choice kept");
    return false;
  }
  const int digits = phoneCountryDigites[i];
  selectedIndex = i;
  selectedCountryName = std::string(countriesName[i]);
  isLimitedDigit = digits != 0;
  limitedDigit = digits != 0 ? digits : kOpenLengthLimit;
  return true;
}

std::optional<std::string_view> Country::GetCountryName(std::string_view prefix) {
  std::string_view code = TrimBlanks(prefix);
  if (!code.empty() && code.front() == '+') code = TrimBlanks(code.substr(1));
  if (code.empty()) return std::nullopt;
  for (const account::CountryRow& row : account::CountryRows()) {
    if (row.callingCode == code) return row.englishName;
  }
  return std::nullopt;
}

std::string Country::GetTrimePrefix(std::string_view prefix) {
  return std::string(TrimBlanks(DropFirstCharacter(TrimBlanks(prefix))));
}
