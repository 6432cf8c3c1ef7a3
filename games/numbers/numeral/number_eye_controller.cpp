/*
 * Makes a closed eye tappable: a press swaps it for its open partner and adds to a count in the
 * game object that all the eyes share.
 */
#include "games/numbers/numeral/number_eye_controller.h"

#include "games/numbers/number_bond/endless_number_part2.h"

void NumberEyeController::Describe(engine::TypeBuilder<NumberEyeController>& t) {
  t.Field("eye", &NumberEyeController::eye);
  t.Field("mono", &NumberEyeController::mono);
  t.Field("controller", &NumberEyeController::controller);
}

void NumberEyeController::Start() {
  auto* box = gameObject().AddComponent<engine::BoxCollider2D>();
  box->SetSize({1.0f, 1.0f});
  box->SetIsTrigger(true);
  collider_ = engine::Ref<engine::BoxCollider2D>(box);
}

void NumberEyeController::OnMouseDown() {
  // The cast waits until the press, so `mono` may be set any time before it; an empty or
  // differently typed `mono` gives null.
  controller = engine::Ref<EndlessNumberPart2>(dynamic_cast<EndlessNumberPart2*>(mono.Get()));
  if (engine::GameObject* open = eye.Get()) open->SetActive(true);
  if (EndlessNumberPart2* game = controller.Get()) {
    ++game->eyeCounter;
    // Equality holds on one press only as the count climbs by ones.
    if (game->eyeCounter == game->eyeTotal) game->EndOfTheGame();
  } else {
    warnings_.Warn(0, *this, "mono is not the number-bond game: the eye counts nothing");
  }
  if (engine::BoxCollider2D* box = collider_.Get()) box->SetEnabled(false);
  gameObject().SetActive(false);
}
