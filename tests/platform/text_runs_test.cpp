#include "platform/text_runs.h"

#include <fribidi.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/font.h"
#include "platform/rtl_text.h"

namespace {

using platform::Font;
using platform::LayOutRtlText;
using platform::RtlLayout;
using platform::ShapedGlyph;

std::u32string CodePoints(const RtlLayout& layout) {
  std::u32string out;
  for (const platform::RtlCharacter& c : layout.characters) out += c.codePoint;
  return out;
}

// The logical characters whose glyphs a line draws, left to right: the clusters in the order HarfBuzz placed them.
std::vector<int> ClustersLeftToRight(const std::vector<ShapedGlyph>& glyphs) {
  std::vector<int> order;
  for (const ShapedGlyph& g : glyphs)
    if (order.empty() || order.back() != g.cluster) order.push_back(g.cluster);
  return order;
}

// FriBidi's own visual order of the same right-to-left paragraph, kept to the characters in `drawn`.
std::vector<int> FriBidiOrder(const std::u32string& text, const std::vector<int>& drawn) {
  const auto length = static_cast<FriBidiStrIndex>(text.size());
  std::vector<FriBidiChar> logical(text.begin(), text.end());
  std::vector<FriBidiChar> visual(text.size() + 1);
  std::vector<FriBidiStrIndex> visualToLogical(text.size() + 1);
  FriBidiParType base = FRIBIDI_PAR_RTL;
  fribidi_log2vis(logical.data(), length, &base, visual.data(), nullptr, visualToLogical.data(), nullptr);
  std::vector<int> order;
  for (FriBidiStrIndex v = 0; v < length; ++v) {
    const int logicalIndex = visualToLogical[static_cast<std::size_t>(v)];
    if (std::find(drawn.begin(), drawn.end(), logicalIndex) != drawn.end()) order.push_back(logicalIndex);
  }
  return order;
}

std::vector<std::uint32_t> GlyphsOfCluster(const std::vector<ShapedGlyph>& glyphs, int cluster) {
  std::vector<std::uint32_t> ids;
  for (const ShapedGlyph& g : glyphs)
    if (g.cluster == cluster) ids.push_back(g.glyphId);
  return ids;
}

// What the font draws for a presentation form code point on its own: the glyphs of that joining form.
std::vector<std::uint32_t> GlyphsOfForm(const Font& font, char32_t form) {
  std::vector<ShapedGlyph> glyphs;
  const std::u32string text(1, form);
  font.Shape(text, glyphs);
  return GlyphsOfCluster(glyphs, 0);
}

struct RunCase {
  std::string name;
  std::string text;
  std::vector<int> leftToRight;                   // the logical characters drawn, left to right
  std::vector<std::pair<int, char32_t>> forms;  // a character and the presentation form its glyphs must match
};
void PrintTo(const RunCase& c, std::ostream* out) { *out << c.name; }

class TextRuns : public testing::TestWithParam<RunCase> {};

TEST_P(TextRuns, GlyphsFollowFriBidiVisualOrderInTheirJoiningForms) {
  const RunCase& c = GetParam();
  const auto font = Font::Find("");
  ASSERT_TRUE(font->available()) << "no font found: run scripts/setup";
  const RtlLayout layout = LayOutRtlText(c.text);
  ASSERT_EQ(layout.lines.size(), 1u);
  std::vector<ShapedGlyph> glyphs;
  platform::ShapeLine(layout, layout.lines[0], *font, glyphs);

  const std::vector<int> order = ClustersLeftToRight(glyphs);
  EXPECT_EQ(order, c.leftToRight);
  EXPECT_EQ(order, FriBidiOrder(CodePoints(layout), order));
  for (const auto& [character, form] : c.forms) {
    EXPECT_EQ(GlyphsOfCluster(glyphs, character), GlyphsOfForm(*font, form))
        << "character " << character << " is not drawn as U+" << std::hex << static_cast<unsigned>(form);
  }
}

// Persian digits: ۰ U+06F0 .. ۹ U+06F9. Forms of beh: isolated FE8F, initial FE91, final FE90; meem: initial
// FEE3; farsi yeh: final FBFD; seen: initial FEB3.
INSTANTIATE_TEST_SUITE_P(
    TextRuns, TextRuns,
    testing::Values(
        RunCase{"TwoDigitNumber", "۲۴", {0, 1}, {}},
        RunCase{"ThreeDigitNumber", "۱۲۵", {0, 1, 2}, {}},
        RunCase{"AsciiDigits", "24", {0, 1}, {}},
        // "۲۴ سیب": the number stays left to right at the right end of the sentence.
        RunCase{"TwoDigitNumberStartingASentence", "۲۴ سیب", {5, 4, 3, 2, 0, 1}, {{3, U'\uFEB3'}}},
        // "من ۱۲۵ سال": number in the middle.
        RunCase{"ThreeDigitNumberInsideASentence", "من ۱۲۵ سال", {9, 8, 7, 6, 3, 4, 5, 2, 1, 0}, {}},
        RunCase{"Time", "۱۲:۳۰", {0, 1, 2, 3, 4}, {}},
        // "می‌روم": the ZWNJ ends the joined "می" (yeh final) and draws nothing.
        RunCase{"WordWithZwnj", "می‌روم", {5, 4, 3, 1, 0}, {{0, U'\uFEE3'}, {1, U'\uFBFD'}}},
        // "سلام Sara جان": the Latin name reads left to right between the Persian words (the font draws the
        // lam-alef of سلام as two glyphs, alef left of lam).
        RunCase{"LatinNameInAPersianSentence", "سلام Sara جان", {12, 11, 10, 9, 5, 6, 7, 8, 4, 3, 2, 1, 0}, {}},
        RunCase{"LoneLetter", "ب", {0}, {{0, U'\uFE8F'}}},
        RunCase{"LetterWithATrailingZwj", "ب\u200D", {0}, {{0, U'\uFE91'}}},
        RunCase{"LetterBetweenZwjs", "\u200Dب\u200D", {1}, {{1, U'\uFE92'}}}),
    [](const auto& testCase) { return testCase.param.name; });

// The Persian four, six and seven are drawn as the font's own glyphs for them, the Persian forms, and not as the
// Urdu or Arabic forms the system's Naskh font swaps in through its localised forms (a seven drawn as an L).
TEST(TextRunsDigits, PersianFourSixAndSevenKeepTheirPersianForms) {
  const auto font = Font::Find("");
  ASSERT_TRUE(font->available()) << "no font found: run scripts/setup";
  FT_Library library = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  const Font::FaceFile file = font->FaceFileOf(0);
  FT_Face face = nullptr;
  ASSERT_EQ(FT_New_Face(library, file.file.c_str(), file.index, &face), 0) << file.file;
  for (const char* text : {"۴۶۷", "۱۴ و ۱۶ و ۱۷", "۷"}) {
    const RtlLayout layout = LayOutRtlText(text);
    ASSERT_EQ(layout.lines.size(), 1u);
    std::vector<ShapedGlyph> glyphs;
    platform::ShapeLine(layout, layout.lines[0], *font, glyphs);
    int checked = 0;
    for (const ShapedGlyph& glyph : glyphs) {
      const char32_t c = layout.characters[static_cast<std::size_t>(glyph.cluster)].codePoint;
      if (c != U'\u06F4' && c != U'\u06F6' && c != U'\u06F7') continue;
      ++checked;
      EXPECT_EQ(glyph.face, 0);
      EXPECT_EQ(glyph.glyphId, FT_Get_Char_Index(face, c)) << text << ": U+" << std::hex << static_cast<unsigned>(c);
    }
    EXPECT_GT(checked, 0) << text;
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
}

}  // namespace
