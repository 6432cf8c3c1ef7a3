#pragma once
// Physics2D: the 2D queries and settings of the current world's physics, as games call them
// (Physics2D::OverlapPoint(point), Physics2D::Raycast(origin, direction, distance), ...). Rules in
// docs/physics.md ("Components").
//
// Every query first pushes moved transforms (so it sees moves made this frame, without a step), includes
// triggers, skips disabled colliders, colliders of inactive objects and of non-simulated rigidbodies, and takes a
// layer mask (bit n = objects on layer n; default all). Results are by value; the collider pointers are live
// components of the current world (valid until they are destroyed; keep a Ref to hold on to one).
//
// The pick: where several colliders qualify, the one whose object's Renderer (e.g. SpriteRenderer) has the
// highest sortingOrder wins (0 without a renderer), then the newest collider (made last). "All" queries list the
// pick first, then the rest in pick order. Raycasts order by distance, ties by the pick.
// Without a current world every query finds nothing and the settings read as their defaults.

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/camera_view.h"
#include "engine/math/vector2.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
  Collider2D* collider = nullptr;  // nullptr: no hit
  Vector2 point{};                 // world point of the hit
  Vector2 normal{};                // surface normal; -direction when the ray starts inside; zero for point rays
  float distance = 0.0f;           // from the origin
  float fraction = 0.0f;           // distance / the ray's length (0 for a zero-length ray)

  explicit operator bool() const { return collider != nullptr; }
  Rigidbody2D* rigidbody() const;  // the collider's attached rigidbody, or nullptr
  Transform* transform() const;    // the collider's transform, or nullptr
};

class Physics2D {
 public:
  static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;
  static constexpr int IgnoreRaycastLayer = 2;

  static Vector2 gravity();  // default (0, -9.81)
  static void SetGravity(Vector2 gravity);
  // Whether colliders on the two layers touch (contacts and triggers); queries are not affected.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  // Pushes moved transforms to the physics now (queries and steps do it themselves).
  static void SyncTransforms();

  // The collider containing the point (the pick), or nullptr. Edges have no inside and are never found.
  static Collider2D* OverlapPoint(Vector2 point, std::uint32_t layerMask = AllLayers);
  static std::vector<Collider2D*> OverlapPointAll(Vector2 point, std::uint32_t layerMask = AllLayers);
  // Colliders overlapping the circle (radius <= 0: a point query).
  static Collider2D* OverlapCircle(Vector2 center, float radius, std::uint32_t layerMask = AllLayers);
  static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius,
                                                   std::uint32_t layerMask = AllLayers);
  // A ray of the given length (direction need not be unit; infinite or above 1e6 is cut to 1e6). A collider
  // containing the origin is hit at distance 0. A zero direction or distance <= 0 tests the origin point.
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = INFINITY,
                              std::uint32_t layerMask = AllLayers);
  static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = INFINITY,
                                              std::uint32_t layerMask = AllLayers);
  // A 3D ray (typically Camera::ScreenPointToRay) against the 2D colliders, each lying in the plane z = its
  // object's world z: the collider hit nearest along the ray within `distance` (ties: the pick). For a ray along
  // the view axis of a 2D camera that is the collider under the screen point. `distance` is along the ray and
  // `point` is the hit's x, y; normal is zero.
  static RaycastHit2D GetRayIntersection(const Ray& ray, float distance = INFINITY,
                                         std::uint32_t layerMask = AllLayers);
  static std::vector<RaycastHit2D> GetRayIntersectionAll(const Ray& ray, float distance = INFINITY,
                                                         std::uint32_t layerMask = AllLayers);
};

}  // namespace engine
