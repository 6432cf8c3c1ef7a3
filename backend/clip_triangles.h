#pragma once
// Triangles cut to the frame before SDL draws them: SDL 2.26's software renderer reads past a picture's pixels
// when a textured triangle reaches far beyond the frame (a large picture, turned), and can crash there.
#include <SDL.h>

#include <vector>

namespace backend {

// The parts of the triangles (`indices` into `vertices`, three a triangle) inside `frame`, as vertices and
// indices appended to `outVertices` / `outIndices` (cleared first). Position, colour and picture point are
// interpolated along each cut; a triangle wholly inside is kept as it is.
void ClipTriangles(const SDL_Vertex* vertices, const int* indices, int indexCount, const SDL_FRect& frame,
                   std::vector<SDL_Vertex>& outVertices, std::vector<int>& outIndices);

}  // namespace backend
