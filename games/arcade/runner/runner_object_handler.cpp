/*
 * Makes an item tappable one time: waking prepares a disabled trigger collider, and the first tap
 * that finds a runner behind `mono` passes the item on to it.
 */
#include "games/arcade/runner/runner_object_handler.h"

#include "games/arcade/runner/infinite_runner_controller.h"

namespace {
constexpr engine::Vector2 kTapSize{3.0f, 3.0f};
}

void RunnerObjectHandler::Describe(engine::TypeBuilder<RunnerObjectHandler>& t) {
  t.Field("isRight", &RunnerObjectHandler::isRight);
  t.Field("boxCollider2D", &RunnerObjectHandler::boxCollider2D);
  t.Field("mono", &RunnerObjectHandler::mono);
  t.Field("hasClicked", &RunnerObjectHandler::hasClicked);
  t.Field("controller", &RunnerObjectHandler::controller);
}

void RunnerObjectHandler::Awake() {
  auto* collider = GetComponent<engine::BoxCollider2D>();
  // Awake runs on copies too, so a collider that is already there is reused rather than doubled.
  if (collider == nullptr) collider = gameObject().AddComponent<engine::BoxCollider2D>();
  collider->SetSize(kTapSize);
  collider->SetIsTrigger(true);
  collider->SetEnabled(false);
  boxCollider2D = engine::Ref<engine::BoxCollider2D>(collider);
}

void RunnerObjectHandler::OnMouseDown() {
  if (hasClicked) return;
  auto* runner = dynamic_cast<InfiniteRunnerController*>(mono.Get());
  if (runner == nullptr) return;
  controller = engine::Ref<InfiniteRunnerController>(runner);
  runner->GoToMiddle(&gameObject());
  // Set after the hand-over, so a tap that returned early above leaves the item tappable.
  hasClicked = true;
}
