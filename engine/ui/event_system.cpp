/*
 * Keeps the selected object of a UI and tells the old and new selection about each change. Enabled
 * instances register with the world's UiSystem, and current() searches that list, while the
 * pointer query goes to the UiPointerInput service and needs no EventSystem instance.
 */
#include "engine/ui/event_system.h"

#include "engine/log.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/ui_system.h"

namespace engine {

void EventSystem::Describe(TypeBuilder<EventSystem>& t) {
  t.Field("firstSelectedGameObject", &EventSystem::firstSelected_);
  t.Property("pixelDragThreshold", &EventSystem::pixelDragThreshold, &EventSystem::SetPixelDragThreshold);
}

EventSystem* EventSystem::current() {
  World* world = World::Current();
  UiSystem* ui = world != nullptr ? world->FindService<UiSystem>() : nullptr;
  if (ui == nullptr) return nullptr;
  for (EventSystem* es : ui->eventSystems()) {
    if (es->isActiveAndEnabled()) return es;
  }
  return nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
  PointerEventData data;
  SetSelectedGameObject(go, data);
}

void EventSystem::SetSelectedGameObject(GameObject* go, PointerEventData& eventData) {
  // Handlers run inside this call, so one that selects something else is refused here instead of
  // nesting a second change.
  if (selecting_) {
    Debug::LogError(gameObject().Path() + ": SetSelectedGameObject called while a selection change is running");
    return;
  }
  // Selecting the same object again sends no events.
  if (go == selected_.Get()) return;
  selecting_ = true;
  GameObject* old = selected_.Get();
  ExecuteEvents::Execute<IDeselectHandler>(old, eventData, &IDeselectHandler::OnDeselect, "OnDeselect");
  // Assigned between the two events: OnDeselect handlers still see the old object as current,
  // OnSelect handlers already see the new one. A null go just clears the selection.
  selected_ = go;
  ExecuteEvents::Execute<ISelectHandler>(go, eventData, &ISelectHandler::OnSelect, "OnSelect");
  selecting_ = false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
  World* world = World::Current();
  const UiPointerInput* input = world != nullptr ? world->FindService<UiPointerInput>() : nullptr;
  return input != nullptr && input->IsPointerOverUi(pointerId);
}

void EventSystem::Start() {
  // A selection made before Start wins over the configured first one.
  if (firstSelected_.Get() != nullptr && selected_.Get() == nullptr) SetSelectedGameObject(firstSelected_.Get());
}

void EventSystem::OnEnable() { world().GetService<UiSystem>().RegisterEventSystem(this); }

void EventSystem::OnDisable() {
  if (UiSystem* ui = UiSystem::Find(*this)) ui->UnregisterEventSystem(this);
}

}  // namespace engine
