/*
 * Builds a JSON tree of live objects. DumpWorld starts at the world's roots and DumpObject calls
 * itself for each child, both leaving out what Gone reports. Keys come out in the order they are
 * set here.
 */
#include "engine/driver/object_dump.h"

#include <string>

#include "engine/behaviour.h"
#include "engine/driver/object_path.h"
#include "engine/driver/probes.h"
#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace engine::driver {
namespace {

// An object waiting to be destroyed counts as gone, so it leaves the dump before it is actually
// removed.
bool Gone(const Object& o) { return o.IsPendingDestroy() || o.IsDestroyed(); }

}  // namespace

// The object passed in is not tested itself; the callers here do that first.
nlohmann::ordered_json DumpObject(const GameObject& object) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  out["name"] = object.name();
  out["path"] = ObjectPathOf(object);
  out["activeSelf"] = object.activeSelf();
  out["activeInHierarchy"] = object.activeInHierarchy();
  out["tag"] = object.tag();
  out["layer"] = object.layer();
  nlohmann::ordered_json components = nlohmann::ordered_json::array();
  for (int i = 0; i < object.componentCount(); ++i) {
    const Component* c = object.GetComponentAtIndex(i);
    if (c == nullptr || Gone(*c)) continue;
    nlohmann::ordered_json entry = nlohmann::ordered_json::object();
    entry["type"] = c->TypeName();
    // Keys are present only where they apply: enabled for a Behaviour, fields where FieldsOf gives
    // a value. A missing key therefore differs from a null one.
    if (auto* b = dynamic_cast<const Behaviour*>(c)) entry["enabled"] = b->enabled();
    if (auto fields = FieldsOf(*c)) entry["fields"] = std::move(*fields);
    components.push_back(std::move(entry));
  }
  out["components"] = std::move(components);
  nlohmann::ordered_json children = nlohmann::ordered_json::array();
  const Transform& t = object.transform();
  for (int i = 0; i < t.childCount(); ++i) {
    const GameObject& child = t.GetChild(i)->gameObject();
    // Skipping a child drops its whole subtree.
    if (!Gone(child)) children.push_back(DumpObject(child));
  }
  out["children"] = std::move(children);
  return out;
}

nlohmann::ordered_json DumpWorld(const World& world) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  out["scene"] = SceneManager::activeSceneName();
  nlohmann::ordered_json roots = nlohmann::ordered_json::array();
  for (const GameObject* root : world.RootObjects()) {
    if (!Gone(*root)) roots.push_back(DumpObject(*root));
  }
  out["roots"] = std::move(roots);
  return out;
}

}  // namespace engine::driver
