// The letters' strokes read from the letter font, for every letter of the letters term: every point of every
// stroke as the game draws it (the Bezier path through the markers) lies on the glyph's ink, the strokes pass over
// the whole of the body's centre line, and they go the way a child writes; and the asset step draws the letter's
// picture, in the size the packages give it (a thin letter's widened too), with its ink where the strokes lie.
#include "tools/tracing_levels/letter_strokes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "games/tracing/maths/bezier.h"
#include "platform/font.h"
#include "tools/assets/picture.h"
#include "tools/assets/text_picture.h"

namespace {

using tracing_levels::LetterStroke;
using tracing_levels::LetterTrace;

// How far a pixel of the body's centre line may be from the nearest stroke (world units).
constexpr double kCoverReach = 0.35;
// A marker answers a finger this near (its collider's radius in the packages), with a margin.
constexpr double kMarkerReach = 0.5;

const char* const kLetters[] = {"Alef", "Beh", "Peh",  "Teh", "Seh",  "Jim",  "Cheh", "Heh", "Kheh",  "Dal", "Zal",
                                "Reh",  "Zeh", "Zheh", "Sin", "Shin", "Sad",  "Zad",  "Ta",  "Za",    "Ein", "Ghein",
                                "Fe",   "Ghaf", "Kaf", "Gaf", "Lam",  "Mim",  "Noon", "Vav", "He",    "Ye"};

// The stroke as the game draws it: its markers' Bezier path, each segment sampled finely.
std::vector<engine::Vector3> Drawn(const LetterStroke& stroke) {
  std::vector<engine::Vector3> markers;
  for (const auto& p : stroke.points) markers.push_back({static_cast<float>(p.x), static_cast<float>(p.y), 0});
  if (markers.size() < 3) return markers;
  Bezier bezier;
  bezier.Interpolate(markers, 0.3f);
  std::vector<engine::Vector3> out;
  for (int c = 0; c < bezier.curveCount; ++c) {
    for (int k = 0; k <= 20; ++k) out.push_back(bezier.CalculateBezierPoint(c, k / 20.0f));
  }
  return out;
}

double DistanceToPath(const std::vector<engine::Vector3>& path, double x, double y) {
  double best = std::numeric_limits<double>::max();
  for (std::size_t i = 0; i < path.size(); ++i) {
    const engine::Vector3 a = path[i];
    const engine::Vector3 b = path[i + 1 < path.size() ? i + 1 : i];
    const double dx = b.x - a.x, dy = b.y - a.y, len = dx * dx + dy * dy;
    const double t = len > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / len, 0.0, 1.0) : 0.0;
    best = std::min(best, std::hypot(a.x + t * dx - x, a.y + t * dy - y));
  }
  return best;
}

class LetterStrokes : public ::testing::TestWithParam<const char*> {};

TEST_P(LetterStrokes, FollowTheInkCoverTheBodyAndGoTheWayItIsWritten) {
  const LetterTrace trace = tracing_levels::TraceLetter(GetParam());
  ASSERT_FALSE(trace.ink.Empty()) << "the letter font has the letter";
  ASSERT_FALSE(trace.parts.empty());
  const std::string name = GetParam();
  const bool twoParts = name == "Ta" || name == "Za" || name == "Gaf";
  EXPECT_EQ(trace.parts.size(), twoParts ? 2u : 1u);

  std::vector<engine::Vector3> everything;
  for (std::size_t part = 0; part < trace.parts.size(); ++part) {
    ASSERT_FALSE(trace.parts[part].empty());
    EXPECT_FALSE(trace.parts[part].front().dot) << "each part starts with its body";
    bool dotsBegun = false;
    for (std::size_t s = 0; s < trace.parts[part].size(); ++s) {
      const LetterStroke& stroke = trace.parts[part][s];
      EXPECT_FALSE(dotsBegun && !stroke.dot) << "the body before its dots";
      dotsBegun = dotsBegun || stroke.dot;
      EXPECT_EQ(stroke.points.size() == 1, stroke.dot) << "part " << part << " stroke " << s;
      if (s > 0) {
        const auto end = trace.parts[part][s - 1].points.back();
        EXPECT_GT(std::hypot(stroke.points.front().x - end.x, stroke.points.front().y - end.y), kMarkerReach)
            << "part " << part << " stroke " << s << " starts under the finger that ended the stroke before";
      }
      for (const engine::Vector3& p : Drawn(stroke)) {
        EXPECT_TRUE(trace.OnInk(p.x, p.y)) << "part " << part << " stroke " << s << " leaves the ink at " << p.x << ", " << p.y;
        everything.push_back(p);
      }
    }
  }
  // Right to left, top to bottom: the pen starts right of or above where the first stroke ends.
  const auto& first = trace.parts.front().front().points;
  EXPECT_GE(first.front().x + first.front().y, first.back().x + first.back().y);

  int missed = 0;
  for (int row = 0; row < trace.ink.height; ++row) {
    for (int column = 0; column < trace.ink.width; ++column) {
      const std::size_t i = static_cast<std::size_t>(row * trace.ink.width + column);
      if (trace.skeleton[i] == 0 || trace.body[i] == 0) continue;
      const auto at = trace.ToWorld(column, row);
      if (DistanceToPath(everything, at.x, at.y) > kCoverReach && missed++ == 0) {
        ADD_FAILURE() << "the strokes leave the body's centre line uncovered at " << at.x << ", " << at.y;
      }
    }
  }
  EXPECT_EQ(missed, 0) << "centre-line pixels far from every stroke";
}

std::string Utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6)), out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12)), out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// The picture drawn in the box the tracing packages give it (LetterPictureSize, its short side widened to 320
// pixels, or to a square for a small letter): the ink's box lies on the box the strokes were read in (the ink box
// at the picture's margins), to a pixel or two, so the letter is drawn where its strokes are. (In its own narrow box
// Alef's ink came out 3% short: the box's width, not its height, set the glyph's scale.)
TEST_P(LetterStrokes, ThePictureDrawsTheInkWhereTheStrokesLie) {
  const LetterTrace trace = tracing_levels::TraceLetter(GetParam());
  {
    const double minSide = 320;
    const tracing_levels::PictureSize size = tracing_levels::LetterPictureSize(trace, 100, minSide);
    EXPECT_GE(std::min(size.width, size.height), std::min(minSide, std::max(size.width, size.height) - 1.0));
    assets::Picture picture(size.width, size.height);
    std::string error;
    ASSERT_TRUE(assets::DrawText(std::string(platform::kDefaultFontFamily), Utf8(trace.codepoint), assets::TextStyle::Fill,
                                 assets::Rgba{1, 1, 1, 1}, assets::TextRim{}, picture, &error))
        << error;
    int left = size.width, right = -1, top = size.height, bottom = -1;
    for (int y = 0; y < size.height; ++y) {
      for (int x = 0; x < size.width; ++x) {
        if (picture.AlphaAt(x, y) < 128) continue;
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
    ASSERT_GE(right, 0) << "the glyph is drawn";
    const double w = trace.width * 100, h = trace.height * 100;
    EXPECT_NEAR(left, size.marginX, 2.0) << "min side " << minSide;
    EXPECT_NEAR(right + 1, size.marginX + w, 2.0) << "min side " << minSide;
    EXPECT_NEAR(top, size.marginY, 2.0) << "min side " << minSide;
    EXPECT_NEAR(bottom + 1, size.marginY + h, 2.0) << "min side " << minSide;
  }
}

INSTANTIATE_TEST_SUITE_P(Letters, LetterStrokes, ::testing::ValuesIn(kLetters),
                         [](const ::testing::TestParamInfo<const char*>& param) { return std::string(param.param); });

}  // namespace
