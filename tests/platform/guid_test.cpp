/*
 * Checks GUID creation and the secure random byte source against fixed texts and large samples.
 * GuidTextFault is the shared judge of the text form: the fixed-byte test and the sampling test
 * both pass their results through it and expect an empty answer. The other tests look at how the
 * digits are spread and at the bounds of a buffer fill.
 */
#include "platform/guid.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

using platform::Guid;

// Empty when `text` is a lower-case version-4 GUID text of the RFC 4122 variant; otherwise what is wrong.
std::string GuidTextFault(const std::string& text) {
  // The length goes first because the reads of characters 14 and 19 below need a full 36-character
  // text; an empty text gives "length 0".
  if (text.size() != 36) return "length " + std::to_string(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
      return "character " + std::to_string(i) + " is '" + std::string(1, c) + "'";
    }
  }
  if (text[14] != '4') return "version digit '" + std::string(1, text[14]) + "'";
  if (text[19] != '8' && text[19] != '9' && text[19] != 'a' && text[19] != 'b') {
    return "variant digit '" + std::string(1, text[19]) + "'";
  }
  return {};
}

TEST(Guid, TextShowsBytesInOrderWithVersionAndVariantSet) {
  struct Case {
    const char* name;
    std::array<std::uint8_t, 16> bytes;
    const char* text;
  };
  // FromRandomBytes keeps the low half of byte 6 under a 4 and the low six bits of byte 8 under
  // binary 10. In the last case 0xC6 becomes 0x46, and 0x58 becomes 0x18 | 0x80 = 0x98.
  const Case cases[] = {
      {"AllZero", {}, "00000000-0000-4000-8000-000000000000"},
      {"AllOnes",
       {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
       "ffffffff-ffff-4fff-bfff-ffffffffffff"},
      {"Counting", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, "00010203-0405-4607-8809-0a0b0c0d0e0f"},
      {"VersionAndVariantBitsCleared",
       {0xA0, 0xB1, 0xC2, 0xD3, 0xE4, 0xF5, 0xC6, 0x17, 0x58, 0x39, 0x4A, 0x5B, 0x6C, 0x7D, 0x8E, 0x9F},
       "a0b1c2d3-e4f5-4617-9839-4a5b6c7d8e9f"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Guid guid = Guid::FromRandomBytes(c.bytes);
    EXPECT_EQ(guid.ToString(), c.text);
    EXPECT_EQ(GuidTextFault(guid.ToString()), "");
  }
}

// Each source draws many GUIDs: every one well formed, no two equal.
TEST(Guid, EverySourceGivesWellFormedDistinctGuids) {
  struct Source {
    const char* name;
    std::function<std::string()> draw;
  };
  const Source sources[] = {
      {"NewGuid", [] { return platform::NewGuid(); }},
      {"NewGuidBytes", [] { return platform::NewGuidBytes().ToString(); }},
      {"TryNewSecureGuid",
       [] {
         // An absent GUID becomes a 16-character text, so a machine with no secure source fails
         // with "length 16" instead of dereferencing an empty optional.
         const std::optional<Guid> guid = platform::TryNewSecureGuid();
         return guid ? guid->ToString() : std::string("no secure source");
       }},
      {"NewFallbackGuid", [] { return platform::NewFallbackGuid().ToString(); }},
  };
  constexpr int kDraws = 20000;
  for (const Source& source : sources) {
    SCOPED_TRACE(source.name);
    std::unordered_set<std::string> seen;
    for (int i = 0; i < kDraws; ++i) {
      const std::string text = source.draw();
      const std::string fault = GuidTextFault(text);
      ASSERT_EQ(fault, "") << text;
      ASSERT_TRUE(seen.insert(text).second) << "repeated " << text << " at draw " << i;
    }
  }
}

// The 122 random bits of secure GUIDs are spread evenly: each of the 30 free hex digits takes every value.
TEST(Guid, SecureDigitsCoverEveryHexValue) {
  // Indexed by text position, then by digit value. With 2000 draws, the chance that a given digit
  // never appears at a given free position is (15/16)^2000, about e^-129.
  std::vector<std::array<bool, 16>> seenDigit(36);
  for (int i = 0; i < 2000; ++i) {
    const std::string text = platform::NewGuid();
    for (std::size_t p = 0; p < text.size(); ++p) {
      const char c = text[p];
      if (c == '-') continue;
      // '7' goes to column 7 and 'c' to 99 - 97 + 10 = 12.
      seenDigit[p][static_cast<std::size_t>(c <= '9' ? c - '0' : c - 'a' + 10)] = true;
    }
  }
  for (std::size_t p = 0; p < 36; ++p) {
    if (p == 8 || p == 13 || p == 18 || p == 23 || p == 14 || p == 19) continue;
    for (std::size_t d = 0; d < 16; ++d) {
      EXPECT_TRUE(seenDigit[p][d]) << "digit " << d << " never at position " << p;
    }
  }
}

TEST(SecureRandom, FillsTheWholeBuffer) {
  // A large request (more than one getrandom call may deliver) with a marker past its end.
  std::vector<std::uint8_t> buffer(70000, 0);
  buffer.push_back(0xA5);
  // size() - 1 leaves the marker out of the request, so a changed 0xA5 means the fill ran past its
  // length.
  ASSERT_TRUE(platform::FillSecureRandom(buffer.data(), buffer.size() - 1));
  EXPECT_EQ(buffer.back(), 0xA5);
  // The last 64 bytes are not all zero (chance 2^-512 for a working source).
  bool anyNonZero = false;
  for (std::size_t i = buffer.size() - 65; i < buffer.size() - 1; ++i) anyNonZero = anyNonZero || buffer[i] != 0;
  EXPECT_TRUE(anyNonZero);
  // An empty request succeeds even with a null pointer.
  EXPECT_TRUE(platform::FillSecureRandom(nullptr, 0));
}

}  // namespace
