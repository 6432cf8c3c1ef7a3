#pragma once
// Internal to the 2D physics components: calls the physics messages of engine/behaviour.h on the behaviours of
// one object. Skips behaviours that are not active-and-enabled and stops at an object that is destroyed or marked
// for destroy (checked before every call, so a handler that destroys its object ends the delivery to it). Each
// call runs inside the fault boundary. Components are walked by index, so handlers may add or remove components.

#include <cstdint>

#include "engine/physics/physics_types.h"

namespace engine {

class Behaviour;
class Collider2D;
class Collision2D;
class GameObject;

namespace detail {

enum class MouseMessage { Down, Up, UpAsButton, Enter, Exit, Drag, Over };

struct PhysicsMessages {
  static void SendCollision(GameObject& target, physics::ContactPhase phase, Collision2D& collision);
  static void SendTrigger(GameObject& target, physics::ContactPhase phase, Collider2D* other);
  static void SendMouse(GameObject& target, MouseMessage message);
  // False once the behaviour's base version of a message with the bit `missing` has run (not overridden).
  static bool Receives(const Behaviour& b, std::uint8_t missing);
  // Sets solid / trigger when some behaviour of the object, enabled or not, may still receive OnCollisionStay2D /
  // OnTriggerStay2D (its base version has not run on it); leaves them as they are otherwise.
  static void FindPossibleStays(const GameObject& target, bool& solid, bool& trigger);
};

}  // namespace detail
}  // namespace engine
