#include "platform/rtl_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

using platform::LayOutRtlText;
using platform::RtlLayout;
using platform::TextDirection;

std::string Utf8(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string Hex(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04X ", static_cast<unsigned>(c));
    out += buffer;
  }
  return out;
}

std::u32string ShapedInLogicalOrder(const RtlLayout& layout) {
  std::u32string out;
  for (const auto& c : layout.characters) out += c.shaped;
  return out;
}

// What every layout must hold, whatever the text: the visual string and the records agree with each other.
void ExpectConsistent(const RtlLayout& layout) {
  ASSERT_EQ(layout.visualToLogical.size(), layout.visualCodePoints.size());
  EXPECT_EQ(layout.visual, Utf8(layout.visualCodePoints));
  std::map<int, int> users;  // visual index -> number of characters drawn there
  for (const auto& c : layout.characters) {
    if (c.visualIndex < 0) continue;
    ASSERT_LT(static_cast<std::size_t>(c.visualIndex), layout.visualCodePoints.size());
    EXPECT_EQ(layout.visualCodePoints[static_cast<std::size_t>(c.visualIndex)], c.shaped)
        << "character " << c.logicalIndex;
    ++users[c.visualIndex];
    const int drawn = layout.CharacterAtVisual(c.visualIndex);
    if (c.ligature) {
      EXPECT_TRUE(drawn == c.logicalIndex || drawn == c.logicalIndex - 1) << "character " << c.logicalIndex;
    } else {
      EXPECT_EQ(drawn, c.logicalIndex);
    }
    EXPECT_EQ(layout.WordAtVisual(c.visualIndex), c.word);
  }
  for (int v = 0; v < static_cast<int>(layout.visualCodePoints.size()); ++v) {
    const auto& drawn = layout.characters[static_cast<std::size_t>(layout.CharacterAtVisual(v))];
    EXPECT_EQ(users[v], drawn.ligature ? 2 : 1) << "visual " << v;
  }
  for (std::size_t w = 0; w < layout.words.size(); ++w) {
    const auto& word = layout.words[w];
    for (int i = word.firstCharacter; i <= word.lastCharacter; ++i) {
      EXPECT_EQ(layout.characters[static_cast<std::size_t>(i)].word, static_cast<int>(w));
    }
  }
}

// Letter forms. Each case is a short word; `forms` are the expected shaped forms in logical order, `drawn` what
// is drawn in reading order when that differs (a ligature drawn once, a ZWNJ not drawn).
struct FormCase {
  std::string name;
  std::u32string text;
  std::u32string forms;
  std::u32string drawn = {};
};
void PrintTo(const FormCase& c, std::ostream* out) { *out << c.name; }

class LetterForms : public testing::TestWithParam<FormCase> {};

TEST_P(LetterForms, ShapeToPresentationFormsAndReverseForDisplay) {
  const FormCase& c = GetParam();
  const RtlLayout layout = LayOutRtlText(Utf8(c.text));
  EXPECT_EQ(Hex(ShapedInLogicalOrder(layout)), Hex(c.forms));
  // One right-to-left word: drawn left to right, it is its forms backwards.
  const std::u32string& drawn = c.drawn.empty() ? c.forms : c.drawn;
  const std::u32string reversed(drawn.rbegin(), drawn.rend());
  EXPECT_EQ(Hex(layout.visualCodePoints), Hex(reversed));
  ExpectConsistent(layout);
}

// beh (U+0628) is the dual-joining neighbour: initial FE91, medial FE92, final FE90, isolated FE8F.
INSTANTIATE_TEST_SUITE_P(
    RtlText, LetterForms,
    testing::Values(
        FormCase{"PehIsolated", U"\u067E", U"\uFB56"}, FormCase{"PehInitial", U"\u067E\u0628", U"\uFB58\uFE90"},
        FormCase{"PehMedial", U"\u0628\u067E\u0628", U"\uFE91\uFB59\uFE90"},
        FormCase{"PehFinal", U"\u0628\u067E", U"\uFE91\uFB57"},
        FormCase{"TchehIsolated", U"\u0686", U"\uFB7A"},
        FormCase{"TchehInitial", U"\u0686\u0628", U"\uFB7C\uFE90"},
        FormCase{"TchehMedial", U"\u0628\u0686\u0628", U"\uFE91\uFB7D\uFE90"},
        FormCase{"TchehFinal", U"\u0628\u0686", U"\uFE91\uFB7B"},
        // jeh joins only to the letter before it: no initial or medial form, and the next letter starts afresh.
        FormCase{"JehIsolated", U"\u0698", U"\uFB8A"},
        FormCase{"JehAtWordStart", U"\u0698\u0628", U"\uFB8A\uFE8F"},
        FormCase{"JehInsideWord", U"\u0628\u0698\u0628", U"\uFE91\uFB8B\uFE8F"},
        FormCase{"JehFinal", U"\u0628\u0698", U"\uFE91\uFB8B"},
        FormCase{"KehehIsolated", U"\u06A9", U"\uFB8E"},
        FormCase{"KehehInitial", U"\u06A9\u0628", U"\uFB90\uFE90"},
        FormCase{"KehehMedial", U"\u0628\u06A9\u0628", U"\uFE91\uFB91\uFE90"},
        FormCase{"KehehFinal", U"\u0628\u06A9", U"\uFE91\uFB8F"},
        FormCase{"GafIsolated", U"\u06AF", U"\uFB92"},
        FormCase{"GafInitial", U"\u06AF\u0628", U"\uFB94\uFE90"},
        FormCase{"GafMedial", U"\u0628\u06AF\u0628", U"\uFE91\uFB95\uFE90"},
        FormCase{"GafFinal", U"\u0628\u06AF", U"\uFE91\uFB93"},
        FormCase{"FarsiYehIsolated", U"\u06CC", U"\uFBFC"},
        FormCase{"FarsiYehInitial", U"\u06CC\u0628", U"\uFBFE\uFE90"},
        FormCase{"FarsiYehMedial", U"\u0628\u06CC\u0628", U"\uFE91\uFBFF\uFE90"},
        FormCase{"FarsiYehFinal", U"\u0628\u06CC", U"\uFE91\uFBFD"},
        // The Arabic kaf and yeh keep their own forms, distinct from keheh and farsi yeh.
        FormCase{"ArabicKafIsolated", U"\u0643", U"\uFED9"}, FormCase{"ArabicYehIsolated", U"\u064A", U"\uFEF1"},
        // The lam-alef pair becomes one ligature; both characters carry it.
        FormCase{"LamAlefIsolated", U"\u0644\u0627", U"\uFEFB\uFEFB", U"\uFEFB"},
        FormCase{"LamAlefFinal", U"\u0628\u0644\u0627", U"\uFE91\uFEFC\uFEFC", U"\uFE91\uFEFC"},
        FormCase{"LamAlefMaddaIsolated", U"\u0644\u0622", U"\uFEF5\uFEF5", U"\uFEF5"},
        // ZWNJ breaks the joining on both sides; it is not drawn, so it is absent from the visual string.
        FormCase{"ZwnjBreaksJoining", U"\u0628\u200C\u0628", U"\uFE8F\u200C\uFE8F", U"\uFE8F\uFE8F"},
        FormCase{"WithoutZwnjTheyJoin", U"\u0628\u0628", U"\uFE91\uFE90"}),
    [](const auto& testCase) { return testCase.param.name; });

TEST(RtlText, ZwnjIsNotDrawnButStaysInItsWord) {
  // "mi-khaham" (I want): meem initial, farsi yeh final before the ZWNJ, then khah starts a new joined group.
  const RtlLayout layout = LayOutRtlText(Utf8(U"\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645"));
  ExpectConsistent(layout);
  EXPECT_EQ(Hex(ShapedInLogicalOrder(layout)), Hex(U"\uFEE3\uFBFD\u200C\uFEA7\uFEEE\uFE8D\uFEEB\uFEE2"));
  EXPECT_EQ(layout.visualCodePoints.size(), 7u);
  EXPECT_EQ(layout.characters[2].visualIndex, -1);
  ASSERT_EQ(layout.words.size(), 1u);
  EXPECT_EQ(layout.characters[2].word, 0);
  EXPECT_EQ(layout.words[0].lastCharacter, 7);
  EXPECT_EQ(layout.words[0].shapedText, Utf8(U"\uFEE3\uFBFD\uFEA7\uFEEE\uFE8D\uFEEB\uFEE2"));
}

TEST(RtlText, AsGivenDrawsEveryCharacterAsItselfInReadingOrder) {
  // Already in display form (what a TextMesh or a left-to-right UI text shows): nothing is shaped or reordered,
  // undrawn characters still drop out, words are still found.
  const std::u32string text = U"\u0633\u0644\u0627\u0645\u200C ab\n12";
  const RtlLayout layout = LayOutRtlText(Utf8(text), TextDirection::kAsGiven);
  ExpectConsistent(layout);
  EXPECT_EQ(Hex(layout.visualCodePoints), Hex(U"\u0633\u0644\u0627\u0645 ab\n12"));
  EXPECT_EQ(layout.characters[4].visualIndex, -1);
  EXPECT_FALSE(layout.characters[1].ligature);
  ASSERT_EQ(layout.words.size(), 3u);
  EXPECT_EQ(layout.words[0].lastCharacter, 4);
  EXPECT_FALSE(layout.lines[0].rightToLeft);
}

TEST(RtlText, LigatureIsOneVisualCharacterForTwoLetters) {
  // "salam": seen, lam-alef, meem.
  const RtlLayout layout = LayOutRtlText(Utf8(U"\u0633\u0644\u0627\u0645"));
  ExpectConsistent(layout);
  EXPECT_EQ(Hex(layout.visualCodePoints), Hex(U"\uFEE1\uFEFC\uFEB3"));
  const auto& lam = layout.characters[1];
  const auto& alef = layout.characters[2];
  EXPECT_TRUE(lam.ligature);
  EXPECT_TRUE(alef.ligature);
  EXPECT_EQ(lam.visualIndex, 1);
  EXPECT_EQ(alef.visualIndex, 1);
  EXPECT_FALSE(layout.characters[0].ligature);
  // A tap on the ligature finds the lam, the first of the pair in reading order.
  EXPECT_EQ(layout.CharacterAtVisual(1), 1);
  // The word's shaped text holds the ligature once and starts with the shaped first letter.
  ASSERT_EQ(layout.words.size(), 1u);
  EXPECT_EQ(layout.words[0].shapedText, Utf8(U"\uFEB3\uFEFC\uFEE1"));
  EXPECT_EQ(layout.words[0].text, Utf8(U"\u0633\u0644\u0627\u0645"));
}

TEST(RtlText, WordStartingWithLamAlefStartsWithTheLigature) {
  const RtlLayout layout = LayOutRtlText(Utf8(U"\u0644\u0627\u0644\u0647 \u0628"));
  ExpectConsistent(layout);
  ASSERT_EQ(layout.words.size(), 2u);
  EXPECT_EQ(layout.words[0].firstCharacter, 0);
  EXPECT_EQ(layout.words[0].shapedText, Utf8(U"\uFEFB\uFEDF\uFEEA"));
}

struct OrderCase {
  std::string name;
  std::u32string text;
  TextDirection direction;
  std::u32string visual;
};
void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.name; }

class Ordering : public testing::TestWithParam<OrderCase> {};

TEST_P(Ordering, GivesTheVisualString) {
  const OrderCase& c = GetParam();
  const RtlLayout layout = LayOutRtlText(Utf8(c.text), c.direction);
  EXPECT_EQ(Hex(layout.visualCodePoints), Hex(c.visual));
  EXPECT_EQ(platform::ShapeAndReorder(Utf8(c.text), c.direction), Utf8(c.visual));
  ExpectConsistent(layout);
}

// salam = FEB3 FEFC FEE1 in reading order; ketab (keheh teh alef beh) = FB90 FE98 FE8E FE8F.
INSTANTIATE_TEST_SUITE_P(
    RtlText, Ordering,
    testing::Values(
        OrderCase{"PersianThenDigitsThenLatin", U"\u0633\u0644\u0627\u0645 12 abc", TextDirection::kRightToLeft,
                  U"abc 12 \uFEE1\uFEFC\uFEB3"},
        OrderCase{"PersianDigitsKeepTheirOrder", U"\u06A9\u062A\u0627\u0628 \u06F1\u06F2\u06F3",
                  TextDirection::kRightToLeft, U"\u06F1\u06F2\u06F3 \uFE8F\uFE8E\uFE98\uFB90"},
        OrderCase{"DecimalNumberInsidePersian", U"\u0628 3.5 \u0628", TextDirection::kRightToLeft,
                  U"\uFE8F 3.5 \uFE8F"},
        OrderCase{"LatinPhraseInsidePersian", U"\u0633\u0644\u0627\u0645 hello world!", TextDirection::kRightToLeft,
                  U"!hello world \uFEE1\uFEFC\uFEB3"},
        OrderCase{"RightToLeftLineStartingWithLatin", U"abc \u0633\u0644\u0627\u0645", TextDirection::kRightToLeft,
                  U"\uFEE1\uFEFC\uFEB3 abc"},
        OrderCase{"LeftToRightLine", U"abc \u0633\u0644\u0627\u0645", TextDirection::kLeftToRight,
                  U"abc \uFEE1\uFEFC\uFEB3"},
        OrderCase{"AutoFollowsTheFirstLatinLetter", U"abc \u0633\u0644\u0627\u0645 d", TextDirection::kAuto,
                  U"abc \uFEE1\uFEFC\uFEB3 d"},
        OrderCase{"AutoFollowsTheFirstPersianLetter", U"\u0633\u0644\u0627\u0645 abc d", TextDirection::kAuto,
                  U"abc d \uFEE1\uFEFC\uFEB3"},
        OrderCase{"BracketsAreMirrored", U"(\u0628)", TextDirection::kRightToLeft, U"(\uFE8F)"},
        OrderCase{"EachLineReorderedAlone", U"\u067E \u0628\n\u062A \u062B", TextDirection::kRightToLeft,
                  U"\uFE8F \uFB56\n\uFE99 \uFE95"},
        OrderCase{"CarriageReturnBeforeNewlineIsNotDrawn", U"ab\r\ncd", TextDirection::kLeftToRight,
                  U"ab\ncd"},
        OrderCase{"BidiMarksAreNotDrawn", U"\u200Fabc\u200E", TextDirection::kLeftToRight, U"abc"},
        OrderCase{"EmptyLinesAreKept", U"\n\n", TextDirection::kRightToLeft, U"\n\n"}),
    [](const auto& testCase) { return testCase.param.name; });

TEST(RtlText, BracketMirroringShowsInTheShapedForm) {
  const RtlLayout layout = LayOutRtlText("(\xD8\xA8)");
  EXPECT_EQ(layout.characters[0].shaped, U')');
  EXPECT_EQ(layout.characters[0].visualIndex, 2);
  EXPECT_EQ(layout.characters[2].shaped, U'(');
}

TEST(RtlText, TwoLinesHaveTheirOwnRecords) {
  // Line 0: "pe be" (right-to-left); line 1: "ab" then "te".
  const RtlLayout layout = LayOutRtlText(Utf8(U"\u067E \u0628\nab \u062A"), TextDirection::kAuto);
  ExpectConsistent(layout);
  ASSERT_EQ(layout.lines.size(), 2u);
  EXPECT_EQ(layout.lines[0].firstCharacter, 0);
  EXPECT_EQ(layout.lines[0].characterCount, 3);
  EXPECT_EQ(layout.lines[0].firstVisual, 0);
  EXPECT_EQ(layout.lines[0].visualCount, 3);
  EXPECT_TRUE(layout.lines[0].rightToLeft);
  EXPECT_EQ(layout.lines[1].firstCharacter, 4);
  EXPECT_EQ(layout.lines[1].characterCount, 4);
  EXPECT_EQ(layout.lines[1].firstVisual, 4);
  EXPECT_EQ(layout.lines[1].visualCount, 4);
  EXPECT_FALSE(layout.lines[1].rightToLeft);
  EXPECT_EQ(Hex(layout.visualCodePoints), Hex(U"\uFE8F \uFB56\nab \uFE95"));

  const auto& newline = layout.characters[3];
  EXPECT_EQ(newline.line, 0);
  EXPECT_EQ(newline.visualIndex, 3);
  EXPECT_EQ(newline.word, -1);
  EXPECT_EQ(layout.characters[4].line, 1);

  ASSERT_EQ(layout.words.size(), 4u);
  EXPECT_EQ(layout.words[2].text, "ab");
  EXPECT_EQ(layout.words[2].line, 1);
  EXPECT_EQ(layout.words[2].firstVisual, 4);
  EXPECT_EQ(layout.words[2].lastVisual, 5);
  EXPECT_EQ(layout.WordAtVisual(3), -1);  // the '\n'
  EXPECT_EQ(layout.WordAtVisual(7), 3);
}

TEST(RtlText, WordRecordsSupportHitTestsAndColouring) {
  // "ketab-ha  man!": a ZWNJ inside the first word, two spaces, punctuation on the second.
  const std::u32string text = U"\u06A9\u062A\u0627\u0628\u200C\u0647\u0627  \u0645\u0646!";
  const RtlLayout layout = LayOutRtlText(Utf8(text));
  ExpectConsistent(layout);
  ASSERT_EQ(layout.words.size(), 2u);
  const auto& first = layout.words[0];
  EXPECT_EQ(first.firstCharacter, 0);
  EXPECT_EQ(first.lastCharacter, 6);
  EXPECT_EQ(first.text, Utf8(text.substr(0, 7)));
  EXPECT_EQ(first.shapedText.substr(0, 3), Utf8(U"\uFB90"));  // keheh, initial form, first in reading order
  const auto& second = layout.words[1];
  EXPECT_EQ(second.firstCharacter, 9);
  EXPECT_EQ(second.lastCharacter, 11);
  // Right-to-left: the second word is drawn left of the first, with '!' at its left end.
  EXPECT_EQ(second.firstVisual, 0);
  EXPECT_EQ(second.lastVisual, 2);
  EXPECT_EQ(first.firstVisual, 5);
  EXPECT_EQ(first.lastVisual, 10);
  // "Colour the first letter of word 0": its character record gives the visual index to colour.
  const int firstLetterVisual = layout.characters[static_cast<std::size_t>(first.firstCharacter)].visualIndex;
  EXPECT_EQ(firstLetterVisual, first.lastVisual);
  EXPECT_EQ(layout.visualCodePoints[static_cast<std::size_t>(firstLetterVisual)], U'\uFB90');
  // The two spaces belong to no word.
  EXPECT_EQ(layout.WordAtVisual(3), -1);
  EXPECT_EQ(layout.WordAtVisual(4), -1);
  EXPECT_EQ(layout.WordAtVisual(-1), -1);
  EXPECT_EQ(layout.WordAtVisual(100), -1);
  EXPECT_EQ(layout.CharacterAtVisual(100), -1);
}

TEST(RtlText, EmptyTextHasOneEmptyLine) {
  const RtlLayout layout = LayOutRtlText("");
  EXPECT_TRUE(layout.visual.empty());
  EXPECT_TRUE(layout.characters.empty());
  EXPECT_TRUE(layout.words.empty());
  ASSERT_EQ(layout.lines.size(), 1u);
  EXPECT_EQ(layout.lines[0].characterCount, 0);
  EXPECT_EQ(layout.lines[0].visualCount, 0);
  EXPECT_FALSE(layout.inputRepaired);
  EXPECT_EQ(layout.CharacterAtVisual(0), -1);
  EXPECT_EQ(platform::ShapeAndReorder(""), "");
}

struct BadInput {
  std::string name;
  std::string bytes;
  std::u32string read;  // the code points as read, in logical order
};
void PrintTo(const BadInput& c, std::ostream* out) { *out << c.name; }

class InvalidUtf8 : public testing::TestWithParam<BadInput> {};

TEST_P(InvalidUtf8, BecomesReplacementCharacters) {
  const BadInput& c = GetParam();
  const RtlLayout layout = LayOutRtlText(c.bytes);
  EXPECT_TRUE(layout.inputRepaired);
  std::u32string read;
  for (const auto& character : layout.characters) read += character.codePoint;
  EXPECT_EQ(Hex(read), Hex(c.read));
  ExpectConsistent(layout);
  for (const auto& character : layout.characters) EXPECT_LT(character.byteOffset, c.bytes.size());
}

INSTANTIATE_TEST_SUITE_P(
    RtlText, InvalidUtf8,
    testing::Values(BadInput{"StrayByte", "\xFF", U"\uFFFD"},
                    BadInput{"TruncatedAtEnd", "a\xC3", U"a\uFFFD"},
                    BadInput{"OverlongSlash", "\xC0\xAF", U"\uFFFD\uFFFD"},
                    BadInput{"EncodedSurrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
                    BadInput{"AboveUnicode", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
                    BadInput{"CutPersianLetterBreaksJoining", "\xD8\xA8\xD9\xD8\xA8", U"\u0628\uFFFD\u0628"},
                    BadInput{"ContinuationBytesOnly", "\x80\x80", U"\uFFFD\uFFFD"}),
    [](const auto& testCase) { return testCase.param.name; });

TEST(RtlText, ReplacementKeepsTheNeighboursAndTheirOffsets) {
  const RtlLayout layout = LayOutRtlText("\xD8\xA8\xD9\xD8\xA8");
  ASSERT_EQ(layout.characters.size(), 3u);
  EXPECT_EQ(layout.characters[0].byteOffset, 0u);
  EXPECT_EQ(layout.characters[1].byteOffset, 2u);
  EXPECT_EQ(layout.characters[2].byteOffset, 3u);
  // The replacement does not join, so both behs stand alone.
  EXPECT_EQ(layout.characters[0].shaped, U'\uFE8F');
  EXPECT_EQ(layout.characters[2].shaped, U'\uFE8F');
}

TEST(RtlText, EmbeddedNulAndOverlongTextAreHandled) {
  const std::string withNul("a\0b", 3);
  const RtlLayout nul = LayOutRtlText(withNul, TextDirection::kLeftToRight);
  EXPECT_EQ(nul.characters.size(), 3u);
  EXPECT_EQ(nul.visual, "ab");  // a control character is not drawn
  EXPECT_FALSE(nul.inputRepaired);

  const std::string huge(platform::kMaxRtlTextBytes + 10, 'x');
  const RtlLayout cut = LayOutRtlText(huge, TextDirection::kLeftToRight);
  EXPECT_TRUE(cut.inputRepaired);
  EXPECT_EQ(cut.characters.size(), platform::kMaxRtlTextBytes);
}

}  // namespace
