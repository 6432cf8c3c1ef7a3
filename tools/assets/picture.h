#pragma once
// A picture being drawn: a Cairo ARGB32 surface (premultiplied) of a fixed size, written out as PNG.

#include <cstdint>
#include <string>

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;

namespace assets {

// A colour with channels in 0..1.
struct Rgba {
  double r = 1.0, g = 1.0, b = 1.0, a = 1.0;
};

// "#RRGGBB" or "#RRGGBBAA"; false when the text is neither.
bool ParseColour(const std::string& text, Rgba* colour);
// `colour` moved towards white (amount > 0) or black (amount < 0) by |amount| (0..1).
Rgba Shade(Rgba colour, double amount);

class Picture {
 public:
  Picture(int width, int height);
  ~Picture();
  Picture(Picture&& other) noexcept;
  Picture& operator=(Picture&&) = delete;
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  cairo_surface_t* surface() const { return surface_; }
  // A drawing context on the surface, y down, (0, 0) the top-left corner. Owned by the picture.
  cairo_t* context() const { return context_; }
  // The alpha (0..255) at a pixel, (0, 0) the top-left corner.
  int AlphaAt(int x, int y) const;
  // Writes a PNG; false on failure.
  bool WritePng(const std::string& file) const;

 private:
  int width_;
  int height_;
  cairo_surface_t* surface_;
  cairo_t* context_;
};

// The scale and offset that fit a box of `boxWidth` x `boxHeight` into the picture, keeping its aspect ratio,
// centred, with `margin` pixels free on every side.
struct Fit {
  double scale = 1.0;
  double offsetX = 0.0;
  double offsetY = 0.0;
};
Fit FitBox(double boxWidth, double boxHeight, int width, int height, double margin);

}  // namespace assets
