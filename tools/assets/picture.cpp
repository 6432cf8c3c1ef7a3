/*
 * Keeps a Cairo surface and its drawing context together as one movable owner, and supplies the
 * colour and fitting arithmetic for drawing on it. Reading a pixel and writing the PNG both flush
 * the surface first, so pending drawing is in the pixels.
 */
#include "tools/assets/picture.h"

#include <algorithm>
#include <cairo.h>
#include <cstdio>
#include <utility>

namespace assets {

bool ParseColour(const std::string& text, Rgba* colour) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  unsigned channels[4] = {0, 0, 0, 255};
  // Here i counts from just after the '#', giving three pairs for seven characters and four for
  // nine; without a fourth pair alpha stays 255.
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    unsigned value = 0;
    for (std::size_t j = 1 + i; j < 3 + i; ++j) {
      const char c = text[j];
      const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                        : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (digit < 0) return false;
      value = value * 16 + static_cast<unsigned>(digit);
    }
    channels[i / 2] = value;
  }
  *colour = {channels[0] / 255.0, channels[1] / 255.0, channels[2] / 255.0, channels[3] / 255.0};
  return true;
}

// Alpha is kept: a channel of 0.2 becomes 0.6 at amount 0.5 and 0.1 at -0.5.
Rgba Shade(Rgba colour, double amount) {
  const double target = amount > 0 ? 1.0 : 0.0;
  const double t = std::clamp(amount < 0 ? -amount : amount, 0.0, 1.0);
  colour.r += (target - colour.r) * t;
  colour.g += (target - colour.g) * t;
  colour.b += (target - colour.b) * t;
  return colour;
}

Picture::Picture(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      context_(cairo_create(surface_)) {}

Picture::~Picture() {
  if (context_ != nullptr) cairo_destroy(context_);
  if (surface_ != nullptr) cairo_surface_destroy(surface_);
}

// The source is left with null pointers, which the destructor skips, so nothing is destroyed
// twice.
Picture::Picture(Picture&& other) noexcept
    : width_(other.width_),
      height_(other.height_),
      surface_(std::exchange(other.surface_, nullptr)),
      context_(std::exchange(other.context_, nullptr)) {}

int Picture::AlphaAt(int x, int y) const {
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  // The pixel is read as a native 32-bit word, so alpha is the top byte on either byte order; x
  // and y must lie inside the picture.
  const auto* pixel = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride) + x;
  return static_cast<int>(*pixel >> 24);
}

bool Picture::WritePng(const std::string& file) const {
  cairo_surface_flush(surface_);
  return cairo_surface_write_to_png(surface_, file.c_str()) == CAIRO_STATUS_SUCCESS;
}

// A 200 x 100 box in a 400 x 400 picture with margin 20 gets scale min(1.8, 3.6) = 1.8 and offsets
// 20 and 110. An empty box gets the default Fit, which avoids dividing by zero.
Fit FitBox(double boxWidth, double boxHeight, int width, int height, double margin) {
  Fit fit;
  const double freeWidth = std::max(1.0, width - 2.0 * margin);
  const double freeHeight = std::max(1.0, height - 2.0 * margin);
  if (boxWidth <= 0.0 || boxHeight <= 0.0) return fit;
  fit.scale = std::min(freeWidth / boxWidth, freeHeight / boxHeight);
  fit.offsetX = (width - boxWidth * fit.scale) / 2.0;
  fit.offsetY = (height - boxHeight * fit.scale) / 2.0;
  return fit;
}

}  // namespace assets
