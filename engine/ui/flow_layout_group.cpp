/*
 * Lays children out in rows that wrap at the group's inner width, as words do in a paragraph. The
 * order of passes matters: the horizontal input pass collects the children, the horizontal layout
 * sets their widths, and the vertical passes then break rows against the group's resulting width.
 * ForEachRow alone decides the breaks, so the measured height and the placement follow the same
 * rule.
 */
#include "engine/ui/flow_layout_group.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace engine {

void FlowLayoutGroup::Describe(TypeBuilder<FlowLayoutGroup>& t) {
  t.Field("spacing", &FlowLayoutGroup::spacing_);
  t.Field("rightToLeft", &FlowLayoutGroup::rightToLeft_);
}

// Takes the larger of minimum and preferred on each axis, so min 50 with preferred 30 gives 50.
Vector2 FlowLayoutGroup::ChildSize(const RectTransform& child) const {
  const Vector2 current = child.rect().size();
  const LayoutSizes w = LayoutUtility::GetSizes(child, 0, current.x);
  const LayoutSizes h = LayoutUtility::GetSizes(child, 1, current.y);
  return {std::max(w.min, w.preferred), std::max(h.min, h.preferred)};
}

template <class F>
void FlowLayoutGroup::ForEachRow(float innerWidth, F&& row) const {
  const std::vector<RectTransform*>& children = rectChildren();
  std::size_t first = 0;
  float width = 0.0f, height = 0.0f;
  for (std::size_t i = 0; i < children.size(); ++i) {
    const Vector2 size = ChildSize(*children[i]);
    const float grown = i == first ? size.x : width + spacing_.x + size.x;
    // With inner width 100, spacing 10 and widths 40, 40, 30, the row grows to 40, then 90; 130
    // does not fit, so the third child opens a new row. A child wider than the group still gets a
    // row, because the first of a row is never wrapped. The small margin keeps float rounding from
    // breaking a row that fits exactly.
    if (i > first && grown > innerWidth + 0.001f) {
      row(first, i, width, height);
      first = i;
      width = size.x;
      height = size.y;
      continue;
    }
    width = grown;
    height = std::max(height, size.y);
  }
  // The loop reports a row only when the next one starts, so the last is reported here; without
  // children there is no row.
  if (first < children.size()) row(first, children.size(), width, height);
}

void FlowLayoutGroup::CalculateLayoutInputs(int axis) {
  if (axis == 0) {
    CollectChildren();
    float widest = 0.0f, all = 0.0f;
    const std::vector<RectTransform*>& children = rectChildren();
    for (std::size_t i = 0; i < children.size(); ++i) {
      const float w = ChildSize(*children[i]).x;
      widest = std::max(widest, w);
      all += w + (i > 0 ? spacing_.x : 0.0f);
    }
    const float pad = static_cast<float>(padding().horizontal());
    // The minimum is one child per row, the preferred width all on one line: 40, 40, 30 with
    // spacing 10 give 40 and 130 plus padding.
    SetTotals(0, widest + pad, all + pad, 0.0f);
    return;
  }
  const float inner = ownRect().rect().width - static_cast<float>(padding().horizontal());
  float total = 0.0f;
  int rows = 0;
  ForEachRow(inner, [&](std::size_t, std::size_t, float, float height) {
    total += height + (rows > 0 ? spacing_.y : 0.0f);
    ++rows;
  });
  const float space = total + static_cast<float>(padding().vertical());
  // Minimum and preferred match, since the width has already fixed the rows.
  SetTotals(1, space, space, 0.0f);
}

void FlowLayoutGroup::SetLayout(int axis) {
  const std::vector<RectTransform*>& children = rectChildren();
  if (axis == 0) {
    // Widths first, so that children with layouts of their own measure their heights at the final width.
    for (RectTransform* child : children) {
      child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, ChildSize(*child).x);
    }
    return;
  }
  const float inner = ownRect().rect().width - static_cast<float>(padding().horizontal());
  float blockHeight = 0.0f;
  int rows = 0;
  // A first walk totals the rows, because the starting y depends on the height of the whole block.
  ForEachRow(inner, [&](std::size_t, std::size_t, float, float height) {
    blockHeight += height + (rows > 0 ? spacing_.y : 0.0f);
    ++rows;
  });
  rowCount_ = rows;
  const float alignY = AlignmentOnAxis(1);
  float y = GetStartOffset(1, blockHeight);
  ForEachRow(inner, [&](std::size_t first, std::size_t end, float rowWidth, float rowHeight) {
    // Computed per row, so a short last row is aligned by its own width.
    const float rowStart = GetStartOffset(0, rowWidth);
    float along = 0.0f;  // distance from the row's starting end
    for (std::size_t i = first; i < end; ++i) {
      RectTransform& child = *children[i];
      const Vector2 size = ChildSize(child);
      // For two children of 40 with spacing 10 in a row of 90, right to left puts the first at 50
      // and the second at 0 from rowStart.
      const float x = rightToLeft_ ? rowStart + rowWidth - along - size.x : rowStart + along;
      SetChildAlongAxis(child, 0, x, size.x);
      SetChildAlongAxis(child, 1, y + (rowHeight - size.y) * alignY, size.y);
      along += size.x + spacing_.x;
    }
    y += rowHeight + spacing_.y;
  });
}

}  // namespace engine
