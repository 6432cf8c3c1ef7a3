#pragma once
// Nearest-pixel scaling as SDL's software renderer samples it (each destination pixel takes the source pixel
// under its centre, stepped in 16.16 fixed point from half a step), for a window of the scaled picture only.
// The software renderer scales a copy that crosses the frame's edge in full, into a temporary surface the size of
// the whole drawn box, before it clips; a picture drawn larger than the frame (a zooming camera's backdrop) would
// cost several frames' time there. Sampling only the visible window gives the same pixels.

#include <cstdint>

#include <SDL.h>

namespace backend {

// Writes the pixels of `window` (in the coordinates of the scaled picture, inside 0 .. width x 0 .. height) of
// `part` of `source` (ARGB8888, `sourcePitch` bytes a row) scaled to `width` x `height`, into `out` (rows of
// `outPitch` bytes, the window's top-left pixel first).
void ScaleNearestWindow(const std::uint32_t* source, int sourcePitch, const SDL_Rect& part, int width, int height,
                        const SDL_Rect& window, std::uint32_t* out, int outPitch);

}  // namespace backend
