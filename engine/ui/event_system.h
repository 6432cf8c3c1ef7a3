#pragma once
// EventSystem: the selected UI object and the pointer settings. The pointer events themselves are dispatched
// without one (graphic_raycaster.h); selection needs one.
//
// current() is the first active-and-enabled EventSystem of the current world (in the order they were enabled),
// or nullptr. SetSelectedGameObject sends OnDeselect to the old selection's handlers and OnSelect to the new
// one's (ISelectHandler / IDeselectHandler on the object itself), and is refused (logged) while a selection
// change is running. A press on the UI selects the pressed Selectable (Selectable::OnPointerDown) and deselects
// the current selection when the press lands on anything that is not it.

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class EventSystem : public Behaviour {
  ENGINE_COMPONENT(EventSystem, engine::Behaviour)

 public:
  static void Describe(TypeBuilder<EventSystem>& t);

  static EventSystem* current();

  GameObject* currentSelectedGameObject() const { return selected_.Get(); }
  GameObject* firstSelectedGameObject() const { return firstSelected_.Get(); }
  void SetFirstSelectedGameObject(GameObject* go) { firstSelected_ = go; }
  void SetSelectedGameObject(GameObject* go);
  void SetSelectedGameObject(GameObject* go, PointerEventData& eventData);
  bool alreadySelecting() const { return selecting_; }

  // Pixels a press must move before it becomes a drag (default 10).
  int pixelDragThreshold() const { return pixelDragThreshold_; }
  void SetPixelDragThreshold(int value) { pixelDragThreshold_ = value < 0 ? 0 : value; }

  // True when the pointer (finger id, -1 the mouse) is over a UI graphic this frame.
  static bool IsPointerOverGameObject(int pointerId = -1);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<GameObject> selected_;
  Ref<GameObject> firstSelected_;
  int pixelDragThreshold_ = 10;
  bool selecting_ = false;
};

}  // namespace engine
