/*
 * Lays children out along one main axis and aligns them across the other, with vertical_ choosing
 * which is which. CalculateLayoutInputs gathers the children and stores the group's totals for an
 * axis; SetLayout then reads those totals to share out the real size. Both get per-child numbers
 * from ChildSizes, so measuring and placing follow the same control and expand flags. Axis 0 has
 * to be measured first, because only that pass collects the children.
 */
#include "engine/ui/box_layout_group.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace engine {

void BoxLayoutGroup::Describe(TypeBuilder<BoxLayoutGroup>& t) {
  t.Field("spacing", &BoxLayoutGroup::spacing_);
  // These flags are array elements, which a member pointer cannot name, so they go through getter
  // and setter.
  t.Property("childControlWidth", &BoxLayoutGroup::childControlWidth, &BoxLayoutGroup::SetChildControlWidth);
  t.Property("childControlHeight", &BoxLayoutGroup::childControlHeight, &BoxLayoutGroup::SetChildControlHeight);
  t.Property("childForceExpandWidth", &BoxLayoutGroup::childForceExpandWidth,
             &BoxLayoutGroup::SetChildForceExpandWidth);
  t.Property("childForceExpandHeight", &BoxLayoutGroup::childForceExpandHeight,
             &BoxLayoutGroup::SetChildForceExpandHeight);
  t.Field("reverseArrangement", &BoxLayoutGroup::reverse_);
}

void HorizontalLayoutGroup::Describe(TypeBuilder<HorizontalLayoutGroup>&) {}  // the fields are BoxLayoutGroup's
void VerticalLayoutGroup::Describe(TypeBuilder<VerticalLayoutGroup>&) {}

LayoutSizes BoxLayoutGroup::ChildSizes(const RectTransform& child, int axis) const {
  LayoutSizes s;
  if (control_[axis]) {
    s = LayoutUtility::GetSizes(child, axis);
  } else {
    // Equal minimum and preferred sizes keep the slot from shrinking below the child's current
    // size; only the flexible part can widen it.
    s.min = s.preferred = child.rect().size()[axis];
    s.flexible = LayoutUtility::GetSizes(child, axis).flexible;
  }
  if (expand_[axis]) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

void BoxLayoutGroup::CalculateLayoutInputs(int axis) {
  if (axis == 0) CollectChildren();
  // Axis 0 is horizontal and 1 vertical, so this is true for width in a row and for height in a
  // column.
  const bool main = (axis == 1) == vertical_;
  const float padding = static_cast<float>(axis == 0 ? this->padding().horizontal() : this->padding().vertical());
  float totalMin = padding, totalPreferred = padding, totalFlexible = 0.0f;
  const std::size_t n = rectChildren().size();
  for (RectTransform* child : rectChildren()) {
    const LayoutSizes s = ChildSizes(*child, axis);
    if (main) {
      totalMin += s.min;
      totalPreferred += s.preferred;
      totalFlexible += s.flexible;
    } else {
      // Across the main axis children overlap in extent, so the largest one plus padding decides,
      // not the sum.
      totalMin = std::max(totalMin, s.min + padding);
      totalPreferred = std::max(totalPreferred, s.preferred + padding);
      totalFlexible = std::max(totalFlexible, s.flexible);
    }
  }
  // Gaps lie only between children. Three children preferring 50 with spacing 5 and padding 20
  // total 20 + 150 + 10 = 180. The n > 1 test also keeps the unsigned n - 1 from wrapping when
  // there are no children.
  if (main && n > 1) {
    totalMin += spacing_ * static_cast<float>(n - 1);
    totalPreferred += spacing_ * static_cast<float>(n - 1);
  }
  SetTotals(axis, totalMin, totalPreferred, totalFlexible);
}

void BoxLayoutGroup::SetLayout(int axis) {
  const float size = ownRect().rect().size()[axis];
  const bool main = (axis == 1) == vertical_;
  const std::vector<RectTransform*>& children = rectChildren();
  const float alignment = AlignmentOnAxis(axis);
  if (!main) {
    const float inner = size - static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    for (RectTransform* child : children) {
      const LayoutSizes s = ChildSizes(*child, axis);
      // With inner 100, minimum 20 and preferred 60, a child gets 60, or 100 if it is flexible.
      // With inner 10 it still gets 20 and overflows.
      const float required = std::clamp(inner, s.min, s.flexible > 0.0f ? std::max(size, s.min) : s.preferred);
      const float start = GetStartOffset(axis, required);
      if (control_[axis]) {
        SetChildAlongAxis(*child, axis, start, required);
      } else {
        const float offsetInCell = (required - child->rect().size()[axis]) * alignment;
        SetChildAlongAxis(*child, axis, start + offsetInCell);
      }
    }
    return;
  }
  float pos = static_cast<float>(axis == 0 ? padding().left : padding().top);
  const float totalMin = minSize(axis), totalPreferred = preferredSize(axis), totalFlexible = flexibleSize(axis);
  float flexibleMultiplier = 0.0f;
  // A size of 240 against a preferred total of 180 leaves 60; with a total flexible of 3 the
  // multiplier is 20, so a child of flexible 1 grows by 20.
  const float surplus = size - totalPreferred;
  if (surplus > 0.0f) {
    if (totalFlexible <= 0.0f) {
      const float padding = static_cast<float>(axis == 0 ? this->padding().horizontal() : this->padding().vertical());
      // GetStartOffset is given the content size without padding, while totalPreferred includes
      // it.
      pos = GetStartOffset(axis, totalPreferred - padding);
    } else {
      flexibleMultiplier = surplus / totalFlexible;
    }
  }
  float minMaxLerp = 0.0f;
  // Totals of 100 and 200 in a size of 150 give 0.5, so a child with minimum 20 and preferred 60
  // gets 40. Equal totals are skipped because they would divide by zero.
  if (totalMin != totalPreferred) minMaxLerp = std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);
  for (std::size_t k = 0; k < children.size(); ++k) {
    // Vertical groups run top to bottom, horizontal ones left to right.
    RectTransform* child = children[reverse_ ? children.size() - 1 - k : k];
    const LayoutSizes s = ChildSizes(*child, axis);
    const float childSize = s.min + (s.preferred - s.min) * minMaxLerp + s.flexible * flexibleMultiplier;
    if (control_[axis]) {
      SetChildAlongAxis(*child, axis, pos, childSize);
    } else {
      const float offsetInCell = (childSize - child->rect().size()[axis]) * alignment;
      SetChildAlongAxis(*child, axis, pos + offsetInCell);
    }
    // Advances by the slot size even when the child keeps its own size, so the following slots
    // stay in place.
    pos += childSize + spacing_;
  }
}

}  // namespace engine
