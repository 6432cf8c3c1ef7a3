#pragma once
// Shapes, panels, buttons and backgrounds as pictures: SVG files drawn by librsvg, and rounded, shaded panels and
// gradients drawn with Cairo paths, crisp at any size.

#include <string>

#include "tools/assets/picture.h"

namespace assets {

// The SVG file fitted into the picture (its aspect ratio kept, centred). False with *error when it does not load.
bool DrawSvg(const std::string& file, Picture& picture, std::string* error);

struct PanelLook {
  Rgba colour;
  Rgba border;         // the rim and the lip below the face
  double radius = 0.25;  // of the shorter side, 0..0.5
  bool pressed = false;  // the face lowered onto the lip, its shade turned over
};
// A rounded panel or button filling the whole picture: a lip below, a face shaded from light (top) to its colour
// (bottom), a thin highlight along the top.
void DrawPanel(const PanelLook& look, Picture& picture);

// A vertical gradient over the whole picture.
void DrawBackground(Rgba top, Rgba bottom, Picture& picture);

}  // namespace assets
