#include "levels/list/level_number.h"

#include <charconv>
#include <system_error>

std::optional<int> ParseLevelNumber(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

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
