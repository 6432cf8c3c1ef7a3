/*
 * Applies the chosen country's digit limit to the phone number while it is typed, after a country
 * change and on confirm. The functions keep no state: the caller owns the number text, and the
 * limit is read through one helper.
 */
#include "account/country_phone.h"

#include <algorithm>
#include <cstddef>

namespace account {
namespace {

// A negative limit counts as 0; cast directly, it would become a huge size and lift the limit.
std::size_t Limit(const Country& country) { return static_cast<std::size_t>(std::max(country.limitedDigit, 0)); }

bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

PhoneDigitResult TypePhoneDigit(const Country& country, std::string& phoneNumber, int digit) {
  if (digit < 0 || digit > 9) return PhoneDigitResult::NotADigit;
  if (phoneNumber.size() >= Limit(country)) return PhoneDigitResult::NumberFull;
  if (digit == 0 && phoneNumber.empty()) return PhoneDigitResult::LeadingZeroIgnored;
  phoneNumber.push_back(static_cast<char>('0' + digit));
  return PhoneDigitResult::Appended;
}

bool CutPhoneNumberToLimit(const Country& country, std::string& phoneNumber) {
  if (phoneNumber.size() <= Limit(country)) return false;
  phoneNumber.resize(Limit(country));
  return true;
}

PhoneNumberCheck CheckPhoneNumber(const Country& country, std::string_view phoneNumber) {
  if (phoneNumber.empty()) return PhoneNumberCheck::Empty;
  if (!AllDigits(phoneNumber) || phoneNumber.size() > Limit(country)) return PhoneNumberCheck::NotValid;
  if (country.selectedCountryName == "Iran" && phoneNumber.front() != '9') return PhoneNumberCheck::NotValid;
  // Longer numbers were refused above, so a fixed length now accepts only an exact match: 9 digits
  // against a limit of 10 are TooShort.
  if (country.isLimitedDigit && phoneNumber.size() < Limit(country)) return PhoneNumberCheck::TooShort;
  return PhoneNumberCheck::Accepted;
}

std::string PrefixLabelText(std::string_view callingCode) { return "+ " + std::string(callingCode); }

}  // namespace account
