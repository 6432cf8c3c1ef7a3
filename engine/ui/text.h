#pragma once
// Text: a UI graphic showing a string. Headless: the string, the settings a renderer draws with, and the
// right-to-left display of Persian.
//
// text() is always the logical text (reading order, as set). With rightToLeft on, displayText() is the shaped and
// reordered visual string (platform/rtl_text.h: presentation forms, lam-alef ligatures, bidi order) that a
// renderer drawing code points left to right shows correctly; with it off, displayText() is the text itself.
// layout() holds the character and word records (where each logical character and word was drawn) for hit tests
// and colouring; it is computed on first use after a change and kept until the next change of text or
// direction. Ill-formed UTF-8 never fails (see rtl_text.h).

#include <string>

#include "engine/rendering/text_anchor.h"  // TextAnchor, shared with TextMesh
#include "engine/ui/graphic.h"
#include "platform/rtl_text.h"

namespace engine {

class Text : public Graphic {
  ENGINE_COMPONENT(Text, engine::Graphic)

 public:
  Text() = default;
  static void Describe(TypeBuilder<Text>& t);

  const std::string& text() const { return text_; }
  void SetText(std::string value);
  int fontSize() const { return fontSize_; }
  void SetFontSize(int value) { fontSize_ = value < 0 ? 0 : value; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor value) { alignment_ = value; }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float value) { lineSpacing_ = value; }
  const std::string& font() const { return font_; }  // a font name for a renderer
  void SetFont(std::string value) { font_ = std::move(value); }

  bool rightToLeft() const { return rightToLeft_; }
  void SetRightToLeft(bool value);
  // The base direction of each line when rightToLeft is on (default right-to-left; kAuto per line).
  platform::TextDirection direction() const { return direction_; }
  void SetDirection(platform::TextDirection value);

  // What is drawn (see above).
  const std::string& displayText() const;
  // The character and word records of the drawn text. With rightToLeft off, laid out left to right.
  const platform::RtlLayout& layout() const;
  // The logical index of the character drawn at a visual index, or -1; the word drawn there, or -1.
  int CharacterAtVisual(int visualIndex) const { return layout().CharacterAtVisual(visualIndex); }
  int WordAtVisual(int visualIndex) const { return layout().WordAtVisual(visualIndex); }

 private:
  std::string text_;
  int fontSize_ = 14;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  float lineSpacing_ = 1.0f;
  std::string font_;
  bool rightToLeft_ = false;
  platform::TextDirection direction_ = platform::TextDirection::kRightToLeft;
  mutable platform::RtlLayout layout_;
  mutable bool layoutValid_ = false;
};

}  // namespace engine
