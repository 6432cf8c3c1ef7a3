#pragma once
// Scrollbar: a value in [0, 1] set by dragging along the bar (a video seek bar, a list's bar).
//
// value is clamped to [0, 1]; with numberOfSteps >= 2 it snaps to the nearest of that many evenly spaced
// values. size (the handle's share of the bar) is clamped to [0, 1]. SetValue runs onValueChanged(value) when the
// (snapped) value changes; SetValueWithoutNotify does not. A press or drag on an interactable bar sets the value
// from the pointer: the handle's centre goes under the pointer, along the direction (LeftToRight: 0 at the left;
// RightToLeft: 0 at the right; BottomToTop; TopToBottom). With handleRect set, its anchors follow value and size
// along the bar's axis.

#include "engine/event.h"
#include "engine/ref.h"
#include "engine/ui/selectable.h"

namespace engine {

class RectTransform;

class Scrollbar : public Selectable, public IInitializePotentialDragHandler, public IBeginDragHandler,
                  public IDragHandler {
  ENGINE_COMPONENT(Scrollbar, engine::Selectable)

 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
  ENGINE_ENUM_NAMES_IN_CLASS(Direction, {Direction::LeftToRight, "LeftToRight"},
                             {Direction::RightToLeft, "RightToLeft"}, {Direction::BottomToTop, "BottomToTop"},
                             {Direction::TopToBottom, "TopToBottom"})

  Scrollbar() = default;
  static void Describe(TypeBuilder<Scrollbar>& t);

  float value() const { return value_; }
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  float size() const { return size_; }
  void SetSize(float value);
  int numberOfSteps() const { return numberOfSteps_; }
  void SetNumberOfSteps(int value);
  Direction direction() const { return direction_; }
  void SetDirection(Direction value);
  RectTransform* handleRect() const { return handleRect_.Get(); }
  void SetHandleRect(RectTransform* value);
  Event<float>& onValueChanged() { return onValueChanged_; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;

 private:
  void Set(float value, bool notify);
  float Snap(float value) const;
  void UpdateFromPointer(const PointerEventData& eventData);
  void UpdateHandle();

  float value_ = 0.0f;
  float size_ = 0.2f;
  int numberOfSteps_ = 0;
  Direction direction_ = Direction::LeftToRight;
  Ref<RectTransform> handleRect_;
  Event<float> onValueChanged_;
};

}  // namespace engine
