#pragma once
// GridLayoutGroup: children in cells of cellSize, `spacing` apart, filled along startAxis from startCorner.
// constraint: Flexible (as many columns as fit the width, at least one), FixedColumnCount or FixedRowCount
// (constraintCount, at least 1). Every child is sized to cellSize. The block of used cells is placed by
// childAlignment. Own sizes: width from the column count (Flexible: min one column, preferred ceil(sqrt(n))),
// height from the row count the current width gives.

#include "engine/math/vector2.h"
#include "engine/ui/layout_group.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
  ENGINE_COMPONENT(GridLayoutGroup, engine::LayoutGroup)

 public:
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class StartAxis { Horizontal = 0, Vertical = 1 };
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
  ENGINE_ENUM_NAMES_IN_CLASS(Corner, {Corner::UpperLeft, "UpperLeft"}, {Corner::UpperRight, "UpperRight"},
                             {Corner::LowerLeft, "LowerLeft"}, {Corner::LowerRight, "LowerRight"})
  ENGINE_ENUM_NAMES_IN_CLASS(StartAxis, {StartAxis::Horizontal, "Horizontal"}, {StartAxis::Vertical, "Vertical"})
  ENGINE_ENUM_NAMES_IN_CLASS(Constraint, {Constraint::Flexible, "Flexible"},
                             {Constraint::FixedColumnCount, "FixedColumnCount"},
                             {Constraint::FixedRowCount, "FixedRowCount"})

  GridLayoutGroup() = default;
  static void Describe(TypeBuilder<GridLayoutGroup>& t);

  Vector2 cellSize() const { return cellSize_; }
  void SetCellSize(Vector2 value) { SetProperty(cellSize_, value); }
  Vector2 spacing() const { return spacing_; }
  void SetSpacing(Vector2 value) { SetProperty(spacing_, value); }
  Corner startCorner() const { return startCorner_; }
  void SetStartCorner(Corner value) { SetProperty(startCorner_, value); }
  StartAxis startAxis() const { return startAxis_; }
  void SetStartAxis(StartAxis value) { SetProperty(startAxis_, value); }
  Constraint constraint() const { return constraint_; }
  void SetConstraint(Constraint value) { SetProperty(constraint_, value); }
  int constraintCount() const { return constraintCount_; }
  void SetConstraintCount(int value) { SetProperty(constraintCount_, value < 1 ? 1 : value); }

  void CalculateLayoutInputs(int axis) override;
  void SetLayout(int axis) override;

 private:
  Vector2 cellSize_{100.0f, 100.0f};
  Vector2 spacing_{0.0f, 0.0f};
  Corner startCorner_ = Corner::UpperLeft;
  StartAxis startAxis_ = StartAxis::Horizontal;
  Constraint constraint_ = Constraint::Flexible;
  int constraintCount_ = 2;
};

}  // namespace engine
