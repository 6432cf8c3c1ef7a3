/*
 * Works out what size a child asks of its parent's layout by scanning the components on its
 * GameObject. GetSizes gathers LayoutElement values apart from those of other ILayoutElement
 * components, then merges them per axis. TakesPart is the filter that LayoutGroup applies when it
 * collects children. Nothing is cached here, so each query reads the components afresh.
 */
#include "engine/ui/layout_element.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

void LayoutElement::Describe(TypeBuilder<LayoutElement>& t) {
  t.Field("ignoreLayout", &LayoutElement::ignoreLayout_);
  t.Field("minWidth", &LayoutElement::minWidth_);
  t.Field("minHeight", &LayoutElement::minHeight_);
  t.Field("preferredWidth", &LayoutElement::preferredWidth_);
  t.Field("preferredHeight", &LayoutElement::preferredHeight_);
  t.Field("flexibleWidth", &LayoutElement::flexibleWidth_);
  t.Field("flexibleHeight", &LayoutElement::flexibleHeight_);
}

void LayoutElement::Dirty() {
  if (UiSystem* ui = UiSystem::Find(*this)) ui->MarkLayoutDirty();
}

bool LayoutUtility::TakesPart(const RectTransform& child) {
  const GameObject& go = child.gameObject();
  if (!go.activeInHierarchy()) return false;
  for (int i = 0; i < go.componentCount(); ++i) {
    // A disabled LayoutElement is passed over, so its ignoreLayout has no effect.
    if (auto* e = dynamic_cast<LayoutElement*>(go.GetComponentAtIndex(i)); e != nullptr && e->enabled()) {
      if (e->ignoreLayout()) return false;
    }
  }
  return true;
}

LayoutSizes LayoutUtility::GetSizes(const RectTransform& child, int axis, float fallbackPreferred) {
  float elementMin = -1, elementPreferred = -1, elementFlexible = -1;
  float groupMin = -1, groupPreferred = -1, groupFlexible = -1;
  const GameObject& go = child.gameObject();
  for (int i = 0; i < go.componentCount(); ++i) {
    Component* c = go.GetComponentAtIndex(i);
    auto* e = dynamic_cast<ILayoutElement*>(c);
    if (e == nullptr) continue;
    if (auto* b = dynamic_cast<Behaviour*>(c); b != nullptr && !b->enabled()) continue;
    const bool designer = dynamic_cast<LayoutElement*>(c) != nullptr;
    float& mn = designer ? elementMin : groupMin;
    float& pr = designer ? elementPreferred : groupPreferred;
    float& fl = designer ? elementFlexible : groupFlexible;
    // Zero is a real answer; only a negative value leaves the earlier one standing. Among
    // components of the same kind, the last with an opinion wins.
    if (e->minSize(axis) >= 0) mn = e->minSize(axis);
    if (e->preferredSize(axis) >= 0) pr = e->preferredSize(axis);
    if (e->flexibleSize(axis) >= 0) fl = e->flexibleSize(axis);
  }
  LayoutSizes s;
  s.min = elementMin >= 0 ? elementMin : std::max(groupMin, 0.0f);
  s.preferred = elementPreferred >= 0 ? elementPreferred
                : groupPreferred >= 0 ? groupPreferred
                                      : std::max(fallbackPreferred, 0.0f);
  s.flexible = elementFlexible >= 0 ? elementFlexible : std::max(groupFlexible, 0.0f);
  // With an element minimum of 50, no element preferred size and a group preferred size of 30, the
  // preferred size starts at 30 and is raised to 50 here.
  s.preferred = std::max(s.preferred, s.min);
  return s;
}

}  // namespace engine
