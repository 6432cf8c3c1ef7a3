#pragma once
// The fixed-length digit entries of the sign-in screen: the one-time code (5 digits) and the password (4 digits).
// The entry is the text of the digits typed so far. Nothing here fails or reads outside the text.

#include <string>

namespace account {

inline constexpr int kOtpDigits = 5;       // the code box has five cells
inline constexpr int kPasswordDigits = 4;  // the password box has four stars

// The keypad: appends `digit` (0..9) while `entry` holds fewer than `maxDigits` characters. Returns true when it
// was appended; a full entry or a key outside 0..9 leaves it unchanged and returns false.
bool TypeEntryDigit(std::string& entry, int digit, int maxDigits);

// The delete key: removes the last character. Returns false (unchanged) for an empty entry.
bool DeleteEntryDigit(std::string& entry);

// True when `entry` is exactly `digits` ASCII digits.
bool IsCompleteEntry(const std::string& entry, int digits);

}  // namespace account
