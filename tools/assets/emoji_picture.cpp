/*
 * Shapes the text into glyphs of one font, copies each colour bitmap into a Cairo surface of its
 * own, then paints those surfaces left to right, scaled to fit the picture. The font objects are
 * released before any painting, which works because the surfaces hold copies of the pixels.
 */
#include "tools/assets/emoji_picture.h"

#include <cairo.h>
#include <cstring>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>
#include <vector>

namespace assets {

namespace {

// One glyph's colour bitmap as a Cairo surface (both are premultiplied BGRA in memory).
cairo_surface_t* SurfaceOf(const FT_Bitmap& bitmap) {
  const int width = static_cast<int>(bitmap.width), height = static_cast<int>(bitmap.rows);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int row = 0; row < height; ++row) {
    // Rows are copied one at a time because Cairo's stride and FreeType's pitch may differ; a BGRA
    // pixel takes four bytes.
    std::memcpy(data + static_cast<std::ptrdiff_t>(row) * stride, bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch,
                static_cast<std::size_t>(width) * 4);
  }
  cairo_surface_mark_dirty(surface);
  return surface;
}

}  // namespace

bool DrawEmoji(const std::string& fontFile, const std::string& emoji, Picture& picture, std::string* error) {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, fontFile.c_str(), 0, &face) != 0) {
    if (library != nullptr) FT_Done_FreeType(library);
    *error = "cannot read the emoji font " + fontFile;
    return false;
  }
  // The size must be set before the HarfBuzz font is made, as that font takes its scale from the
  // face.
  if (face->num_fixed_sizes > 0) FT_Select_Size(face, face->num_fixed_sizes - 1);
  hb_font_t* font = hb_ft_font_create_referenced(face);
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf8(buffer, emoji.c_str(), static_cast<int>(emoji.size()), 0, -1);
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(font, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);

  // The glyphs side by side, each at the strike's size.
  std::vector<cairo_surface_t*> glyphs;
  int totalWidth = 0, height = 0;
  for (unsigned i = 0; i < count; ++i) {
    // After shaping, codepoint holds a glyph index, and index 0 is the font's missing glyph.
    if (infos[i].codepoint == 0) continue;
    if (FT_Load_Glyph(face, infos[i].codepoint, FT_LOAD_COLOR) != 0) continue;
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) continue;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_BGRA || bitmap.width == 0) continue;
    // The copy has to be made here, since the next load reuses the face's one glyph slot.
    glyphs.push_back(SurfaceOf(bitmap));
    totalWidth += static_cast<int>(bitmap.width);
    height = std::max(height, static_cast<int>(bitmap.rows));
  }
  hb_buffer_destroy(buffer);
  hb_font_destroy(font);
  FT_Done_FreeType(library);
  if (glyphs.empty()) {
    *error = "the emoji font has no colour glyph for \"" + emoji + "\"";
    return false;
  }
  // Two 128 x 128 glyphs in a 512 x 512 picture give scale 2, offsetX 0 and offsetY 128, so the
  // second glyph starts at 0 + 128 * 2 = 256.
  const Fit fit = FitBox(totalWidth, height, picture.width(), picture.height(), 0.0);
  cairo_t* cr = picture.context();
  double x = 0;
  for (cairo_surface_t* glyph : glyphs) {
    cairo_save(cr);
    cairo_translate(cr, fit.offsetX + x * fit.scale, fit.offsetY);
    cairo_scale(cr, fit.scale, fit.scale);
    cairo_set_source_surface(cr, glyph, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_restore(cr);
    x += cairo_image_surface_get_width(glyph);
    cairo_surface_destroy(glyph);
  }
  return true;
}

}  // namespace assets
