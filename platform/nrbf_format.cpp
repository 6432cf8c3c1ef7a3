/*
 * Checks and repairs UTF-8 with ICU's macros and appends integers and strings to a caller's byte
 * vector. The string append does not check its text, so ill-formed text must pass through
 * ToWellFormedUtf8 first, or the reader rejects it.
 */
#include "platform/nrbf_format.h"

#include <unicode/utf8.h>

#include <limits>
#include <stdexcept>

namespace platform::nrbf {

bool IsWellFormedUtf8(std::string_view text) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int64_t>(text.size());
  int64_t i = 0;
  while (i < length) {
    UChar32 c;
    U8_NEXT(bytes, i, length, c);
    if (c < 0) return false;
  }
  return true;
}

std::string ToWellFormedUtf8(std::string_view text) {
  if (IsWellFormedUtf8(text)) return std::string(text);
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int64_t>(text.size());
  std::string out;
  // The result can outgrow this: one bad byte becomes the three bytes of U+FFFD.
  out.reserve(text.size() + 8);
  int64_t i = 0;
  while (i < length) {
    UChar32 c;
    U8_NEXT_OR_FFFD(bytes, i, length, c);
    uint8_t encoded[U8_MAX_LENGTH];
    int32_t n = 0;
    // Needs no bounds check: c is a valid code point or U+FFFD, at most U8_MAX_LENGTH bytes.
    U8_APPEND_UNSAFE(encoded, n, c);
    out.append(reinterpret_cast<const char*>(encoded), static_cast<size_t>(n));
  }
  return out;
}

void AppendInt32(std::vector<uint8_t>& out, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(bits >> shift));
}

void AppendLengthPrefix(std::vector<uint8_t>& out, uint32_t length) {
  while (length >= 0x80) {
    // The cast keeps the low eight bits, the top one marking that more follow: 300 gives AC 02.
    out.push_back(static_cast<uint8_t>(length | 0x80));
    length >>= 7;
  }
  out.push_back(static_cast<uint8_t>(length));
}

void AppendLengthPrefixedString(std::vector<uint8_t>& out, std::string_view text) {
  // Checked before appending, so a throw here leaves `out` unchanged.
  if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    throw std::length_error("nrbf: string longer than a length prefix can state");
  }
  AppendLengthPrefix(out, static_cast<uint32_t>(text.size()));
  out.insert(out.end(), text.begin(), text.end());
}

}  // namespace platform::nrbf
