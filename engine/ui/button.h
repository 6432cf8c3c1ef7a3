#pragma once
// Button: a Selectable that runs onClick when clicked. A click is a press and a release over the same button
// (graphic_raycaster.h); a press that turns into a drag of something else (a list) is no click. No onClick when
// the button is disabled, its object inactive, it is not interactable, or a CanvasGroup above it is not
// interactable; a CanvasGroup that blocks raycasts above it in the drawing order takes the press instead.
// onClick (event.h) runs its persistent calls (scene-wired, with captured arguments) and then its listeners.

#include "engine/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
  ENGINE_COMPONENT(Button, engine::Selectable)

 public:
  Button() = default;
  static void Describe(TypeBuilder<Button>& t);

  Event<>& onClick() { return onClick_; }

  void OnPointerClick(PointerEventData& eventData) override;
  // Clicks from code (the headless driver, tests): the same checks as a pointer click.
  void Press();

 private:
  Event<> onClick_;
};

}  // namespace engine
