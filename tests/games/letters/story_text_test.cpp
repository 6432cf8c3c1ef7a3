/*
 * Checks the text helpers and the layout tables of the story game, from cutting a string into
 * parts to choosing its font size and minimum width. The functions are called directly with
 * literals, without a world or fixture, so the tests share no state and can run in any order.
 * Lengths are counted in UTF-16 units, not bytes or visible characters, and that count also
 * decides the minimum width.
 */
#include "games/letters/text/story_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/letters/word_in_story/story_layout.h"

namespace {

using Parts = std::vector<std::string>;

// Each blank separates, so n blanks give n + 1 parts: " a " has two and gives three. Empty text
// still gives one empty part, unlike the split into units below, which gives none.
TEST(SplitOnBlanks, KeepsEmptyPartsOfDoubleBlanks) {
  EXPECT_EQ(letters::SplitOnBlanks("a  b"), (Parts{"a", "", "b"}));
  EXPECT_EQ(letters::SplitOnBlanks(" a "), (Parts{"", "a", ""}));
  EXPECT_EQ(letters::SplitOnBlanks(""), (Parts{""}));
  EXPECT_EQ(letters::SplitOnBlanks("\u0628\u0627\u0628\u0627 \u0622\u0628"), (Parts{"\u0628\u0627\u0628\u0627", "\u0622\u0628"}));
}

// The emoji needs a surrogate pair, so the count is 1 + 2 + 1 = 4. Half a pair has no valid UTF-8
// form, hence the replacement character; joining the entries does not restore the text.
TEST(SplitIntoUtf16Units, ACharacterOutsideTheBasicPlaneGivesTwoEntries) {
  const Parts units = letters::SplitIntoUtf16Units("\u0628\U0001F600a");
  ASSERT_EQ(units.size(), 4u);
  EXPECT_EQ(units[0], "\u0628");
  EXPECT_EQ(units[1], "\uFFFD");  // each half of the pair
  EXPECT_EQ(units[2], "\uFFFD");
  EXPECT_EQ(units[3], "a");
  EXPECT_TRUE(letters::SplitIntoUtf16Units("").empty());
  EXPECT_EQ(letters::Utf16Length("\U0001F600"), 2);
}

// The no-break space takes two bytes in UTF-8, so a trim that tests single bytes would miss it.
TEST(TrimWhiteSpace, TrimsUnicodeWhiteSpaceAtBothEnds) {
  EXPECT_EQ(letters::TrimWhiteSpace(" \t\u0628 \u00A0"), "\u0628");
  EXPECT_EQ(letters::TrimWhiteSpace("a b"), "a b");
  EXPECT_EQ(letters::TrimWhiteSpace("   "), "");
}

struct PrefixCase {
  // Becomes part of the test's name, so it must be unique in the suite and free of blanks and
  // punctuation.
  const char* name;
  const char* text;
  const char* prefix;
  bool starts;
};

class CulturePrefix : public testing::TestWithParam<PrefixCase> {};

TEST_P(CulturePrefix, FollowsThePersianCollation) {
  EXPECT_EQ(letters::StartsWithUnderCulture(GetParam().text, GetParam().prefix), GetParam().starts);
}

// A byte comparison would fail the zero-width non-joiner case, where the text's first bytes are
// not the prefix's.
INSTANTIATE_TEST_SUITE_P(
    Cases, CulturePrefix,
    testing::Values(PrefixCase{"SameLetter", "\u0628\u0627\u0628\u0627", "\u0628", true},
                    PrefixCase{"OtherLetter", "\u0633\u06CC\u0628", "\u0628", false},
                    PrefixCase{"LetterInsideOnly", "\u0622\u0628", "\u0628", false},
                    PrefixCase{"ZeroWidthNonJoinerFirstIsIgnored", "\u200C\u0628\u0627\u0628\u0627", "\u0628", true},
                    PrefixCase{"JoinedFormIsAVariantNotTheLetter", "\uFE91\u0627\u0628\u0627", "\u0628", false},
                    PrefixCase{"PehIsNotBeh", "\u067E\u062F\u0631", "\u0628", false},
                    PrefixCase{"EmptyPrefix", "\u0628", "", true},
                    PrefixCase{"EmptyText", "", "\u0628", false}),
    [](const testing::TestParamInfo<PrefixCase>& c) { return std::string(c.param.name); });

struct FontCase {
  const char* name;
  word_in_story::BoardText kind;
  float aspect;
  int parts;
  int fontSize;
};

class StoryFontSize : public testing::TestWithParam<FontCase> {};

TEST_P(StoryFontSize, FollowsTheTable) {
  EXPECT_EQ(word_in_story::FontSizeFor(GetParam().kind, GetParam().aspect, GetParam().parts), GetParam().fontSize);
}

using word_in_story::BoardText;
// The expected sizes fit the aspect times 30 for a scene, 24 for one above 120 parts and 35 for a
// sentence, with halves going to the even number: 0.75 x 30 = 22.5 gives 22, while 1.25 x 30 =
// 37.5 gives 38.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoryFontSize,
    testing::Values(FontCase{"Scene120Parts", BoardText::Scene, 16.f / 9.f, 120, 53},
                    FontCase{"Scene121PartsSmaller", BoardText::Scene, 16.f / 9.f, 121, 43},
                    FontCase{"SceneHalfToEvenDown", BoardText::Scene, 0.75f, 10, 22},
                    FontCase{"SceneHalfToEvenUp", BoardText::Scene, 1.25f, 10, 38},
                    FontCase{"SceneSmallHalfToEven", BoardText::Scene, 1.0625f, 200, 26},
                    FontCase{"SentenceIgnoresPartCount", BoardText::Sentence, 16.f / 9.f, 500, 62},
                    FontCase{"SentenceHalfToEven", BoardText::Sentence, 1.5f, 3, 52}),
    [](const testing::TestParamInfo<FontCase>& c) { return std::string(c.param.name); });

// The limit applies after trimming: the second text is four units long with its blanks and two
// without, so it stays narrow.
TEST(StoryMinimumWidth, TwoCharactersOrFewerAreNarrow) {
  EXPECT_EQ(word_in_story::MinimumWidthFor("\u0627\u0632"), 80.0f);
  EXPECT_EQ(word_in_story::MinimumWidthFor(" \u0627\u0632 "), 80.0f);  // trimmed first
  EXPECT_EQ(word_in_story::MinimumWidthFor("\u0628"), 80.0f);
  EXPECT_EQ(word_in_story::MinimumWidthFor("\u0628\u0627\u0628"), 120.0f);
  EXPECT_EQ(word_in_story::MinimumWidthFor("\U0001F600a"), 120.0f);  // three 16-bit units
}

}  // namespace
