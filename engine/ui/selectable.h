#pragma once
// Selectable: the base of the UI controls (Button, Toggle, Scrollbar, InputField). It tracks the pointer state
// (highlighted while the pointer is over it, pressed while a press on it lasts) and selection.
//
// IsInteractable(): interactable is set and no CanvasGroup above says otherwise. A control that is not
// interactable, disabled or on an inactive object reacts to nothing (its handlers return at once), and shows
// SelectionState::Disabled. A press on an interactable control selects it in the EventSystem (when there is one).
// Awake gives the object a RectTransform.

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

namespace engine {

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
  ENGINE_COMPONENT(Selectable, engine::Behaviour)

 public:
  Selectable() = default;
  ~Selectable() override = default;
  static void Describe(TypeBuilder<Selectable>& t);

  bool interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  bool IsInteractable() const;
  bool IsActive() const { return isActiveAndEnabled(); }
  Graphic* targetGraphic() const { return targetGraphic_.Get(); }
  void SetTargetGraphic(Graphic* value) { targetGraphic_ = value; }

  SelectionState currentSelectionState() const;
  bool IsPressed() const { return pressed_ && IsActive() && IsInteractable(); }
  bool IsHighlighted() const { return hovered_ && IsActive() && IsInteractable(); }
  bool isSelected() const { return selected_; }
  // Selects this control in the current EventSystem (nothing without one).
  void Select();

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnSelect(PointerEventData& eventData) override;
  void OnDeselect(PointerEventData& eventData) override;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  bool interactable_ = true;
  Ref<Graphic> targetGraphic_;
  bool pressed_ = false;
  bool hovered_ = false;
  bool selected_ = false;
};

}  // namespace engine
