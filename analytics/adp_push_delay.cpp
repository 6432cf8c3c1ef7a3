/*
 * Makes the isInit field and the StartApp method known to the engine.
 */
#include "analytics/adp_push_delay.h"

void AdpPushDelay::Describe(engine::TypeBuilder<AdpPushDelay>& t) {
  t.Field("isInit", &AdpPushDelay::isInit);
  t.Method("StartApp", &AdpPushDelay::StartApp);
}
