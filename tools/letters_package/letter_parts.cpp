#include "tools/letters_package/letter_parts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>

#include "tools/tracing_levels/letter_strokes.h"

namespace letters_package {

namespace {

using tracing_levels::LetterTrace;

constexpr double kPicturePixelsPerUnit = 100;  // the tracing games' pictures of the same letters, shared files
// The halo ink's white rim, a share of the picture's longer side (tools/assets/recipes.cpp), and a few pixels more
// of its soft edge: what a part's cropped picture keeps round its ink.
constexpr double kHaloShare = 0.025;
constexpr double kCropSlack = 3.0;
// The cut of a letter without dots lies in the middle of its longer side, this far either side of the middle.
constexpr double kCutReach = 0.15;

// Where ink pixels of the glyph's bitmap lie in the letter's picture.
struct Frame {
  const LetterTrace& trace;
  tracing_levels::PictureSize size;
  double scale;  // picture pixels per ink pixel
  double X(double column) const { return size.marginX + column * scale; }
  double Y(double row) const { return size.marginY + row * scale; }
  double Column(double x) const { return (x - size.marginX) / scale; }
  double Row(double y) const { return (y - size.marginY) / scale; }
};

// The part of the glyph's ink `keep` selects, as a part: its pictures ("text-<style>" and the rest of the key) and
// the middle of its ink box.
LetterPart PartOf(const Frame& frame, const std::string& style, const std::string& rest, double unitsPerPixel,
                  const std::function<bool(int, int)>& keep) {
  const tracing_levels::GlyphInk& ink = frame.trace.ink;
  int left = ink.width, right = -1, top = ink.height, bottom = -1;
  for (int y = 0; y < ink.height; ++y) {
    for (int x = 0; x < ink.width; ++x) {
      if (!ink.At(x, y) || !keep(x, y)) continue;
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  LetterPart part;
  if (right < 0) return part;
  // The ink's middle in the glyph frame (pixels from its top-left corner), and where it lies from the frame's centre.
  const double middleX = frame.X((left + right + 1) / 2.0), middleY = frame.Y((top + bottom + 1) / 2.0);
  part.placeX = (middleX / frame.size.width - 0.5) * frame.size.width * unitsPerPixel;
  part.placeY = (0.5 - middleY / frame.size.height) * frame.size.height * unitsPerPixel;
  // The picture cropped to the ink and the halo's rim round it (per mille of the frame, outwards).
  const double rim = kHaloShare * std::max(frame.size.width, frame.size.height) + kCropSlack;
  const int w = frame.size.width, h = frame.size.height;
  auto mille = [](double pixel, int side, bool up) {
    const double v = 1000.0 * pixel / side;
    return std::clamp(static_cast<int>(up ? std::ceil(v) : std::floor(v)), 0, 1000);
  };
  int l = mille(frame.X(left) - rim, w, false), t = mille(frame.Y(top) - rim, h, false);
  int r = mille(frame.X(right + 1) + rim, w, true), b = mille(frame.Y(bottom + 1) + rim, h, true);
  // Widened until the asset step's whole picture (the cropped size over the crop's share) is the glyph frame to the
  // pixel, so the glyph is laid out in it exactly as in the outline's picture.
  auto exact = [](int from, int to, int side) {
    const long cropped = std::lround((to - from) / 1000.0 * side);
    return std::lround(static_cast<double>(cropped) * 1000.0 / (to - from)) == side;
  };
  while (!exact(l, r, w) && (r < 1000 || l > 0)) r < 1000 ? ++r : --l;
  while (!exact(t, b, h) && (b < 1000 || t > 0)) b < 1000 ? ++b : --t;
  char crop[48];
  std::snprintf(crop, sizeof crop, "-crop-%d-%d-%d-%d", l, t, r, b);
  part.haloKey = style + "-halo-" + rest + crop;
  part.placeKey = style + "-hollow-" + rest + crop;
  // The asset step draws the whole frame at the cropped picture's size over the crop's share, so the same sizes.
  part.width = std::max(1, static_cast<int>(std::lround((r - l) / 1000.0 * w)));
  part.height = std::max(1, static_cast<int>(std::lround((b - t) / 1000.0 * h)));
  const double wholeWidth = part.width / ((r - l) / 1000.0), wholeHeight = part.height / ((b - t) / 1000.0);
  const double fromLeft = middleX / w * wholeWidth - std::round(l / 1000.0 * wholeWidth);
  const double fromTop = middleY / h * wholeHeight - std::round(t / 1000.0 * wholeHeight);
  part.pivotX = fromLeft / part.width;
  part.pivotY = 1.0 - fromTop / part.height;
  return part;
}

// The line across the ink's longer side (a column, or a row when the glyph is taller than wide) near the middle
// that crosses the fewest ink pixels.
int NarrowestLine(const tracing_levels::GlyphInk& ink, bool rows) {
  const int extent = rows ? ink.height : ink.width;
  const int across = rows ? ink.width : ink.height;
  int best = extent / 2, bestInk = std::numeric_limits<int>::max();
  for (int line = static_cast<int>(extent * (0.5 - kCutReach)); line <= static_cast<int>(extent * (0.5 + kCutReach)); ++line) {
    int count = 0;
    for (int i = 0; i < across; ++i) count += rows ? ink.At(i, line) : ink.At(line, i);
    if (count < bestInk || (count == bestInk && std::abs(line - extent / 2) < std::abs(best - extent / 2))) {
      best = line, bestInk = count;
    }
  }
  return best;
}

std::string Cut(int left, int top, int right, int bottom) {
  char text[48];
  std::snprintf(text, sizeof text, "-cut-%d-%d-%d-%d", left, top, right, bottom);
  return text;
}

}  // namespace

LetterCut CutLetter(const std::string& name, double maxWidth, double maxHeight) {
  const LetterTrace trace = tracing_levels::TraceLetter(name);
  LetterCut cut;
  if (trace.ink.Empty()) return cut;
  const std::string code = tracing_levels::CodepointHex(trace.codepoint);
  const Frame frame{trace, tracing_levels::LetterPictureSize(trace, kPicturePixelsPerUnit),
                    kPicturePixelsPerUnit / tracing_levels::kPixelsPerUnit};
  const double unitsPerTraceUnit = std::min(maxWidth / trace.width, maxHeight / trace.height);
  cut.outlineKey = "text-outline-rimmed-" + code;
  cut.width = frame.size.width;
  cut.height = frame.size.height;
  cut.pixelsPerUnit = kPicturePixelsPerUnit / unitsPerTraceUnit;
  const double unitsPerPixel = 1.0 / cut.pixelsPerUnit;
  const auto body = [&](int x, int y) { return trace.body[static_cast<std::size_t>(y * trace.ink.width + x)] != 0; };
  const bool dots = std::count(trace.body.begin(), trace.body.end(), 0) >
                    std::count(trace.ink.ink.begin(), trace.ink.ink.end(), 0);
  if (dots) {
    cut.parts.push_back(PartOf(frame, "text-body", code, unitsPerPixel, body));
    cut.parts.push_back(PartOf(frame, "text-dots", code, unitsPerPixel, [&](int x, int y) { return !body(x, y); }));
    return cut;
  }
  // Cut where the ink is narrowest, in per mille of the picture; the ink on either side of that very line.
  const bool rows = trace.ink.height > trace.ink.width;
  const int line = NarrowestLine(trace.ink, rows);
  const int mille = static_cast<int>(std::lround(1000.0 * (rows ? frame.Y(line) / frame.size.height
                                                                 : frame.X(line) / frame.size.width)));
  const double at = rows ? frame.Row(mille / 1000.0 * frame.size.height) : frame.Column(mille / 1000.0 * frame.size.width);
  const auto before = [&](int x, int y) { return (rows ? y : x) + 0.5 < at; };
  const std::string fill = "text-fill";
  if (rows) {  // top, then bottom
    cut.parts.push_back(PartOf(frame, fill, code + Cut(0, 0, 1000, mille), unitsPerPixel, before));
    cut.parts.push_back(PartOf(frame, fill, code + Cut(0, mille, 1000, 1000), unitsPerPixel,
                               [&](int x, int y) { return !before(x, y); }));
  } else {  // right, then left
    cut.parts.push_back(PartOf(frame, fill, code + Cut(mille, 0, 1000, 1000), unitsPerPixel,
                               [&](int x, int y) { return !before(x, y); }));
    cut.parts.push_back(PartOf(frame, fill, code + Cut(0, 0, mille, 1000), unitsPerPixel, before));
  }
  return cut;
}

}  // namespace letters_package
