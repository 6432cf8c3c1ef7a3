/*
 * Turns a glyph's ink bitmap into ordered pixel chains that can serve as pen strokes. Thin makes
 * the one-pixel skeleton and InkPieces groups the ink into connected pieces; WalkSkeleton then
 * takes that skeleton with one piece at a time. All three index pixels as y * width + x, so
 * skeleton, piece and size must come from the same GlyphInk. Grid gives Thin and WalkSkeleton
 * their neighbour tests.
 */
#include "tools/tracing_levels/glyph_skeleton.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace tracing_levels {

namespace {

// The 8 neighbours clockwise from north: P2..P9 of the thinning rule.
constexpr int kDx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
// Rows count downwards, so north is -1 in y.
constexpr int kDy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

// A view over a bitmap it does not own: writes land in the caller's vector, which must outlive the
// Grid and keep its size. Reads outside the bitmap give false, so pixels on the border need no
// special case.
class Grid {
 public:
  Grid(std::vector<std::uint8_t>& cells, int width, int height) : cells_(cells), width_(width), height_(height) {}
  bool At(int x, int y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_ && cells_[static_cast<std::size_t>(y * width_ + x)] != 0;
  }
  // Unlike At, this does not check its range; callers pass pixels that lie inside the bitmap.
  void Set(int x, int y, bool on) { cells_[static_cast<std::size_t>(y * width_ + x)] = on ? 1 : 0; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Neighbour k (0..7) of (x, y).
  bool N(int x, int y, int k) const { return At(x + kDx[k], y + kDy[k]); }
  int Count(int x, int y) const {
    int n = 0;
    for (int k = 0; k < 8; ++k) n += N(x, y, k) ? 1 : 0;
    return n;
  }
  // The 0 -> 1 changes round the neighbours.
  int Transitions(int x, int y) const {
    // A result of 1 means the set neighbours form one unbroken run round the pixel. With just
    // north and south set the result is 2, so the pixel joins two parts and must stay.
    int t = 0;
    for (int k = 0; k < 8; ++k) t += (!N(x, y, k) && N(x, y, (k + 1) % 8)) ? 1 : 0;
    return t;
  }
  // Whether the pixel's neighbours are one 8-connected group among themselves.
  bool NeighboursConnected(int x, int y) const {
    // A flood fill over the neighbours alone, leaving out the middle pixel. North (0, -1) and east
    // (1, 0) differ by 1 in both axes and so touch; north and south differ by 2 and do not.
    bool seen[8] = {};
    int start = -1;
    int total = 0;
    for (int k = 0; k < 8; ++k) {
      if (N(x, y, k)) {
        ++total;
        if (start < 0) start = k;
      }
    }
    // Without neighbours start is still -1, which must not be used as an index below.
    if (total == 0) return true;
    std::vector<int> stack{start};
    seen[start] = true;
    int reached = 0;
    while (!stack.empty()) {
      const int k = stack.back();
      stack.pop_back();
      ++reached;
      for (int j = 0; j < 8; ++j) {
        if (seen[j] || !N(x, y, j)) continue;
        if (std::abs(kDx[k] - kDx[j]) <= 1 && std::abs(kDy[k] - kDy[j]) <= 1) {
          seen[j] = true;
          stack.push_back(j);
        }
      }
    }
    return reached == total;
  }

 private:
  std::vector<std::uint8_t>& cells_;
  int width_;
  int height_;
};

}  // namespace

std::vector<std::uint8_t> Thin(const GlyphInk& ink) {
  std::vector<std::uint8_t> cells = ink.ink;
  Grid grid(cells, ink.width, ink.height);
  std::vector<Pixel> drop;
  for (bool changed = true; changed;) {
    changed = false;
    for (int pass = 0; pass < 2; ++pass) {
      drop.clear();
      for (int y = 0; y < grid.Height(); ++y) {
        for (int x = 0; x < grid.Width(); ++x) {
          if (!grid.At(x, y)) continue;
          const int b = grid.Count(x, y);
          // Fewer than 2 neighbours is a line end or a lone pixel, more than 6 is the inside of
          // the ink, and a transition count other than 1 is a link between parts: all of these
          // stay.
          if (b < 2 || b > 6 || grid.Transitions(x, y) != 1) continue;
          const bool p2 = grid.N(x, y, 0), p4 = grid.N(x, y, 2), p6 = grid.N(x, y, 4), p8 = grid.N(x, y, 6);
          // Pass 0 peels the south and east edges, pass 1 the north and west ones. Peeling both
          // sides at once would wipe out a line two pixels thick.
          const bool keep = pass == 0 ? (p2 && p4 && p6) || (p4 && p6 && p8) : (p2 && p4 && p8) || (p2 && p6 && p8);
          if (!keep) drop.push_back({x, y});
        }
      }
      // Pixels are cleared after the whole scan, so a pass judges every pixel on the same image.
      // Clearing during the scan would let the erosion run along with it.
      for (const Pixel& p : drop) grid.Set(p.x, p.y, false);
      changed = changed || !drop.empty();
    }
  }
  // Here pixels are cleared at once, on purpose: each test sees the earlier removals, so two
  // adjoining corner pixels are not both dropped on the strength of each other. The count of at
  // least 2 protects line ends.
  for (int y = 0; y < grid.Height(); ++y) {
    for (int x = 0; x < grid.Width(); ++x) {
      if (grid.At(x, y) && grid.Count(x, y) >= 2 && grid.NeighboursConnected(x, y)) grid.Set(x, y, false);
    }
  }
  return cells;
}

std::vector<std::vector<Pixel>> InkPieces(const GlyphInk& ink) {
  std::vector<int> label(ink.ink.size(), -1);
  std::vector<std::vector<Pixel>> pieces;
  for (int y = 0; y < ink.height; ++y) {
    for (int x = 0; x < ink.width; ++x) {
      if (!ink.At(x, y) || label[static_cast<std::size_t>(y * ink.width + x)] >= 0) continue;
      const int id = static_cast<int>(pieces.size());
      pieces.emplace_back();
      std::vector<Pixel> stack{{x, y}};
      // A pixel is labelled when it is pushed, not when it is popped, so it enters the stack once.
      label[static_cast<std::size_t>(y * ink.width + x)] = id;
      while (!stack.empty()) {
        const Pixel p = stack.back();
        stack.pop_back();
        pieces.back().push_back(p);
        for (int k = 0; k < 8; ++k) {
          const int nx = p.x + kDx[k], ny = p.y + kDy[k];
          if (!ink.At(nx, ny) || label[static_cast<std::size_t>(ny * ink.width + nx)] >= 0) continue;
          label[static_cast<std::size_t>(ny * ink.width + nx)] = id;
          stack.push_back({nx, ny});
        }
      }
    }
  }
  // Pieces of equal size keep their scan order, top row first, so the result is the same on every
  // run.
  std::stable_sort(pieces.begin(), pieces.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
  return pieces;
}

std::vector<std::vector<Pixel>> WalkSkeleton(const std::vector<std::uint8_t>& skeleton, int width, int height,
                                             const std::vector<Pixel>& piece, const WalkRule& rule) {
  std::vector<std::uint8_t> left(skeleton.size(), 0);  // skeleton pixels of this piece not walked yet
  for (const Pixel& p : piece) {
    const std::size_t i = static_cast<std::size_t>(p.y * width + p.x);
    if (skeleton[i] != 0) left[i] = 1;
  }
  Grid todo(left, width, height);
  std::vector<std::uint8_t> all = left;
  const Grid shape(all, width, height);
  std::vector<std::vector<Pixel>> chains;
  for (;;) {
    // The start: furthest right and up, a line end preferred.
    bool found = false;
    Pixel start;
    int best = 0;
    for (const Pixel& p : piece) {
      if (!todo.At(p.x, p.y)) continue;
      // An end is either a true end of the line or a pixel that earlier chains left with at most
      // one unwalked neighbour.
      const bool end = shape.Count(p.x, p.y) <= 1 || todo.Count(p.x, p.y) <= 1;
      // With endBonus 60, an end at (40, 50) scores 50 and beats an inner pixel at (70, 30), which
      // scores 40.
      const int score = p.x - p.y + (end ? rule.endBonus : 0);
      if (!found || score > best) found = true, best = score, start = p;
    }
    if (!found) break;
    std::vector<Pixel> chain{start};
    todo.Set(start.x, start.y, false);
    for (;;) {
      const Pixel at = chain.back();
      // The heading spans up to six steps back, because one step can point in just eight
      // directions and would make it jitter. A chain of one pixel has a zero heading.
      const std::size_t back = std::min<std::size_t>(chain.size() - 1, 6);
      const double hx = at.x - chain[chain.size() - 1 - back].x;
      const double hy = at.y - chain[chain.size() - 1 - back].y;
      const double hl = std::hypot(hx, hy);
      int pick = -1;
      // The lowest turn wins. With a heading it is minus the cosine of the angle to the step: -1
      // is straight on, 0 a right angle, 1 straight back.
      double bestTurn = 0;
      for (int k = 0; k < 8; ++k) {
        if (!todo.N(at.x, at.y, k)) continue;
        const double dl = std::hypot(kDx[k], kDy[k]);
        // Without a heading yet, go left and down first: the way a letter is written.
        const double turn = hl > 0 ? -(hx * kDx[k] + hy * kDy[k]) / (hl * dl) : (kDx[k] - kDy[k]) / dl;
        if (pick < 0 || turn < bestTurn) pick = k, bestTurn = turn;
      }
      // Since chains holds just the chains that were kept, a first chain dropped as too short
      // leaves the lift rule in force for the next one. The test of hl spares the first step,
      // which has no heading to turn from.
      if (pick < 0 || (rule.liftAtFirstTurn && chains.empty() && hl > 0 && bestTurn > -0.5)) break;
      const Pixel next{at.x + kDx[pick], at.y + kDy[pick]};
      todo.Set(next.x, next.y, false);
      chain.push_back(next);
    }
    // The pixels of a dropped chain stay walked and are not tried again.
    if (static_cast<int>(chain.size()) < rule.minLength) continue;
    chains.push_back(std::move(chain));
  }
  return chains;
}

}  // namespace tracing_levels
