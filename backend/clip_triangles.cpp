/*
 * Cuts each triangle against the frame's left, right, top and bottom edges in turn and turns the
 * polygon left over into triangles again. ClipEdge() does one edge at a time and Between() makes
 * the new corners. Output corners are not shared between triangles, so the output indices are
 * unrelated to the input ones.
 */
#include "backend/clip_triangles.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace backend {

namespace {

// A triangle cut by four edges has at most seven corners.
using Polygon = std::array<SDL_Vertex, 8>;

Uint8 Mix(Uint8 a, Uint8 b, float t) {
  return static_cast<Uint8>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t));
}

SDL_Vertex Between(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
  SDL_Vertex v;
  v.position = {a.position.x + (b.position.x - a.position.x) * t, a.position.y + (b.position.y - a.position.y) * t};
  v.color = {Mix(a.color.r, b.color.r, t), Mix(a.color.g, b.color.g, t), Mix(a.color.b, b.color.b, t),
             Mix(a.color.a, b.color.a, t)};
  v.tex_coord = {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t,
                 a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t};
  return v;
}

// The part of `in` on the inside of one edge: the side where `Distance` is not negative.
template <typename Distance>
int ClipEdge(const Polygon& in, int count, Polygon& out, Distance distance) {
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    const SDL_Vertex& a = in[i];
    const SDL_Vertex& b = in[(i + 1) % count];
    const float da = distance(a.position);
    const float db = distance(b.position);
    if (da >= 0.0f) out[kept++] = a;
    // The edge crosses the line when the signs differ, which also keeps da - db from being zero.
    // With da = 2 and db = -6, t is 2 / 8 = 0.25, a quarter of the way from a to b.
    if ((da < 0.0f) != (db < 0.0f)) out[kept++] = Between(a, b, da / (da - db));
  }
  return kept;
}

bool Inside(const SDL_FPoint& p, const SDL_FRect& frame) {
  return p.x >= frame.x && p.y >= frame.y && p.x <= frame.x + frame.w && p.y <= frame.y + frame.h;
}

}  // namespace

void ClipTriangles(const SDL_Vertex* vertices, const int* indices, int indexCount, const SDL_FRect& frame,
                   std::vector<SDL_Vertex>& outVertices, std::vector<int>& outIndices) {
  outVertices.clear();
  outIndices.clear();
  const float left = frame.x, top = frame.y, right = frame.x + frame.w, bottom = frame.y + frame.h;
  for (int t = 0; t + 2 < indexCount; t += 3) {
    Polygon a;
    Polygon b;
    for (int k = 0; k < 3; ++k) a[k] = vertices[indices[t + k]];
    int count = 3;
    if (!Inside(a[0].position, frame) || !Inside(a[1].position, frame) || !Inside(a[2].position, frame)) {
      // The passes alternate between the two buffers; being four, they end in `a`, which is where
      // an uncut triangle already lies.
      count = ClipEdge(a, count, b, [left](SDL_FPoint p) { return p.x - left; });
      count = ClipEdge(b, count, a, [right](SDL_FPoint p) { return right - p.x; });
      count = ClipEdge(a, count, b, [top](SDL_FPoint p) { return p.y - top; });
      count = ClipEdge(b, count, a, [bottom](SDL_FPoint p) { return bottom - p.y; });
    }
    // Nothing is left of a triangle outside the frame; a count of 0 also goes through ClipEdge
    // without a division by it.
    if (count < 3) continue;
    const int base = static_cast<int>(outVertices.size());
    for (int k = 0; k < count; ++k) outVertices.push_back(a[k]);
    // A fan around the first corner: five corners give (0,1,2), (0,2,3) and (0,3,4), each offset
    // by `base`.
    for (int k = 1; k + 1 < count; ++k) {
      for (int index : {base, base + k, base + k + 1}) outIndices.push_back(index);
    }
  }
}

}  // namespace backend
