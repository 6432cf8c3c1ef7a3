#pragma once
// The hooks through which the driver learns about components that live elsewhere in the engine. Each is one
// function in its own file (engine/driver/hook_*.cpp), so the owner of those components can extend it alone; a
// hook answers "don't know" (nothing) for an object it has nothing to say about. Called on the main thread
// between frames; must not change the world. Filled today: UI rects, 2D colliders, renderers, TextMesh text and
// the registry's fields; the UI Text component goes into DisplayedText (before TextMesh) once it exists.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/driver/drawn_screen.h"
#include "engine/math/bounds.h"
#include "engine/math/vector2.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace engine::driver::hooks {

// hook_ui.cpp. UI HOOK: for an object with a RectTransform under a canvas, the screen pixel of its rect centre
// (RectTransformUtility / GetWorldCorners, through the canvas camera; a screen-space canvas maps directly).
std::optional<Vector2> UiRectCentre(const GameObject& object);
// The screen box around the same rect's four corners (what a touch can land on).
std::optional<ScreenBox> UiRectScreenBox(const GameObject& object);

// hook_physics.cpp. PHYSICS HOOK: the world bounds of the object's enabled 2D colliders (all of them together).
std::optional<Bounds> ColliderBounds(const GameObject& object);
// A world point inside them, clear of their edges, where a tap on the object lands: their bounds' centre when it
// lies inside with the points a twentieth of the bounds' size away each way; else the middle of the longest inside
// stretch of the bounds' middle row (then rows a quarter and a half of the way up and down); else the centre.
std::optional<Vector3> ColliderTapPoint(const GameObject& object);

// hook_render.cpp. RENDER HOOK: the world bounds of the object's renderer (sprite renderer first).
std::optional<Bounds> RendererBounds(const GameObject& object);

// hook_text.cpp. TEXT HOOK: the text of a UI Text, else a TextMesh, on the object.
std::optional<std::string> DisplayedText(const GameObject& object);

// hook_fields.cpp. FIELD HOOK: one designer field of the component as JSON (the registry's JSON writer), and all
// of them as one object in registration order (nothing for a type without fields). References are written as
// {"object": PATH} (plus "component": TYPE for a component), assets as {"asset": NAME}, templates as
// {"prefab": NAME}, none as null. Unknown field: nothing, *error says so.
std::optional<nlohmann::json> FieldJson(const Component& component, std::string_view field, std::string* error);
std::optional<nlohmann::ordered_json> AllFieldsJson(const Component& component);

}  // namespace engine::driver::hooks
