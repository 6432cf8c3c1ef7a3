/*
 * Swaps each ASCII digit of the number's decimal text for its Persian digit, encoded by hand as
 * UTF-8, and copies other characters unchanged.
 */
#include "platform/persian_digits.h"

namespace platform {

std::string PersianDigits(long long value) {
  std::string text;
  for (char c : std::to_string(value)) {
    if (c < '0' || c > '9') {
      text += c;
      continue;
    }
    const char32_t digit = U'\u06F0' + static_cast<char32_t>(c - '0');  // two bytes of UTF-8: 0xDB 0xB0..0xB9
    text += static_cast<char>(0xC0 | (digit >> 6));
    text += static_cast<char>(0x80 | (digit & 0x3F));
  }
  return text;
}

}  // namespace platform
