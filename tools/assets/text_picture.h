#pragma once
// Letters, numerals and words as pictures: the text laid out as the app lays out its text (platform/text_runs.h:
// bidi runs shaped by HarfBuzz in their own direction, in the app's Persian family) and its glyph outlines drawn
// by Cairo, fitted into the picture (docs/assets.md, "Naming a picture").

#include <string>

#include "tools/assets/picture.h"

namespace assets {

enum class TextStyle {
  Fill,     // the glyphs filled
  Outline,  // their rim, over a faint fill
  Body,     // the glyphs without their dots and keshide
  Dots,     // only the dots and keshide
};

// "fill", "outline", "body", "dots"; false for anything else.
bool ParseTextStyle(const std::string& name, TextStyle* style);

// Draws UTF-8 `text` in the font family `family` (platform::Font::Find) into a `width` x `height` picture. Every style of one text is
// framed alike (by the ink of the whole text), so a body and its dots drawn over each other make the filled
// letter. A `rim` with any opacity is drawn round the ink: a thin line just outside the filled styles' ink, and
// on both sides of the outline's line, so a white letter stays readable on a light ground and a tint colours it.
// Its size (TextRim): `weight` widens the thin line that many times (1 to 4); a `width` above 0 makes it a broad
// band instead, that share of the picture's longer side (cut by the picture's edge where it runs past the margin).
// A `frameText` frames the picture in height with the text (the span of their two inks), so texts drawn with one
// frame text into boxes of one height share one scale and baseline: a clock's "۰", a small mark at mid height,
// stays small beside its "۸". False with *error when no font is found.
struct TextRim {
  Rgba colour{0.0, 0.0, 0.0, 0.0};
  double weight = 1.0;
  double width = 0.0;
};
bool DrawText(const std::string& family, const std::string& text, TextStyle style, Rgba colour, const TextRim& rim,
              Picture& picture, std::string* error, const std::string& frameText = "");

}  // namespace assets
