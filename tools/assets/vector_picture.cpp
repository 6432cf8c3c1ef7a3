/*
 * Draws into the Cairo context that a Picture hands out, so each call paints over what is already
 * there. Panels are built in layers: RoundedRect lays down a path, a colour or gradient becomes
 * the source, and the fill uses up the path before the next shape begins. Only the SVG drawing can
 * report failure, through its result and error string.
 */
#include "tools/assets/vector_picture.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <librsvg/rsvg.h>

namespace assets {

namespace {

// Leaves a closed path for the caller to fill. The radius is cut to half the shorter side so the
// corner arcs cannot overlap: a 40 by 20 box asked for 15 gets 10. The new sub-path stops the
// first arc from being joined to an earlier point, while Cairo joins the arcs themselves with the
// straight sides.
void RoundedRect(cairo_t* cr, double x, double y, double width, double height, double radius) {
  radius = std::min(radius, std::min(width, height) / 2.0);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + width - radius, y + radius, radius, -M_PI / 2, 0);
  cairo_arc(cr, x + width - radius, y + height - radius, radius, 0, M_PI / 2);
  cairo_arc(cr, x + radius, y + height - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void SetColour(cairo_t* cr, Rgba c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void AddStop(cairo_pattern_t* pattern, double at, Rgba c) {
  cairo_pattern_add_color_stop_rgba(pattern, at, c.r, c.g, c.b, c.a);
}

}  // namespace

bool DrawSvg(const std::string& file, Picture& picture, std::string* error) {
  GError* failure = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &failure);
  if (handle == nullptr) {
    *error = "cannot read " + file + (failure != nullptr ? std::string(": ") + failure->message : "");
    if (failure != nullptr) g_error_free(failure);
    return false;
  }
  const RsvgRectangle viewport{0.0, 0.0, static_cast<double>(picture.width()), static_cast<double>(picture.height())};
  // A successful load leaves the error pointer null, so it can be used again here.
  const bool drawn = rsvg_handle_render_document(handle, picture.context(), &viewport, &failure);
  if (!drawn) {
    *error = "cannot draw " + file + (failure != nullptr ? std::string(": ") + failure->message : "");
    if (failure != nullptr) g_error_free(failure);
  }
  g_object_unref(handle);
  return drawn;
}

void DrawPanel(const PanelLook& look, Picture& picture) {
  cairo_t* cr = picture.context();
  const double width = picture.width(), height = picture.height();
  const double radius = std::clamp(look.radius, 0.0, 0.5) * std::min(width, height);
  const double lip = std::max(2.0, 0.08 * height);
  const double rim = std::max(1.0, 0.02 * std::min(width, height));
  // The lip (the button's side) fills the whole box; the face stands on it, lowered when pressed.
  RoundedRect(cr, 0, 0, width, height, radius);
  SetColour(cr, look.border);
  cairo_fill(cr);
  // At height 100 the lip is 8, so the face's span is 0 to 92 at rest and 8 to 100 when pressed,
  // before the rim is taken off each side.
  const double faceTop = look.pressed ? lip : 0.0;
  const double faceHeight = height - lip;
  // Taking the rim off the radius keeps the inner corners concentric with the outer ones; a square
  // panel would go below zero without the floor.
  RoundedRect(cr, rim, faceTop + rim, width - 2 * rim, faceHeight - 2 * rim, std::max(0.0, radius - rim));
  cairo_pattern_t* shade = cairo_pattern_create_linear(0, faceTop, 0, faceTop + faceHeight);
  const Rgba light = Shade(look.colour, 0.3), dark = Shade(look.colour, -0.1);
  AddStop(shade, 0.0, look.pressed ? dark : light);
  AddStop(shade, 1.0, look.pressed ? light : look.colour);
  cairo_set_source(cr, shade);
  cairo_fill(cr);
  // The context holds its own reference to the pattern, so this drops only ours.
  cairo_pattern_destroy(shade);
  if (!look.pressed) {
    // A soft highlight along the top of the face.
    const double inset = std::max(radius * 0.6, 2 * rim);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, std::max(1.0, 0.03 * height));
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_move_to(cr, inset, rim + 0.06 * height);
    cairo_line_to(cr, width - inset, rim + 0.06 * height);
    cairo_stroke(cr);
  }
}

void DrawBackground(Rgba top, Rgba bottom, Picture& picture) {
  cairo_t* cr = picture.context();
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, picture.height());
  AddStop(gradient, 0.0, top);
  AddStop(gradient, 1.0, bottom);
  cairo_set_source(cr, gradient);
  cairo_paint(cr);
  cairo_pattern_destroy(gradient);
}

}  // namespace assets
