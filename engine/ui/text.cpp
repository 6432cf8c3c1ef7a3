/*
 * Connects a string and its style to cached layout and glyph geometry. Most setters only store a
 * value and mark the UI layout dirty; the work happens when something reads the layout, a
 * preferred size or the geometry. Each read passes the current text and settings down to the
 * caches, so the setters never have to clear them.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Text::Describe(TypeBuilder<Text>& t) {
  t.Method("SetText", &Text::SetText);
  t.Property("text", &Text::text, &Text::SetText);
  t.Property("fontSize", &Text::fontSize, &Text::SetFontSize);
  t.Field("alignment", &Text::alignment_);
  t.Field("lineSpacing", &Text::lineSpacing_);
  t.Field("font", &Text::font_);
  t.Field("horizontalOverflow", &Text::horizontalOverflow_);
  t.Field("verticalOverflow", &Text::verticalOverflow_);
  t.Property("rightToLeft", &Text::rightToLeft, &Text::SetRightToLeft);
}

void Text::SetText(std::string value) {
  if (value == text_) return;
  text_ = std::move(value);
  LayoutChanged();
}

void Text::SetFontSize(int value) {
  // Clamped before the comparison, so a negative size counts as 0 and causes no layout when the
  // size is already 0.
  value = value < 0 ? 0 : value;
  if (value == fontSize_) return;
  fontSize_ = value;
  LayoutChanged();
}

void Text::SetLineSpacing(float value) {
  if (value == lineSpacing_) return;
  lineSpacing_ = value;
  LayoutChanged();
}

void Text::SetFont(std::string value) {
  if (value == font_) return;
  font_ = std::move(value);
  LayoutChanged();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode value) {
  if (value == horizontalOverflow_) return;
  horizontalOverflow_ = value;
  LayoutChanged();
}

void Text::SetRightToLeft(bool value) {
  if (value == rightToLeft_) return;
  rightToLeft_ = value;
  LayoutChanged();
}

void Text::SetDirection(platform::TextDirection value) {
  if (value == direction_) return;
  direction_ = value;
  LayoutChanged();
}

void Text::LayoutChanged() {
  // Does nothing when no UiSystem is found for this object.
  if (UiSystem* ui = UiSystem::Find(*this)) ui->MarkLayoutDirty();
}

const platform::RtlLayout& Text::layout() const {
  // direction_ is kept while rightToLeft is off but has no effect until it is turned on.
  return layout_.Get(text_, rightToLeft_ ? direction_ : platform::TextDirection::kAsGiven);
}

const std::string& Text::displayText() const { return rightToLeft_ ? layout().visual : text_; }

const FontRef& Text::fontAsset() const { return fontAsset_.Get(font_); }

// Built anew on each call, so a resized rect or a changed colour, alignment or vertical overflow
// reaches the geometry even though no setter here announces it.
TextGeometry::Settings Text::GeometrySettings() const {
  TextGeometry::Settings s;
  s.font = fontAsset();
  s.fontSize = static_cast<float>(fontSize_);
  s.lineSpacing = lineSpacing_;
  s.rowAlign = RowAlignOf(alignment_);
  s.wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap;
  s.alignWidth = true;
  s.truncate = verticalOverflow_ == VerticalWrapMode::Truncate;
  s.box = rectTransform().rect();
  s.pivot = PivotOf(alignment_);
  s.color = color();
  return s;
}

float Text::preferredWidth() const {
  // Must come before layout_.version(): it brings the layout up to date, so the version passed on
  // belongs to the current text. The order of evaluating arguments would not guarantee that.
  const platform::RtlLayout& l = layout();
  return geometry_.Measure(l, layout_.version(), GeometrySettings(), 0.0f).x;
}

float Text::preferredHeight() const {
  const platform::RtlLayout& l = layout();
  const TextGeometry::Settings s = GeometrySettings();
  // A width of 0 means no wrapping. A rect 200 units wide is measured at 200 in Wrap mode and at 0
  // otherwise, which is also what preferredWidth passes to get the unwrapped lines.
  return geometry_.Measure(l, layout_.version(), s, s.wrap ? s.box.width : 0.0f).y;
}

const TextGeometry& Text::geometry() const {
  const platform::RtlLayout& l = layout();
  // Called on every read; the layout version and the settings tell the geometry whether anything
  // changed.
  geometry_.Update(l, layout_.version(), GeometrySettings());
  return geometry_;
}

void Text::SetCharacterColor(int character, Color value) {
  // Called for its update, not its result: the index must refer to the glyphs of the current text,
  // and a rebuild still pending from a text change would discard the colour set here.
  geometry();
  geometry_.SetCharacterColor(character, value);
}

void Text::ClearCharacterColors() {
  geometry();
  geometry_.ClearCharacterColors();
}

void Text::UpdateVertexData() {
  // Brings the glyphs up to date first, so the refreshed vertices match the current text and
  // settings.
  geometry();
  geometry_.RefreshVertices();
}

// The point is moved into the rect's local space, where the glyphs are placed, before the hit
// test. A point that misses the plane gives the same -1 as one that hits no glyph.
int Text::CharacterAtScreenPoint(Vector2 screenPoint, const Camera* camera) const {
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screenPoint, camera, local))
    return -1;
  return CharacterAtLocalPoint(local);
}

int Text::WordNearestScreenPoint(Vector2 screenPoint, const Camera* camera) const {
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screenPoint, camera, local))
    return -1;
  return WordNearestLocalPoint(local);
}

}  // namespace engine
