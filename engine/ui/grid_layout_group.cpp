/*
 * Sizes and places children in a grid of equal cells. CalculateLayoutInputs reports the group's
 * own width on axis 0 and its height on axis 1; SetLayout sets child widths on axis 0 and does all
 * the placing on axis 1. Axis 0 has to come first, since the children are collected only there and
 * the flexible row count is worked out from the group's current width.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
// Division rounded up: 7 children at 3 per row give (7 + 2) / 3 = 3 rows, and no children give 0.
int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }
}  // namespace

void GridLayoutGroup::Describe(TypeBuilder<GridLayoutGroup>& t) {
  t.Field("cellSize", &GridLayoutGroup::cellSize_);
  t.Field("spacing", &GridLayoutGroup::spacing_);
  t.Field("startCorner", &GridLayoutGroup::startCorner_);
  t.Field("startAxis", &GridLayoutGroup::startAxis_);
  t.Field("constraint", &GridLayoutGroup::constraint_);
  t.Property("constraintCount", &GridLayoutGroup::constraintCount, &GridLayoutGroup::SetConstraintCount);
}

void GridLayoutGroup::CalculateLayoutInputs(int axis) {
  if (axis == 0) CollectChildren();
  const int n = static_cast<int>(rectChildren().size());
  if (axis == 0) {
    int minColumns = 1, preferredColumns = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
      minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
      minColumns = preferredColumns = CeilDiv(n, constraintCount_);
    } else {
      // Aims at a roughly square block: 10 children have a root of about 3.16, so 4 columns are
      // preferred, while the minimum stays at 1.
      preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    const float pad = static_cast<float>(padding().horizontal());
    const float step = cellSize_.x + spacing_.x;
    // Each column brings one gap, but the last has none after it, so one spacing comes off: 3
    // cells of 100 with gaps of 10 need 3 * 110 - 10 = 320 plus padding.
    SetTotals(0, pad + step * static_cast<float>(minColumns) - spacing_.x,
              pad + step * static_cast<float>(preferredColumns) - spacing_.x, 0.0f);
    return;
  }
  int rows = 0;
  if (constraint_ == Constraint::FixedColumnCount) {
    rows = CeilDiv(n, constraintCount_);
  } else if (constraint_ == Constraint::FixedRowCount) {
    rows = constraintCount_;
  } else {
    const float width = ownRect().rect().width;
    const float step = cellSize_.x + spacing_.x;
    // One spacing is added to the width for the gap the last column lacks: 320 becomes 330, and
    // 330 / 110 gives 3 columns. The 0.001 keeps float rounding from dropping a column that fits
    // exactly. SetLayout must count the same way, or the reported height would not match the rows.
    const int columns = step <= 0.0f ? std::max(n, 1)
                                     : std::max(1, static_cast<int>(std::floor(
                                                       (width - static_cast<float>(padding().horizontal()) +
                                                        spacing_.x + 0.001f) / step)));
    rows = CeilDiv(n, columns);
  }
  const float space = static_cast<float>(padding().vertical()) + (cellSize_.y + spacing_.y) * static_cast<float>(rows) -
                      spacing_.y;
  SetTotals(1, space, space, 0.0f);
}

void GridLayoutGroup::SetLayout(int axis) {
  const std::vector<RectTransform*>& children = rectChildren();
  const int n = static_cast<int>(children.size());
  if (axis == 0) {
    for (RectTransform* child : children) child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, cellSize_.x);
    return;
  }
  const Rect r = ownRect().rect();
  int cellCountX = 1, cellCountY = 1;
  auto fit = [](float length, float pad, float cell, float space) {
    const float step = cell + space;
    if (step <= 0.0f) return INT_MAX;
    return std::max(1, static_cast<int>(std::floor((length - pad + space + 0.001f) / step)));
  };
  if (constraint_ == Constraint::FixedColumnCount) {
    cellCountX = constraintCount_;
    cellCountY = n > cellCountX ? CeilDiv(n, cellCountX) : 1;
  } else if (constraint_ == Constraint::FixedRowCount) {
    cellCountY = constraintCount_;
    cellCountX = n > cellCountY ? CeilDiv(n, cellCountY) : 1;
  } else {
    cellCountX = fit(r.width, static_cast<float>(padding().horizontal()), cellSize_.x, spacing_.x);
    cellCountY = fit(r.height, static_cast<float>(padding().vertical()), cellSize_.y, spacing_.y);
  }
  // Relies on the values of Corner: the remainder marks the right side and the quotient the lower
  // side, so LowerLeft = 2 gives 0 and 1.
  const int cornerX = static_cast<int>(startCorner_) % 2;
  const int cornerY = static_cast<int>(startCorner_) / 2;
  int cellsPerMainAxis, actualX, actualY;
  if (startAxis_ == StartAxis::Horizontal) {
    cellsPerMainAxis = cellCountX;
    // Cuts the counts down to the cells in use, so that alignment places the visible block: 2
    // children in a row with room for 5 count as 2 columns and 1 row.
    actualX = std::clamp(cellCountX, 1, std::max(n, 1));
    actualY = std::clamp(cellCountY, 1, std::max(CeilDiv(n, cellsPerMainAxis), 1));
  } else {
    cellsPerMainAxis = cellCountY;
    actualY = std::clamp(cellCountY, 1, std::max(n, 1));
    actualX = std::clamp(cellCountX, 1, std::max(CeilDiv(n, cellsPerMainAxis), 1));
  }
  const Vector2 required{static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
                         static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y};
  const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
  for (int i = 0; i < n; ++i) {
    int x, y;
    if (startAxis_ == StartAxis::Horizontal) {
      // With 3 cells per row, child 5 lands in column 2, row 1. Filling vertically with 3 per
      // column swaps this to column 1, row 2.
      x = i % cellsPerMainAxis;
      y = i / cellsPerMainAxis;
    } else {
      x = i / cellsPerMainAxis;
      y = i % cellsPerMainAxis;
    }
    // Mirrors inside the used block, not the whole group: with 3 used columns, column 0 becomes 2.
    if (cornerX == 1) x = actualX - 1 - x;
    if (cornerY == 1) y = actualY - 1 - y;
    RectTransform& child = *children[static_cast<std::size_t>(i)];
    SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(x), cellSize_.x);
    SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(y), cellSize_.y);
  }
}

}  // namespace engine
