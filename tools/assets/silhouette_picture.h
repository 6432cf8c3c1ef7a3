#pragma once
// A picture's silhouette: its shape filled in one colour, the picture's own colours dropped, so a place can show
// what goes there (a grey hat where the hat is dropped) without showing the thing itself.

#include <functional>

#include "tools/assets/picture.h"

namespace assets {

// What `draw` draws (onto a picture of the same size), laid over what the picture already holds as its shape
// alone, in `colour` (the colour's alpha times the shape's). False when `draw` fails.
bool DrawSilhouette(Picture& picture, Rgba colour, const std::function<bool(Picture&)>& draw);

}  // namespace assets
