#pragma once
// TextMesh: a line or block of text placed in the world at its object (data only; no glyphs are laid out).
// A Component; a renderer backend reads it.
//
// - text: UTF-8, shown as given (right-to-left shaping is the text service's job when a backend draws it).
// - fontSize: points; 0 means the font's own size. Negative values are refused (logged, unchanged).
// - characterSize: world units per font unit (default 1); refused when not finite or <= 0.
// - lineSpacing (default 1), tabSize (default 4), offsetZ (default 0).
// - color: default opaque white. anchor (default UpperLeft), alignment (default Left), fontStyle (Normal),
//   richText (default true).

#include <string>
#include <utility>

#include "engine/component.h"
#include "engine/math/color.h"
#include "engine/rendering/text_anchor.h"

namespace engine {

class TextMesh : public Component {
  ENGINE_COMPONENT(TextMesh, engine::Component)

 public:
  TextMesh() = default;
  ~TextMesh() override = default;

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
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
  void SetColor(Color color) { color_ = color; }
  TextAnchor anchor() const { return anchor_; }
  void SetAnchor(TextAnchor anchor) { anchor_ = anchor; }
  TextAlignment alignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle style) { fontStyle_ = style; }
  bool richText() const { return richText_; }
  void SetRichText(bool value) { richText_ = value; }

  static void Describe(TypeBuilder<TextMesh>& t);

 private:
  std::string text_;
  int fontSize_ = 0;
  float characterSize_ = 1.0f;
  float lineSpacing_ = 1.0f;
  float tabSize_ = 4.0f;
  float offsetZ_ = 0.0f;
  Color color_ = Color::white;
  TextAnchor anchor_ = TextAnchor::UpperLeft;
  TextAlignment alignment_ = TextAlignment::Left;
  FontStyle fontStyle_ = FontStyle::Normal;
  bool richText_ = true;
};

}  // namespace engine
