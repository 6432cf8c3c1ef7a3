/*
 * Delivers one contact, trigger or mouse event to the behaviours of a single object. Each Send
 * method turns a phase or mouse message into one virtual handler and gives it to ForEachReceiver,
 * which filters the components and runs each call through Guarded. Contact and trigger messages
 * also pass the bit for their base version, so a behaviour found not to override a message is
 * skipped from then on. FindPossibleStays reads the same bits, which lets the scene turn off stay
 * events that nobody receives.
 */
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

// Calls f(behaviour) on every receiving behaviour of the object, but for those known not to override the message
// (`missing`: the bit their base version sets; 0 for messages always called).
template <class F>
void ForEachReceiver(GameObject& target, const char* handler, std::uint8_t missing, F&& f) {
  const TypeInfo& behaviourType = Behaviour::StaticType();
  // The count is read again on each pass because a handler may change the component list during
  // the call.
  for (int i = 1; i < target.componentCount(); ++i) {  // 0 is the transform
    if (Gone(target)) return;
    Component* c = target.GetComponentAtIndex(i);
    // The cast below is valid only after this type test; components of other kinds are passed
    // over.
    if (c == nullptr || !c->GetTypeInfo().IsA(behaviourType)) continue;
    auto* b = static_cast<Behaviour*>(c);
    if (!PhysicsMessages::Receives(*b, missing) || !b->isActiveAndEnabled()) continue;
    Guarded(b, handler, [&] { f(*b); });
  }
}

}  // namespace

// A `missing` of 0 passes for any behaviour, since (bits & 0) is 0. With bits 0b0101, a `missing`
// of 0b0100 gives false and 0b0010 gives true.
bool PhysicsMessages::Receives(const Behaviour& b, std::uint8_t missing) { return (b.missingMessages_ & missing) == 0; }

// The two flags are only raised, never cleared, so a caller can run this on two objects with the
// same variables and get the union. Counting disabled behaviours means the answer need not change
// when one is enabled.
void PhysicsMessages::FindPossibleStays(const GameObject& target, bool& solid, bool& trigger) {
  const TypeInfo& behaviourType = Behaviour::StaticType();
  for (int i = 1; i < target.componentCount(); ++i) {
    const Component* c = target.GetComponentAtIndex(i);
    if (c == nullptr || !c->GetTypeInfo().IsA(behaviourType)) continue;
    const auto& b = *static_cast<const Behaviour*>(c);
    solid = solid || Receives(b, Behaviour::kNoCollisionStay);
    trigger = trigger || Receives(b, Behaviour::kNoTriggerStay);
  }
}

// One collision object is shared by all receivers of the target, passed by reference.
void PhysicsMessages::SendCollision(GameObject& target, physics::ContactPhase phase, Collision2D& collision) {
  switch (phase) {
    case physics::ContactPhase::Enter:
      ForEachReceiver(target, "OnCollisionEnter2D", Behaviour::kNoCollisionEnter,
                      [&](Behaviour& b) { b.OnCollisionEnter2D(collision); });
      break;
    case physics::ContactPhase::Stay:
      ForEachReceiver(target, "OnCollisionStay2D", Behaviour::kNoCollisionStay,
                      [&](Behaviour& b) { b.OnCollisionStay2D(collision); });
      break;
    case physics::ContactPhase::Exit:
      ForEachReceiver(target, "OnCollisionExit2D", Behaviour::kNoCollisionExit,
                      [&](Behaviour& b) { b.OnCollisionExit2D(collision); });
      break;
  }
}

void PhysicsMessages::SendTrigger(GameObject& target, physics::ContactPhase phase, Collider2D* other) {
  switch (phase) {
    case physics::ContactPhase::Enter:
      ForEachReceiver(target, "OnTriggerEnter2D", Behaviour::kNoTriggerEnter,
                      [&](Behaviour& b) { b.OnTriggerEnter2D(other); });
      break;
    case physics::ContactPhase::Stay:
      ForEachReceiver(target, "OnTriggerStay2D", Behaviour::kNoTriggerStay,
                      [&](Behaviour& b) { b.OnTriggerStay2D(other); });
      break;
    case physics::ContactPhase::Exit:
      ForEachReceiver(target, "OnTriggerExit2D", Behaviour::kNoTriggerExit,
                      [&](Behaviour& b) { b.OnTriggerExit2D(other); });
      break;
  }
}

// Mouse messages pass 0 as the bit, so no behaviour is skipped for lacking an override.
void PhysicsMessages::SendMouse(GameObject& target, MouseMessage message) {
  switch (message) {
    case MouseMessage::Down: ForEachReceiver(target, "OnMouseDown", 0, [](Behaviour& b) { b.OnMouseDown(); }); break;
    case MouseMessage::Up: ForEachReceiver(target, "OnMouseUp", 0, [](Behaviour& b) { b.OnMouseUp(); }); break;
    case MouseMessage::UpAsButton:
      ForEachReceiver(target, "OnMouseUpAsButton", 0, [](Behaviour& b) { b.OnMouseUpAsButton(); });
      break;
    case MouseMessage::Enter: ForEachReceiver(target, "OnMouseEnter", 0, [](Behaviour& b) { b.OnMouseEnter(); }); break;
    case MouseMessage::Exit: ForEachReceiver(target, "OnMouseExit", 0, [](Behaviour& b) { b.OnMouseExit(); }); break;
    case MouseMessage::Drag: ForEachReceiver(target, "OnMouseDrag", 0, [](Behaviour& b) { b.OnMouseDrag(); }); break;
    case MouseMessage::Over: ForEachReceiver(target, "OnMouseOver", 0, [](Behaviour& b) { b.OnMouseOver(); }); break;
  }
}

}  // namespace detail
}  // namespace engine
