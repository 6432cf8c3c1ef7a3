#pragma once
// Text blocks: the visual string of a right-to-left text layout (platform/rtl_text.h) shaped run by run with a
// Font (platform/text_runs.h) and placed in rows. The display string is not changed: the block only says where each of
// its visual characters goes, so the character and word records of the layout stay the hit-test keys.
//
// Space: layout units (one em = `fontSize` of them), x to the right from the left edge of the alignment box,
// y up from the block's top (rows lie below 0). Every visual index of the layout has a PlacedGlyph; '\n', the
// characters that are not drawn and the white space a row was broken at have none placed (row -1).
//
// Rows: each logical line ('\n') starts a row. With wrapWidth > 0 a line breaks at white space so that its rows
// stay within the width: a row is a run of whole words in reading order, the white space at a break belongs to
// no row, and a word wider than the width stays whole on a row of its own. A row's cells are its characters'
// visual indices in increasing order (left to right), which is the bidi order of that part of the line.
// Rows align left, centred or right within alignWidth (the widest row when 0).
//
// Vertical: baselines are lineHeight x fontSize x lineSpacing apart (a negative or non-finite spacing counts as
// 0 or 1); the first baseline is the font's ascender below the top; the block is one line height plus the
// distance to the last baseline high.
//
// Hit tests take visible glyphs only (with ink, on a shown row): a point on a glyph's ink, or in its cell (its
// advance across the row's height). Pure data; LayOutTextBlock keeps `block`'s capacity.

#include <cstdint>
#include <vector>

#include "platform/font.h"
#include "platform/rtl_text.h"

namespace platform {

enum class TextAlign { kLeft, kCenter, kRight };

struct TextBlockOptions {
  float fontSize = 14.0f;    // layout units per em
  float lineSpacing = 1.0f;  // times the font's line height between baselines
  float wrapWidth = 0.0f;    // > 0: rows break at white space to stay within it
  float alignWidth = 0.0f;   // the width rows align in; <= 0: the widest row
  TextAlign align = TextAlign::kLeft;
  float tabSize = 4.0f;      // a tab is this many spaces wide
};

struct PlacedGlyph {
  int character = -1;  // the logical character drawn here (for a lam-alef ligature: its lam)
  int row = -1;        // -1: not placed
  float left = 0.0f;   // its cell along the row: the advance it takes
  float right = 0.0f;
  float inkLeft = 0.0f;  // its quad: the glyph's ink box (all zero for a glyph without ink, such as a space)
  float inkBottom = 0.0f;
  float inkRight = 0.0f;
  float inkTop = 0.0f;
  std::uint32_t glyphId = 0;  // in face `face` of the font (see ShapedGlyph): the first of its glyphs
  int face = 0;
  int firstPiece = 0;  // its glyphs with ink, TextBlock::pieces[firstPiece, firstPiece + pieceCount)
  int pieceCount = 0;

  bool hasInk() const { return inkRight > inkLeft && inkTop > inkBottom; }
};

// One glyph with ink of a cell (a letter's body and its dots can be glyphs of their own), its box relative to
// the bottom-left corner of its cell's ink box.
struct GlyphPiece {
  std::uint32_t glyphId = 0;
  int face = 0;
  float left = 0.0f;
  float bottom = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
};

struct PlacedRow {
  int line = 0;            // the logical line it belongs to
  int firstCharacter = 0;  // its logical characters, without the white space of a break
  int characterCount = 0;
  float left = 0.0f;       // x of its first cell
  float width = 0.0f;
  float top = 0.0f;        // y (up): the row's box and baseline
  float baseline = 0.0f;
  float bottom = 0.0f;
  int firstCell = 0;       // its cells in TextBlock::cells
  int cellCount = 0;
  bool shown = true;       // a caller may hide rows (vertical truncation); hidden rows are never hit
};

struct TextBlock {
  std::vector<PlacedGlyph> glyphs;  // one per visual index of the layout
  std::vector<PlacedRow> rows;      // at least one
  std::vector<int> cells;           // the visual indices of each row, left to right, row after row
  std::vector<GlyphPiece> pieces;   // the glyphs of the cells (PlacedGlyph::firstPiece)
  float width = 0.0f;               // the widest row
  float height = 0.0f;

  // The visual index of the visible glyph at (x, y), or -1. Several candidates: the one whose ink centre is
  // nearest among those whose ink holds the point, else the one whose cell holds it.
  int VisualAt(float x, float y) const;
  // The logical character of VisualAt, or -1.
  int CharacterAt(float x, float y) const;
  // The word (index into layout.words) of the visible glyph nearest to (x, y) by the distance to its cell, or
  // -1 when no visible glyph belongs to a word. `layout` is the one the block was made from.
  int WordNearest(float x, float y, const RtlLayout& layout) const;
  // Moves every row, cell and quad.
  void Translate(float dx, float dy);
};

// Lays out `layout` with `font` into `block` (see above).
void LayOutTextBlock(const RtlLayout& layout, const Font& font, const TextBlockOptions& options, TextBlock& block);

}  // namespace platform
