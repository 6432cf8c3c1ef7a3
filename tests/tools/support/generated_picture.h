#pragma once
// A picture the asset step generated, read back with Cairo: its pixels addressed in the pixels of the sprite that
// names it (the file may be drawn larger, for a larger sprite naming the same file), (0, 0) the top-left corner.
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>

class GeneratedPicture {
 public:
  GeneratedPicture(const std::filesystem::path& file, double spriteWidth)
      : surface_(cairo_image_surface_create_from_png(file.c_str()), cairo_surface_destroy) {
    if (ok()) scale_ = width() / spriteWidth;
  }
  bool ok() const { return cairo_surface_status(surface_.get()) == CAIRO_STATUS_SUCCESS; }
  int width() const { return cairo_image_surface_get_width(surface_.get()); }
  int height() const { return cairo_image_surface_get_height(surface_.get()); }
  // The premultiplied ARGB pixel at the sprite pixel (x, y); 0 (clear) outside the picture.
  std::uint32_t Pixel(double x, double y) const {
    const int px = static_cast<int>(std::floor(x * scale_)), py = static_cast<int>(std::floor(y * scale_));
    if (px < 0 || py < 0 || px >= width() || py >= height()) return 0;
    const unsigned char* data = cairo_image_surface_get_data(surface_.get());
    return reinterpret_cast<const std::uint32_t*>(data + py * cairo_image_surface_get_stride(surface_.get()))[px];
  }
  int Alpha(double x, double y) const { return static_cast<int>(Pixel(x, y) >> 24); }
  int Red(double x, double y) const { return static_cast<int>((Pixel(x, y) >> 16) & 0xFF); }

 private:
  std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface_;
  double scale_ = 1;
};
