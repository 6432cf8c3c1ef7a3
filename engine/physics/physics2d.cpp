/*
 * Answers the static 2D queries by passing them to the current scene's physics service and turning
 * the raw hits back into colliders. Queries first sync transforms through SyncedScene, so they see
 * objects moved since the last step, and give an empty result without a scene. Overlap queries
 * order their hits by pick key; ray queries gather Candidates, sorted by distance and then by pick
 * key. The single-result forms return the front of that order. Gravity and layer settings go
 * straight to the service.
 */
#include "engine/physics/physics2d.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_scene2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/transform.h"

namespace engine {

namespace {

// Stands in for an infinite or longer reach, so that the end point of the ray can be computed as a
// finite number.
constexpr float kMaxRay = 1e6f;

// Higher is better: the sorting order, then the newer collider.
bool Better(const physics::PickKey& a, const physics::PickKey& b) {
  // With sort keys 3 and 1 the 3 wins whatever the age; with equal keys, sequence 12 beats
  // sequence 8.
  return a.sortKey != b.sortKey ? a.sortKey > b.sortKey : a.sequence > b.sequence;
}

// Keeps the pick key beside the hit so that sorting need not fetch it at every comparison. The
// overlap queries leave hit empty.
struct Candidate {
  Collider2D* collider;
  physics::PickKey key;
  RaycastHit2D hit;
};

// Returns nullptr when there is no current scene, which callers must check.
PhysicsScene2D* SyncedScene() {
  PhysicsScene2D* scene = PhysicsScene2D::Current();
  if (scene != nullptr) scene->SyncTransforms();
  return scene;
}

template <class Hits>
std::vector<Collider2D*> PickOrder(const PhysicsScene2D& scene, const Hits& hits) {
  std::vector<Candidate> list;
  list.reserve(hits.size());
  for (const auto& h : hits) {
    // User data that no longer leads to a collider is skipped, so the result may be shorter than
    // the hits.
    if (Collider2D* c = scene.ColliderFromUserData(h.shapeUserData)) list.push_back({c, PhysicsScene2D::PickKeyOf(*c), {}});
  }
  std::sort(list.begin(), list.end(), [](const Candidate& a, const Candidate& b) { return Better(a.key, b.key); });
  std::vector<Collider2D*> out;
  out.reserve(list.size());
  for (const Candidate& c : list) out.push_back(c.collider);
  return out;
}

// Gives the same collider as the front of PickOrder, but in one pass without sorting or
// allocating. bestKey has no meaning until best is set.
template <class Hits>
Collider2D* BestPick(const PhysicsScene2D& scene, const Hits& hits) {
  Collider2D* best = nullptr;
  physics::PickKey bestKey;
  for (const auto& h : hits) {
    Collider2D* c = scene.ColliderFromUserData(h.shapeUserData);
    if (c == nullptr) continue;
    const physics::PickKey key = PhysicsScene2D::PickKeyOf(*c);
    if (best == nullptr || Better(key, bestKey)) {
      best = c;
      bestKey = key;
    }
  }
  return best;
}

void SortByDistanceThenPick(std::vector<Candidate>& list) {
  std::sort(list.begin(), list.end(), [](const Candidate& a, const Candidate& b) {
    // Exact comparison is intended: a tolerance would break the strict ordering std::sort needs.
    if (a.hit.distance != b.hit.distance) return a.hit.distance < b.hit.distance;
    return Better(a.key, b.key);
  });
}

std::vector<RaycastHit2D> Hits(const std::vector<Candidate>& list) {
  std::vector<RaycastHit2D> out;
  out.reserve(list.size());
  for (const Candidate& c : list) out.push_back(c.hit);
  return out;
}

// A ray within the 2D plane. Distance, point, normal and fraction come from the service unchanged.
std::vector<Candidate> RayCandidates(Vector2 origin, Vector2 direction, float distance, std::uint32_t mask) {
  std::vector<Candidate> list;
  PhysicsScene2D* scene = SyncedScene();
  if (scene == nullptr) return list;
  for (const physics::RaycastHit& h : scene->service().RaycastAll(origin, direction, distance, mask)) {
    Collider2D* c = scene->ColliderFromUserData(h.shapeUserData);
    if (c == nullptr) continue;
    RaycastHit2D hit;
    hit.collider = c;
    hit.point = h.point;
    hit.normal = h.normal;
    hit.distance = h.distance;
    hit.fraction = h.fraction;
    list.push_back({c, PhysicsScene2D::PickKeyOf(*c), hit});
  }
  SortByDistanceThenPick(list);
  return list;
}

// Casts a 3D ray at flat colliders, each lying in the plane of its transform's z. The ray's shadow
// on the xy plane picks the candidates, and then the point where the ray crosses each collider's
// plane decides. The hit normal is not filled in.
std::vector<Candidate> RayIntersections(const Ray& ray, float distance, std::uint32_t mask) {
  std::vector<Candidate> list;
  PhysicsScene2D* scene = SyncedScene();
  if (scene == nullptr) return list;
  const Vector3 o = ray.origin;
  Vector3 d = ray.direction;
  const float length = d.magnitude();
  // Written as a negation so that a NaN length is refused too.
  if (!(length > 0.0f) || !std::isfinite(length)) return list;
  // With a unit direction, t below is a distance in world units.
  d = d / length;
  // A negative distance becomes 0, and an infinite or NaN one becomes kMaxRay.
  const float reach = std::isfinite(distance) && distance < kMaxRay ? (distance > 0.0f ? distance : 0.0f) : kMaxRay;
  const Vector2 from{o.x, o.y};
  const Vector2 to{o.x + d.x * reach, o.y + d.y * reach};
  const Vector2 along = to - from;
  // Colliders whose plane crossing lies on the footprint of the ray.
  for (const physics::RaycastHit& h : scene->service().RaycastAll(from, along, along.magnitude(), mask)) {
    Collider2D* c = scene->ColliderFromUserData(h.shapeUserData);
    if (c == nullptr) continue;
    const float z = c->transform().position().z;
    float t;
    if (std::fabs(d.z) < 1e-6f) {
      // No single crossing point exists here, so the distance along the footprint is used and z is
      // not compared.
      t = h.distance;  // the ray runs in the colliders' plane
    } else {
      // From z = -8 with direction (0.6, 0, 0.8), a collider at z = 0 gives t = 10, and the
      // crossing lies 6 to the right of the origin. A negative t means the plane is behind the
      // ray.
      t = (z - o.z) / d.z;
      if (t < 0.0f || t > reach) continue;
      const Vector2 p{o.x + d.x * t, o.y + d.y * t};
      // For a ray straight along z the footprint is a single point, so the crossing is where the
      // cast already tested.
      if (along.sqrMagnitude() > 1e-12f && !c->OverlapPoint(p)) continue;  // slanted ray: test where it crosses
    }
    RaycastHit2D hit;
    hit.collider = c;
    hit.point = {o.x + d.x * t, o.y + d.y * t};
    hit.distance = t;
    // A fraction of an unlimited ray has no meaning, so it is left at 0.
    hit.fraction = reach > 0.0f && std::isfinite(distance) ? t / reach : 0.0f;
    list.push_back({c, PhysicsScene2D::PickKeyOf(*c), hit});
  }
  SortByDistanceThenPick(list);
  return list;
}

}  // namespace

Rigidbody2D* RaycastHit2D::rigidbody() const { return collider != nullptr ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit2D::transform() const { return collider != nullptr ? &collider->transform() : nullptr; }

// Without a world or a scene this reports the default of 9.81 downwards.
Vector2 Physics2D::gravity() {
  World* w = World::Current();
  PhysicsScene2D* scene = w != nullptr ? w->FindService<PhysicsScene2D>() : nullptr;
  return scene != nullptr ? scene->service().Gravity() : Vector2{0.0f, -9.81f};
}

// Has no effect when there is no scene; the value is not remembered for a later one.
void Physics2D::SetGravity(Vector2 gravity) {
  if (PhysicsScene2D* scene = PhysicsScene2D::Current()) scene->service().SetGravity(gravity);
}

// The service stores whether layers collide, the opposite of ignore, hence the negation here and
// in the getter.
void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (PhysicsScene2D* scene = PhysicsScene2D::Current()) scene->service().SetLayersCollide(layerA, layerB, !ignore);
}

// Without a scene no pair of layers counts as ignored.
bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
  World* w = World::Current();
  PhysicsScene2D* scene = w != nullptr ? w->FindService<PhysicsScene2D>() : nullptr;
  return scene != nullptr && !scene->service().LayersCollide(layerA, layerB);
}

void Physics2D::SyncTransforms() { SyncedScene(); }

Collider2D* Physics2D::OverlapPoint(Vector2 point, std::uint32_t layerMask) {
  PhysicsScene2D* scene = SyncedScene();
  return scene == nullptr ? nullptr : BestPick(*scene, scene->service().OverlapPointAll(point, layerMask));
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, std::uint32_t layerMask) {
  PhysicsScene2D* scene = SyncedScene();
  if (scene == nullptr) return {};
  return PickOrder(*scene, scene->service().OverlapPointAll(point, layerMask));
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, std::uint32_t layerMask) {
  PhysicsScene2D* scene = SyncedScene();
  return scene == nullptr ? nullptr : BestPick(*scene, scene->service().OverlapCircleAll(center, radius, layerMask));
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, std::uint32_t layerMask) {
  PhysicsScene2D* scene = SyncedScene();
  if (scene == nullptr) return {};
  return PickOrder(*scene, scene->service().OverlapCircleAll(center, radius, layerMask));
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, std::uint32_t layerMask) {
  const std::vector<Candidate> list = RayCandidates(origin, direction, distance, layerMask);
  return list.empty() ? RaycastHit2D{} : list.front().hit;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                std::uint32_t layerMask) {
  return Hits(RayCandidates(origin, direction, distance, layerMask));
}

// The nearest hit along the ray, with the pick order deciding between equal distances. An empty
// hit means nothing was found.
RaycastHit2D Physics2D::GetRayIntersection(const Ray& ray, float distance, std::uint32_t layerMask) {
  const std::vector<Candidate> list = RayIntersections(ray, distance, layerMask);
  return list.empty() ? RaycastHit2D{} : list.front().hit;
}

std::vector<RaycastHit2D> Physics2D::GetRayIntersectionAll(const Ray& ray, float distance, std::uint32_t layerMask) {
  return Hits(RayIntersections(ray, distance, layerMask));
}

}  // namespace engine
