#pragma once
// Text: a UI graphic showing a string, with real glyph geometry.
//
// text() is always the logical text (reading order, as set). With rightToLeft on, displayText() is the shaped and
// reordered visual string (platform/rtl_text.h: presentation forms, lam-alef ligatures, bidi order) that a
// renderer drawing code points left to right shows correctly; with it off, displayText() is the text itself.
// layout() holds the character and word records (where each logical character and word was drawn) for hit tests
// and colouring. Ill-formed UTF-8 never fails (see rtl_text.h).
//
// Geometry (docs/ui.md, "Text"): the drawn string is laid out with the font `font` (a family name, found through
// fontconfig; "" is the default Persian family) at fontSize canvas units per em, in the rect: alignment places
// the rows, horizontalOverflow wraps them at the rect's width or lets them run on, verticalOverflow hides rows
// that do not fit or lets them run on, lineSpacing multiplies the font's line height. geometry() holds the
// placed glyphs and one quad of four coloured vertices per visible glyph. Everything is computed on first use
// after a change (text, direction, font, sizes, rect) and kept, so reading it every frame allocates nothing.
//
// As a layout element it reports its preferred width (the widest line, unwrapped) and height (the rows wrapped
// at the rect's width when horizontalOverflow is Wrap); layout groups and content size fitters use them.

#include <string>
#include <vector>

#include "engine/rendering/text_anchor.h"  // TextAnchor, shared with TextMesh
#include "engine/rendering/text_geometry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"
#include "platform/rtl_text.h"

namespace engine {

class Text : public Graphic, public ILayoutElement {
  ENGINE_COMPONENT(Text, engine::Graphic)

 public:
  Text() = default;
  static void Describe(TypeBuilder<Text>& t);

  const std::string& text() const { return text_; }
  void SetText(std::string value);
  int fontSize() const { return fontSize_; }
  void SetFontSize(int value);
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor value) { alignment_ = value; }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float value);
  const std::string& font() const { return font_; }  // a family name; "" is the default family
  void SetFont(std::string value);
  // The font `font` names (see platform/font.h for the lookup and its fallbacks).
  const FontRef& fontAsset() const;
  HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode value);
  VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
  void SetVerticalOverflow(VerticalWrapMode value) { verticalOverflow_ = value; }

  bool rightToLeft() const { return rightToLeft_; }
  void SetRightToLeft(bool value);
  // The base direction of each line when rightToLeft is on (default right-to-left; kAuto per line).
  platform::TextDirection direction() const { return direction_; }
  void SetDirection(platform::TextDirection value);

  // What is drawn (see above).
  const std::string& displayText() const;
  // The character and word records of the drawn text. With rightToLeft off, the text as given, left to right.
  const platform::RtlLayout& layout() const;
  // The logical index of the character drawn at a visual index, or -1; the word drawn there, or -1.
  int CharacterAtVisual(int visualIndex) const { return layout().CharacterAtVisual(visualIndex); }
  int WordAtVisual(int visualIndex) const { return layout().WordAtVisual(visualIndex); }

  // Sizes in canvas units (see above); 0 for an empty text.
  float preferredWidth() const;
  float preferredHeight() const;
  float minSize(int) const override { return -1.0f; }
  float preferredSize(int axis) const override { return axis == 0 ? preferredWidth() : preferredHeight(); }
  float flexibleSize(int) const override { return -1.0f; }

  // The glyphs and vertices, in the rect's local space (the space of rectTransform().rect()).
  const TextGeometry& geometry() const;
  const std::vector<TextVertex>& vertices() const { return geometry().vertices(); }
  // The first of the four vertices of a logical character, or -1 when it has no visible glyph. One mesh.
  int FirstVertexOf(int character) const { return geometry().FirstVertexOf(character); }
  // Colours the four vertices of a logical character (kept until the text changes); the others have color().
  void SetCharacterColor(int character, Color value);
  Color CharacterColor(int character) const { return geometry().CharacterColor(character); }
  void ClearCharacterColors();
  // The vertex refresh: writes every vertex colour again and moves geometry().vertexVersion().
  void UpdateVertexData();

  // The logical character whose visible glyph is under a point, or -1 (white space, beside the text, a hidden
  // row); the word of the visible glyph nearest to it, or -1 when no word is drawn. Screen points go through the
  // canvas's event camera (nullptr for an overlay canvas), as RectTransformUtility does; -1 when the point
  // misses the rect's plane.
  int CharacterAtLocalPoint(Vector2 local) const { return geometry().CharacterAt(local); }
  int WordNearestLocalPoint(Vector2 local) const { return geometry().WordNearest(local, layout()); }
  int CharacterAtScreenPoint(Vector2 screenPoint, const Camera* camera) const;
  int WordNearestScreenPoint(Vector2 screenPoint, const Camera* camera) const;

 protected:
  void OnEnable() override { LayoutChanged(); }
  void OnDisable() override { LayoutChanged(); }

 private:
  // Marks the UI layout dirty: the preferred size may have changed.
  void LayoutChanged();
  TextGeometry::Settings GeometrySettings() const;

  std::string text_;
  int fontSize_ = 14;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  float lineSpacing_ = 1.0f;
  std::string font_;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
  bool rightToLeft_ = false;
  platform::TextDirection direction_ = platform::TextDirection::kRightToLeft;
  mutable TextLayoutCache layout_;
  mutable FontBinding fontAsset_;
  mutable TextGeometry geometry_;
};

}  // namespace engine
