#pragma once
// What the driver reads from and where it touches an object. Each question is answered by the first source that
// knows the object; the sources other parts of the engine provide are the hooks in engine/driver/probe_hooks.h.
//
// TapPointOf: the screen pixel of the object's centre, from (in this order) a UI element's rect centre (through
// its canvas camera), a point inside its 2D colliders (their bounds' centre unless that lies on or near their edge:
// probe_hooks.h), its renderer's bounds centre, else its transform position; the last three through
// Camera::main(). Fails (nothing, *error set) when the object is inactive in the hierarchy (unless `hidden` is
// Hidden::Allowed: then an inactive object answers where it lies, from the same sources, its colliders left out as
// they are out of the physics while hidden: a bare transform gives its position), when a world point needs a main
// camera and there is none, or when the point is not finite or off the screen.
//
// TextOf: the text a UI Text or TextMesh on the object shows; nothing (and *error) when it has neither.
//
// FieldOf / FieldsOf: a component's designer field as JSON (the type registry's JSON writer); nothing (and *error)
// for an unknown field, or while the registry has no fields.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/math/vector2.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace engine::driver {

struct TapPoint {
  Vector2 screen;      // pixels, origin bottom-left
  std::string source;  // "ui rect", "collider", "renderer bounds" or "transform position"
};

enum class Hidden { Refused, Allowed };
std::optional<TapPoint> TapPointOf(const GameObject& object, std::string* error, Hidden hidden = Hidden::Refused);
std::optional<std::string> TextOf(const GameObject& object, std::string* error);
std::optional<nlohmann::json> FieldOf(const Component& component, std::string_view field, std::string* error);
// Every field of the component as one JSON object; nothing while the registry has no fields for it.
std::optional<nlohmann::ordered_json> FieldsOf(const Component& component);

}  // namespace engine::driver
