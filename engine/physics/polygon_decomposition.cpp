#include "engine/physics/polygon_decomposition.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine::physics {
namespace {

struct P {
  double x, y;
};

double Cross(P o, P a, P b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Relative tolerance for "collinear" and "on the edge" tests, scaled by the outline's size.
struct Tolerance {
  double length = 1e-9;  // distance below which two points are the same
  double area = 1e-12;   // |cross| below which three points are collinear
};

Tolerance ToleranceFor(const std::vector<P>& pts) {
  double minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
  for (const P& p : pts) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  const double extent = std::max({maxX - minX, maxY - minY, 1e-6});
  return {extent * 1e-6, extent * extent * 1e-9};
}

// Removes repeated points (each run of copies kept once, the last point against the first too), then collinear
// points (repeatedly, since removing one can make its neighbours collinear). A repeated point is dropped before
// the collinear test sees it: a copy next to its point makes that point look collinear, and both would go.
std::vector<P> Clean(std::vector<P> pts, const Tolerance& tol) {
  const auto same = [&tol](P a, P b) {
    const double dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy <= tol.length * tol.length;
  };
  std::vector<P> distinct;
  distinct.reserve(pts.size());
  for (const P& p : pts) {
    if (distinct.empty() || !same(distinct.back(), p)) distinct.push_back(p);
  }
  while (distinct.size() > 1 && same(distinct.back(), distinct.front())) distinct.pop_back();
  pts.swap(distinct);
  bool changed = true;
  while (changed && pts.size() >= 3) {
    changed = false;
    std::vector<P> kept;
    kept.reserve(pts.size());
    const std::size_t n = pts.size();
    for (std::size_t i = 0; i < n; ++i) {
      const P prev = kept.empty() ? pts[(i + n - 1) % n] : kept.back();
      const P cur = pts[i];
      const P next = pts[(i + 1) % n];
      if (same(prev, cur) || std::abs(Cross(prev, cur, next)) <= tol.area) {
        changed = true;
        continue;
      }
      kept.push_back(cur);
    }
    pts.swap(kept);
  }
  if (pts.size() < 3) pts.clear();
  return pts;
}

bool InTriangleInclusive(P p, P a, P b, P c, double eps) {
  return Cross(a, b, p) >= -eps && Cross(b, c, p) >= -eps && Cross(c, a, p) >= -eps;
}

bool SamePoint(P a, P b, double eps) { return std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps; }

// Pieces as index lists into pts, counter-clockwise.
using Piece = std::vector<int>;

bool EarClip(const std::vector<P>& pts, const Tolerance& tol, std::vector<Piece>& triangles) {
  std::vector<int> ring(pts.size());
  for (std::size_t i = 0; i < pts.size(); ++i) ring[i] = static_cast<int>(i);
  while (ring.size() > 3) {
    const std::size_t n = ring.size();
    std::size_t ear = n;
    for (std::size_t i = 0; i < n && ear == n; ++i) {
      const int ia = ring[(i + n - 1) % n], ib = ring[i], ic = ring[(i + 1) % n];
      const P a = pts[ia], b = pts[ib], c = pts[ic];
      if (Cross(a, b, c) <= tol.area) continue;  // reflex or flat
      bool empty = true;
      for (std::size_t j = 0; j < n && empty; ++j) {
        const int k = ring[j];
        if (k == ia || k == ib || k == ic) continue;
        const P q = pts[k];
        if (SamePoint(q, a, tol.length) || SamePoint(q, b, tol.length) || SamePoint(q, c, tol.length)) continue;
        if (InTriangleInclusive(q, a, b, c, tol.area)) empty = false;
      }
      if (empty) ear = i;
    }
    if (ear == n) return false;  // self-intersecting: no ear left
    triangles.push_back({ring[(ear + n - 1) % n], ring[ear], ring[(ear + 1) % n]});
    ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(ear));
  }
  if (ring.size() == 3 && Cross(pts[ring[0]], pts[ring[1]], pts[ring[2]]) > tol.area) triangles.push_back(ring);
  return true;
}

// True when two edges that do not share a point cross or touch (the outline is not simple).
bool CrossesItself(const std::vector<P>& pts, const Tolerance& tol) {
  const std::size_t n = pts.size();
  for (std::size_t i = 0; i < n; ++i) {
    const P a = pts[i], b = pts[(i + 1) % n];
    for (std::size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
      const P c = pts[j], d = pts[(j + 1) % n];
      const double d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
      if (((d1 > tol.area && d2 < -tol.area) || (d1 < -tol.area && d2 > tol.area)) &&
          ((d3 > tol.area && d4 < -tol.area) || (d3 < -tol.area && d4 > tol.area))) {
        return true;
      }
    }
  }
  return false;
}

bool PieceIsConvex(const std::vector<P>& pts, const Piece& piece, double eps) {
  const std::size_t n = piece.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (Cross(pts[piece[i]], pts[piece[(i + 1) % n]], pts[piece[(i + 2) % n]]) < -eps) return false;
  }
  return true;
}

// Merges pieces i and j along a shared edge when the result is convex and small enough.
bool TryMerge(const std::vector<P>& pts, const Piece& a, const Piece& b, std::size_t maxVertices, double eps,
              Piece& merged) {
  if (a.size() + b.size() - 2 > maxVertices) return false;
  const std::size_t na = a.size(), nb = b.size();
  for (std::size_t i = 0; i < na; ++i) {
    const int u = a[i], v = a[(i + 1) % na];
    for (std::size_t j = 0; j < nb; ++j) {
      if (b[j] != v || b[(j + 1) % nb] != u) continue;
      // a from v round to u, then b's vertices strictly between u and v.
      merged.clear();
      for (std::size_t k = 0; k < na; ++k) merged.push_back(a[(i + 1 + k) % na]);
      for (std::size_t k = 2; k < nb; ++k) merged.push_back(b[(j + k) % nb]);
      return PieceIsConvex(pts, merged, eps);
    }
  }
  return false;
}

}  // namespace

float SignedArea(std::span<const Vector2> outline) {
  double sum = 0;
  const std::size_t n = outline.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vector2 a = outline[i], b = outline[(i + 1) % n];
    sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return static_cast<float>(sum * 0.5);
}

bool IsConvex(std::span<const Vector2> outline) {
  const std::size_t n = outline.size();
  if (n < 3) return false;
  int sign = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const P a{outline[i].x, outline[i].y}, b{outline[(i + 1) % n].x, outline[(i + 1) % n].y},
        c{outline[(i + 2) % n].x, outline[(i + 2) % n].y};
    const double cr = Cross(a, b, c);
    if (std::abs(cr) < 1e-12) continue;
    const int s = cr > 0 ? 1 : -1;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  return sign != 0;
}

Decomposition DecomposeToConvex(std::span<const Vector2> outline, int maxVertices) {
  Decomposition result;
  if (outline.size() < 3) return result;
  const std::size_t limit = static_cast<std::size_t>(std::max(3, maxVertices));
  std::vector<P> pts;
  pts.reserve(outline.size());
  for (const Vector2& v : outline) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
      result.complete = false;
      return result;
    }
    pts.push_back({v.x, v.y});
  }
  const Tolerance tol = ToleranceFor(pts);
  pts = Clean(std::move(pts), tol);
  if (pts.size() < 3) return result;
  if (CrossesItself(pts, tol)) result.complete = false;
  double area2 = 0;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const P a = pts[i], b = pts[(i + 1) % pts.size()];
    area2 += a.x * b.y - b.x * a.y;
  }
  if (std::abs(area2) <= tol.area) return result;
  if (area2 < 0) std::reverse(pts.begin(), pts.end());

  std::vector<Piece> pieces;
  if (!EarClip(pts, tol, pieces)) result.complete = false;

  // Merge neighbours until no pair merges any more.
  Piece merged;
  bool any = true;
  while (any) {
    any = false;
    for (std::size_t i = 0; i < pieces.size() && !any; ++i) {
      for (std::size_t j = i + 1; j < pieces.size() && !any; ++j) {
        if (TryMerge(pts, pieces[i], pieces[j], limit, tol.area, merged)) {
          pieces[i] = merged;
          pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
          any = true;
        }
      }
    }
  }

  for (const Piece& piece : pieces) {
    std::vector<Vector2> out;
    const std::size_t n = piece.size();
    for (std::size_t k = 0; k < n; ++k) {
      const P prev = pts[piece[(k + n - 1) % n]], cur = pts[piece[k]], next = pts[piece[(k + 1) % n]];
      if (std::abs(Cross(prev, cur, next)) <= tol.area) continue;  // collinear vertex left by a merge
      out.push_back({static_cast<float>(cur.x), static_cast<float>(cur.y)});
    }
    if (out.size() >= 3) result.pieces.push_back(std::move(out));
  }
  return result;
}

}  // namespace engine::physics
