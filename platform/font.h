#pragma once
// Fonts for text layout, on fontconfig, FreeType and HarfBuzz. A Font is a family found through fontconfig by
// name, plus the fallback faces fontconfig lists for code points the family lacks (Latin letters in a Persian
// font, for example). No font file path is written anywhere: the family name is the only key.
//
// Lookup: Font::Find(family) asks fontconfig for `family`, then kDefaultFontFamily, for the Persian language
// ("fa"); an empty name asks for the default family alone. A family that is not installed therefore falls back
// to the default Persian family (or whatever fontconfig finds closest). Fonts are made once per name and kept
// for the process; Find is safe from any thread and so is Shape.
//
// When fontconfig finds no font at all (a machine without fonts), the font is not `available()` and Shape still
// works with fixed metrics (see kFallbackAdvance): every code point half an em wide, its ink its whole cell, so
// layouts and hit tests behave and nothing fails.
//
// Missing glyphs: a code point that neither the family nor any fallback face maps is drawn as the family's
// missing-glyph box (glyph 0) with that glyph's advance; it keeps its cell, so it can still be hit and coloured.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The default family: Noto Naskh Arabic (Debian: fonts-noto-core): Persian letters with their joining forms, and
// every assigned code point of the Arabic presentation forms (U+FB50-FDFF, U+FE70-FEFF) for text given in
// display form.
inline constexpr std::string_view kDefaultFontFamily = "Noto Naskh Arabic";

// Widths of the font-less fallback, in ems.
inline constexpr float kFallbackAdvance = 0.5f;

// Vertical metrics in ems (1 em = the font size): ascender above the baseline, descender below it (positive),
// and the distance from one baseline to the next at line spacing 1.
struct FontMetrics {
  float ascender = 0.8f;
  float descender = 0.2f;
  float lineHeight = 1.2f;
};

// One shaped glyph, in ems. `cluster` is the index in the shaped run of the first code point it draws.
// Ink: the glyph's box relative to its pen position plus offset (left, bottom, right, top; y up); all zero for a
// glyph without ink (a space).
struct ShapedGlyph {
  std::uint32_t glyphId = 0;
  int face = 0;  // 0: the family's own face; 1 and up: fallback faces, in the order they were first needed
  int cluster = 0;
  float advance = 0.0f;
  float offsetX = 0.0f;
  float offsetY = 0.0f;
  float inkLeft = 0.0f;
  float inkBottom = 0.0f;
  float inkRight = 0.0f;
  float inkTop = 0.0f;
};

class Font {
 public:
  // The font for a family name (see above). Never null.
  static std::shared_ptr<const Font> Find(std::string_view family);

  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  ~Font();

  const std::string& requestedFamily() const;
  // The family fontconfig gave ("" when no font was found).
  const std::string& family() const;
  bool available() const;
  const FontMetrics& metrics() const;
  // True when the family or one of its fallback faces maps the code point.
  bool HasGlyph(char32_t codePoint) const;

  // Shapes code points that are already in visual order (left to right), each drawn as itself: ShapeRun of
  // the whole text, left to right and unjoined.
  void Shape(std::u32string_view visual, std::vector<ShapedGlyph>& out) const;

  // Shapes the run text[offset, offset + length) of a line in logical order with HarfBuzz, in its direction.
  // Joined: the font's own joining, ligatures and marks (the rest of `text` is the context, so letters join
  // across the run's ends; ZWNJ and ZWJ are honoured and draw nothing). Unjoined: no joining or ligature
  // features, only kerning and mark placement (text already in display form). Appends one ShapedGlyph per glyph
  // to `out`, left to right whatever the direction; `cluster` is the index in `text` of the first code point a
  // glyph draws. A font that is not available gives one fallback glyph per code point.
  void ShapeRun(std::u32string_view text, int offset, int length, bool rightToLeft, bool joined,
                std::vector<ShapedGlyph>& out) const;

  // Where a face (ShapedGlyph::face) of this font comes from, so a renderer can open it itself: the font file
  // and the face's index in it. An empty file when there is no such face (a font that is not available).
  struct FaceFile {
    std::string file;
    int index = 0;
  };
  FaceFile FaceFileOf(int face) const;

  struct Impl;

 private:
  explicit Font(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

using FontRef = std::shared_ptr<const Font>;

}  // namespace platform
