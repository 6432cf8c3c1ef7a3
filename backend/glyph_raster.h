#pragma once
// GlyphRasteriser: a glyph's outline as an 8-bit coverage bitmap, drawn by FreeType from the very face the text
// layout shaped it with (platform::Font::FaceFileOf: the font's own face or one of its fallbacks). The rasteriser
// opens each face itself, once, with its own FreeType library, so it never shares a face with the layout.
//
// The bitmap is the glyph's ink box: the outline's control box is scaled to exactly `height` pixels high and, in
// proportion, as wide as the shape is (at least one pixel), so drawn into the glyph's quad (the layout's ink
// box) the letter fills the quad as the layout placed it.

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/font.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace backend {

struct GlyphBitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coverage;  // width x height, rows top down, 0 (none) .. 255 (fully inside)
};

class GlyphRasteriser {
 public:
  GlyphRasteriser();
  ~GlyphRasteriser();
  GlyphRasteriser(const GlyphRasteriser&) = delete;
  GlyphRasteriser& operator=(const GlyphRasteriser&) = delete;

  // Rasterises glyph `glyphId` of face `face` of `font` `height` pixels high into `out`. False when there is
  // nothing to draw as a shape: no such face, a glyph without an outline (bitmap fonts, spaces).
  bool Rasterise(const platform::Font& font, int face, std::uint32_t glyphId, int height, GlyphBitmap& out);

 private:
  FT_FaceRec_* FaceOf(const platform::Font& font, int face);

  FT_LibraryRec_* library_ = nullptr;
  // Fonts live as long as the process, so their address names them. Null: the face did not open.
  std::map<std::pair<const platform::Font*, int>, FT_FaceRec_*> faces_;
};

}  // namespace backend
