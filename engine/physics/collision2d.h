#pragma once
// What a 2D contact callback receives (Behaviour::OnCollisionEnter2D / Stay2D / Exit2D, see engine/behaviour.h).
// Plain data filled by the physics scene right before the call; the pointers are valid for the call only (keep a
// Ref<Collider2D> to hold on to a collider).
//
// Sides: `collider` / `rigidbody` are the OTHER object's, `otherCollider` / `otherRigidbody` the receiving side's,
// as the usual engine names them. The normal points from the other collider towards the receiving one;
// relativeVelocity is the other side's velocity relative to the receiving side at the contact point.

#include "engine/math/vector2.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct ContactPoint2D {
  Vector2 point{};             // world point (the mean of the touching points)
  Vector2 normal{};            // unit, from the other collider towards the receiving one
  Vector2 relativeVelocity{};  // the other's velocity relative to the receiving side
  Collider2D* collider = nullptr;       // the other collider
  Collider2D* otherCollider = nullptr;  // the receiving side's collider
};

class Collision2D {
 public:
  Collider2D* collider = nullptr;         // the other collider
  Collider2D* otherCollider = nullptr;    // the receiving side's collider
  Rigidbody2D* rigidbody = nullptr;       // the other collider's attached rigidbody, nullptr when it has none
  Rigidbody2D* otherRigidbody = nullptr;  // the receiving collider's attached rigidbody, nullptr when none
  // Enter: the values from the moment the contact began (before the bounce); Stay: current; Exit: zero.
  Vector2 relativeVelocity{};
  int contactCount = 0;  // 1 on Enter and Stay, 0 on Exit
  ContactPoint2D contact{};

  // The other collider's object and transform (nullptr when there is no other collider).
  GameObject* gameObject() const;
  Transform* transform() const;
  // The contact at index 0 .. contactCount - 1; another index gives a zero contact.
  ContactPoint2D GetContact(int index) const { return index >= 0 && index < contactCount ? contact : ContactPoint2D{}; }
};

}  // namespace engine
