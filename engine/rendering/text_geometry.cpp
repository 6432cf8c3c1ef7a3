/*
 * Turns a right-to-left layout into coloured quads, and answers size, lookup and hit-test
 * questions about them. Update compares the layout version and settings with those of its last
 * run, then either rebuilds everything through Place or only repaints through RefreshVertices.
 * Place records where each visual cell's quads start and carries that over to logical characters;
 * character colours and FirstVertexOf work through that second table. Measure uses a block of its
 * own, so asking for a size leaves the placed text alone. The caches and anchor conversions at the
 * end produce values a caller needs for Update: font, layout with its version, row alignment and
 * pivot.
 */
#include "engine/rendering/text_geometry.h"

#include <algorithm>

namespace engine {
namespace {

// Rows may touch the box's edges within this much (rounding of the font's metrics).
constexpr float kEdgeSlack = 1e-3f;

bool Same(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }

// Both widths use 0 for "none": no wrapping, or no fixed width to align rows in.
platform::TextBlockOptions OptionsOf(const TextGeometry::Settings& s, float wrapWidth, float alignWidth) {
  platform::TextBlockOptions o;
  o.fontSize = s.fontSize;
  o.lineSpacing = s.lineSpacing;
  o.tabSize = s.tabSize;
  o.align = s.rowAlign;
  o.wrapWidth = wrapWidth;
  o.alignWidth = alignWidth;
  return o;
}

}  // namespace

// Colour is left out on purpose of this comparison, so that a change of colour alone takes
// Update's cheaper path. A new setting that affects placement has to be compared here, or Update
// will not notice it.
bool TextGeometry::Settings::SameLayout(const Settings& other) const {
  return font == other.font && fontSize == other.fontSize && lineSpacing == other.lineSpacing &&
         tabSize == other.tabSize && rowAlign == other.rowAlign && wrap == other.wrap &&
         alignWidth == other.alignWidth && truncate == other.truncate && box.x == other.box.x &&
         box.y == other.box.y && box.width == other.box.width && box.height == other.box.height &&
         Same(pivot, other.pivot);
}

bool TextGeometry::Update(const platform::RtlLayout& layout, std::uint64_t layoutVersion, const Settings& settings) {
  const bool newLayout = !laidOut_ || layoutVersion != layoutVersion_;
  const bool relayout = newLayout || !settings.SameLayout(settings_);
  const bool recolour = !(settings.color == settings_.color);
  if (!relayout && !recolour) return false;
  // Character colours are indexed by the characters of one layout, so a new layout drops them. A
  // mere settings change, such as another box, keeps them, and they are painted onto the new
  // quads.
  if (newLayout) {
    characterColors_.assign(layout.characters.size(), Color::white);
    hasCharacterColor_.assign(layout.characters.size(), 0);
  }
  // Stored before the work starts, because Place and RefreshVertices read settings_ rather than
  // the argument.
  settings_ = settings;
  layoutVersion_ = layoutVersion;
  laidOut_ = true;
  if (relayout) {
    Place(layout);
  } else {
    RefreshVertices();
  }
  return true;
}

void TextGeometry::Place(const platform::RtlLayout& layout) {
  const Settings& s = settings_;
  const Rect& box = s.box;
  const bool alignInBox = s.alignWidth && box.width > 0.0f;
  // The font is dereferenced here, so it must not be null. A box without a positive width neither
  // wraps nor aligns the rows.
  platform::LayOutTextBlock(layout, *s.font,
                            OptionsOf(s, s.wrap && box.width > 0.0f ? box.width : 0.0f, alignInBox ? box.width : 0.0f),
                            block_);
  const float alignWidth = alignInBox ? box.width : block_.width;
  // Example: a block 60 wide and 20 high in a box 100 wide and 50 high, pivot (0.5, 0.5),
  // alignWidth off, moves by x + 20 and yMax - 15. When rows align in the box the widths cancel
  // out and pivot.x has no effect. A zero-size box at the origin shifts the block by -60 * 0.5 =
  // -30, which centres it there.
  block_.Translate(box.x + (box.width - alignWidth) * s.pivot.x,
                   box.yMax() - (box.height - block_.height) * s.pivot.y);
  if (s.truncate) {
    for (platform::PlacedRow& row : block_.rows)
      row.shown = row.bottom >= box.yMin() - kEdgeSlack && row.top <= box.yMax() + kEdgeSlack;
  }

  vertices_.clear();
  glyphs_.clear();
  // Characters and cells without quads, such as those on hidden rows, keep -1 and 0.
  characterVertex_.assign(layout.characters.size(), -1);
  characterQuads_.assign(layout.characters.size(), 0);
  visualVertex_.assign(block_.glyphs.size(), -1);
  visualQuads_.assign(block_.glyphs.size(), 0);
  for (const platform::PlacedRow& row : block_.rows) {
    if (!row.shown) continue;
    for (int i = row.firstCell; i < row.firstCell + row.cellCount; ++i) {
      const int v = block_.cells[static_cast<std::size_t>(i)];
      const platform::PlacedGlyph& g = block_.glyphs[static_cast<std::size_t>(v)];
      if (!g.hasInk()) continue;
      // Taken before the cell's quads are appended, so it is the index of its first vertex.
      visualVertex_[static_cast<std::size_t>(v)] = static_cast<int>(vertices_.size());
      visualQuads_[static_cast<std::size_t>(v)] = g.pieceCount;
      for (int p = g.firstPiece; p < g.firstPiece + g.pieceCount; ++p) {
        const platform::GlyphPiece& piece = block_.pieces[static_cast<std::size_t>(p)];
        const float left = g.inkLeft + piece.left, right = g.inkLeft + piece.right;
        const float bottom = g.inkBottom + piece.bottom, top = g.inkBottom + piece.top;
        vertices_.push_back({{left, bottom, 0.0f}, s.color});
        vertices_.push_back({{left, top, 0.0f}, s.color});
        vertices_.push_back({{right, top, 0.0f}, s.color});
        vertices_.push_back({{right, bottom, 0.0f}, s.color});
        glyphs_.push_back({piece.glyphId, piece.face});
      }
    }
  }
  // Characters with the same visualIndex receive the same vertices, which is how a ligature's
  // letters share their quads.
  for (std::size_t c = 0; c < layout.characters.size(); ++c) {
    const int v = layout.characters[c].visualIndex;
    if (v >= 0 && static_cast<std::size_t>(v) < visualVertex_.size()) {
      characterVertex_[c] = visualVertex_[static_cast<std::size_t>(v)];
      characterQuads_[c] = visualQuads_[static_cast<std::size_t>(v)];
    }
  }
  RefreshVertices();
}

Vector2 TextGeometry::Measure(const platform::RtlLayout& layout, std::uint64_t layoutVersion, const Settings& settings,
                              float wrapWidth) const {
  // A negative or NaN width becomes 0 as well; a NaN would never equal the stored width, so the
  // kept size could not be reused.
  wrapWidth = wrapWidth > 0.0f ? wrapWidth : 0.0f;
  // Two slots let a caller alternate between widths 0 and 200 without laying out each time; 200
  // followed by 150 does lay out again.
  Measured& m = measured_[wrapWidth > 0.0f ? 1 : 0];
  if (m.valid && m.layoutVersion == layoutVersion && m.wrapWidth == wrapWidth && m.settings.font == settings.font &&
      m.settings.fontSize == settings.fontSize && m.settings.lineSpacing == settings.lineSpacing &&
      m.settings.tabSize == settings.tabSize)
    return m.size;
  platform::LayOutTextBlock(layout, *settings.font, OptionsOf(settings, wrapWidth, 0.0f), measureBlock_);
  m.layoutVersion = layoutVersion;
  m.settings = settings;
  m.wrapWidth = wrapWidth;
  // An empty text takes no room.
  m.size = layout.visualCodePoints.empty() ? Vector2{0.0f, 0.0f} : Vector2{measureBlock_.width, measureBlock_.height};
  m.valid = true;
  return m.size;
}

int TextGeometry::FirstVertexOf(int character) const {
  if (character < 0 || static_cast<std::size_t>(character) >= characterVertex_.size()) return -1;
  return characterVertex_[static_cast<std::size_t>(character)];
}

// The colour is remembered even if the character has no quads now, and appears once a later Place
// gives it some. An index out of range is ignored.
void TextGeometry::SetCharacterColor(int character, Color color) {
  if (character < 0 || static_cast<std::size_t>(character) >= characterColors_.size()) return;
  characterColors_[static_cast<std::size_t>(character)] = color;
  hasCharacterColor_[static_cast<std::size_t>(character)] = 1;
  if (const int first = FirstVertexOf(character); first >= 0) {
    // With first = 8 and 2 quads, vertices 8 to 15 are painted.
    const int end = first + 4 * characterQuads_[static_cast<std::size_t>(character)];
    for (int i = first; i < end; ++i) vertices_[static_cast<std::size_t>(i)].color = color;
  }
}

// Resetting the flags is enough: a stored colour is not read while its flag is 0.
void TextGeometry::ClearCharacterColors() {
  std::fill(hasCharacterColor_.begin(), hasCharacterColor_.end(), std::uint8_t{0});
  RefreshVertices();
}

Color TextGeometry::CharacterColor(int character) const {
  if (character >= 0 && static_cast<std::size_t>(character) < characterColors_.size() &&
      hasCharacterColor_[static_cast<std::size_t>(character)] != 0)
    return characterColors_[static_cast<std::size_t>(character)];
  return settings_.color;
}

// The base colour goes on first, then the characters' own colours over it. Where two coloured
// characters share quads, the one with the higher index wins.
void TextGeometry::RefreshVertices() {
  for (TextVertex& vertex : vertices_) vertex.color = settings_.color;
  for (std::size_t c = 0; c < characterColors_.size(); ++c) {
    const int first = hasCharacterColor_[c] != 0 ? FirstVertexOf(static_cast<int>(c)) : -1;
    if (first < 0) continue;
    for (int i = first; i < first + 4 * characterQuads_[c]; ++i)
      vertices_[static_cast<std::size_t>(i)].color = characterColors_[c];
  }
  ++vertexVersion_;
}

int TextGeometry::CharacterAt(Vector2 local) const { return block_.CharacterAt(local.x, local.y); }

// `layout` should be the one given to the latest Update, since block_ was built from that.
int TextGeometry::WordNearest(Vector2 local, const platform::RtlLayout& layout) const {
  return block_.WordNearest(local.x, local.y, layout);
}

const FontRef& FontBinding::Get(const std::string& family) {
  // The null test covers the first call, and repeats the lookup on later calls while no font has
  // been found.
  if (font_ == nullptr || family != family_) {
    font_ = Font::Find(family);
    family_ = family;
  }
  return font_;
}

// The returned reference is to the member, so a later call with another text or direction
// overwrites what it shows.
const platform::RtlLayout& TextLayoutCache::Get(const std::string& text, platform::TextDirection direction) {
  // valid_ is needed because a first request may equal the initial text_ and direction_, yet
  // nothing has been laid out.
  if (!valid_ || direction != direction_ || text != text_) {
    layout_ = platform::LayOutRtlText(text, direction);
    text_ = text;
    direction_ = direction;
    valid_ = true;
    ++version_;
  }
  return layout_;
}

platform::TextAlign RowAlignOf(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter: return platform::TextAlign::kCenter;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight: return platform::TextAlign::kRight;
    default: return platform::TextAlign::kLeft;
  }
}

platform::TextAlign RowAlignOf(TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::Center: return platform::TextAlign::kCenter;
    case TextAlignment::Right: return platform::TextAlign::kRight;
    default: return platform::TextAlign::kLeft;
  }
}

// Relies on TextAnchor being declared in rows of three, upper row first. MiddleRight is 5: 5 / 3 =
// 1 gives y 0.5, and its column gives x 1.
Vector2 PivotOf(TextAnchor anchor) {
  const auto index = static_cast<int>(anchor);
  const platform::TextAlign column = RowAlignOf(anchor);
  const float x = column == platform::TextAlign::kLeft ? 0.0f : column == platform::TextAlign::kCenter ? 0.5f : 1.0f;
  return {x, static_cast<float>(index / 3) * 0.5f};
}

}  // namespace engine
