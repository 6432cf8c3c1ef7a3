#pragma once
// DrawRecord: the draws of one frame in the order they were made, kept by a FrameRenderer that draws which draw
// covers each pixel instead of colours (backend/drawn_frame.h). Draw n (from 1) is painted in the opaque colour
// 0xRRGGBB = n; 0 is the background. Each draw keeps its object and the box of the vertices it drew at least half
// opaque (SDL's pixels: origin top-left, not cut to the frame).

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/math/color.h"

namespace engine {
class GameObject;
}

namespace backend {

class DrawRecord {
 public:
  struct Draw {
    const engine::GameObject* object = nullptr;
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    bool drewAny = false;  // some vertex was at least half opaque
    bool sparks = false;   // a particle system's
    bool bare = false;     // its last triangles went to SDL without a picture
    float fontPixels = 0.0f;  // a text's: its font size on the screen (pixels per em) at its largest (0: no text)
    // A picture meant to keep its shape (a simple sprite or image not marked to stretch): its own aspect (width
    // over height) and the aspect it was drawn at on the screen; 0: no such picture.
    float ownAspect = 0.0f;
    float drawnAspect = 0.0f;
  };

  void Clear() { draws_.clear(); }
  // Starts the next draw, of `object` (`sparks`: its particle system's).
  void Begin(const engine::GameObject& object, bool sparks) {
    draws_.push_back({&object});
    draws_.back().sparks = sparks;
  }
  // The colour a vertex of `colour` is painted in: the current draw's number, opaque when `colour` is at least
  // half opaque, else fully transparent (it leaves the pixel as it was).
  SDL_Color Paint(engine::Color colour) const;
  // Counts the vertex into the current draw's box when it is painted opaque.
  void Extend(const SDL_Vertex& vertex);
  void Extend(const SDL_FPoint* points, int count, SDL_Color paint);
  // The current draw's triangles went to SDL with a picture or without.
  void Textured(bool withPicture) {
    if (!draws_.empty()) draws_.back().bare = !withPicture;
  }
  // Counts a letter drawn at that font size (screen pixels per em) into the current draw.
  void AddLetterSize(float height) {
    if (!draws_.empty()) draws_.back().fontPixels = std::max(draws_.back().fontPixels, height);
  }

  // The current draw is a picture of that own aspect drawn at that aspect (both width over height).
  void KeepsAspect(float own, float drawn) {
    if (!draws_.empty() && own > 0.0f && drawn > 0.0f) {
      draws_.back().ownAspect = own;
      draws_.back().drawnAspect = drawn;
    }
  }

  const std::vector<Draw>& draws() const { return draws_; }

 private:
  std::vector<Draw> draws_;
};

}  // namespace backend
