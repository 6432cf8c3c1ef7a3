/*
 * Measures a word's ink and one letter's ink from font outlines, then maps a font x into a fitted
 * picture. The measuring walks the laid-out glyphs left to right with a pen, joining their boxes;
 * the mapping takes that same result, so its x must come from the same measurement.
 */
#include "tools/letters_package/word_ink.h"

#include <algorithm>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "platform/rtl_text.h"
#include "tools/tracing_levels/glyph_ink.h"

namespace letters_package {

namespace {

constexpr int kPixelsPerEm = 256;

}  // namespace

std::optional<WordInk> MeasureWordInk(const std::string& word, int letter) {
  // The visual string holds each letter's joined form (a presentation form), left to right.
  const platform::RtlLayout layout = platform::LayOutRtlText(word);
  if (letter < 0 || letter >= static_cast<int>(layout.characters.size())) return std::nullopt;
  const int letterVisual = layout.characters[static_cast<std::size_t>(letter)].visualIndex;
  if (letterVisual < 0) return std::nullopt;
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&library) != 0) return std::nullopt;
  if (FT_New_Face(library, tracing_levels::LetterFontFile().c_str(), 0, &face) != 0) {
    FT_Done_FreeType(library);
    return std::nullopt;
  }
  FT_Set_Pixel_Sizes(face, 0, kPixelsPerEm);
  WordInk ink;
  bool any = false, found = false;
  double pen = 0;
  for (int i = 0; i < static_cast<int>(layout.visualCodePoints.size()); ++i) {
    const FT_UInt glyph = FT_Get_Char_Index(face, layout.visualCodePoints[static_cast<std::size_t>(i)]);
    // A glyph that fails to load adds neither ink nor advance; if it is the letter's own, the
    // result is empty.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) continue;
    if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE && face->glyph->outline.n_points > 0) {
      FT_BBox box;
      FT_Outline_Get_CBox(&face->glyph->outline, &box);
      // FreeType gives outline coordinates in 1/64 pixel: with the pen at 100, an xMin of 128 puts
      // the left edge at 102.
      const double left = pen + box.xMin / 64.0, right = pen + box.xMax / 64.0;
      ink.left = any ? std::min(ink.left, left) : left;
      ink.right = any ? std::max(ink.right, right) : right;
      ink.bottom = any ? std::min(ink.bottom, box.yMin / 64.0) : box.yMin / 64.0;
      ink.top = any ? std::max(ink.top, box.yMax / 64.0) : box.yMax / 64.0;
      any = true;
      if (i == letterVisual) {
        ink.letterLeft = left, ink.letterRight = right;
        found = true;
      }
    }
    pen += face->glyph->advance.x / 64.0;
  }
  // The face belongs to the library, so it is released first.
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  if (!any || !found) return std::nullopt;
  return ink;
}

double InkToPictureX(const WordInk& ink, double x, int width, int height) {
  // As the asset step fits a text picture: the rim's margin on every side, the ink box scaled to fit and centred.
  const double margin = std::max(2.0, 0.035 * std::min(width, height)) + 1.0;
  const double inkWidth = ink.right - ink.left, inkHeight = ink.top - ink.bottom;
  // The tighter side sets the scale, so the ink needs a width and height above zero. For a 200 x
  // 100 box the margin is 4.5, leaving 191 x 91; ink of 382 x 91 scales by 0.5, and a point 100
  // right of its left edge lands at 4.5 + 50 = 54.5.
  const double scale = std::min(std::max(1.0, width - 2 * margin) / inkWidth, std::max(1.0, height - 2 * margin) / inkHeight);
  return (width - inkWidth * scale) / 2.0 + (x - ink.left) * scale;
}

}  // namespace letters_package
