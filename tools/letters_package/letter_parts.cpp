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
  part.haloKey = style + "-halo-" + rest;
  if (right < 0) return part;
  part.pivotX = frame.X((left + right + 1) / 2.0) / frame.size.width;
  part.pivotY = 1.0 - frame.Y((top + bottom + 1) / 2.0) / frame.size.height;
  part.placeX = (part.pivotX - 0.5) * frame.size.width * unitsPerPixel;
  part.placeY = (part.pivotY - 0.5) * frame.size.height * unitsPerPixel;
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
  cut.outlineKey = "text-outline-" + code;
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
