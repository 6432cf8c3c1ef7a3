#include "platform/text_block.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/text_runs.h"

namespace platform {
namespace {

// A little room so that a text measured at its own width fits that width again.
constexpr float kFitSlack = 1e-3f;

// Cells of one visual line from its shaped glyphs (platform/text_runs.h): each drawn character's cell is the
// advance of the glyphs HarfBuzz gave its cluster, its ink relative to where the cell starts when the cells are
// laid side by side in visual order. A drawn character that has no glyph of its own (the font merged it into a
// ligature with the letter before it) gets an empty cell sharing that glyph's quad.
void MeasureLine(const RtlLayout& layout, const RtlLine& line, const Font& font, const TextBlockOptions& options,
                 std::vector<ShapedGlyph>& shaped, TextBlock& block) {
  std::vector<PlacedGlyph>& glyphs = block.glyphs;
  shaped.clear();
  ShapeLine(layout, line, font, shaped);
  const float size = options.fontSize;
  const auto advanceOf = [&](const ShapedGlyph& s, int v) {
    const float advance = s.advance * size;
    return layout.visualCodePoints[static_cast<std::size_t>(v)] == U'\t' ? advance * std::max(options.tabSize, 0.0f)
                                                                          : advance;
  };
  const auto cellOf = [&](const ShapedGlyph& s) -> PlacedGlyph& {
    return glyphs[static_cast<std::size_t>(layout.characters[static_cast<std::size_t>(s.cluster)].visualIndex)];
  };
  const auto inked = [](const ShapedGlyph& s) { return s.inkRight > s.inkLeft && s.inkTop > s.inkBottom; };
  // Widths, the glyph each cell names (the first of its cluster) and how many glyphs with ink it has.
  for (const ShapedGlyph& s : shaped) {
    PlacedGlyph& g = cellOf(s);
    if (g.row != 0) {
      g.row = 0;  // marks a cell that has a glyph until the rows are made
      g.glyphId = s.glyphId;
      g.face = s.face;
    }
    if (inked(s)) ++g.pieceCount;
    g.right += advanceOf(s, layout.characters[static_cast<std::size_t>(s.cluster)].visualIndex);  // its width
  }
  // Where each cell starts along the line (kept in `left` until the rows are made), and its pieces' place.
  float x = 0.0f;
  auto piece = static_cast<int>(block.pieces.size());
  for (int v = line.firstVisual; v < line.firstVisual + line.visualCount; ++v) {
    PlacedGlyph& g = glyphs[static_cast<std::size_t>(v)];
    g.left = x;
    x += g.right;
    g.firstPiece = piece;
    piece += g.pieceCount;
    g.pieceCount = 0;
  }
  block.pieces.resize(static_cast<std::size_t>(piece));
  float pen = 0.0f;
  for (const ShapedGlyph& s : shaped) {
    PlacedGlyph& g = cellOf(s);
    if (inked(s)) {
      GlyphPiece& p = block.pieces[static_cast<std::size_t>(g.firstPiece + g.pieceCount++)];
      p.glyphId = s.glyphId, p.face = s.face;
      p.left = pen - g.left + (s.offsetX + s.inkLeft) * size;
      p.right = pen - g.left + (s.offsetX + s.inkRight) * size;
      p.bottom = (s.offsetY + s.inkBottom) * size;
      p.top = (s.offsetY + s.inkTop) * size;
      if (!g.hasInk()) {
        g.inkLeft = p.left, g.inkRight = p.right, g.inkBottom = p.bottom, g.inkTop = p.top;
      } else {
        g.inkLeft = std::min(g.inkLeft, p.left), g.inkRight = std::max(g.inkRight, p.right);
        g.inkBottom = std::min(g.inkBottom, p.bottom), g.inkTop = std::max(g.inkTop, p.top);
      }
    }
    pen += advanceOf(s, layout.characters[static_cast<std::size_t>(s.cluster)].visualIndex);
  }
  for (int v = line.firstVisual; v < line.firstVisual + line.visualCount; ++v) {
    const PlacedGlyph& g = glyphs[static_cast<std::size_t>(v)];
    for (int i = g.firstPiece; i < g.firstPiece + g.pieceCount; ++i) {
      GlyphPiece& p = block.pieces[static_cast<std::size_t>(i)];
      p.left -= g.inkLeft, p.right -= g.inkLeft, p.bottom -= g.inkBottom, p.top -= g.inkBottom;
    }
  }
  // Characters merged into the glyph of a character before them in reading order share its quad.
  int owner = -1;
  for (int c = line.firstCharacter; c < line.firstCharacter + line.characterCount; ++c) {
    const int v = layout.characters[static_cast<std::size_t>(c)].visualIndex;
    if (v < 0) continue;
    PlacedGlyph& g = glyphs[static_cast<std::size_t>(v)];
    if (g.row == 0) {
      owner = v;
      continue;
    }
    if (owner < 0) continue;
    const PlacedGlyph& by = glyphs[static_cast<std::size_t>(owner)];
    g.glyphId = by.glyphId, g.face = by.face;
    g.firstPiece = by.firstPiece, g.pieceCount = by.pieceCount;
    if (by.hasInk()) {
      const float shift = by.left - g.left;
      g.inkLeft = by.inkLeft + shift, g.inkRight = by.inkRight + shift;
      g.inkBottom = by.inkBottom, g.inkTop = by.inkTop;
    }
  }
}

bool IsBreakSpace(const RtlLayout& layout, int character) {
  return layout.characters[static_cast<std::size_t>(character)].word < 0;
}

// The width a logical character adds to its row: its cell, once per cell (a ligature's alef adds nothing).
float WidthOf(const RtlLayout& layout, const std::vector<PlacedGlyph>& glyphs, int character) {
  const int v = layout.characters[static_cast<std::size_t>(character)].visualIndex;
  if (v < 0 || layout.visualToLogical[static_cast<std::size_t>(v)] != character) return 0.0f;
  return glyphs[static_cast<std::size_t>(v)].right;
}

// Adds the row of characters [first, end) of `line`: its cells left to right, placed from x = 0.
void AddRow(const RtlLayout& layout, int line, int first, int end, TextBlock& block) {
  PlacedRow row;
  row.line = line;
  row.firstCharacter = first;
  row.characterCount = end - first;
  row.firstCell = static_cast<int>(block.cells.size());
  for (int c = first; c < end; ++c) {
    const int v = layout.characters[static_cast<std::size_t>(c)].visualIndex;
    if (v >= 0 && layout.visualToLogical[static_cast<std::size_t>(v)] == c) block.cells.push_back(v);
  }
  const auto begin = block.cells.begin() + row.firstCell;
  std::sort(begin, block.cells.end());
  float x = 0.0f;
  const int rowIndex = static_cast<int>(block.rows.size());
  for (auto it = begin; it != block.cells.end(); ++it) {
    PlacedGlyph& g = block.glyphs[static_cast<std::size_t>(*it)];
    const float advance = g.right;
    g.row = rowIndex;
    g.left = x;
    g.right = x + advance;
    if (g.hasInk()) g.inkLeft += x, g.inkRight += x;
    x += advance;
  }
  row.cellCount = static_cast<int>(block.cells.size()) - row.firstCell;
  row.width = x;
  block.rows.push_back(row);
}

// Breaks one logical line into rows (see the header).
void BreakLine(const RtlLayout& layout, int lineIndex, float wrapWidth, TextBlock& block) {
  const RtlLine& line = layout.lines[static_cast<std::size_t>(lineIndex)];
  const int end = line.firstCharacter + line.characterCount;
  int rowFirst = line.firstCharacter;
  int trailingSpaces = line.firstCharacter;  // where the white space after the row's last word starts
  float x = 0.0f;
  bool rowHasWord = false;
  int c = line.firstCharacter;
  while (c < end) {
    const int wordStart = c;
    float word = 0.0f;
    while (c < end && !IsBreakSpace(layout, c)) word += WidthOf(layout, block.glyphs, c++);
    const int wordEnd = c;
    float spaces = 0.0f;
    while (c < end && IsBreakSpace(layout, c)) spaces += WidthOf(layout, block.glyphs, c++);
    if (wrapWidth > 0.0f && rowHasWord && wordEnd > wordStart && x + word > wrapWidth + kFitSlack) {
      AddRow(layout, lineIndex, rowFirst, trailingSpaces, block);
      rowFirst = wordStart;
      x = 0.0f;
    }
    x += word + spaces;
    rowHasWord = rowHasWord || wordEnd > wordStart;
    trailingSpaces = wordEnd;
  }
  AddRow(layout, lineIndex, rowFirst, end, block);
}

float Distance(float x, float y, float left, float bottom, float right, float top) {
  const float dx = x < left ? left - x : (x > right ? x - right : 0.0f);
  const float dy = y < bottom ? bottom - y : (y > top ? y - top : 0.0f);
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

void LayOutTextBlock(const RtlLayout& layout, const Font& font, const TextBlockOptions& options, TextBlock& block) {
  block.glyphs.assign(layout.visualCodePoints.size(), PlacedGlyph{});
  block.rows.clear();
  block.cells.clear();
  block.pieces.clear();
  for (std::size_t v = 0; v < block.glyphs.size(); ++v) block.glyphs[v].character = layout.visualToLogical[v];

  thread_local std::vector<ShapedGlyph> shaped;
  for (const RtlLine& line : layout.lines) MeasureLine(layout, line, font, options, shaped, block);
  for (PlacedGlyph& g : block.glyphs) g.row = -1;
  // Cells not placed in a row below keep no width.
  for (int l = 0; l < static_cast<int>(layout.lines.size()); ++l) BreakLine(layout, l, options.wrapWidth, block);
  for (PlacedGlyph& g : block.glyphs)
    if (g.row < 0) g = PlacedGlyph{g.character};  // its pieces stay in `pieces`, unused

  block.width = 0.0f;
  for (const PlacedRow& row : block.rows) block.width = std::max(block.width, row.width);
  const float box = options.alignWidth > 0.0f ? options.alignWidth : block.width;

  const FontMetrics& metrics = font.metrics();
  const float size = options.fontSize;
  const float spacing = std::isfinite(options.lineSpacing) ? std::max(options.lineSpacing, 0.0f) : 1.0f;
  const float pitch = metrics.lineHeight * size * spacing;
  for (std::size_t r = 0; r < block.rows.size(); ++r) {
    PlacedRow& row = block.rows[r];
    row.left = options.align == TextAlign::kLeft     ? 0.0f
               : options.align == TextAlign::kCenter ? (box - row.width) * 0.5f
                                                     : box - row.width;
    row.top = -static_cast<float>(r) * pitch;
    row.baseline = row.top - metrics.ascender * size;
    row.bottom = row.baseline - metrics.descender * size;
    for (int i = row.firstCell; i < row.firstCell + row.cellCount; ++i) {
      PlacedGlyph& g = block.glyphs[static_cast<std::size_t>(block.cells[static_cast<std::size_t>(i)])];
      g.left += row.left, g.right += row.left;
      if (g.hasInk()) {
        g.inkLeft += row.left, g.inkRight += row.left;
        g.inkBottom += row.baseline, g.inkTop += row.baseline;
      }
    }
  }
  block.height = metrics.lineHeight * size + static_cast<float>(block.rows.size() - 1) * pitch;
}

int TextBlock::VisualAt(float x, float y) const {
  int onInk = -1;
  float inkDistance = std::numeric_limits<float>::infinity();
  int inCell = -1;
  for (const PlacedRow& row : rows) {
    if (!row.shown) continue;
    for (int i = row.firstCell; i < row.firstCell + row.cellCount; ++i) {
      const int v = cells[static_cast<std::size_t>(i)];
      const PlacedGlyph& g = glyphs[static_cast<std::size_t>(v)];
      if (!g.hasInk()) continue;
      if (x >= g.inkLeft && x <= g.inkRight && y >= g.inkBottom && y <= g.inkTop) {
        const float dx = x - (g.inkLeft + g.inkRight) * 0.5f;
        const float dy = y - (g.inkBottom + g.inkTop) * 0.5f;
        const float d = dx * dx + dy * dy;
        if (d < inkDistance) inkDistance = d, onInk = v;
      } else if (inCell < 0 && x >= g.left && x < g.right && y >= row.bottom && y <= row.top) {
        inCell = v;
      }
    }
  }
  return onInk >= 0 ? onInk : inCell;
}

int TextBlock::CharacterAt(float x, float y) const {
  const int v = VisualAt(x, y);
  return v < 0 ? -1 : glyphs[static_cast<std::size_t>(v)].character;
}

int TextBlock::WordNearest(float x, float y, const RtlLayout& layout) const {
  int nearest = -1;
  float best = std::numeric_limits<float>::infinity();
  for (const PlacedRow& row : rows) {
    if (!row.shown) continue;
    for (int i = row.firstCell; i < row.firstCell + row.cellCount; ++i) {
      const PlacedGlyph& g = glyphs[static_cast<std::size_t>(cells[static_cast<std::size_t>(i)])];
      if (!g.hasInk() || g.character < 0) continue;
      const int word = layout.characters[static_cast<std::size_t>(g.character)].word;
      if (word < 0) continue;
      const float d = Distance(x, y, g.left, row.bottom, g.right, row.top);
      if (d < best) best = d, nearest = word;
    }
  }
  return nearest;
}

void TextBlock::Translate(float dx, float dy) {
  for (PlacedRow& row : rows) row.left += dx, row.top += dy, row.baseline += dy, row.bottom += dy;
  for (PlacedGlyph& g : glyphs) {
    if (g.row < 0) continue;
    g.left += dx, g.right += dx;
    if (g.hasInk()) g.inkLeft += dx, g.inkRight += dx, g.inkBottom += dy, g.inkTop += dy;
  }
}

}  // namespace platform
