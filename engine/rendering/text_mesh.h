#pragma once
// TextMesh: a line or block of text placed in the world at its object, with real glyph geometry. A Component;
// a renderer backend reads it.
//
// - text: UTF-8, shown as given: laid out left to right in reading order, each code point drawn as itself (a
//   Persian TextMesh is given its display form, e.g. platform::ShapeAndReorder). '\n' starts a row; rows do not
//   wrap.
// - fontSize: points; 0 means kDefaultFontSize. Negative values are refused (logged, unchanged).
// - characterSize: scales the text (default 1); refused when not finite or <= 0. One em is
//   fontSize x characterSize / 10 world units (local units of the object), so fontSize 10 draws letters about
//   one unit high.
// - font: a family name ("" is the default Persian family; see platform/font.h).
// - lineSpacing (default 1, times the font's line height), tabSize (default 4 spaces), offsetZ (default 0).
// - color: default opaque white (the vertex colour). anchor (default UpperLeft): the point of the text block at
//   the object's origin; alignment (default Left): how rows align within the block. fontStyle (Normal) and
//   richText (default true) are data only: markup is not read.
//
// geometry() is laid out on first use after a change and kept (docs/rendering.md, "Text meshes").

#include <string>
#include <utility>
#include <vector>

#include "engine/alpha_trail.h"
#include "engine/component.h"
#include "engine/math/color.h"
#include "engine/rendering/text_anchor.h"
#include "engine/rendering/text_geometry.h"
#include "platform/rtl_text.h"

namespace engine {

class Camera;

class TextMesh : public Component {
  ENGINE_COMPONENT(TextMesh, engine::Component)

 public:
  static constexpr int kDefaultFontSize = 13;

  TextMesh() = default;
  ~TextMesh() override = default;

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  const std::string& font() const { return font_; }
  void SetFont(std::string font) { font_ = std::move(font); }
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size);
  float characterSize() const { return characterSize_; }
  void SetCharacterSize(float size);
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
  float tabSize() const { return tabSize_; }
  void SetTabSize(float size) { tabSize_ = size; }
  float offsetZ() const { return offsetZ_; }
  void SetOffsetZ(float offset) { offsetZ_ = offset; }
  Color color() const { return color_; }
  void SetColor(Color color) {
    alphaTrail_.Changing(color_.a, color.a);
    color_ = color;
  }
  // The colour's alpha when the latest frame began (engine/alpha_trail.h): below or above color().a while it fades.
  float alphaAtFrameStart() const { return alphaTrail_.AtFrameStart(color_.a); }
  TextAnchor anchor() const { return anchor_; }
  void SetAnchor(TextAnchor anchor) { anchor_ = anchor; }
  TextAlignment alignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle style) { fontStyle_ = style; }
  bool richText() const { return richText_; }
  void SetRichText(bool value) { richText_ = value; }

  static void Describe(TypeBuilder<TextMesh>& t);

  // The character and word records of the text (as given).
  const platform::RtlLayout& layout() const;
  // The glyphs and vertices in local space (see text_geometry.h), and the vertex colour of single characters.
  const TextGeometry& geometry() const;
  const std::vector<TextVertex>& vertices() const { return geometry().vertices(); }
  int FirstVertexOf(int character) const { return geometry().FirstVertexOf(character); }
  void SetCharacterColor(int character, Color value);
  void UpdateVertexData();
  // The logical character whose visible glyph is under a point, or -1; the word nearest to it, or -1. A world
  // point is taken in the object's plane (its local z dropped); a screen point goes through `camera`'s ray to
  // the object's plane (-1 when it misses it).
  int CharacterAtWorldPoint(Vector3 world) const;
  int WordNearestWorldPoint(Vector3 world) const;
  int CharacterAtScreenPoint(Vector2 screenPoint, const Camera& camera) const;
  int WordNearestScreenPoint(Vector2 screenPoint, const Camera& camera) const;

 private:
  bool ScreenToWorld(Vector2 screenPoint, const Camera& camera, Vector3& world) const;

  std::string text_;
  std::string font_;
  int fontSize_ = 0;
  float characterSize_ = 1.0f;
  float lineSpacing_ = 1.0f;
  float tabSize_ = 4.0f;
  float offsetZ_ = 0.0f;
  Color color_ = Color::white;
  AlphaTrail alphaTrail_;
  TextAnchor anchor_ = TextAnchor::UpperLeft;
  TextAlignment alignment_ = TextAlignment::Left;
  FontStyle fontStyle_ = FontStyle::Normal;
  bool richText_ = true;
  mutable TextLayoutCache layout_;
  mutable FontBinding fontAsset_;
  mutable TextGeometry geometry_;
};

}  // namespace engine
