#pragma once
// GlyphInk: one glyph of a font as a bitmap of ink (a pixel is ink where FreeType's anti-aliased coverage is at least
// half), cropped to the ink's box. Row 0 is the top; `left` and `top` are the box's place in the pen's pixel grid
// (x to the right of the pen, y above the baseline), so several glyphs rendered at one size line up.
#include <cstdint>
#include <string>
#include <vector>

namespace tracing_levels {

struct GlyphInk {
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
  std::vector<std::uint8_t> ink;  // width * height, 1 for ink

  bool Empty() const { return width == 0 || height == 0; }
  bool At(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height && ink[static_cast<std::size_t>(y * width + x)] != 0;
  }
};

// The glyph the font maps `codepoint` to, drawn `pixelsPerEm` pixels to the em; empty when the font cannot be read
// or has no glyph for it.
GlyphInk RenderGlyph(const std::string& fontFile, char32_t codepoint, int pixelsPerEm);

// The font the letters are written in: Noto Naskh Arabic (Debian's fonts-noto-core).
const std::string& LetterFontFile();

}  // namespace tracing_levels
