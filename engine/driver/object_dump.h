#pragma once
// The object tree as JSON, for the driver's `dump` command and for people reading a run.
//
// One object: {"name", "path", "activeSelf", "activeInHierarchy", "tag", "layer",
//              "components": [{"type", "enabled" (behaviours only), "fields" (when the registry has them)}],
//              "children": [...]}          (children in child order, components in component order)
// The world: {"scene": active scene name, "roots": [every root object in root order, including objects that
//             survive scene loads]}
// Objects being destroyed are left out. Reads only; never changes the world.

#include <nlohmann/json.hpp>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace engine::driver {

// Keys keep the order above (ordered_json), so a dump reads name first.
nlohmann::ordered_json DumpObject(const GameObject& object);
nlohmann::ordered_json DumpWorld(const World& world);

}  // namespace engine::driver
