// The runners' items as pictures and voices, named as docs/assets.md says: letters and numerals as text pictures
// (Persian code points), shapes as the shape pictures; each item's name clip says the letter's name, the number or
// the shape's name (the voice table content/art/voices-arcade.json holds the Persian texts).
#include "tools/runner_package/runner_packages.h"

#include <array>
#include <cstdio>

namespace runner_package {

namespace {

// The letters term in order: alef, be, pe, ... ye.
constexpr std::array<unsigned, kLetters> kLetterCodes = {
    0x0627, 0x0628, 0x067E, 0x062A, 0x062B, 0x062C, 0x0686, 0x062D, 0x062E, 0x062F, 0x0630,
    0x0631, 0x0632, 0x0698, 0x0633, 0x0634, 0x0635, 0x0636, 0x0637, 0x0638, 0x0639, 0x063A,
    0x0641, 0x0642, 0x06A9, 0x06AF, 0x0644, 0x0645, 0x0646, 0x0648, 0x0647, 0x06CC};

// The shapes term in order (the shape games' level order).
constexpr std::array<const char*, kShapes> kShapeNames = {"square",  "rectangle", "triangle", "circle", "rhombus",
                                                          "pentagon", "hexagon",  "star",     "heart",  "semicircle"};

std::string Hex(unsigned code) {
  char text[8];
  std::snprintf(text, sizeof text, "%04X", code);
  return text;
}

// The number of item i of the numbers term: 1 .. 25.
int NumberOf(int i) { return i + 1; }

}  // namespace

std::string ItemPicture(const ItemKind& kind, int i) {
  const auto at = static_cast<std::size_t>(i);
  switch (kind.stem[0]) {
    case 'l':
      return "text-fill-" + Hex(kLetterCodes.at(at));
    case 'n': {
      std::string key = "text-fill";
      const std::string digits = std::to_string(NumberOf(i));
      for (std::size_t d = 0; d < digits.size(); ++d) {
        key += (d == 0 ? "-" : "_") + Hex(0x06F0u + static_cast<unsigned>(digits[d] - '0'));
      }
      return key;
    }
    default:
      return std::string("shape-") + kShapeNames.at(at);
  }
}

std::string ItemVoice(const ItemKind& kind, int i) {
  switch (kind.stem[0]) {
    case 'l':
      return "say-" + Numbered("letter", i);
    case 'n':
      return "say-number-" + std::to_string(NumberOf(i));
    default:
      return std::string("say-shape-") + kShapeNames.at(static_cast<std::size_t>(i));
  }
}

}  // namespace runner_package
