/*
 * Keeps a single slot for the component that answers row clicks; the interface is checked at
 * registration and cast again at each lookup.
 */
#include "levels/list/level_row_handler.h"

#include "engine/component.h"
#include "engine/log.h"
#include "engine/ref.h"

namespace {
engine::Ref<engine::Component>& LiveHandler() {
  static engine::Ref<engine::Component> handler;
  return handler;
}
}  // namespace

void LevelRowHandlers::Register(engine::Component* handler) {
  if (handler != nullptr && dynamic_cast<ILevelRowHandler*>(handler) == nullptr) {
    engine::Debug::LogError("LevelRowHandlers: " + handler->gameObject().Path() +
                            " does not implement ILevelRowHandler; no handler registered");
    handler = nullptr;
  }
  LiveHandler() = engine::Ref<engine::Component>(handler);
}

void LevelRowHandlers::Unregister(const engine::Component* handler) {
  // Compares identity before clearing, so an old controller that shuts down after its successor
  // has registered does not remove the successor.
  if (handler != nullptr && LiveHandler().Get() == handler) LiveHandler() = {};
}

ILevelRowHandler* LevelRowHandlers::Live() { return dynamic_cast<ILevelRowHandler*>(LiveHandler().Get()); }
