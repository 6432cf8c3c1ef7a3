/*
 * Renders the drawing onto a scratch picture, then uses only that picture's alpha as a mask
 * through which the one colour is painted.
 */
#include "tools/assets/silhouette_picture.h"

#include <cairo.h>

namespace assets {

bool DrawSilhouette(Picture& picture, Rgba colour, const std::function<bool(Picture&)>& draw) {
  Picture shape(picture.width(), picture.height());
  if (!draw(shape)) return false;
  cairo_surface_flush(shape.surface());
  cairo_t* cr = picture.context();
  cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
  cairo_mask_surface(cr, shape.surface(), 0, 0);
  return true;
}

}  // namespace assets
