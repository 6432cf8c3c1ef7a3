#pragma once
// HorizontalLayoutGroup / VerticalLayoutGroup: children in one row / column, `spacing` apart, in child order
// (reverseArrangement: the other way).
//
// Per child and axis (LayoutUtility sizes): with childControlWidth/Height the group sets the child's size; without,
// the child's current size counts as its minimum and preferred size and is kept. childForceExpandWidth/Height
// raises each child's flexible size to at least 1. Along the main axis: when the rect is smaller than the
// preferred total, each child gets lerp(min, preferred) by how much room there is; when larger, the surplus goes
// to the flexible sizes, or, with none, the block is placed by childAlignment. Across: each child fills the inner
// size clamped to [min, flexible > 0 ? inner : preferred], placed by childAlignment. A child whose size is kept
// sits in its slot by childAlignment.
// The group's own sizes: the children's total along the main axis (with spacing and padding), the largest across.

#include "engine/ui/layout_group.h"

namespace engine {

class BoxLayoutGroup : public LayoutGroup {
  ENGINE_COMPONENT(BoxLayoutGroup, engine::LayoutGroup)

 public:
  static void Describe(TypeBuilder<BoxLayoutGroup>& t);
  float spacing() const { return spacing_; }
  void SetSpacing(float value) { SetProperty(spacing_, value); }
  bool childControlWidth() const { return control_[0]; }
  void SetChildControlWidth(bool value) { SetProperty(control_[0], value); }
  bool childControlHeight() const { return control_[1]; }
  void SetChildControlHeight(bool value) { SetProperty(control_[1], value); }
  bool childForceExpandWidth() const { return expand_[0]; }
  void SetChildForceExpandWidth(bool value) { SetProperty(expand_[0], value); }
  bool childForceExpandHeight() const { return expand_[1]; }
  void SetChildForceExpandHeight(bool value) { SetProperty(expand_[1], value); }
  bool reverseArrangement() const { return reverse_; }
  void SetReverseArrangement(bool value) { SetProperty(reverse_, value); }

  void CalculateLayoutInputs(int axis) override;
  void SetLayout(int axis) override;

 protected:
  explicit BoxLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  LayoutSizes ChildSizes(const RectTransform& child, int axis) const;

  bool vertical_;
  float spacing_ = 0.0f;
  bool control_[2] = {true, true};
  bool expand_[2] = {true, true};
  bool reverse_ = false;
};

class HorizontalLayoutGroup : public BoxLayoutGroup {
  ENGINE_COMPONENT(HorizontalLayoutGroup, engine::BoxLayoutGroup)

 public:
  HorizontalLayoutGroup() : BoxLayoutGroup(false) {}
  static void Describe(TypeBuilder<HorizontalLayoutGroup>& t);
};

class VerticalLayoutGroup : public BoxLayoutGroup {
  ENGINE_COMPONENT(VerticalLayoutGroup, engine::BoxLayoutGroup)

 public:
  VerticalLayoutGroup() : BoxLayoutGroup(true) {}
  static void Describe(TypeBuilder<VerticalLayoutGroup>& t);
};

}  // namespace engine
