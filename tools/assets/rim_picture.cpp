/*
 * Has the callback draw into a smaller picture, spreads that drawing's alpha outwards into a
 * silhouette in the rim colour, and paints the silhouette with the drawing on top. The smaller
 * picture leaves one rim width free on each side, so the rim is not cut off at the edge.
 */
#include "tools/assets/rim_picture.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdint>
#include <vector>

namespace assets {

// A 512 x 256 picture gets lround(20.48) = 20 pixels, and a 30 x 30 one gets the minimum of 3.
int RimWidth(int width, int height) {
  return std::max(3, static_cast<int>(std::lround(0.08 * std::min(width, height))));
}

bool DrawRimmed(Picture& picture, Rgba rim, const std::function<bool(Picture&)>& draw) {
  const int width = picture.width(), height = picture.height();
  const int margin = RimWidth(width, height);
  // With no room left inside the margins, the callback draws straight into the picture, without a
  // rim.
  if (width <= 2 * margin || height <= 2 * margin) return draw(picture);
  Picture inner(width - 2 * margin, height - 2 * margin);
  // A failed draw returns before anything has been painted on the caller's picture.
  if (!draw(inner)) return false;

  // The inner picture's alpha placed in the full picture.
  cairo_surface_flush(inner.surface());
  const unsigned char* innerData = cairo_image_surface_get_data(inner.surface());
  const int innerStride = cairo_image_surface_get_stride(inner.surface());
  std::vector<float> alpha(static_cast<std::size_t>(width) * height, 0.0f);
  for (int y = 0; y < inner.height(); ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(innerData + static_cast<std::ptrdiff_t>(y) * innerStride);
    for (int x = 0; x < inner.width(); ++x) {
      alpha[static_cast<std::size_t>(y + margin) * width + x + margin] = static_cast<float>(row[x] >> 24) / 255.0f;
    }
  }
  // Grown by a disc of the rim's width: each pixel takes the most of its neighbours' alpha, each weighed down to
  // nothing over the disc's last pixel, so the rim's outer edge is round and smooth.
  struct Offset {
    int dx, dy;
    float weight;
  };
  std::vector<Offset> disc;
  for (int dy = -margin; dy <= margin; ++dy) {
    for (int dx = -margin; dx <= margin; ++dx) {
      // With margin 3, a distance of 2 weighs 1, a distance of 3 weighs 0.5, and the offset (3,
      // 2), about 3.6 away, weighs 0 and is left out.
      const float weight = std::clamp(static_cast<float>(margin + 0.5 - std::hypot(dx, dy)), 0.0f, 1.0f);
      if (weight > 0.0f) disc.push_back({dx, dy, weight});
    }
  }
  Picture layer(width, height);
  cairo_surface_flush(layer.surface());
  unsigned char* layerData = cairo_image_surface_get_data(layer.surface());
  const int layerStride = cairo_image_surface_get_stride(layer.surface());
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(layerData + static_cast<std::ptrdiff_t>(y) * layerStride);
    for (int x = 0; x < width; ++x) {
      float grown = 0.0f;
      for (const Offset& o : disc) {
        const int sx = x + o.dx, sy = y + o.dy;
        if (sx < 0 || sy < 0 || sx >= width || sy >= height) continue;
        // Taking the maximum rather than a sum keeps the result within 0..1 however many
        // neighbours are covered.
        grown = std::max(grown, alpha[static_cast<std::size_t>(sy) * width + sx] * o.weight);
      }
      const double a = grown * rim.a;
      const auto channel = [a](double c) { return static_cast<std::uint32_t>(std::lround(c * a * 255.0)); };
      // ARGB32 is premultiplied, so each colour channel is multiplied by alpha too: a red of 1 at
      // alpha 0.5 is stored as 128.
      row[x] = channel(1.0) << 24 | channel(rim.r) << 16 | channel(rim.g) << 8 | channel(rim.b);
    }
  }
  cairo_surface_mark_dirty(layer.surface());
  cairo_t* cr = picture.context();
  cairo_set_source_surface(cr, layer.surface(), 0, 0);
  cairo_paint(cr);
  // The same margin shifted the alpha above, so the drawing lands exactly over its own silhouette.
  cairo_set_source_surface(cr, inner.surface(), margin, margin);
  cairo_paint(cr);
  return true;
}

}  // namespace assets
