/*
 * Records pointer and selection events as three flags and derives one visible state from them on
 * demand. The flags are raw: whether the control is active and interactable is checked when the
 * state is read, so a change there takes effect without any event.
 */
#include "engine/ui/selectable.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Selectable::Describe(TypeBuilder<Selectable>& t) {
  t.Method("Select", &Selectable::Select);
  t.Method("SetInteractable", &Selectable::SetInteractable);
  t.Field("interactable", &Selectable::interactable_);
  t.Field("targetGraphic", &Selectable::targetGraphic_);
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::GroupsAllowInteraction(*this); }

// The order sets the priority: a control that is hovered, selected and pressed reports Pressed.
SelectionState Selectable::currentSelectionState() const {
  if (!IsActive() || !IsInteractable()) return SelectionState::Disabled;
  if (pressed_) return SelectionState::Pressed;
  if (selected_) return SelectionState::Selected;
  if (hovered_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::Select() {
  EventSystem* es = EventSystem::current();
  // A selection already in progress is left to finish rather than started again from inside it.
  if (es == nullptr || es->alreadySelecting()) return;
  es->SetSelectedGameObject(&gameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left || !IsActive() || !IsInteractable()) return;
  if (EventSystem* es = EventSystem::current(); es != nullptr && !es->alreadySelecting()) {
    es->SetSelectedGameObject(&gameObject(), eventData);
  }
  pressed_ = true;
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
  // Not gated on interactability, so a control turned off during a press still drops its pressed
  // flag.
  if (eventData.button != PointerButton::Left) return;
  pressed_ = false;
}

void Selectable::OnPointerEnter(PointerEventData&) { hovered_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { hovered_ = false; }
void Selectable::OnSelect(PointerEventData&) { selected_ = true; }
void Selectable::OnDeselect(PointerEventData&) { selected_ = false; }

void Selectable::Awake() { EnsureRectTransform(gameObject()); }

// Clears the pointer flags so that no old press or hover shows after enabling again. selected_
// stays until OnDeselect. Overrides must call this, as Toggle does.
void Selectable::OnDisable() {
  pressed_ = false;
  hovered_ = false;
}

}  // namespace engine
