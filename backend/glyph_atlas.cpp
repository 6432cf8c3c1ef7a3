/*
 * Serves text drawing with cached glyph textures. Find rounds the quad's height to a step and
 * looks the glyph up; on a miss, Make rasterises its coverage, widens that into ARGB pixels and
 * uploads them. Both working buffers are members that the next Make overwrites.
 */
#include "backend/glyph_atlas.h"

#include <cmath>
#include <functional>

namespace backend {

int GlyphPixelHeight(float quadHeight) {
  // Negated so that a NaN height also gives 1.
  if (!(quadHeight > 1.0f)) return 1;
  const int height = static_cast<int>(std::ceil(quadHeight));
  if (height <= 16) return height;
  if (height >= 512) return 512;
  // Height 33 passes the limit of 32 once, so the step becomes 4 and the result 36; 32 itself
  // keeps step 2.
  int step = 2;
  for (int limit = 32; height > limit; limit *= 2) step *= 2;
  return (height + step - 1) / step * step;
}

std::size_t GlyphAtlas::KeyHash::operator()(const Key& key) const {
  std::size_t h = std::hash<const void*>{}(key.font);
  for (std::size_t part : {static_cast<std::size_t>(key.face), static_cast<std::size_t>(key.glyphId),
                           static_cast<std::size_t>(key.height)})
    h = h * 1000003u ^ part;
  return h;
}

GlyphAtlas::GlyphAtlas(SDL_Renderer* renderer, bool silhouettes) : renderer_(renderer), silhouettes_(silhouettes) {}

GlyphAtlas::~GlyphAtlas() {
  for (auto& [key, texture] : textures_) {
    if (texture != nullptr) SDL_DestroyTexture(texture);
  }
}

SDL_Texture* GlyphAtlas::Find(const platform::Font& font, engine::TextGlyph glyph, float quadHeight) {
  if (!font.available()) return nullptr;
  const Key key{&font, glyph.face, glyph.glyphId, GlyphPixelHeight(quadHeight)};
  if (auto found = textures_.find(key); found != textures_.end()) return found->second;
  SDL_Texture* texture = Make(key);
  // Null is stored too, so a glyph that could not be made is not tried again at this height.
  textures_.emplace(key, texture);
  return texture;
}

SDL_Texture* GlyphAtlas::Make(const Key& key) {
  ++rasterised_;
  if (!rasteriser_.Rasterise(*key.font, key.face, key.glyphId, key.height, bitmap_)) return nullptr;
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, bitmap_.width, bitmap_.height);
  if (texture == nullptr) return nullptr;
  pixels_.resize(bitmap_.coverage.size());
  for (std::size_t i = 0; i < pixels_.size(); ++i) {
    std::uint32_t alpha = bitmap_.coverage[i];
    if (silhouettes_) alpha = alpha > 0 ? 255 : 0;
    // Pixels without ink stay white too, so linear sampling mixes no dark colour into the letter's
    // edges.
    pixels_[i] = (alpha << 24) | 0xFFFFFFu;
  }
  SDL_UpdateTexture(texture, nullptr, pixels_.data(), bitmap_.width * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, silhouettes_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  return texture;
}

}  // namespace backend
