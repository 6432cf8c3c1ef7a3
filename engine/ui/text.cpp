#include "engine/ui/text.h"

namespace engine {

void Text::Describe(TypeBuilder<Text>& t) {
  t.Method("SetText", &Text::SetText);
  t.Property("text", &Text::text, &Text::SetText);
  t.Property("fontSize", &Text::fontSize, &Text::SetFontSize);
  t.Field("alignment", &Text::alignment_);
  t.Field("lineSpacing", &Text::lineSpacing_);
  t.Field("font", &Text::font_);
  t.Property("rightToLeft", &Text::rightToLeft, &Text::SetRightToLeft);
}

void Text::SetText(std::string value) {
  if (value == text_) return;
  text_ = std::move(value);
  layoutValid_ = false;
}

void Text::SetRightToLeft(bool value) {
  if (value == rightToLeft_) return;
  rightToLeft_ = value;
  layoutValid_ = false;
}

void Text::SetDirection(platform::TextDirection value) {
  if (value == direction_) return;
  direction_ = value;
  layoutValid_ = false;
}

const platform::RtlLayout& Text::layout() const {
  if (!layoutValid_) {
    layout_ = platform::LayOutRtlText(text_, rightToLeft_ ? direction_ : platform::TextDirection::kLeftToRight);
    layoutValid_ = true;
  }
  return layout_;
}

const std::string& Text::displayText() const { return rightToLeft_ ? layout().visual : text_; }

}  // namespace engine
