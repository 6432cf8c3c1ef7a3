#pragma once
// LayoutGroup: the base of the layout groups (horizontal, vertical, grid, flow). A group places and sizes its
// direct children that take part (active, not ignoreLayout, with a RectTransform) inside its own rect minus the
// padding, in child order, and reports the sizes they add up to as its own ILayoutElement sizes (for a parent
// group or a ContentSizeFitter). It pins each child to its top-left corner (anchors (0, 1) on the laid-out
// axes) and sets the child's anchoredPosition and size; a child's pivot is respected.
//
// When: in the UI layout pass (ui_system.h) after something marked the layout dirty; every setter here marks it.
// childAlignment places the children's block inside the free space: Upper/Middle/Lower x Left/Center/Right.

#include <vector>

#include "engine/behaviour.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace engine {

struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  static void Describe(RecordBuilder<RectOffset>& r) {
    r.Field("left", &RectOffset::left).Field("right", &RectOffset::right);
    r.Field("top", &RectOffset::top).Field("bottom", &RectOffset::bottom);
  }
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

class LayoutGroup : public Behaviour, public LayoutController, public ILayoutElement {
  ENGINE_COMPONENT(LayoutGroup, engine::Behaviour)

 public:
  ~LayoutGroup() override = default;
  static void Describe(TypeBuilder<LayoutGroup>& t);

  RectOffset padding() const { return padding_; }
  void SetPadding(RectOffset value) { padding_ = value; SetDirty(); }
  TextAnchor childAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor value) { childAlignment_ = value; SetDirty(); }

  // The sizes computed by the last layout pass (ILayoutElement).
  float minSize(int axis) const override { return totals_[axis].min; }
  float preferredSize(int axis) const override { return totals_[axis].preferred; }
  float flexibleSize(int axis) const override { return totals_[axis].flexible; }

  Component& layoutComponent() override { return *this; }
  void SetDirty();

 protected:
  LayoutGroup() = default;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  // The children of this pass (collected at the start of the horizontal inputs).
  const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }
  void CollectChildren();
  RectTransform& ownRect() const;
  void SetTotals(int axis, float min, float preferred, float flexible);
  // 0, 0.5 or 1: where the free space goes on the axis by childAlignment.
  float AlignmentOnAxis(int axis) const;
  // The offset from the top / left edge for a block `requiredSpaceWithoutPadding` long on the axis.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  // Pins the child to the top / left edge at `pos` from it, sized `size` (or keeping its size when size < 0).
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size = -1.0f);

  // Setter helper: assigns and marks dirty when the value changes.
  template <class V>
  void SetProperty(V& field, V value) {
    if (field == value) return;
    field = value;
    SetDirty();
  }

 private:
  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  LayoutSizes totals_[2];
  std::vector<RectTransform*> rectChildren_;
};

}  // namespace engine
