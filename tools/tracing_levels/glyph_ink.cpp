/*
 * Draws one character of a font with FreeType and cuts the grey bitmap down to a 0/1 mask of its
 * inked box. Each call opens and closes its own library and face, so calls share no FreeType
 * state. A failure at any step returns the default, empty GlyphInk instead of an error, so callers
 * test Empty().
 */
#include "tools/tracing_levels/glyph_ink.h"

#include <algorithm>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace tracing_levels {

GlyphInk RenderGlyph(const std::string& fontFile, char32_t codepoint, int pixelsPerEm) {
  GlyphInk out;
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return out;
  FT_Face face = nullptr;
  if (FT_New_Face(library, fontFile.c_str(), 0, &face) == 0) {
    const FT_UInt index = FT_Get_Char_Index(face, codepoint);
    // Index 0 is the font's missing-glyph box, so it counts as a failure and is not drawn as ink.
    if (index != 0 && FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelsPerEm)) == 0 &&
        FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING) == 0 && FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
      const FT_Bitmap& bitmap = face->glyph->bitmap;
      const int w = static_cast<int>(bitmap.width);
      const int h = static_cast<int>(bitmap.rows);
      // The box starts inside out, so a glyph without inked pixels, such as a space, keeps x1 at
      // -1 and leaves the result empty.
      int x0 = w, y0 = h, x1 = -1, y1 = -1;
      auto coverage = [&](int x, int y) { return bitmap.buffer[y * bitmap.pitch + x]; };
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          if (coverage(x, y) < 128) continue;
          x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
      }
      if (x1 >= x0 && y1 >= y0) {
        out.width = x1 - x0 + 1;
        out.height = y1 - y0 + 1;
        out.left = face->glyph->bitmap_left + x0;
        // Cropping rows off the top lowers the box: bitmap_top 40 with y0 3 gives top 37.
        out.top = face->glyph->bitmap_top - y0;
        out.ink.assign(static_cast<std::size_t>(out.width * out.height), 0);
        for (int y = 0; y < out.height; ++y) {
          for (int x = 0; x < out.width; ++x) {
            out.ink[static_cast<std::size_t>(y * out.width + x)] = coverage(x + x0, y + y0) >= 128 ? 1 : 0;
          }
        }
      }
    }
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  return out;
}

const std::string& LetterFontFile() {
  static const std::string file = "/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf";
  return file;
}

}  // namespace tracing_levels
