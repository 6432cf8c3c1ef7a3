/*
 * Loads pictures by name on first use and hands out the cached result. Find resolves the name,
 * decodes the file, notes its alpha and makes the texture; PixelsOf later reads that texture back
 * through the renderer. Both remember failure as well as success, so a bad picture costs one
 * attempt. The store destroys its own textures, so the renderer they were made with has to outlive
 * it.
 */
#include "backend/picture_store.h"

#include <SDL_image.h>

#include <utility>

#include "backend/package_file_path.h"
#include "engine/log.h"

namespace backend {

namespace {

// In place: the picture as a white silhouette, alpha 255 where its alpha is at least half, else 0.
void MakeSilhouette(SDL_Surface& rgba) {
  for (int y = 0; y < rgba.h; ++y) {
    auto* row = static_cast<std::uint8_t*>(rgba.pixels) + static_cast<std::ptrdiff_t>(y) * rgba.pitch;
    for (int x = 0; x < rgba.w; ++x) {
      std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * 4;
      // Alpha 127 becomes 0 and 128 becomes 255. RGBA32 fixes the byte order in memory, so p[3] is
      // alpha on either endianness.
      p[3] = p[3] >= 128 ? 255 : 0;
      p[0] = p[1] = p[2] = 255;
    }
  }
}

// Whether any pixel of `rgba` (RGBA32) is translucent, and whether every one is opaque.
void ReadAlpha(const SDL_Surface& rgba, Picture& picture) {
  bool translucent = false;
  bool opaque = true;
  for (int y = 0; y < rgba.h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(rgba.pixels) + static_cast<std::ptrdiff_t>(y) * rgba.pitch;
    for (int x = 0; x < rgba.w; ++x) {
      const std::uint8_t alpha = row[static_cast<std::ptrdiff_t>(x) * 4 + 3];
      // The two flags are not opposites: a picture with both alpha 0 and alpha 255, and nothing
      // between, is neither translucent nor opaque.
      translucent = translucent || (alpha != 0 && alpha != 255);
      opaque = opaque && alpha == 255;
    }
  }
  picture.translucent = translucent;
  picture.opaque = opaque;
}

}  // namespace

PictureStore::PictureStore(SDL_Renderer* renderer, std::string root, bool silhouettes)
    : renderer_(renderer), root_(std::move(root)), silhouettes_(silhouettes) {}

PictureStore::~PictureStore() {
  for (auto& [name, entry] : entries_) {
    if (entry.picture.texture != nullptr) SDL_DestroyTexture(entry.picture.texture);
  }
}

Picture* PictureStore::Find(const std::string& image) {
  if (image.empty()) return nullptr;
  Entry& entry = entries_[image];
  if (entry.loaded) return entry.picture.texture != nullptr ? &entry.picture : nullptr;
  // Set before the attempt, so a failed load is neither retried nor warned about again.
  entry.loaded = true;
  const std::string file = OpenPathOf(root_, image);
  std::string error = "no such file";
  if (!file.empty()) {
    ++loads_;
    if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
      // The texture is made from the loaded surface, in the format SDL picks for it; the copy in RGBA32 only
      // reads its alpha (and becomes the silhouette).
      if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0)) {
        // Alpha is read first because MakeSilhouette overwrites it; the flags describe the picture
        // as loaded.
        ReadAlpha(*rgba, entry.picture);
        if (silhouettes_) MakeSilhouette(*rgba);
        entry.picture.texture = SDL_CreateTextureFromSurface(renderer_, silhouettes_ ? rgba : loaded);
        SDL_FreeSurface(rgba);
      }
      SDL_FreeSurface(loaded);
    }
    if (entry.picture.texture == nullptr) error = IMG_GetError();
  }
  if (entry.picture.texture == nullptr) {
    engine::Debug::LogWarning("window: picture \"" + image + "\" did not load (" + error +
                              "); drawn as a placeholder");
    return nullptr;
  }
  SDL_SetTextureBlendMode(entry.picture.texture, SDL_BLENDMODE_BLEND);
  // Linear filtering would mix neighbouring alphas 0 and 255 into values between them at scaled
  // edges.
  if (silhouettes_) SDL_SetTextureScaleMode(entry.picture.texture, SDL_ScaleModeNearest);
  return &entry.picture;
}

const PicturePixels* PictureStore::PixelsOf(Picture& picture) {
  PicturePixels& read = picture.pixels;
  if (picture.pixelsRead) return read.pixels.empty() ? nullptr : &read;
  picture.pixelsRead = true;
  SDL_Texture* texture = picture.texture;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  // The read below uses rows of width * 4 bytes, so other pixel sizes and FOURCC formats are
  // refused.
  if (SDL_QueryTexture(texture, &read.format, nullptr, &read.width, &read.height) != 0 ||
      SDL_BYTESPERPIXEL(read.format) != 4 || SDL_ISPIXELFORMAT_FOURCC(read.format) ||
      SDL_GetTextureBlendMode(texture, &blend) != 0)
    return nullptr;
  // The texture's own pixels: copied unblended onto a target of its size and format, and read back.
  SDL_Texture* copy = SDL_CreateTexture(renderer_, read.format, SDL_TEXTUREACCESS_TARGET, read.width, read.height);
  // Remembered so that drawing already under way on another target can carry on there afterwards.
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  if (copy != nullptr && SDL_SetRenderTarget(renderer_, copy) == 0) {
    // Blending would mix translucent pixels with the new target's contents. The texture's saved
    // mode is put back below for normal drawing.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    read.pixels.resize(static_cast<std::size_t>(read.width) * static_cast<std::size_t>(read.height));
    if (SDL_RenderCopy(renderer_, texture, nullptr, nullptr) != 0 ||
        SDL_RenderReadPixels(renderer_, nullptr, read.format, read.pixels.data(), read.width * 4) != 0)
      read.pixels.clear();
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetRenderTarget(renderer_, target);
  }
  if (copy != nullptr) SDL_DestroyTexture(copy);
  return read.pixels.empty() ? nullptr : &read;
}

}  // namespace backend
