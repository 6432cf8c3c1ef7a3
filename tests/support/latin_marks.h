#pragma once
// What a child who reads Persian must not meet in a picture: a Latin letter or digit, drawn as such (A-Z, a-z,
// 0-9) or as an emoji of one: the enclosed letters (🆕, 🅰, the regional letters), the keycaps (1️⃣) and the
// input symbols (🔟 🔠 🔡 🔢 🔣 🔤).
#include <string>

namespace testsupport {

inline bool IsLatinMark(char32_t c) {
  return (c >= 0x1F100 && c <= 0x1F1FF) || c == 0x20E3 || (c >= 0x1F51F && c <= 0x1F524) || (c >= U'0' && c <= U'9') ||
         (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
}

// The code points of a UTF-8 text.
inline std::u32string DecodeUtf8(const std::string& text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    const std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t c = n == 1 ? b : b & (0xFF >> (n + 1));
    for (std::size_t k = 1; k < n && i + k < text.size(); ++k) c = (c << 6) | (text[i + k] & 0x3F);
    out += c;
    i += n;
  }
  return out;
}

}  // namespace testsupport
