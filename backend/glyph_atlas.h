#pragma once
// GlyphAtlas: the letter shapes a renderer draws text with, one SDL texture per (font, face, glyph id, pixel
// size), made on first need and kept: a frame of text that was drawn before rasterises nothing and allocates
// nothing. A texture is white with the glyph's coverage as its alpha, so drawn with a vertex colour it shows
// the letter in that colour (alpha = coverage x colour alpha), its ink box filling the quad it is drawn into.
//
// Sizes: a glyph is rasterised at the height its quad has on screen, rounded up to one of a few steps
// (GlyphPixelHeight) so that texts moving or scaling a little reuse the same bitmaps.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "backend/glyph_raster.h"
#include "engine/rendering/text_geometry.h"

namespace backend {

// The pixel height a glyph is rasterised at for a quad `quadHeight` pixels high: every pixel up to 16, then
// steps that double in width with each doubling of the height (2 up to 32, 4 up to 64, ...), at most 512.
int GlyphPixelHeight(float quadHeight);

class GlyphAtlas {
 public:
  // `renderer` stays owned by the caller and must outlive this object. With `silhouettes` each texture's alpha is
  // 255 wherever the glyph has ink, else 0, and it is sampled nearest: the draw-number frame (backend/frame_renderer.h).
  explicit GlyphAtlas(SDL_Renderer* renderer, bool silhouettes = false);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // The texture of `glyph` of `font` for a quad `quadHeight` pixels high; null when it has no shape to draw
  // (a font that is not available, a glyph without an outline): the caller draws its box instead.
  SDL_Texture* Find(const platform::Font& font, engine::TextGlyph glyph, float quadHeight);

  // How many glyph bitmaps were made so far (failed ones included).
  std::size_t rasterised() const { return rasterised_; }

 private:
  struct Key {
    const platform::Font* font;
    int face;
    std::uint32_t glyphId;
    int height;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };

  SDL_Texture* Make(const Key& key);

  SDL_Renderer* renderer_;
  bool silhouettes_;
  GlyphRasteriser rasteriser_;
  std::unordered_map<Key, SDL_Texture*, KeyHash> textures_;  // null: nothing to draw
  std::size_t rasterised_ = 0;
  GlyphBitmap bitmap_;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace backend
