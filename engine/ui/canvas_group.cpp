/*
 * Works out, for one component, the combined effect of the CanvasGroups on its object and its
 * ancestors. The four static queries share one upward walk and differ only in the visitor they
 * pass: the two permission queries stop at the first group that refuses, while the two alpha
 * queries multiply through every group in reach. Nothing is cached, so each query repeats the
 * climb.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Calls visit(group) for each active-and-enabled group from the component's object upwards, stopping after a
// group with ignoreParentGroups or when visit returns false.
template <class F>
void ForEachGroup(const Component& component, F&& visit) {
  for (const Transform* t = &component.transform(); t != nullptr; t = t->parent()) {
    const GameObject& go = t->gameObject();
    for (int i = 0; i < go.componentCount(); ++i) {  // no allocation: this runs for every raycast candidate
      auto* group = dynamic_cast<CanvasGroup*>(go.GetComponentAtIndex(i));
      if (group == nullptr || !group->isActiveAndEnabled()) continue;
      if (!visit(*group)) return;
      // Tested after the visit, so a group that cuts off its parents still counts itself.
      if (group->ignoreParentGroups()) return;
    }
  }
}

}  // namespace

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
  t.Property("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha);
  t.Field("interactable", &CanvasGroup::interactable_);
  t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_);
  t.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
}

void CanvasGroup::SetAlpha(float value) {
  // std::clamp would let NaN through, since its comparisons are all false, and one NaN would spoil
  // every product below.
  if (std::isnan(value)) return;
  const float next = std::clamp(value, 0.0f, 1.0f);
  // Must run before alpha_ is overwritten, as the trail is given both the old and the new value.
  alphaTrail_.Changing(alpha_, next);
  alpha_ = next;
}

bool CanvasGroup::GroupsAllowInteraction(const Component& component) {
  bool allowed = true;
  ForEachGroup(component, [&allowed](const CanvasGroup& g) {
    allowed = g.interactable();
    return allowed;
  });
  return allowed;
}

bool CanvasGroup::GroupsAllowRaycasts(const Component& component) {
  bool allowed = true;
  ForEachGroup(component, [&allowed](const CanvasGroup& g) {
    allowed = g.blocksRaycasts();
    return allowed;
  });
  return allowed;
}

float CanvasGroup::GroupAlpha(const Component& component) {
  float alpha = 1.0f;
  ForEachGroup(component, [&alpha](const CanvasGroup& g) {
    // Nested groups of 0.5 and 0.5 give 0.25; with no group the result stays 1.
    alpha *= g.alpha();
    return true;
  });
  return alpha;
}

float CanvasGroup::GroupAlphaAtFrameStart(const Component& component) {
  float alpha = 1.0f;
  ForEachGroup(component, [&alpha](const CanvasGroup& g) {
    alpha *= g.alphaTrail_.AtFrameStart(g.alpha_);
    return true;
  });
  return alpha;
}

}  // namespace engine
