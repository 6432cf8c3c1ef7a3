/*
 * Maps pointer positions to a snapped value between 0 and 1, and maps that value back to the
 * handle's anchors. Presses and drags both go through UpdateFromPointer, then SetValue, which
 * stores the result, moves the handle and raises the event. Changes of size, direction or handle
 * only redo the anchors.
 */
#include "engine/ui/scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

void Scrollbar::Describe(TypeBuilder<Scrollbar>& t) {
  t.Method("SetValue", &Scrollbar::SetValue);
  t.Property("size", &Scrollbar::size, &Scrollbar::SetSize);
  t.Field("numberOfSteps", &Scrollbar::numberOfSteps_);
  t.Field("direction", &Scrollbar::direction_);
  t.Field("handleRect", &Scrollbar::handleRect_);
  // Writing the described property raises no event, unlike calling the SetValue method above.
  t.Property("value", &Scrollbar::value, &Scrollbar::SetValueWithoutNotify);
  t.Field("onValueChanged", &Scrollbar::onValueChanged_);
}

// NaN is replaced first because clamp would let it through. With 5 steps the values are quarters:
// 0.6 * 4 = 2.4 rounds to 2, giving 0.5. A count of 0 or 1 means no snapping, which also keeps the
// divisor above zero.
float Scrollbar::Snap(float value) const {
  if (std::isnan(value)) value = 0.0f;
  value = std::clamp(value, 0.0f, 1.0f);
  if (numberOfSteps_ >= 2) {
    const float steps = static_cast<float>(numberOfSteps_ - 1);
    value = std::round(value * steps) / steps;
  }
  return value;
}

void Scrollbar::Set(float value, bool notify) {
  const float snapped = Snap(value);
  // Compared after snapping, so dragging within one step raises no event. The value and handle are
  // updated before the event, so listeners read the new state.
  if (snapped == value_) return;
  value_ = snapped;
  UpdateHandle();
  if (notify) onValueChanged_.Invoke(value_);
}

void Scrollbar::SetSize(float value) {
  if (std::isnan(value)) return;
  size_ = std::clamp(value, 0.0f, 1.0f);
  UpdateHandle();
}

void Scrollbar::SetNumberOfSteps(int value) {
  numberOfSteps_ = std::max(0, value);
  // Snaps the current value again under the new count, and notifies if it moves: 0.4 with 3 steps
  // becomes 0.5.
  Set(value_, true);
}

void Scrollbar::SetDirection(Direction value) {
  direction_ = value;
  UpdateHandle();
}

void Scrollbar::SetHandleRect(RectTransform* value) {
  handleRect_ = value;
  UpdateHandle();
}

void Scrollbar::UpdateHandle() {
  RectTransform* handle = handleRect_.Get();
  if (handle == nullptr) return;
  const int axis = direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
  const bool reversed = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
  // The handle can only travel over the part of the bar it does not cover. Value 0.25 with size
  // 0.2 spans 0.2 to 0.4; reversed, it is mirrored to 0.6 to 0.8.
  float start = value_ * (1.0f - size_);
  float end = start + size_;
  if (reversed) {
    start = 1.0f - end;
    end = start + size_;
  }
  // Both anchors are read first so that the cross axis keeps its values.
  Vector2 min = handle->anchorMin(), max = handle->anchorMax();
  min[axis] = start;
  max[axis] = end;
  handle->SetAnchors(min, max);
}

void Scrollbar::UpdateFromPointer(const PointerEventData& eventData) {
  const Canvas* canvas = nullptr;
  // The nearest Canvas, starting at this object and going up, supplies the camera for the
  // conversion.
  for (Transform* t = &transform(); t != nullptr && canvas == nullptr; t = t->parent()) canvas = t->GetComponent<Canvas>();
  const Camera* camera = canvas != nullptr ? canvas->eventCamera() : nullptr;
  auto* rt = dynamic_cast<RectTransform*>(&transform());
  Vector2 local;
  if (rt == nullptr || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, eventData.position, camera, local)) {
    return;
  }
  const Rect r = rt->rect();
  const int axis = direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
  const float length = r.size()[axis];
  const float travel = 1.0f - size_;
  // A bar without length, or a handle that fills it, has no position to map to a value and would
  // divide by zero below.
  if (!(std::fabs(length) > 0.0f) || travel <= 0.0f) return;
  float t = (local[axis] - r.min()[axis]) / length;
  if (direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom) t = 1.0f - t;
  // Subtracting half the size puts the handle's centre under the pointer. With size 0.2, t = 0.5
  // gives 0.5, while t = 0.05 gives -0.0625, which Snap clamps to 0.
  SetValue((t - size_ * 0.5f) / travel);
}

void Scrollbar::OnPointerDown(PointerEventData& eventData) {
  // The base handler selects and marks the press but returns nothing, so its checks are repeated
  // here before the value moves.
  Selectable::OnPointerDown(eventData);
  if (eventData.button != PointerButton::Left || !IsActive() || !IsInteractable()) return;
  UpdateFromPointer(eventData);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

// No start position is needed, since OnDrag computes the value from the pointer's absolute
// position.
void Scrollbar::OnBeginDrag(PointerEventData&) {}

void Scrollbar::OnDrag(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left || !IsActive() || !IsInteractable()) return;
  UpdateFromPointer(eventData);
}

}  // namespace engine
