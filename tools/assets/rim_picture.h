#pragma once
// A dark (or light) line round the shape of a drawn picture, so a picture whose own colours melt into its ground
// (a yellow emoji on cream, a grey stone on blue water) still has an edge that stands out: the picture is drawn
// inside a margin of the rim's width, and its shape, grown by that width with a round, smooth edge, is filled in
// the rim's colour under it.

#include <functional>

#include "tools/assets/picture.h"

namespace assets {

// The rim's width in pixels for a picture of this size: 8% of its shorter side, at least 3 pixels.
int RimWidth(int width, int height);

// What `draw` draws (onto a picture smaller by the rim's width on every side) laid over its own shape grown by that
// width in `rim`, over what the picture already holds. False when `draw` fails.
bool DrawRimmed(Picture& picture, Rgba rim, const std::function<bool(Picture&)>& draw);

}  // namespace assets
