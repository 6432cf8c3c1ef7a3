/*
 * Checks a table that gives each Arabic-script key its four joined forms, and the way back from
 * forms to keys. The table is compared with ICU's Unicode data, then words shaped by the platform
 * are mapped back, and last come fixed pairs with the edge cases. The small helpers convert
 * between UTF-8, which the table uses, and single code points.
 */
#include "games/letters/persian_map/persian_map.h"

#include <gtest/gtest.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <set>
#include <string>

#include "engine/ui/utf8.h"
#include "platform/rtl_text.h"

namespace {

// Next moves the offset past one character, so an offset short of the end means that the form
// holds more. The check does not stop the test, because the function still has to return a value.
char32_t OnlyCodePoint(const std::string& text) {
  std::size_t offset = 0;
  char32_t c = engine::utf8::Next(text, offset);
  EXPECT_EQ(offset, text.size()) << "a form holds one character";
  return c;
}

std::string U8(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) engine::utf8::Append(out, c);
  return out;
}

// A letter of this block takes two bytes in UTF-8, so a longer key is a lam-alef pair, whose
// closing alef never joins to the next letter. For a single letter ICU's joining type decides.
bool JoinsBackwardsOnly(const std::string& key) {
  const char32_t last = static_cast<char32_t>(icu::UnicodeString::fromUTF8(key).char32At(0));
  return key.size() > 2 || u_getIntPropertyValue(static_cast<UChar32>(last), UCHAR_JOINING_TYPE) == U_JT_RIGHT_JOINING;
}

TEST(PersianMapTable, HoldsFortyFiveKeysAndOneHundredFortyFiveDistinctForms) {
  const auto& table = PersianMap::map();
  ASSERT_EQ(table.size(), 45u);
  EXPECT_EQ(table.front().first, "\u0622");
  EXPECT_EQ(table.back().first, "\u0644\u0625");
  std::set<std::string> keys;
  std::set<char32_t> forms;
  for (const auto& [key, slots] : table) {
    EXPECT_TRUE(keys.insert(key).second) << key;
    for (const std::string& form : slots) forms.insert(OnlyCodePoint(form));
  }
  // 45 keys with four slots make 180 entries. Tatweel repeats itself three times and 16 keys that
  // join only backwards repeat two forms each, so 180 - 3 - 32 = 145.
  EXPECT_EQ(forms.size(), 145u);
  for (char32_t form : forms) {
    const std::string* key = PersianMap::KeyOfForm(form);
    ASSERT_NE(key, nullptr);
  }
}

// Each slot holds the presentation form whose compatibility mapping is the key, tagged for that slot; letters
// that join only to the letter before repeat isolated / final in the initial / medial slots.
TEST(PersianMapTable, EveryFormDecomposesToItsKeyWithTheTagOfItsSlot) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
  ASSERT_TRUE(U_SUCCESS(status));
  // The order of the tags is the order of the table's slots: isolated, initial, medial, final.
  const int tags[4] = {U_DT_ISOLATED, U_DT_INITIAL, U_DT_MEDIAL, U_DT_FINAL};
  for (const auto& [key, slots] : PersianMap::map()) {
    // Tatweel has no joined forms to decompose, so the lookup below would fail for it; its four
    // slots hold the character itself.
    if (key == "\u0640") {
      for (const std::string& form : slots) EXPECT_EQ(form, key);
      continue;
    }
    const bool backwardsOnly = JoinsBackwardsOnly(key);
    for (int slot = 0; slot < 4; ++slot) {
      const UChar32 form = static_cast<UChar32>(OnlyCodePoint(slots[static_cast<std::size_t>(slot)]));
      icu::UnicodeString mapping;
      // The raw mapping undoes one step only. A full decomposition would split alef with madda
      // further into alef and a mark, and the result would no longer equal the key.
      ASSERT_TRUE(nfkc->getRawDecomposition(form, mapping)) << key << " slot " << slot;
      std::string mapped;
      mapping.toUTF8String(mapped);
      EXPECT_EQ(mapped, key) << "slot " << slot;
      // For a key such as alef, slot 1 expects the isolated tag of slot 0 and slot 2 the final tag
      // of slot 3. Slots 0 and 3 keep their own.
      const int expectedSlot = backwardsOnly && slot == 1 ? 0 : backwardsOnly && slot == 2 ? 3 : slot;
      EXPECT_EQ(u_getIntPropertyValue(form, UCHAR_DECOMPOSITION_TYPE), tags[expectedSlot]) << key << " slot " << slot;
    }
  }
}

// Text shaped by the platform's right-to-left service maps back to its base letters, for every key in every
// position it can take in a word (alone, first, inside, last).
TEST(PersianMapTable, TextShapedByThePlatformMapsBackForEveryKey) {
  const std::string beh = "\u0628";
  for (const auto& [key, slots] : PersianMap::map()) {
    // Beh joins on both sides, so placing it before or after the key brings out the key's other
    // forms.
    for (const std::string& word : {key, key + beh, beh + key + beh, beh + key}) {
      const platform::RtlLayout layout = platform::LayOutRtlText(word);
      ASSERT_EQ(layout.words.size(), 1u) << word;
      EXPECT_EQ(PersianMap::GetIsolatedCharecterFromStr(layout.words[0].shapedText), word);
    }
  }
}

struct MapCase {
  const char* name;
  std::u32string word;
  std::u32string expected;
};

class PersianMapReverse : public testing::TestWithParam<MapCase> {};

TEST_P(PersianMapReverse, MapsFormsToBaseLetters) {
  EXPECT_EQ(PersianMap::GetIsolatedCharecterFromStr(U8(GetParam().word)), U8(GetParam().expected));
}

// Most forms give one letter, but a lam-alef form grows to two and keeps its place in the word. A
// character that is not a form in the table passes through unchanged, which includes the forms of
// hamza and alef maksura, Latin letters, digits and vowel marks.
INSTANTIATE_TEST_SUITE_P(
    Cases, PersianMapReverse,
    testing::Values(MapCase{"BehIsolated", U"\uFE8F", U"\u0628"}, MapCase{"BehInitial", U"\uFE91", U"\u0628"},
                    MapCase{"BehMedial", U"\uFE92", U"\u0628"}, MapCase{"BehFinal", U"\uFE90", U"\u0628"},
                    MapCase{"TehNoonBeh", U"\uFE97\uFEE8\uFE92", U"\u062A\u0646\u0628"},
                    MapCase{"LamAlefIsolatedGrows", U"\uFEFB", U"\u0644\u0627"},
                    MapCase{"LamAlefFinalKeepsOrder", U"\uFEB3\uFEFC\uFEE1", U"\u0633\u0644\u0627\u0645"},
                    MapCase{"SameFormTwice", U"\uFE91\uFE92\uFE92", U"\u0628\u0628\u0628"},
                    MapCase{"TatweelStays", U"\u0640", U"\u0640"},
                    MapCase{"HamzaAndAlefMaksuraStay", U"\uFE80\uFEEF\uFEF0", U"\uFE80\uFEEF\uFEF0"},
                    MapCase{"KehehAndKafDiffer", U"\uFB8E\uFED9", U"\u06A9\u0643"},
                    MapCase{"FarsiYehAndYehDiffer", U"\uFBFC\uFEF1", U"\u06CC\u064A"},
                    MapCase{"BaseLettersUnchanged", U"\u0633\u0644\u0627\u0645", U"\u0633\u0644\u0627\u0645"},
                    MapCase{"LatinDigitsAndMarksUnchanged", U"ab 12\u064E", U"ab 12\u064E"},
                    MapCase{"Empty", U"", U""}),
    [](const testing::TestParamInfo<MapCase>& c) { return std::string(c.param.name); });

}  // namespace
