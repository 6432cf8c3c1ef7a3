#pragma once
// Shaping one line of a laid-out text (platform/rtl_text.h) with a Font (platform/font.h): the one path every
// drawn string takes, in the engine and in the asset step (docs/rendering.md, "How text is laid out").
//
// Runs: a line is cut into bidi runs, the maximal stretches of its visual string whose characters share one
// embedding level (FriBidi's levels, after its line reordering). Each run holds a stretch of the logical text
// too (bidi reordering moves whole runs), so it is shaped by HarfBuzz in logical order, in its own direction
// (odd level: right to left), with the font's joining and ligatures; the runs then follow each other in
// FriBidi's visual order. Digits and Latin words inside Persian are left-to-right runs of their own. Characters
// that are not drawn (ZWNJ, ZWJ, bidi marks) stay in the shaped text, so they still break or make joins.
// A text laid out kAsGiven is one left-to-right run per line shaped without joining: each code point as itself.

#include <vector>

#include "platform/font.h"
#include "platform/rtl_text.h"

namespace platform {

struct TextRun {
  int firstVisual = 0;     // its drawn characters: visual indices [firstVisual, firstVisual + visualCount)
  int visualCount = 0;
  int firstCharacter = 0;  // the logical characters it shapes, [firstCharacter, firstCharacter + characterCount)
  int characterCount = 0;
  bool rightToLeft = false;
};

// The runs of `line` of `layout`, left to right. Appends to `runs`.
void FindTextRuns(const RtlLayout& layout, const RtlLine& line, std::vector<TextRun>& runs);

// Shapes `line` of `layout` run by run (see above). Appends its glyphs to `out`, left to right across the whole
// line; each glyph's `cluster` is the logical index (RtlCharacter::logicalIndex) of the first character it
// draws, always a drawn one (visualIndex >= 0). Uses per-thread scratch space: no allocation once warm.
void ShapeLine(const RtlLayout& layout, const RtlLine& line, const Font& font, std::vector<ShapedGlyph>& out);

}  // namespace platform
