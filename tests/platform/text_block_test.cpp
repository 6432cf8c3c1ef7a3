/*
 * Checks the path from a string to placed glyphs: LayOutRtlText gives logical characters and their
 * visual order, a Font shapes them, and LayOutTextBlock places them in rows of cells. Tests go
 * from a logical character to its cell through visualIndex, and back through visualToLogical or
 * CharacterAt. In the block x grows to the right and y grows upward, so a later row has a smaller
 * top. Positions are floats and are compared with small tolerances, mostly against widths measured
 * from other layouts, not fixed numbers that depend on the installed font.
 */
#include "platform/text_block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/rtl_text.h"
#include "platform/text_runs.h"

namespace {

using platform::Font;
using platform::LayOutRtlText;
using platform::LayOutTextBlock;
using platform::RtlLayout;
using platform::TextAlign;
using platform::TextBlock;
using platform::TextBlockOptions;

// The empty family name selects the default font. The block is filled through an out parameter, so
// a fresh one is made for each call.
TextBlock Lay(const RtlLayout& layout, TextBlockOptions options = {}, std::string_view family = "") {
  TextBlock block;
  LayOutTextBlock(layout, *Font::Find(family), options, block);
  return block;
}

TextBlock LayAtSize(const RtlLayout& layout, float size) {
  TextBlockOptions options;
  options.fontSize = size;
  return Lay(layout, options);
}

// Lays the text out with no wrap width, so this is the natural width that other sizes are compared
// with.
float WidthOf(const std::string& text, float size) { return LayAtSize(LayOutRtlText(text), size).width; }

TEST(Font, TheDefaultFamilyDrawsEveryFormOfThePersianLetters) {
  const auto font = Font::Find("");
  ASSERT_TRUE(font->available()) << "no font found: run scripts/setup";
  EXPECT_EQ(font->family(), platform::kDefaultFontFamily);
  EXPECT_GT(font->metrics().lineHeight, 0.0f);
  // Each letter alone, at the start, in the middle and at the end of a word, and the lam-alef ligature.
  const char* const letters[] = {"ا", "ب", "پ", "ت", "ث", "ج", "چ", "ح", "خ", "د", "ذ", "ر", "ز", "ژ",
                                 "س", "ش", "ص", "ض", "ط", "ظ", "ع", "غ", "ف", "ق", "ک", "گ", "ل", "م",
                                 "ن", "و", "ه", "ی", "ء", "آ", "أ", "ؤ", "إ", "ئ", "ة", "ي", "ك"};
  for (const std::string letter : letters) {
    // Puts the letter in four places: alone, before a beh, between two behs and after a beh.
    // Joining then asks for its isolated, initial, medial and final forms, as far as the letter
    // has them.
    const std::string utf8 = letter + " " + letter + "ب ب" + letter + "ب ب" + letter;
    const RtlLayout layout = LayOutRtlText(utf8);
    std::vector<platform::ShapedGlyph> glyphs;
    font->Shape(layout.visualCodePoints, glyphs);
    for (const platform::ShapedGlyph& glyph : glyphs) {
      // Here the cluster indexes the visual code points, since those are what was passed to Shape.
      const char32_t shaped = layout.visualCodePoints[static_cast<std::size_t>(glyph.cluster)];
      if (shaped == U' ') continue;
      // Face 0 is the family's own face, and glyph id 0 is the font's missing-glyph box. Both must
      // be checked, or a letter borrowed from a fallback face would pass.
      EXPECT_TRUE(glyph.face == 0 && glyph.glyphId != 0) << std::hex << "U+" << static_cast<unsigned>(shaped);
    }
  }
  // Lam-alef alone, lam-alef final, then lam with alef madda, with hamza above and with hamza
  // below. They are looked up directly because the loop above never places a lam before an alef.
  for (char32_t ligature : {U'\uFEFB', U'\uFEFC', U'\uFEF5', U'\uFEF7', U'\uFEF9'}) EXPECT_TRUE(font->HasGlyph(ligature));
}

TEST(Font, AnUnknownFamilyFallsBackToAPersianFontAndLatinLettersToAFallbackFace) {
  const auto font = Font::Find("No Such Family Anywhere");
  ASSERT_TRUE(font->available());
  EXPECT_TRUE(font->HasGlyph(U'\uFEB3'));  // seen, initial
  EXPECT_TRUE(font->HasGlyph(U'a'));
  // The same pointer must come back, even for a name that had to fall back.
  EXPECT_EQ(Font::Find("No Such Family Anywhere"), font) << "fonts are made once per name";
}

TEST(TextBlock, WidthsGrowWithTheFontSizeAndTheText) {
  // Each text starts with the one before it, so each must come out wider.
  const std::string texts[] = {"س", "سل", "سلام", "سلام دوست", "سلام دوست من abc"};
  float previous = 0.0f;
  for (const std::string& text : texts) {
    const float width = WidthOf(text, 20.0f);
    EXPECT_GT(width, previous) << text;
    previous = width;
    // Width scales linearly with size: double the size gives double the width, within a thousandth
    // of it. Rounding advances to whole pixels at each size would break this.
    EXPECT_NEAR(WidthOf(text, 40.0f), 2.0f * width, 1e-3f * width) << text;
    EXPECT_LT(WidthOf(text, 10.0f), width) << text;
  }
  EXPECT_EQ(WidthOf("", 20.0f), 0.0f);
}

TEST(TextBlock, TheCharacterUnderTheCentreOfEachGlyphIsTheCharacterDrawnThere) {
  // Joined letters, a lam-alef ligature, a ZWNJ, a mark, digits and Latin letters.
  for (const std::string text : {"کتاب‌های لاله", "سلام 12 abc", "بَچه‌ها گل"}) {
    const RtlLayout layout = LayOutRtlText(text);
    const TextBlock block = LayAtSize(layout, 32.0f);
    int tested = 0;
    for (const platform::RtlCharacter& c : layout.characters) {
      // A negative index marks a character with no cell of its own, so there is nothing to point
      // at.
      if (c.visualIndex < 0) continue;
      const platform::PlacedGlyph& g = block.glyphs[static_cast<std::size_t>(c.visualIndex)];
      if (!g.hasInk()) {
        // A cell without ink is acceptable only for a character outside any word, such as a space.
        EXPECT_EQ(c.word, -1) << text << " character " << c.logicalIndex << " has no ink";
        continue;
      }
      // The letters of a ligature share one cell, so a hit there gives the single character the
      // map holds for that cell, which need not be the one the loop is at.
      const int expected = layout.visualToLogical[static_cast<std::size_t>(c.visualIndex)];
      EXPECT_EQ(block.CharacterAt((g.inkLeft + g.inkRight) / 2, (g.inkBottom + g.inkTop) / 2), expected)
          << text << " character " << c.logicalIndex;
      ++tested;
    }
    // Guards against passing with nearly everything skipped.
    EXPECT_GT(tested, 5) << text;
  }
}

TEST(TextBlock, RightToLeftCellsRunFromTheRightInReadingOrder) {
  const RtlLayout layout = LayOutRtlText("سلام دوست");
  const TextBlock block = Lay(layout);
  // Characters 0 and 8 are the first and last of the nine in the text. Read from the right, the
  // first ends at the block's right edge and the last begins at 0.
  const auto& seen = block.glyphs[static_cast<std::size_t>(layout.characters[0].visualIndex)];
  const auto& teh = block.glyphs[static_cast<std::size_t>(layout.characters[8].visualIndex)];
  EXPECT_GT(seen.left, teh.left);
  EXPECT_NEAR(seen.right, block.width, 1e-4f);
  EXPECT_NEAR(teh.left, 0.0f, 1e-4f);
}

TEST(TextBlock, MissesAndNearestWords) {
  const RtlLayout layout = LayOutRtlText("سلام دوست");
  TextBlockOptions options;
  options.fontSize = 20.0f;
  const TextBlock block = Lay(layout, options);
  const platform::PlacedRow& row = block.rows[0];
  const float middle = (row.top + row.bottom) / 2;
  const auto& space = block.glyphs[static_cast<std::size_t>(layout.characters[4].visualIndex)];
  // The point is inside the row but over the space, which has no ink to hit. CharacterAt answers
  // -1 there, while WordNearest below still finds a word from well outside the text.
  EXPECT_EQ(block.CharacterAt((space.left + space.right) / 2, row.bottom + 0.1f), -1) << "white space";
  EXPECT_EQ(block.CharacterAt(block.width + 50.0f, middle), -1) << "beside the text";
  EXPECT_EQ(block.CharacterAt(10.0f, row.top + 100.0f), -1) << "above the text";
  EXPECT_EQ(block.WordNearest(block.width + 50.0f, middle, layout), 0) << "right of the first word";
  EXPECT_EQ(block.WordNearest(-50.0f, middle, layout), 1) << "left of the second word";
  // With no word in the layout, even the nearest-word search has to answer -1.
  const RtlLayout blank = LayOutRtlText(" ");
  EXPECT_EQ(Lay(blank).WordNearest(0.0f, 0.0f, blank), -1);
}

TEST(TextBlock, RowsWrapAtWhiteSpaceWithinTheWidth) {
  const RtlLayout layout = LayOutRtlText("یک دو سه چهار");
  TextBlockOptions options;
  options.fontSize = 20.0f;
  const float firstTwo = Lay(LayOutRtlText("یک دو"), options).width;
  const float lastTwo = Lay(LayOutRtlText("سه چهار"), options).width;
  // Wide enough for either pair of words, so the break should fall after the second word and give
  // two rows of two.
  const float width = std::max(firstTwo, lastTwo);
  options.wrapWidth = width;
  const TextBlock block = Lay(layout, options);
  ASSERT_EQ(block.rows.size(), 2u);
  EXPECT_EQ(block.rows[0].firstCharacter, 0);
  EXPECT_EQ(block.rows[0].characterCount, 5);  // "یک دو"; the space after it belongs to no row
  EXPECT_EQ(block.rows[1].firstCharacter, 6);
  // The space at index 5, where the row breaks, either has no cell or has one whose row is -1.
  // Code that uses a glyph's row as an index must allow for that.
  EXPECT_EQ(layout.characters[5].visualIndex >= 0 ? block.glyphs[layout.characters[5].visualIndex].row : -1, -1);
  EXPECT_NEAR(block.rows[0].width, firstTwo, 1e-3f);
  EXPECT_NEAR(block.rows[1].width, lastTwo, 1e-3f);
  EXPECT_LT(block.rows[1].top, block.rows[0].top);
  // Height covers all the rows, so two rows must be taller than one.
  EXPECT_GT(block.height, Lay(LayOutRtlText("یک"), options).height);
  // The reading order holds on each row: the first word at the right end of the first row.
  const auto& yeh = block.glyphs[static_cast<std::size_t>(layout.characters[0].visualIndex)];
  EXPECT_EQ(yeh.row, 0);
  EXPECT_NEAR(yeh.right, block.rows[0].left + block.rows[0].width, 1e-3f);

  options.wrapWidth = 1.0f;  // narrower than every word: one word per row, none cut
  EXPECT_EQ(Lay(layout, options).rows.size(), 4u);
  // A width of 0 turns wrapping off, but a newline in the text still starts a row.
  options.wrapWidth = 0.0f;
  EXPECT_EQ(Lay(LayOutRtlText("یک\nدو"), options).rows.size(), 2u);
}

TEST(TextBlock, RowsAlignInTheirBox) {
  const RtlLayout layout = LayOutRtlText("یک\nسه چهار");
  TextBlockOptions options;
  options.fontSize = 20.0f;
  // The alignment box is set apart from the wrap width, which stays off here; the rows come from
  // the newline.
  options.alignWidth = 500.0f;
  for (TextAlign align : {TextAlign::kLeft, TextAlign::kCenter, TextAlign::kRight}) {
    options.align = align;
    const TextBlock block = Lay(layout, options);
    for (const platform::PlacedRow& row : block.rows) {
      // For a row 100 wide in the box of 500, left is 0 when aligned left, (500 - 100) / 2 = 200
      // when centred and 500 - 100 = 400 when aligned right. Each row uses its own width, not the
      // block's.
      const float expected = align == TextAlign::kLeft ? 0.0f
                             : align == TextAlign::kCenter ? (500.0f - row.width) / 2
                                                           : 500.0f - row.width;
      EXPECT_NEAR(row.left, expected, 1e-3f);
    }
  }
}

TEST(TextBlock, ACodePointNoFontHasKeepsACellAndLineSpacingSpreadsRows) {
  // U+10FFFD is a private use code point, which fonts do not normally cover.
  const RtlLayout layout = LayOutRtlText("a\U0010FFFDb\nc");
  TextBlockOptions options;
  options.fontSize = 20.0f;
  const TextBlock block = Lay(layout, options);
  const auto& missing = block.glyphs[static_cast<std::size_t>(layout.characters[1].visualIndex)];
  // The cell keeps a width although its glyph id is 0, so the missing character still takes up
  // room between its neighbours.
  EXPECT_GT(missing.right - missing.left, 0.0f);
  EXPECT_EQ(missing.glyphId, 0u);
  options.lineSpacing = 2.0f;
  const TextBlock spread = Lay(layout, options);
  // Spacing multiplies the distance between rows. Both differences are negative, as y grows
  // upward, so the factor of 2 holds with the sign.
  EXPECT_NEAR(spread.rows[1].top - spread.rows[0].top, 2.0f * (block.rows[1].top - block.rows[0].top), 1e-3f);
}

TEST(TextBlock, EveryGlyphWithInkIsAPieceOfItsCellInsideTheCellsInk) {
  // A cell can hold several glyphs (the font draws lam-alef as a lam and an alef, both in the ligature's one
  // cell): none may be lost, and each stays inside its cell's ink.
  for (const std::string text : {"سلام بچه‌ها", "کلاس ۲۴", "لا"}) {
    const RtlLayout layout = LayOutRtlText(text);
    const TextBlock block = LayAtSize(layout, 40.0f);
    std::vector<platform::ShapedGlyph> shaped;
    platform::ShapeLine(layout, layout.lines[0], *Font::Find(""), shaped);
    int inked = 0;
    // Counts shaped glyphs whose ink box has an area. Spaces and other empty glyphs yield no piece
    // and must not be expected in the total.
    for (const platform::ShapedGlyph& g : shaped) inked += g.inkRight > g.inkLeft && g.inkTop > g.inkBottom ? 1 : 0;
    int pieces = 0;
    for (std::size_t v = 0; v < block.glyphs.size(); ++v) {
      const platform::PlacedGlyph& g = block.glyphs[v];
      // Counts a cell only when the character it names agrees with the layout's map for that
      // position.
      if (layout.visualToLogical[v] != g.character) continue;
      pieces += g.pieceCount;
      for (int p = g.firstPiece; p < g.firstPiece + g.pieceCount; ++p) {
        const platform::GlyphPiece& piece = block.pieces[static_cast<std::size_t>(p)];
        // Piece coordinates start at the lower left corner of the cell's ink, not of the block.
        // They must not be negative, and inkLeft is added before comparing with inkRight: ink from
        // 12 to 20 allows a piece to reach 8 at most.
        EXPECT_GE(piece.left, -1e-3f) << text;
        EXPECT_GE(piece.bottom, -1e-3f) << text;
        EXPECT_LE(g.inkLeft + piece.right, g.inkRight + 1e-3f) << text;
        EXPECT_LE(g.inkBottom + piece.top, g.inkTop + 1e-3f) << text;
      }
    }
    EXPECT_EQ(pieces, inked) << text;
    // For the bare lam-alef there must be more pieces than visual code points, which takes a cell
    // with several pieces. The longer texts are allowed a shortfall for characters without ink,
    // such as the space.
    EXPECT_GT(pieces, static_cast<int>(layout.visualCodePoints.size()) - (text == "لا" ? 0 : 2)) << text;
  }
}

}  // namespace
