#include "engine/physics/physics_messages.h"

#include "engine/behaviour.h"
#include "engine/detail/world_state.h"
#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"

namespace engine {

GameObject* Collision2D::gameObject() const { return collider != nullptr ? &collider->gameObject() : nullptr; }
Transform* Collision2D::transform() const { return collider != nullptr ? &collider->transform() : nullptr; }

namespace detail {

namespace {

bool Gone(const GameObject& go) { return go.IsDestroyed() || go.IsPendingDestroy(); }

// Calls f(behaviour) on every receiving behaviour of the object.
template <class F>
void ForEachReceiver(GameObject& target, const char* handler, F&& f) {
  const TypeInfo& behaviourType = Behaviour::StaticType();
  for (int i = 1; i < target.componentCount(); ++i) {  // 0 is the transform
    if (Gone(target)) return;
    Component* c = target.GetComponentAtIndex(i);
    if (c == nullptr || !c->GetTypeInfo().IsA(behaviourType)) continue;
    auto* b = static_cast<Behaviour*>(c);
    if (!b->isActiveAndEnabled()) continue;
    Guarded(b, handler, [&] { f(*b); });
  }
}

}  // namespace

void PhysicsMessages::SendCollision(GameObject& target, physics::ContactPhase phase, Collision2D& collision) {
  switch (phase) {
    case physics::ContactPhase::Enter:
      ForEachReceiver(target, "OnCollisionEnter2D", [&](Behaviour& b) { b.OnCollisionEnter2D(collision); });
      break;
    case physics::ContactPhase::Stay:
      ForEachReceiver(target, "OnCollisionStay2D", [&](Behaviour& b) { b.OnCollisionStay2D(collision); });
      break;
    case physics::ContactPhase::Exit:
      ForEachReceiver(target, "OnCollisionExit2D", [&](Behaviour& b) { b.OnCollisionExit2D(collision); });
      break;
  }
}

void PhysicsMessages::SendTrigger(GameObject& target, physics::ContactPhase phase, Collider2D* other) {
  switch (phase) {
    case physics::ContactPhase::Enter:
      ForEachReceiver(target, "OnTriggerEnter2D", [&](Behaviour& b) { b.OnTriggerEnter2D(other); });
      break;
    case physics::ContactPhase::Stay:
      ForEachReceiver(target, "OnTriggerStay2D", [&](Behaviour& b) { b.OnTriggerStay2D(other); });
      break;
    case physics::ContactPhase::Exit:
      ForEachReceiver(target, "OnTriggerExit2D", [&](Behaviour& b) { b.OnTriggerExit2D(other); });
      break;
  }
}

void PhysicsMessages::SendMouse(GameObject& target, MouseMessage message) {
  switch (message) {
    case MouseMessage::Down: ForEachReceiver(target, "OnMouseDown", [](Behaviour& b) { b.OnMouseDown(); }); break;
    case MouseMessage::Up: ForEachReceiver(target, "OnMouseUp", [](Behaviour& b) { b.OnMouseUp(); }); break;
    case MouseMessage::UpAsButton:
      ForEachReceiver(target, "OnMouseUpAsButton", [](Behaviour& b) { b.OnMouseUpAsButton(); });
      break;
    case MouseMessage::Enter: ForEachReceiver(target, "OnMouseEnter", [](Behaviour& b) { b.OnMouseEnter(); }); break;
    case MouseMessage::Exit: ForEachReceiver(target, "OnMouseExit", [](Behaviour& b) { b.OnMouseExit(); }); break;
    case MouseMessage::Drag: ForEachReceiver(target, "OnMouseDrag", [](Behaviour& b) { b.OnMouseDrag(); }); break;
    case MouseMessage::Over: ForEachReceiver(target, "OnMouseOver", [](Behaviour& b) { b.OnMouseOver(); }); break;
  }
}

}  // namespace detail
}  // namespace engine
