#pragma once
// The parts a child builds a letter from, cut from the letter's glyph in the letter font: a letter with dots is
// its body and its dots; a letter without is its glyph cut in two across its longer side where the ink is
// narrowest (Alef top then bottom, the others right then left, the order a child writes them). Every part's picture
// is the glyph's own picture frame with only that part's ink drawn, cropped to that ink and its rim, so parts laid
// over each other, each at its place, make the whole letter; `pivot` is the middle of the part's ink in its picture
// and `place` where that middle lies from the glyph frame's centre, so a part standing on its place stands where it
// lies in the glyph.

#include <string>
#include <vector>

namespace letters_package {

struct LetterPart {
  // The part's ink in a broad white rim, the part a child drags: "text-body-halo-0628-crop-...",
  // "text-fill-halo-0627-cut-0-0-1000-512-crop-...", its picture cropped to that ink and its rim.
  std::string haloKey;
  // Its piece of the outline, the place still to fill: the same ink white in a broad dark rim, framed alike
  // ("text-body-hollow-0628-crop-...").
  std::string placeKey;
  int width = 0;           // both pictures' size in pixels
  int height = 0;
  double pivotX = 0;       // the part's ink middle in its picture, 0..1 from the left
  double pivotY = 0;       // 0..1 from the bottom
  double placeX = 0;       // that middle from the picture's centre, in the letter's units
  double placeY = 0;
};

struct LetterCut {
  std::string outlineKey;  // the whole glyph's outline, a white line in a broad dark rim: "text-outline-hollow-0628"
  int width = 0;           // the glyph frame's size in pixels (the outline's picture)
  int height = 0;
  double pixelsPerUnit = 0;  // the letter's units: its sprites are width / pixelsPerUnit units wide
  std::vector<LetterPart> parts;
};

// The letter of the letters term by its name ("Alef" .. "Ye"), drawn so that its ink box fits `maxWidth` x
// `maxHeight` units; no parts when the font has no glyph for it.
LetterCut CutLetter(const std::string& name, double maxWidth, double maxHeight);

}  // namespace letters_package
