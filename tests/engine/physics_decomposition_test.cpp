// Splitting outlines into convex pieces: the pieces cover exactly the outline.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/polygon_decomposition.h"

namespace {

using engine::Vector2;
using engine::physics::DecomposeToConvex;
using engine::physics::IsConvex;
using engine::physics::SignedArea;

// Splits a range of outlines and checks the pieces by two independent measures: their areas must
// add up to the outline's, and a grid of sample points must fall in a piece exactly when it falls
// in the outline. The area sum alone could hide a gap made up for by an overlap, so the grid also
// checks that no point is strictly inside two pieces. The even-odd test here works on the whole
// outline in either winding, while the test for pieces relies on counter-clockwise order. Broken
// outlines are checked apart, for an empty or incomplete result.
bool InsideOutline(const std::vector<Vector2>& poly, Vector2 p) {  // even-odd rule
  bool inside = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    // Comparing with > on both ends counts a corner at the height of p for one of its two edges
    // only, and it skips horizontal edges, so the division below cannot be by zero.
    if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
        p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x) {
      inside = !inside;
    }
  }
  return inside;
}

// Counter-clockwise piece; margin > 0 asks for the strict interior, margin < 0 allows the boundary.
bool InsideConvex(const std::vector<Vector2>& piece, Vector2 p, float margin) {
  for (std::size_t i = 0; i < piece.size(); ++i) {
    const Vector2 a = piece[i], b = piece[(i + 1) % piece.size()];
    // The cross product is the distance from the edge times the edge's length, so the margin
    // scales with the length: for the edge (0, 0) to (2, 0) and p (1, 0.5) it is 2 * 0.5 = 1.
    if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < margin) return false;
  }
  return true;
}

std::vector<Vector2> Star(int points, float outer, float inner) {
  std::vector<Vector2> out;
  for (int i = 0; i < points * 2; ++i) {
    // Even corners lie on the outer radius and odd ones on the inner, which makes the outline bend
    // inwards between the tips.
    const float r = i % 2 == 0 ? outer : inner;
    const float a = 3.14159265f * i / points;
    out.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return out;
}

std::vector<Vector2> Circle(int n, float r) {
  std::vector<Vector2> out;
  for (int i = 0; i < n; ++i) out.push_back({r * std::cos(6.2831853f * i / n), r * std::sin(6.2831853f * i / n)});
  return out;
}

std::vector<Vector2> Comb() {  // a base with four teeth pointing up
  std::vector<Vector2> out = {{0, 0}, {9, 0}};
  // Runs from right to left to keep the outline counter-clockwise: t 4 gives the tooth from x 9 to
  // 8 and then the gap floor down to x 7. The last tooth, t 0, has no gap after it and closes on
  // the base.
  for (int t = 4; t >= 0; --t) {
    const float x = t * 2.0f;
    out.push_back({x + 1, 3});
    out.push_back({x, 3});
    if (t > 0) {
      out.push_back({x, 1});
      out.push_back({x - 1, 1});
    }
  }
  return out;
}

struct Case {
  const char* name;
  std::vector<Vector2> outline;
};

// Found by the test library through the argument's type; failures then print the case name instead
// of the raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Decomposition : public testing::TestWithParam<Case> {};

TEST_P(Decomposition, PiecesAreConvexSmallAndCoverTheOutlineExactly) {
  const std::vector<Vector2>& outline = GetParam().outline;
  const auto result = DecomposeToConvex(outline, 8);
  ASSERT_TRUE(result.complete);
  ASSERT_FALSE(result.pieces.empty());
  float total = 0;
  for (const auto& piece : result.pieces) {
    EXPECT_GE(piece.size(), 3u);
    EXPECT_LE(piece.size(), 8u);
    EXPECT_TRUE(IsConvex(piece));
    EXPECT_GT(SignedArea(piece), 0.0f);  // counter-clockwise
    total += SignedArea(piece);
  }
  // The absolute value is needed because a clockwise outline has a negative signed area. The
  // tolerance grows with the area, so large and small outlines are judged alike.
  EXPECT_NEAR(total, std::abs(SignedArea(outline)), 1e-4f * std::abs(SignedArea(outline)));
  // Sample a grid: a point is in some piece exactly when it is in the outline (and in at most one piece).
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  for (const Vector2& p : outline) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  for (int i = 0; i < 37; ++i) {
    for (int j = 0; j < 37; ++j) {
      // The uneven offsets keep the samples off edges at round coordinates, where inside and
      // outside would hang on rounding. For the unit square x runs from 0.01 to about 0.98.
      const Vector2 p{minX + (maxX - minX) * (i + 0.37f) / 37, minY + (maxY - minY) * (j + 0.41f) / 37};
      int touching = 0, strictlyInside = 0;
      for (const auto& piece : result.pieces) {
        // The loose margin lets a point on a seam count for the pieces beside it, so no seam looks
        // like a gap. The strict one leaves it out of both, so a shared edge does not look like an
        // overlap.
        touching += InsideConvex(piece, p, -1e-5f) ? 1 : 0;
        strictlyInside += InsideConvex(piece, p, 1e-5f) ? 1 : 0;
      }
      SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
      EXPECT_EQ(touching > 0, InsideOutline(outline, p));
      EXPECT_LE(strictlyInside, 1);  // pieces do not overlap
    }
  }
}

std::vector<Vector2> Reversed(std::vector<Vector2> v) {
  std::reverse(v.begin(), v.end());
  return v;
}

// The twenty-gon is convex already but has more than 8 corners, so it still has to be split; the
// clockwise L must come out as counter-clockwise pieces.
INSTANTIATE_TEST_SUITE_P(
    Outlines, Decomposition,
    testing::Values(Case{"Square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
                    Case{"LShape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}},
                    Case{"LShapeClockwise", Reversed({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}})},
                    Case{"UShape", {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}},
                    Case{"FivePointStar", Star(5, 2, 0.8f)},
                    Case{"TwelvePointStar", Star(12, 3, 2.5f)},
                    Case{"Comb", Comb()},
                    Case{"ConvexTwentyGon", Circle(20, 1)},
                    Case{"CollinearAndRepeatedPoints", {{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 2}, {1, 2}, {0, 2}, {0, 1}}},
                    // A corner given twice (a strip cut from a shape through its apex): the corner stays.
                    Case{"RepeatedCorner", {{0, 2}, {0, 2}, {1, 1}, {1, 0}, {0, 0}}},
                    Case{"RepeatedCornerInTheMiddle", {{0, 0}, {1, 0}, {1, 2}, {1, 2}, {0, 1}}},
                    Case{"ClosedByTheFirstPointAgain", {{0, 0}, {2, 0}, {1, 2}, {0, 0}}},
                    Case{"FarFromOrigin", {{1000, 1000}, {1002, 1000}, {1002, 1001}, {1001, 1001}, {1001, 1002}, {1000, 1002}}}),
    [](const testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

// Outlines without area give no pieces. A NaN coordinate or crossing edges must be reported
// through complete instead, and the call still has to return.
TEST(DecompositionEdgeCases, DegenerateAndSelfCrossingOutlines) {
  EXPECT_TRUE(DecomposeToConvex(std::vector<Vector2>{{0, 0}, {1, 1}}).pieces.empty());
  EXPECT_TRUE(DecomposeToConvex(std::vector<Vector2>{{0, 0}, {1, 1}, {2, 2}, {3, 3}}).pieces.empty());
  EXPECT_TRUE(DecomposeToConvex(std::vector<Vector2>{{1, 1}, {1, 1}, {1, 1}}).pieces.empty());
  EXPECT_FALSE(DecomposeToConvex(std::vector<Vector2>{{0, 0}, {NAN, 1}, {1, 0}}).complete);
  const auto bowTie = DecomposeToConvex(std::vector<Vector2>{{0, 0}, {2, 2}, {2, 0}, {0, 2}});
  EXPECT_FALSE(bowTie.complete);  // and it returned
  // maxVertices limits the merge.
  for (const auto& piece : DecomposeToConvex(Circle(20, 1), 4).pieces) EXPECT_LE(piece.size(), 4u);
}

}  // namespace
