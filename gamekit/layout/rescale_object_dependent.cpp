/*
 * Fits one object into another by measuring both as world boxes and scaling the target by their
 * ratio. RendererBox does the measuring for both sides and BoxText turns each result into a log
 * line. The boxes stay in BloobBound and ObjectBound after the call.
 */
#include "gamekit/layout/rescale_object_dependent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/log.h"
#include "engine/rendering/renderer.h"

namespace {

// A unit box at the object's position grown over the world bounds of its renderers (active objects only).
engine::Bounds RendererBox(const engine::GameObject& object) {
  // The starting box has extents of 0.5 and sits on the object's position, so a renderer lying far
  // off stretches the box back to that position.
  engine::Bounds box(object.transform().position(), engine::Vector3(1.0f, 1.0f, 1.0f));
  for (const engine::Renderer* renderer : object.GetComponentsInChildren<engine::Renderer>()) {
    box.Encapsulate(renderer->bounds());
  }
  return box;
}

std::string BoxText(const char* label, const engine::Bounds& box) {
  char text[160];
  // A longer text is cut at 159 characters instead of overrunning the buffer.
  std::snprintf(text, sizeof text, "%s Center: (%.2f, %.2f, %.2f), Extents: (%.2f, %.2f, %.2f)", label,
                static_cast<double>(box.center.x), static_cast<double>(box.center.y),
                static_cast<double>(box.center.z), static_cast<double>(box.extents.x),
                static_cast<double>(box.extents.y), static_cast<double>(box.extents.z));
  return text;
}

}  // namespace

void RescaleObjectDependent::Describe(engine::TypeBuilder<RescaleObjectDependent>& t) {
  t.Field("Object", &RescaleObjectDependent::Object);
  t.Method("ScaleObjectInsideBloob", &RescaleObjectDependent::ScaleObjectInsideBloob);
}

void RescaleObjectDependent::Start() { ScaleObjectInsideBloob(); }

void RescaleObjectDependent::ScaleObjectInsideBloob() {
  engine::GameObject* target = Object.Get();
  if (target == nullptr) {
    engine::Debug::LogWarning(gameObject().Path() + ": RescaleObjectDependent has no Object to fit");
    return;
  }
  BloobBound = RendererBox(gameObject());
  engine::Debug::Log(BoxText("BloobBound", BloobBound));
  ObjectBound = RendererBox(*target);
  engine::Debug::Log(BoxText("ObjectBound", ObjectBound));

  engine::Transform& fitted = target->transform();
  const engine::Vector3 scale = fitted.localScale();
  // With a container 4 x 3, an object 1 x 1 and a local scale of 1, sx is 1 x (2 x 0.5 / 0.5) = 2
  // and sy is 1.5, so 1.5 is used.
  const float sx = scale.x * (BloobBound.extents.x * 0.5f / ObjectBound.extents.x);
  const float sy = scale.y * (BloobBound.extents.y * 0.5f / ObjectBound.extents.y);
  const float s = std::min(sx, sy);
  if (!std::isfinite(s)) {
    engine::Debug::LogWarning(gameObject().Path() + ": RescaleObjectDependent measured a box it cannot fit");
    return;
  }
  // Both axes get the same value, so an uneven earlier scale is lost.
  fitted.SetLocalScale({s, s, 0.0f});
}
