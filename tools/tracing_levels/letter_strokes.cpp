#include "tools/tracing_levels/letter_strokes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <map>
#include <set>

namespace tracing_levels {

namespace {

// A piece of ink whose box is at most this wide and high is a dot (a Gaf's second bar is longer).
constexpr int kDotSize = kPixelsPerEm * 14 / 100;
// Points of a chain averaged either side when it is smoothed.
constexpr int kSmoothing = 4;

const std::map<std::string, char32_t>& Codepoints() {
  static const std::map<std::string, char32_t> table{
      {"Alef", 0x0627}, {"Beh", 0x0628},  {"Peh", 0x067E},  {"Teh", 0x062A},  {"Seh", 0x062B},  {"Jim", 0x062C},
      {"Cheh", 0x0686}, {"Heh", 0x062D},  {"Kheh", 0x062E}, {"Dal", 0x062F},  {"Zal", 0x0630},  {"Reh", 0x0631},
      {"Zeh", 0x0632},  {"Zheh", 0x0698}, {"Sin", 0x0633},  {"Shin", 0x0634}, {"Sad", 0x0635},  {"Zad", 0x0636},
      {"Ta", 0x0637},   {"Za", 0x0638},   {"Ein", 0x0639},  {"Ghein", 0x063A}, {"Fe", 0x0641},  {"Ghaf", 0x0642},
      {"Kaf", 0x06A9},  {"Gaf", 0x06AF},  {"Lam", 0x0644},  {"Mim", 0x0645},  {"Noon", 0x0646}, {"Vav", 0x0648},
      {"He", 0x0647},   {"Ye", 0x06CC}};
  return table;
}

bool WrittenInTwoParts(const std::string& name) {
  static const std::set<std::string> two{"Ta", "Za", "Gaf"};
  return two.count(name) != 0;
}

bool StemLast(const std::string& name) { return name == "Ta" || name == "Za"; }

struct Point2 {
  double x;
  double y;
};

// The chain smoothed and sampled every `spacing` pixels along its length, both ends kept.
std::vector<Point2> Sample(const std::vector<Pixel>& chain, double spacing) {
  const int n = static_cast<int>(chain.size());
  std::vector<Point2> smooth(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const int reach = std::min({kSmoothing, i, n - 1 - i});
    double sx = 0, sy = 0;
    for (int j = i - reach; j <= i + reach; ++j) sx += chain[static_cast<std::size_t>(j)].x, sy += chain[static_cast<std::size_t>(j)].y;
    smooth[static_cast<std::size_t>(i)] = {sx / (2 * reach + 1), sy / (2 * reach + 1)};
  }
  std::vector<Point2> out{smooth.front()};
  double run = 0;
  for (int i = 1; i < n; ++i) {
    run += std::hypot(smooth[static_cast<std::size_t>(i)].x - smooth[static_cast<std::size_t>(i - 1)].x,
                      smooth[static_cast<std::size_t>(i)].y - smooth[static_cast<std::size_t>(i - 1)].y);
    if (run >= spacing) {
      out.push_back(smooth[static_cast<std::size_t>(i)]);
      run = 0;
    }
  }
  const Point2 end = smooth.back();
  if (out.size() > 1 && std::hypot(out.back().x - end.x, out.back().y - end.y) < spacing / 2) out.pop_back();
  out.push_back(end);
  return out;
}

}  // namespace

bool LetterTrace::OnInk(double x, double y) const {
  const Pixel p = ToPixel(x, y);
  return ink.At(p.x, p.y);
}

Pixel LetterTrace::ToPixel(double x, double y) const {
  return {static_cast<int>(std::floor(x * kPixelsPerUnit + ink.width / 2.0)),
          static_cast<int>(std::floor(ink.height / 2.0 - y * kPixelsPerUnit))};
}

StrokePoint LetterTrace::ToWorld(double column, double row) const {
  return {(column + 0.5 - ink.width / 2.0) / kPixelsPerUnit, (ink.height / 2.0 - row - 0.5) / kPixelsPerUnit};
}

PictureSize LetterPictureSize(const LetterTrace& trace, double pixelsPerUnit, double minSide) {
  const double w = trace.width * pixelsPerUnit, h = trace.height * pixelsPerUnit;
  const double margin = std::max(3.0, (0.035 * std::min(w, h) + 1.0) / 0.93);
  double width = w + 2 * margin, height = h + 2 * margin;
  if (std::min(width, height) < minSide) {
    // A thin letter (Alef, Dal, Vav, ...) in a wider box: the asset step makes a text picture's lines from its
    // shorter side, so its outline's line is as broad as a round letter's. The short side grows to `minSide`, or
    // to a square where the letter is too small for that; the long side takes the margin the asset step leaves
    // from the new short side, so the glyph is drawn at its own size.
    const double inkLong = std::max(w, h);
    const double shortSide = std::min(minSide, (inkLong + 2.0) / 0.93);
    const double longSide = inkLong + 2 * (0.035 * shortSide + 1.0);
    if (w < h) {
      width = shortSide, height = longSide;
    } else {
      height = shortSide, width = longSide;
    }
  }
  PictureSize size;
  size.width = static_cast<int>(std::lround(width));
  size.height = static_cast<int>(std::lround(height));
  size.marginX = (size.width - w) / 2;
  size.marginY = (size.height - h) / 2;
  return size;
}

char32_t LetterCodepoint(const std::string& name) {
  const auto it = Codepoints().find(name);
  return it != Codepoints().end() ? it->second : 0;
}

std::string CodepointHex(char32_t codepoint) {
  char text[16];
  std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(codepoint));
  return text;
}

LetterTrace TraceLetter(const std::string& name) {
  LetterTrace trace;
  trace.codepoint = LetterCodepoint(name);
  trace.ink = RenderGlyph(LetterFontFile(), trace.codepoint, kPixelsPerEm);
  if (trace.ink.Empty()) return trace;
  trace.width = trace.ink.width / kPixelsPerUnit;
  trace.height = trace.ink.height / kPixelsPerUnit;
  trace.skeleton = Thin(trace.ink);
  trace.body.assign(trace.ink.ink.size(), 0);

  const std::vector<std::vector<Pixel>> pieces = InkPieces(trace.ink);
  std::vector<std::vector<Pixel>> bodyChains;
  struct Dot {
    Point2 at;
    Pixel lo, hi;  // its ink box, corner pixels
  };
  std::vector<Dot> dots;
  for (const std::vector<Pixel>& piece : pieces) {
    int x0 = piece.front().x, x1 = x0, y0 = piece.front().y, y1 = y0;
    for (const Pixel& p : piece) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    if (&piece != &pieces.front() && x1 - x0 < kDotSize && y1 - y0 < kDotSize) {
      // The dot's marker: its ink pixel nearest the middle of its box.
      const Point2 middle{(x0 + x1) / 2.0, (y0 + y1) / 2.0};
      Pixel best = piece.front();
      for (const Pixel& p : piece) {
        if (std::hypot(p.x - middle.x, p.y - middle.y) < std::hypot(best.x - middle.x, best.y - middle.y)) best = p;
      }
      dots.push_back({{static_cast<double>(best.x), static_cast<double>(best.y)}, {x0, y0}, {x1, y1}});
      continue;
    }
    for (const Pixel& p : piece) trace.body[static_cast<std::size_t>(p.y * trace.ink.width + p.x)] = 1;
    // Ta and Za: the stem (walked first, from its top to the body) is written after the body.
    WalkRule rule;
    rule.liftAtFirstTurn = StemLast(name) && &piece == &pieces.front();
    std::vector<std::vector<Pixel>> chains = WalkSkeleton(trace.skeleton, trace.ink.width, trace.ink.height, piece, rule);
    if (rule.liftAtFirstTurn && chains.size() > 1) std::rotate(chains.begin(), chains.begin() + 1, chains.end());
    for (std::vector<Pixel>& chain : chains) bodyChains.push_back(std::move(chain));
  }
  // The body's largest piece first (a Gaf's second bar after it); the dots right to left, then top to bottom.
  std::stable_sort(dots.begin(), dots.end(), [](const Dot& a, const Dot& b) {
    return std::lround(a.at.x / 20) != std::lround(b.at.x / 20) ? a.at.x > b.at.x : a.at.y < b.at.y;
  });

  auto stroke = [&](const std::vector<Point2>& points, bool dot) {
    LetterStroke s;
    s.dot = dot;
    for (const Point2& p : points) s.points.push_back(trace.ToWorld(p.x, p.y));
    return s;
  };
  // Two parts: the last body chain (the stem, the second bar) is part 2.
  const bool twoParts = WrittenInTwoParts(name) && bodyChains.size() > 1;
  trace.parts.resize(twoParts ? 2 : 1);
  for (std::size_t i = 0; i < bodyChains.size(); ++i) {
    const bool second = twoParts && i + 1 == bodyChains.size();
    trace.parts[second ? 1 : 0].push_back(stroke(Sample(bodyChains[i], kMarkerSpacing * kPixelsPerUnit), false));
  }
  for (const Dot& d : dots) {
    LetterStroke dot = stroke({d.at}, true);
    dot.left = (d.lo.x - trace.ink.width / 2.0) / kPixelsPerUnit;
    dot.right = (d.hi.x + 1 - trace.ink.width / 2.0) / kPixelsPerUnit;
    dot.top = (trace.ink.height / 2.0 - d.lo.y) / kPixelsPerUnit;
    dot.bottom = (trace.ink.height / 2.0 - d.hi.y - 1) / kPixelsPerUnit;
    trace.parts.back().push_back(std::move(dot));
  }
  // A stroke that would start under the finger that just ended the one before is turned round: lifting there
  // must not press the next stroke's first marker.
  for (auto& part : trace.parts) {
    for (std::size_t i = 1; i < part.size(); ++i) {
      if (part[i].dot) continue;
      const StrokePoint end = part[i - 1].points.back();
      const auto away = [&](const StrokePoint& p) { return std::hypot(p.x - end.x, p.y - end.y); };
      if (away(part[i].points.front()) < kLiftClearance && away(part[i].points.back()) > away(part[i].points.front())) {
        std::reverse(part[i].points.begin(), part[i].points.end());
      }
    }
  }
  return trace;
}

}  // namespace tracing_levels
