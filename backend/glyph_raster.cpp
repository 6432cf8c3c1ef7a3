#include "backend/glyph_raster.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>

namespace backend {

namespace {

// Wider bitmaps than this are cut to it (a glyph that long is not a letter).
constexpr int kMaxWidth = 4096;

}  // namespace

GlyphRasteriser::GlyphRasteriser() {
  if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
}

GlyphRasteriser::~GlyphRasteriser() {
  for (auto& [key, face] : faces_) {
    if (face != nullptr) FT_Done_Face(face);
  }
  if (library_ != nullptr) FT_Done_FreeType(library_);
}

FT_FaceRec_* GlyphRasteriser::FaceOf(const platform::Font& font, int face) {
  const auto key = std::make_pair(&font, face);
  if (auto found = faces_.find(key); found != faces_.end()) return found->second;
  FT_Face opened = nullptr;
  const platform::Font::FaceFile source = font.FaceFileOf(face);
  if (library_ == nullptr || source.file.empty() ||
      FT_New_Face(library_, source.file.c_str(), source.index, &opened) != 0)
    opened = nullptr;
  faces_.emplace(key, opened);
  return opened;
}

bool GlyphRasteriser::Rasterise(const platform::Font& font, int face, std::uint32_t glyphId, int height,
                                GlyphBitmap& out) {
  FT_Face ft = FaceOf(font, face);
  if (ft == nullptr || height <= 0) return false;
  // Unscaled and unhinted: the outline in font units, the units the layout's ink box came from.
  if (FT_Load_Glyph(ft, glyphId, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
      ft->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
    return false;
  FT_Outline& outline = ft->glyph->outline;
  FT_BBox box;
  FT_Outline_Get_CBox(&outline, &box);
  const double boxWidth = static_cast<double>(box.xMax - box.xMin);
  const double boxHeight = static_cast<double>(box.yMax - box.yMin);
  if (!(boxWidth > 0.0) || !(boxHeight > 0.0)) return false;
  const int width = std::clamp(static_cast<int>(std::lround(height * boxWidth / boxHeight)), 1, kMaxWidth);

  // The box onto the bitmap: font units to 26.6 pixels, origin at the bitmap's bottom-left corner.
  FT_Outline_Translate(&outline, -box.xMin, -box.yMin);
  const FT_Matrix scale{static_cast<FT_Fixed>(std::lround(65536.0 * 64.0 * width / boxWidth)), 0, 0,
                        static_cast<FT_Fixed>(std::lround(65536.0 * 64.0 * height / boxHeight))};
  FT_Outline_Transform(&outline, &scale);

  out.width = width;
  out.height = height;
  out.coverage.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  FT_Bitmap bitmap{};
  bitmap.rows = static_cast<unsigned>(height);
  bitmap.width = static_cast<unsigned>(width);
  bitmap.pitch = width;  // positive: rows top down
  bitmap.buffer = out.coverage.data();
  bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
  bitmap.num_grays = 256;
  return FT_Outline_Get_Bitmap(library_, &outline, &bitmap) == 0;
}

}  // namespace backend
