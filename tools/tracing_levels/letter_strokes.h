#pragma once
// The strokes a child traces on a letter, read from the letter's glyph in the letter font: each ink piece's centre
// line (glyph_skeleton.h) sampled into markers, in writing order and direction. The body comes first: its first
// sweep from the pen's start at the right and top, then what the sweep left; the dots after it (each a one-marker
// stroke at its middle), right to left and top to bottom; a stroke that would begin where the one before it ended
// goes the other way. A letter written in two parts (Ta, Za: the stem drawn
// after the body; Gaf: its second bar) puts its first sweep in part 1 and the rest, with the dots, in part 2.
//
// Coordinates are world units (the em is kUnitsPerEm), y up, with the middle of the glyph's ink box as the origin;
// the letter's picture (`art/text-fill-<code>.png`) drawn to the ink box lines up with them.
#include <string>
#include <vector>

#include "tools/tracing_levels/glyph_skeleton.h"

namespace tracing_levels {

constexpr int kPixelsPerEm = 400;
constexpr double kUnitsPerEm = 7.0;
constexpr double kPixelsPerUnit = kPixelsPerEm / kUnitsPerEm;
// The distance between two markers along a stroke.
constexpr double kMarkerSpacing = 0.6;
// How far a stroke's first marker stays from where the stroke before it ended (a stroke is turned round for it).
constexpr double kLiftClearance = 1.0;

struct StrokePoint {
  double x = 0;
  double y = 0;
};

struct LetterStroke {
  std::vector<StrokePoint> points;  // the markers in tracing order (one for a dot)
  bool dot = false;
  // A dot's ink box in world units (left < right, bottom < top), so its own picture can be cut from the dots'.
  double left = 0, top = 0, right = 0, bottom = 0;
};

struct LetterTrace {
  char32_t codepoint = 0;
  std::vector<std::vector<LetterStroke>> parts;
  double width = 0;   // the ink box in world units
  double height = 0;
  GlyphInk ink;
  std::vector<std::uint8_t> skeleton;           // the centre line of the ink, pixel for pixel
  std::vector<std::uint8_t> body;               // 1 where the ink belongs to the body (not a dot)

  // Whether the world point lies on the letter's ink.
  bool OnInk(double x, double y) const;
  // The ink pixel (column, row) under a world point.
  Pixel ToPixel(double x, double y) const;
  StrokePoint ToWorld(double column, double row) const;
};

// The size in pixels of a text picture of the letter drawn `pixelsPerUnit` pixels to the world unit: the ink box
// plus the margin the asset step leaves round a text picture (3.5 % of the shorter side, at least 2 pixels, plus 1),
// so the glyph drawn in it lies where its strokes are; a side under `minSide` pixels is widened to it, the glyph
// in its middle.
struct PictureSize {
  int width = 0;
  int height = 0;
  double marginX = 0;  // the picture's margin each side of the ink box, in pixels
  double marginY = 0;
};
PictureSize LetterPictureSize(const LetterTrace& trace, double pixelsPerUnit, double minSide = 0);

// The code point of a letter of the letters term by its name ("Alef" .. "Ye"); 0 for an unknown name.
char32_t LetterCodepoint(const std::string& name);
// "0628" for U+0628: the code as the text pictures name it.
std::string CodepointHex(char32_t codepoint);
// The strokes of the letter (empty parts when the font has no glyph for it).
LetterTrace TraceLetter(const std::string& name);

}  // namespace tracing_levels
