#pragma once
// Toggle: an on/off control; a click flips isOn (same click rule and checks as Button). ToggleGroup: at most one
// toggle of the group is on.
//
// SetIsOn runs onValueChanged(isOn) when the value changes; SetIsOnWithoutNotify does not. In an active group,
// turning a toggle on turns the others off (each runs its onValueChanged), and turning the last one off is
// refused unless the group has allowSwitchOff. `graphic` is the checkmark: it is enabled exactly while isOn.

#include <vector>

#include "engine/event.h"
#include "engine/ref.h"
#include "engine/ui/selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
  ENGINE_COMPONENT(Toggle, engine::Selectable)

 public:
  Toggle() = default;
  static void Describe(TypeBuilder<Toggle>& t);

  bool isOn() const { return isOn_; }
  void SetIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }
  ToggleGroup* group() const { return group_.Get(); }
  void SetGroup(ToggleGroup* group);
  Graphic* graphic() const { return graphic_.Get(); }
  void SetGraphic(Graphic* value);
  Event<bool>& onValueChanged() { return onValueChanged_; }

  void OnPointerClick(PointerEventData& eventData) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ToggleGroup;
  void Set(bool value, bool notify);
  void ShowGraphic();

  bool isOn_ = false;
  Ref<ToggleGroup> group_;
  Ref<Graphic> graphic_;
  Event<bool> onValueChanged_;
};

class ToggleGroup : public Behaviour {
  ENGINE_COMPONENT(ToggleGroup, engine::Behaviour)

 public:
  static void Describe(TypeBuilder<ToggleGroup>& t);

  bool allowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool value) { allowSwitchOff_ = value; }
  bool AnyTogglesOn() const;
  // The toggles of the group that are on, in the order they joined.
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool sendCallback = true);

 private:
  friend class Toggle;
  void Add(Toggle* toggle);
  void Remove(Toggle* toggle);
  void NotifyToggleOn(Toggle* toggle, bool sendCallback);

  bool allowSwitchOff_ = false;
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
