#pragma once
// TextGeometry: the glyph geometry of one text component (UI Text, TextMesh), in the component's local space.
// It lays the component's right-to-left layout (platform/rtl_text.h) out with a font (platform/font.h,
// platform/text_block.h), places the block in a box, and keeps one quad of four vertices per visible glyph with
// vertex colours. The components are its view: they say what to lay out and where (Settings), the geometry
// does the work only when something of that changed, so reading it every frame costs a comparison.
//
// Placement: the block's alignment box is `box.width` wide when alignWidth is set (UI text: its rect), else the
// widest row; `pivot` places that box in `box` (0: left / top edge, 0.5: centred, 1: right / bottom edge). With
// `truncate`, rows that do not lie wholly inside the box's height are hidden: no quads, never hit.
//
// Vertices: per visible cell (ink on a shown row), in row order left to right, one quad per glyph of the cell
// (a letter's body and its dots may be glyphs of their own), each bottom-left, top-left, top-right,
// bottom-right; z 0. A character's colour is the base colour unless SetCharacterColor gave it one;
// the colours a caller set stay until the layout changes (new text, direction) or ClearCharacterColors.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/rendering/text_anchor.h"
#include "platform/font.h"
#include "platform/rtl_text.h"
#include "platform/text_block.h"

namespace engine {

using Font = platform::Font;
using FontRef = platform::FontRef;

struct TextVertex {
  Vector3 position;
  Color color;
};

// The glyph a quad shows: its id in face `face` of the geometry's font (platform::ShapedGlyph).
struct TextGlyph {
  std::uint32_t glyphId = 0;
  int face = 0;
};

class TextGeometry {
 public:
  struct Settings {
    FontRef font;
    float fontSize = 14.0f;  // local units per em
    float lineSpacing = 1.0f;
    float tabSize = 4.0f;
    platform::TextAlign rowAlign = platform::TextAlign::kLeft;
    bool wrap = false;        // rows wrap at box.width
    bool alignWidth = false;  // rows align within box.width (else within the widest row)
    bool truncate = false;
    Rect box;
    Vector2 pivot{0.0f, 0.0f};
    Color color = Color::white;

    bool SameLayout(const Settings& other) const;
  };

  // Brings the geometry up to date with `layout` (whose version is `layoutVersion`: a number that changes
  // whenever the layout is made again) and `settings`. Returns true when it laid out or recoloured.
  bool Update(const platform::RtlLayout& layout, std::uint64_t layoutVersion, const Settings& settings);

  // The block's size for a wrap width (<= 0: no wrapping), laid out without touching the geometry; the last
  // unwrapped and the last wrapped size are kept for the same layout and settings.
  Vector2 Measure(const platform::RtlLayout& layout, std::uint64_t layoutVersion, const Settings& settings,
                  float wrapWidth) const;

  const platform::TextBlock& block() const { return block_; }
  const std::vector<TextVertex>& vertices() const { return vertices_; }
  // One per quad (every four vertices), in the same order: what a renderer draws in it, with font().
  const std::vector<TextGlyph>& glyphs() const { return glyphs_; }
  // The font the geometry was laid out with (null before the first Update).
  const FontRef& font() const { return settings_.font; }
  // The first vertex of a logical character's quads, or -1 when it has none (not drawn, white space, a hidden
  // row). Both letters of a lam-alef ligature share theirs.
  int FirstVertexOf(int character) const;
  // A number that grows whenever the vertices change (a renderer uploads them again when it moved).
  std::uint64_t vertexVersion() const { return vertexVersion_; }

  void SetCharacterColor(int character, Color color);
  void ClearCharacterColors();
  // The colour of the character's vertices (the base colour without one of its own).
  Color CharacterColor(int character) const;
  // Writes every vertex colour again and moves vertexVersion.
  void RefreshVertices();

  // Hit tests in local space (see platform::TextBlock).
  int CharacterAt(Vector2 local) const;
  int WordNearest(Vector2 local, const platform::RtlLayout& layout) const;

 private:
  void Place(const platform::RtlLayout& layout);

  platform::TextBlock block_;
  std::vector<TextVertex> vertices_;
  std::vector<TextGlyph> glyphs_;
  std::vector<int> characterVertex_;
  std::vector<int> characterQuads_;
  std::vector<int> visualVertex_;
  std::vector<int> visualQuads_;
  std::vector<Color> characterColors_;
  std::vector<std::uint8_t> hasCharacterColor_;
  Settings settings_;
  std::uint64_t layoutVersion_ = 0;
  std::uint64_t vertexVersion_ = 0;
  bool laidOut_ = false;

  struct Measured {
    std::uint64_t layoutVersion = 0;
    Settings settings;
    float wrapWidth = 0.0f;
    Vector2 size;
    bool valid = false;
  };
  mutable Measured measured_[2];  // unwrapped, wrapped
  mutable platform::TextBlock measureBlock_;
};

// The font of a family name, looked up again only when the name changes.
class FontBinding {
 public:
  const FontRef& Get(const std::string& family);

 private:
  FontRef font_;
  std::string family_;
};

// The layout of a text (platform/rtl_text.h), made again only when the text or the direction changes; version()
// moves each time it is made.
class TextLayoutCache {
 public:
  const platform::RtlLayout& Get(const std::string& text, platform::TextDirection direction);
  std::uint64_t version() const { return version_; }

 private:
  platform::RtlLayout layout_;
  std::string text_;
  platform::TextDirection direction_ = platform::TextDirection::kAsGiven;
  std::uint64_t version_ = 0;
  bool valid_ = false;
};

// The row alignment of an anchor's column (left, centre, right) or of a TextAlignment, and an anchor as a pivot
// in a box (x from the left edge, y from the top edge).
platform::TextAlign RowAlignOf(TextAnchor anchor);
platform::TextAlign RowAlignOf(TextAlignment alignment);
Vector2 PivotOf(TextAnchor anchor);

}  // namespace engine
