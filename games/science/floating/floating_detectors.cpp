/*
 * Passes pointer and trigger events up to the controller. It is looked up again on each event, so
 * nothing is cached and an event with no controller above has no effect.
 */
#include "games/science/floating/floating_detectors.h"

#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "games/science/floating/floating_objects_controller.h"

FloatingObjectsController* FindFloatingController(const engine::Component& self) {
  engine::Transform* parent = self.transform().parent();
  engine::Transform* grand = parent != nullptr ? parent->parent() : nullptr;
  return grand != nullptr ? grand->gameObject().GetComponent<FloatingObjectsController>() : nullptr;
}

void AreaDetector::OnMouseEnter() {
  if (FloatingObjectsController* controller = FindFloatingController(*this)) controller->SetInArea(true);
}

void AreaDetector::OnMouseExit() {
  if (FloatingObjectsController* controller = FindFloatingController(*this)) controller->SetInArea(false);
}

void WaterDetector::OnTriggerEnter2D(engine::Collider2D* other) {
  if (other == nullptr) return;
  engine::GameObject& entering = other->gameObject();
  auto* body = entering.GetComponent<engine::Rigidbody2D>();
  // The controller sets this tag when a copy is dropped; a body without it crosses the surface
  // with no splash.
  if (body == nullptr || !entering.CompareTag("object")) return;
  FloatingObjectsController* controller = FindFloatingController(*this);
  auto* first = entering.GetComponent<engine::Collider2D>();
  if (controller == nullptr || first == nullptr) return;
  // The sign is kept here and dropped later by SplashLifetime: mass 2 falling at 10 passes -0.5.
  controller->Splash(entering.transform().position().x, first->bounds().min().y,
                     body->velocity().y * body->mass() / 40.0f);
}
