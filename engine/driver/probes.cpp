/*
 * Answers the driver's questions about an object by asking the hooks and turning the first answer
 * into a result or an error text. A tap point from a UI rect is already in screen pixels, while
 * one from the world goes through the main camera; both then meet the same finite and on-screen
 * checks.
 */
#include "engine/driver/probes.h"

#include <cmath>

#include "engine/camera.h"
#include "engine/driver/probe_hooks.h"
#include "engine/game_object.h"
#include "engine/screen.h"
#include "engine/transform.h"

namespace engine::driver {
namespace {

void SetError(std::string* error, std::string text) {
  if (error != nullptr) *error = std::move(text);
}

// A huge coordinate is cut to 63 characters instead of overrunning the buffer.
std::string PointText(Vector2 p) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "(%.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.y));
  return buffer;
}

}  // namespace

std::optional<TapPoint> TapPointOf(const GameObject& object, std::string* error, Hidden hidden) {
  if (hidden == Hidden::Refused && !object.activeInHierarchy()) {
    SetError(error, "the object is inactive");
    return std::nullopt;
  }
  TapPoint point;
  if (auto ui = hooks::UiRectCentre(object)) {
    point = {*ui, "ui rect"};
  } else {
    Vector3 world;
    if (auto collider = hooks::ColliderTapPoint(object)) {
      world = *collider;
      point.source = "collider";
    } else if (auto renderer = hooks::RendererBounds(object)) {
      world = renderer->center;
      point.source = "renderer bounds";
    } else {
      world = object.transform().position();
      point.source = "transform position";
    }
    // Looked up only for world sources, so a UI rect answers even without a main camera.
    Camera* camera = Camera::main();
    if (camera == nullptr) {
      SetError(error, "there is no main camera to see it (" + point.source + ")");
      return std::nullopt;
    }
    Vector3 screen = camera->WorldToScreenPoint(world);
    point.screen = {screen.x, screen.y};
  }
  // Must come before the range test: NaN compares false with both bounds and would pass it.
  if (!std::isfinite(point.screen.x) || !std::isfinite(point.screen.y)) {
    SetError(error, "its " + point.source + " gives no screen point");
    return std::nullopt;
  }
  // The far edges count as on the screen: at width 1280, x = 1280.0 passes and 1280.1 fails, so a
  // pixel index made from it needs clamping.
  if (point.screen.x < 0.0f || point.screen.y < 0.0f || point.screen.x > static_cast<float>(Screen::width()) ||
      point.screen.y > static_cast<float>(Screen::height())) {
    SetError(error, "its " + point.source + " is off the screen at " + PointText(point.screen));
    return std::nullopt;
  }
  return point;
}

std::optional<std::string> TextOf(const GameObject& object, std::string* error) {
  // On success *error is left as it was.
  if (auto text = hooks::DisplayedText(object)) return text;
  SetError(error, "no Text or TextMesh on the object");
  return std::nullopt;
}

std::optional<nlohmann::json> FieldOf(const Component& component, std::string_view field, std::string* error) {
  return hooks::FieldJson(component, field, error);
}

std::optional<nlohmann::ordered_json> FieldsOf(const Component& component) { return hooks::AllFieldsJson(component); }

}  // namespace engine::driver
