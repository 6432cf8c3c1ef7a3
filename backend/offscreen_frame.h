#pragma once
// OffscreenFrame: the current world's frame drawn by FrameRenderer with SDL's software renderer into a surface
// in memory (ARGB8888, the format SDL's software fills and blits are fastest on), so frames can be drawn and
// saved with no display (the driver's screenshot command, tests).
// The surface is made again when the size changes. Given a DrawRecord, it draws draw numbers instead of colours
// (backend/frame_renderer.h), for the driver's drawn screen (backend/drawn_frame.h).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <SDL.h>

#include "backend/frame_renderer.h"

namespace backend {

class OffscreenFrame {
 public:
  explicit OffscreenFrame(std::string imageRoot, DrawRecord* record = nullptr);
  ~OffscreenFrame();
  OffscreenFrame(const OffscreenFrame&) = delete;
  OffscreenFrame& operator=(const OffscreenFrame&) = delete;

  // Draws the frame at the engine's screen size. Returns false and sets *error when SDL cannot.
  bool Render(std::string* error);
  bool Render(int width, int height, std::string* error);
  // Writes the last frame drawn as a PNG file. Returns false and sets *error when there is none or it fails.
  bool SavePng(const std::string& file, std::string* error) const;

  int width() const { return surface_ != nullptr ? surface_->w : 0; }
  int height() const { return surface_ != nullptr ? surface_->h : 0; }
  // The pixels the last frame drew again (all, or only where it changed: backend/frame_renderer.h).
  std::size_t drawnPixels() const { return frame_ != nullptr ? frame_->drawnPixels() : 0; }
  // The last frame's layers: copied, and drawn again (backend/draw_list.h).
  DrawList::LayerCounts layerCounts() const { return frame_ != nullptr ? frame_->layerCounts() : DrawList::LayerCounts{}; }
  // The next frame is drawn whole.
  void DrawWholeNextFrame() {
    if (frame_ != nullptr) frame_->DrawWholeNextFrame();
  }
  // The pixel at (x, y) from the top-left corner as 0xRRGGBBAA (0 outside the frame).
  std::uint32_t PixelAt(int x, int y) const;
  // The last frame's pixels, rows top down, each pixel a 0xAARRGGBB word; `pitch` words a row (null: none drawn).
  const std::uint32_t* Pixels(int* pitch) const;

 private:
  void Release();

  std::string imageRoot_;
  DrawRecord* record_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<FrameRenderer> frame_;
};

// Renders the current frame off-screen and writes it to `file` (the driver's screenshot command).
bool WriteScreenshot(OffscreenFrame& frame, const std::string& file, std::string* error);

}  // namespace backend
