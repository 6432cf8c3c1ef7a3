/*
 * Resizes the object's own rect to the minimum or preferred size its layout elements report, one
 * axis per SetLayout call. While enabled it is registered with the UiSystem; the fit setters only
 * mark the layout dirty, so the rect keeps its old size until SetLayout runs.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void ContentSizeFitter::Describe(TypeBuilder<ContentSizeFitter>& t) {
  t.Property("horizontalFit", &ContentSizeFitter::horizontalFit, &ContentSizeFitter::SetHorizontalFit);
  t.Property("verticalFit", &ContentSizeFitter::verticalFit, &ContentSizeFitter::SetVerticalFit);
}

void ContentSizeFitter::SetHorizontalFit(FitMode value) {
  fit_[0] = value;
  if (UiSystem* ui = UiSystem::Find(*this)) ui->MarkLayoutDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode value) {
  fit_[1] = value;
  if (UiSystem* ui = UiSystem::Find(*this)) ui->MarkLayoutDirty();
}

void ContentSizeFitter::SetLayout(int axis) {
  // Returning to Unconstrained leaves the last fitted size in place, as no earlier size is stored.
  if (fit_[axis] == FitMode::Unconstrained) return;
  RectTransform& rt = *EnsureRectTransform(gameObject());
  const LayoutSizes s = LayoutUtility::GetSizes(rt, axis);
  // With min 40 and preferred 120, MinSize gives 40 and PreferredSize 120.
  rt.SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                               fit_[axis] == FitMode::MinSize ? s.min : s.preferred);
}

void ContentSizeFitter::Awake() { EnsureRectTransform(gameObject()); }

void ContentSizeFitter::OnEnable() { world().GetService<UiSystem>().RegisterLayout(this); }

void ContentSizeFitter::OnDisable() {
  if (UiSystem* ui = UiSystem::Find(*this)) ui->UnregisterLayout(this);
}

}  // namespace engine
