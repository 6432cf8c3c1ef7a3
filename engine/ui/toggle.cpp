/*
 * Keeps on/off controls and the groups that make them exclusive. A toggle is listed in its group
 * only while enabled, joining in OnEnable or SetGroup and leaving in OnDisable. Changes go through
 * Set, which asks the group's rules first, stores the value, and then has the group turn the
 * others off.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

namespace engine {

void Toggle::Describe(TypeBuilder<Toggle>& t) {
  t.Method("SetIsOn", &Toggle::SetIsOn);
  t.Property("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify);
  t.Field("group", &Toggle::group_);
  t.Field("graphic", &Toggle::graphic_);
  t.Field("onValueChanged", &Toggle::onValueChanged_);
}

void ToggleGroup::Describe(TypeBuilder<ToggleGroup>& t) {
  t.Method("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
  t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff_);
}

void Toggle::SetGroup(ToggleGroup* group) {
  // Leaves the old group before the reference is overwritten. A disabled toggle only stores the
  // new group, and OnEnable joins it later. A toggle that is on when it joins wins over those
  // already on.
  if (ToggleGroup* old = group_.Get()) old->Remove(this);
  group_ = group;
  if (group != nullptr && isActiveAndEnabled()) {
    group->Add(this);
    if (isOn_) group->NotifyToggleOn(this, true);
  }
}

void Toggle::SetGraphic(Graphic* value) {
  graphic_ = value;
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic_.Get()) g->SetEnabled(isOn_);
}

void Toggle::Set(bool value, bool notify) {
  if (value == isOn_) return;
  ToggleGroup* group = group_.Get();
  const bool inGroup = group != nullptr && group->isActiveAndEnabled() && isActiveAndEnabled();
  if (inGroup && !value && !group->allowSwitchOff()) {
    // The last toggle on stays on.
    bool anotherOn = false;
    for (const Ref<Toggle>& t : group->toggles_) {
      if (t.Get() != nullptr && t.Get() != this && t->isOn_) anotherOn = true;
    }
    if (!anotherOn) return;
  }
  // Stored before anyone is notified, so listeners see the new state. If A is on and B is clicked,
  // B becomes on, A turns off and raises false, then B raises true.
  isOn_ = value;
  ShowGraphic();
  if (inGroup && value) group->NotifyToggleOn(this, notify);
  if (notify) onValueChanged_.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left || !IsActive() || !IsInteractable()) return;
  // The group may refuse this, leaving the toggle on with no event.
  SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  if (ToggleGroup* g = group_.Get()) {
    g->Add(this);
    if (isOn_ && g->isActiveAndEnabled()) g->NotifyToggleOn(this, true);
  }
  ShowGraphic();
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  // isOn_ is kept, so the toggle rejoins in the same state when enabled again.
  if (ToggleGroup* g = group_.Get()) g->Remove(this);
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t.Get() && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (const Ref<Toggle>& t : toggles_) {
    if (t.Get() != nullptr && t->isOn()) out.push_back(t.Get());
  }
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  const bool saved = allowSwitchOff_;
  // Set would otherwise refuse to turn off the last toggle. ActiveToggles returns a separate list,
  // so the loop does not depend on toggles_ staying unchanged.
  allowSwitchOff_ = true;
  for (Toggle* t : ActiveToggles()) t->Set(false, sendCallback);
  allowSwitchOff_ = saved;
}

void ToggleGroup::Add(Toggle* toggle) {
  // Joining twice leaves one entry, at its first position.
  if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(toggle)) == toggles_.end()) toggles_.emplace_back(toggle);
}

void ToggleGroup::Remove(Toggle* toggle) { std::erase(toggles_, Ref<Toggle>(toggle)); }

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
  // Iterates over a copy because a listener may enable, disable or regroup toggles and so change
  // toggles_ during the loop.
  const std::vector<Ref<Toggle>> toggles = toggles_;
  for (const Ref<Toggle>& t : toggles) {
    Toggle* other = t.Get();
    if (other == nullptr || other == toggle || !other->isOn_) continue;
    // Written directly rather than through Set, so the last-toggle rule is not consulted.
    other->isOn_ = false;
    other->ShowGraphic();
    if (sendCallback) other->onValueChanged_.Invoke(false);
  }
}

}  // namespace engine
