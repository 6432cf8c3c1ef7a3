/*
 * Draws frames into a memory surface and reads them back as a PNG, single pixels or a raw pointer.
 * Render builds a chain of surface, software renderer and FrameRenderer, and keeps it until the
 * size changes. The readers look straight at that surface, so they have nothing to give before the
 * first successful Render.
 */
#include "backend/offscreen_frame.h"

#include <SDL_image.h>

#include <cstring>

#include <utility>

#include "engine/screen.h"

namespace backend {

OffscreenFrame::OffscreenFrame(std::string imageRoot, DrawRecord* record)
    : imageRoot_(std::move(imageRoot)), record_(record) {}

OffscreenFrame::~OffscreenFrame() { Release(); }

// Taken down in the reverse of the order they were built, since each uses the next. Nulling the
// pointers lets Render and the destructor call this again.
void OffscreenFrame::Release() {
  frame_.reset();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
  renderer_ = nullptr;
  surface_ = nullptr;
}

bool OffscreenFrame::Render(std::string* error) { return Render(engine::Screen::width(), engine::Screen::height(), error); }

bool OffscreenFrame::Render(int width, int height, std::string* error) {
  if (width <= 0 || height <= 0) {
    *error = "the screen has no pixels";
    return false;
  }
  if (surface_ == nullptr || surface_->w != width || surface_->h != height) {
    Release();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_ != nullptr) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    // This covers both failures, as renderer_ is still null when no surface was made. Release then
    // frees a surface left without a renderer, so the next call starts afresh.
    if (renderer_ == nullptr) {
      *error = std::string("cannot make an off-screen frame: ") + SDL_GetError();
      Release();
      return false;
    }
    frame_ = std::make_unique<FrameRenderer>(renderer_, imageRoot_, record_);
  }
  frame_->Draw(width, height);
  // SDL may queue draw calls; presenting flushes them into the surface before it is read.
  SDL_RenderPresent(renderer_);
  return true;
}

bool OffscreenFrame::SavePng(const std::string& file, std::string* error) const {
  if (surface_ == nullptr) {
    *error = "no frame has been drawn";
    return false;
  }
  if (IMG_SavePNG(surface_, file.c_str()) != 0) {
    *error = std::string("cannot write the PNG file: ") + IMG_GetError();
    return false;
  }
  return true;
}

std::uint32_t OffscreenFrame::PixelAt(int x, int y) const {
  if (surface_ == nullptr || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
  const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
  std::uint32_t argb = 0;
  std::memcpy(&argb, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof argb);
  // Rotates alpha from the top byte to the bottom: 0xFF112233 becomes 0x112233FF.
  return (argb << 8) | (argb >> 24);
}

const std::uint32_t* OffscreenFrame::Pixels(int* pitch) const {
  if (surface_ == nullptr) return nullptr;
  *pitch = surface_->pitch / 4;
  return static_cast<const std::uint32_t*>(surface_->pixels);
}

bool WriteScreenshot(OffscreenFrame& frame, const std::string& file, std::string* error) {
  // A failed render stops here, so an existing file is not overwritten.
  return frame.Render(error) && frame.SavePng(file, error);
}

}  // namespace backend
