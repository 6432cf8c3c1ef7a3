/*
 * Left clicks and calls by name both end in Press, which checks the button's state before it
 * invokes onClick.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::Describe(TypeBuilder<Button>& t) {
  t.Method("Press", &Button::Press);
  t.Field("onClick", &Button::onClick_);
}

void Button::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  Press();
}

void Button::Press() {
  if (!IsActive() || !IsInteractable()) return;
  onClick_.Invoke();
}

}  // namespace engine
