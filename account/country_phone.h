#pragma once
// The phone-number rules of the start screen's phone box, applied with the chosen row of its Country.
//
// The number is the text of the digits typed so far ("9121234567"): ASCII digits, without the leading 0 of the
// national form and without the dialling code. The dialling code sent with the account requests is the chosen
// row's code (Country::phoneCountry[selectedIndex]), without "+".
//
// None of these functions fails or reads outside the number: a digit outside 0..9 is refused, a text that did not
// come from the keypad (other characters, too long) is refused on confirm.

#include "account/country.h"

#include <string>
#include <string_view>

namespace account {

enum class PhoneDigitResult {
  Appended,            // the digit was added
  NumberFull,          // the number already holds limitedDigit digits; unchanged
  LeadingZeroIgnored,  // a 0 typed into an empty number (the national 0 is never typed); unchanged
  NotADigit,           // the key was not 0..9; unchanged
};

// The keypad: appends `digit` to `phoneNumber` while the number is shorter than country.limitedDigit, except a
// 0 into an empty number.
PhoneDigitResult TypePhoneDigit(const Country& country, std::string& phoneNumber, int digit);

// Whether a key press hides the message strip: every digit key does, but the ignored leading 0 (and a non-digit).
constexpr bool HidesMessageStrip(PhoneDigitResult result) {
  return result == PhoneDigitResult::Appended || result == PhoneDigitResult::NumberFull;
}

// After a new country is chosen: cuts `phoneNumber` to its first country.limitedDigit characters. Returns true
// when it was cut (the box must show it again).
bool CutPhoneNumberToLimit(const Country& country, std::string& phoneNumber);

enum class PhoneNumberCheck {
  Accepted,
  Empty,     // nothing typed
  NotValid,  // Iran chosen and the first digit is not 9; or characters other than digits, or more than
             // limitedDigit of them (never typed on the keypad)
  TooShort,  // a fixed-length country and fewer than limitedDigit digits
};

// The confirm step, in this order: empty, not valid, too short. A country without a fixed length accepts any
// non-empty number within its limit. Only for selectedCountryName "Iran" must the first digit be 9.
PhoneNumberCheck CheckPhoneNumber(const Country& country, std::string_view phoneNumber);

// The dialling-code label beside the number: "+ " followed by the code ("+ 98").
std::string PrefixLabelText(std::string_view callingCode);

}  // namespace account
