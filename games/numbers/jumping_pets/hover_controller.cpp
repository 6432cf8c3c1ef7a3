/*
 * Turns a tap into a jump that counts only after a delay. Tap claims the game's tapPending flag
 * and starts the animation; Land releases the flag, reports the index to the game and retires this
 * object from further taps.
 */
#include "games/numbers/jumping_pets/hover_controller.h"

#include "engine/physics/shape_colliders2d.h"
#include "engine/rendering/animator.h"
#include "engine/transform.h"

void HoverController::Describe(engine::TypeBuilder<HoverController>& t) {
  t.Field("hasBeenClicked", &HoverController::hasBeenClicked);
  t.Field("index", &HoverController::index);
  t.Field("mono", &HoverController::mono);
  t.Field("controller", &HoverController::controller);
  t.Field("collider", &HoverController::collider);
}

engine::Collider2D* HoverController::Collider() const {
  if (engine::Collider2D* own = collider.Get()) return own;
  return GetComponent<engine::Collider2D>();
}

void HoverController::Start() {
  engine::Collider2D* own = GetComponent<engine::Collider2D>();
  if (own == nullptr) own = gameObject().AddComponent<engine::BoxCollider2D>();
  collider = engine::Ref<engine::Collider2D>(own);
  // Stays empty when mono is of another type. Tap repeats the cast, which also covers a tap that
  // comes before Start.
  controller = engine::Ref<JumperMathController>(dynamic_cast<JumperMathController*>(mono.Get()));
}

void HoverController::Tap() {
  JumperMathController* game = controller.Get();
  if (game == nullptr) game = dynamic_cast<JumperMathController*>(mono.Get());
  if (game == nullptr || hasBeenClicked || !game->IsCanClickHover || game->tapPending) return;
  // The flag lives on the game, so it holds back taps on other hovers too. It also guards this one
  // until landing, when hasBeenClicked takes over.
  game->tapPending = true;
  if (transform().childCount() > 0) {
    if (auto* animator = transform().GetChild(0)->GetComponent<engine::Animator>()) animator->SetTrigger("Jump");
  }
  StartCoroutine(Land());
}

engine::Routine HoverController::Land() {
  co_await engine::WaitForSeconds(JumperMathController::kTapDelay);
  JumperMathController* game = dynamic_cast<JumperMathController*>(mono.Get());
  if (game == nullptr) co_return;
  game->tapPending = false;
  game->hoversJumpedOn.push_back(index);
  game->LockColumns(index);
  if (engine::Collider2D* own = Collider()) own->SetEnabled(false);
  hasBeenClicked = true;
  // Called last, when the landing is recorded, the columns are locked and this hover is marked as
  // used.
  game->ChangeTruePositionsTapHandHelper();
}
