/*
 * Edits and checks a digit string owned by the caller; typing and deleting both work at its end.
 */
#include "account/start/digit_entry.h"

#include <algorithm>

namespace account {

// After true the entry is not empty, so a caller can find the new digit at size() - 1.
bool TypeEntryDigit(std::string& entry, int digit, int maxDigits) {
  if (digit < 0 || digit > 9) return false;
  if (static_cast<int>(entry.size()) >= maxDigits) return false;
  entry.push_back(static_cast<char>('0' + digit));
  return true;
}

bool DeleteEntryDigit(std::string& entry) {
  if (entry.empty()) return false;
  entry.pop_back();
  return true;
}

bool IsCompleteEntry(const std::string& entry, int digits) {
  return static_cast<int>(entry.size()) == digits &&
         std::all_of(entry.begin(), entry.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace account
