/*
 * Gives layout groups their shared steps: collecting children, storing totals, finding where a
 * block starts and pinning a child to an edge. A group is registered with the UiSystem while
 * enabled, and its LateUpdate starts a UI update if the layout is still dirty.
 */
#include "engine/ui/layout_group.h"

#include "engine/ui/rect_transform.h"

namespace engine {

void LayoutGroup::Describe(TypeBuilder<LayoutGroup>& t) {
  t.Field("padding", &LayoutGroup::padding_);
  t.Field("childAlignment", &LayoutGroup::childAlignment_);
}

void LayoutGroup::SetDirty() {
  if (UiSystem* ui = UiSystem::Find(*this)) ui->MarkLayoutDirty();
}

void LayoutGroup::Awake() { EnsureRectTransform(gameObject()); }

void LayoutGroup::OnEnable() { world().GetService<UiSystem>().RegisterLayout(this); }

void LayoutGroup::OnDisable() {
  if (UiSystem* ui = UiSystem::Find(*this)) ui->UnregisterLayout(this);
}

void LayoutGroup::LateUpdate() {
  if (UiSystem* ui = UiSystem::Find(*this); ui != nullptr && ui->layoutDirty()) ui->Update();
}

RectTransform& LayoutGroup::ownRect() const { return *EnsureRectTransform(gameObject()); }

void LayoutGroup::CollectChildren() {
  // Rebuilt from scratch in child order; the pointers are not owned.
  rectChildren_.clear();
  const Transform& t = transform();
  for (int i = 0; i < t.childCount(); ++i) {
    auto* child = dynamic_cast<RectTransform*>(t.GetChild(i));
    if (child != nullptr && LayoutUtility::TakesPart(*child)) rectChildren_.push_back(child);
  }
}

void LayoutGroup::SetTotals(int axis, float min, float preferred, float flexible) {
  totals_[axis] = {min, preferred < min ? min : preferred, flexible};
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  const int a = static_cast<int>(childAlignment_);
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// In a rect 200 wide with padding 10 left and 20 right, a centred block of 100 leaves a surplus of
// 70 and starts at 10 + 35 = 45. A block too long makes the surplus negative, so a centred one
// spills over both sides.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float padding = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  const float required = requiredSpaceWithoutPadding + padding;
  const float available = ownRect().rect().size()[axis];
  const float surplus = available - required;
  return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  if (size < 0.0f) size = child.rect().size()[axis];
  child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

}  // namespace engine
