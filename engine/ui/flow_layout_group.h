#pragma once
// FlowLayoutGroup: children flow in rows, as words in a paragraph: each row takes children in child order while
// they fit the inner width (rect width minus padding), `spacing.x` apart; the next child that would overflow
// starts a new row, `spacing.y` below (a child wider than the row gets a row of its own). Rows are as tall as
// their tallest child.
//
// Child size, per axis: max(minimum, preferred) from LayoutUtility, where the preferred size falls back to the
// child's current size when no LayoutElement or group gives one; the group sets every child to that size. So a
// LayoutElement minWidth / minHeight keeps short words wide enough to tap.
// childAlignment places each row inside the inner width (left / centre / right), the block of rows inside the
// inner height, and each child inside its row's height (upper / middle / lower). With rightToLeft, each row
// starts at its right end (the first child is rightmost), for Persian word order; alignment keeps its meaning.
// Own sizes: width min = widest child, preferred = one row of all; height = the rows at the current width.

#include "engine/math/vector2.h"
#include "engine/ui/layout_group.h"

namespace engine {

class FlowLayoutGroup : public LayoutGroup {
  ENGINE_COMPONENT(FlowLayoutGroup, engine::LayoutGroup)

 public:
  FlowLayoutGroup() = default;
  static void Describe(TypeBuilder<FlowLayoutGroup>& t);

  Vector2 spacing() const { return spacing_; }
  void SetSpacing(Vector2 value) { SetProperty(spacing_, value); }
  bool rightToLeft() const { return rightToLeft_; }
  void SetRightToLeft(bool value) { SetProperty(rightToLeft_, value); }

  void CalculateLayoutInputs(int axis) override;
  void SetLayout(int axis) override;

  // The number of rows of the last layout.
  int rowCount() const { return rowCount_; }

 private:
  Vector2 ChildSize(const RectTransform& child) const;
  // Calls row(first, end, rowWidth, rowHeight) for each row of children at the given inner width.
  template <class F>
  void ForEachRow(float innerWidth, F&& row) const;

  Vector2 spacing_{0.0f, 0.0f};
  bool rightToLeft_ = false;
  int rowCount_ = 0;
};

}  // namespace engine
