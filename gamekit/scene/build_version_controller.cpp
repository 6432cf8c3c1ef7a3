/*
 * Hands the store number set on the component to the static state that BuildVersionMiddleware's
 * waiting routine polls.
 */
#include "gamekit/scene/build_version_controller.h"

#include "gamekit/scene/build_version_middleware.h"

void BuildVersionController::Describe(engine::TypeBuilder<BuildVersionController>& t) {
  t.Field("storeId", &BuildVersionController::storeId);
}

void BuildVersionController::Awake() {
  BuildVersionMiddleware::isRecive = true;
  BuildVersionMiddleware::storeId = storeId;
}
