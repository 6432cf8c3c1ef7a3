/*
 * Starts a coroutine that waits out a fixed delay and then destroys one child.
 */
#include "gamekit/scene/common.h"

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/transform.h"

void Common::Describe(engine::TypeBuilder<Common>& t) { t.Field("sp", &Common::sp); }

void Common::Start() { StartCoroutine(RemoveFirstChild()); }

engine::Routine Common::RemoveFirstChild() {
  co_await engine::WaitForSeconds(kRemoveDelay);
  // Tested after the wait, since children may come or go meanwhile.
  if (transform().childCount() == 0) co_return;
  engine::Object::Destroy(&transform().GetChild(0)->gameObject());
}
