#pragma once
// PictureStore: the pictures a frame draws, each file loaded once into a texture and kept for the store's life
// (a file that is missing or does not load is warned about once and stays absent: drawn as a placeholder). With
// `silhouettes` (the draw-number frame, backend/frame_renderer.h) each picture loads as a white silhouette.
//
// Each picture knows whether it has pixels between clear and opaque: a 1:1 blend of such a pixel rounds otherwise
// in SDL's software renderer than the blend of a scaled copy does, so the frame renderer keeps scaled copies of
// the others only (docs/rendering.md, "Kept pictures"). A picture's own pixels are read once, when first asked for.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "backend/scaled_interior.h"

namespace backend {

// A picture's pixels in its texture's 32-bit format, rows of `width`.
struct PicturePixels {
  Uint32 format = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

struct Picture {
  SDL_Texture* texture = nullptr;
  bool translucent = false;  // some pixel is neither clear nor opaque
  bool opaque = false;       // every pixel is opaque
  // Read by PictureStore::PixelsOf.
  bool pixelsRead = false;
  PicturePixels pixels;
  // Its rows' one-colour middles, found once by the frame renderer from `pixels`, and as last scaled.
  bool middlesFound = false;
  std::vector<RowMiddle> middles;
  ScaledMiddleBands scaledMiddles;
};

class PictureStore {
 public:
  // `renderer` must outlive the store; files are opened as backend/package_file_path.h finds them under `root`.
  PictureStore(SDL_Renderer* renderer, std::string root, bool silhouettes);
  ~PictureStore();
  PictureStore(const PictureStore&) = delete;
  PictureStore& operator=(const PictureStore&) = delete;

  // The picture named `image` (a sprite's image), loaded on the first call; null when it cannot be drawn.
  Picture* Find(const std::string& image);
  // The pixels of a picture this store loaded, read on the first call; null where they cannot be read (not a
  // 32-bit texture).
  const PicturePixels* PixelsOf(Picture& picture);
  // How many files it has tried to load (tests: a picture asked for again, or one that failed, is not tried again).
  int loads() const { return loads_; }

 private:
  struct Entry {
    Picture picture;
    bool loaded = false;
  };
  SDL_Renderer* renderer_;
  std::string root_;
  bool silhouettes_;
  int loads_ = 0;
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace backend
