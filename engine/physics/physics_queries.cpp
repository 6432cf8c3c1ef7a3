// Point, circle and ray queries of the physics service. Every query walks Box2D's broad phase (which SetTransform
// updates at once) and tests the candidates exactly; results are returned by value.

#include <algorithm>
#include <cmath>

#include <box2d/b2_distance.h>

#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_impl.h"

namespace engine::physics {
namespace {

// The cut keeps the ray's end point finite, and a hit's distance is fraction * length, which is
// meaningless for an infinite length.
constexpr float kMaxRayLength = 1e6f;

// Adapts a lambda to Box2D's box query. Returning true keeps the query going, so every candidate
// is visited instead of stopping at the first.
template <class Visit>
class FixtureQuery final : public b2QueryCallback {
 public:
  explicit FixtureQuery(Visit visit) : visit_(visit) {}
  bool ReportFixture(b2Fixture* fixture) override {
    visit_(fixture);
    return true;
  }

 private:
  Visit visit_;
};

// Adapts a lambda to Box2D's ray cast. The lambda's return value goes back to Box2D and decides
// whether the ray is clipped, so it must follow that convention.
template <class Visit>
class RayQuery final : public b2RayCastCallback {
 public:
  explicit RayQuery(Visit visit) : visit_(visit) {}
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    return visit_(fixture, point, normal, fraction);
  }

 private:
  Visit visit_;
};

// Equal keys give false both ways, as std::sort requires. As {sortKey, sequence}, {5, 10} comes
// before {0, 99}, and {0, 99} before {0, 98}.
bool PickBefore(const PickKey& a, const PickKey& b) {
  return a.sortKey != b.sortKey ? a.sortKey > b.sortKey : a.sequence > b.sequence;
}

// True when the live shape behind the fixture is on a layer in the mask.
bool Accepts(const PhysicsWorld::Impl& impl, const b2Fixture* fixture, std::uint32_t mask) {
  const std::uint32_t slot = PhysicsWorld::Impl::ShapeSlotOf(fixture);
  if (slot >= impl.shapes.size() || !impl.shapes[slot].live) return false;
  // The layer must lie in 0..31 for the shift to be defined. With mask 0x4, layer 2 gives 1 and is
  // accepted, while layer 3 gives 0.
  return (mask >> impl.shapes[slot].settings.layer) & 1u;
}

// Indexes without checks, so the slot must belong to a live shape; the callers pass only slots
// that got through Accepts.
ShapeHit MakeHit(const PhysicsWorld::Impl& impl, std::uint32_t slot) {
  const ShapeSlot& shape = impl.shapes[slot];
  ShapeHit hit;
  hit.shape = impl.ShapeHandle(slot);
  hit.body = impl.BodyHandle(shape.bodySlot);
  hit.shapeUserData = shape.settings.userData;
  hit.bodyUserData = impl.bodies[shape.bodySlot].userData;
  hit.isTrigger = shape.settings.isTrigger;
  hit.pickKey = shape.pickKey;
  return hit;
}

// Shape slots (unique, unordered) whose fixtures pass `test`, among the candidates of the box.
template <class Test>
std::vector<std::uint32_t> CollectSlots(const PhysicsWorld::Impl& impl, const b2AABB& box, std::uint32_t mask,
                                        Test test) {
  std::vector<std::uint32_t> slots;
  auto visit = [&](b2Fixture* fixture) {
    if (!Accepts(impl, fixture, mask)) return;
    if (test(fixture)) slots.push_back(PhysicsWorld::Impl::ShapeSlotOf(fixture));
  };
  FixtureQuery<decltype(visit)> query(visit);
  impl.world.QueryAABB(&query, box);
  // Fixtures of one shape share its slot, so a shape can be collected more than once: 7, 3, 7
  // becomes 3, 7. RaycastAll also relies on this ascending order for its binary search.
  std::sort(slots.begin(), slots.end());
  slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
  return slots;
}

std::vector<ShapeHit> HitsByPick(const PhysicsWorld::Impl& impl, const std::vector<std::uint32_t>& slots) {
  std::vector<ShapeHit> hits;
  hits.reserve(slots.size());
  for (std::uint32_t slot : slots) hits.push_back(MakeHit(impl, slot));
  std::sort(hits.begin(), hits.end(), [&](const ShapeHit& a, const ShapeHit& b) {
    if (PickBefore(a.pickKey, b.pickKey)) return true;
    if (PickBefore(b.pickKey, a.pickKey)) return false;
    // Shapes with equal pick keys fall back to their own sequence, newest first, so the order does
    // not depend on slot numbers. Handles count slots from one, hence the -1.
    return impl.shapes[a.shape.index1 - 1].sequence > impl.shapes[b.shape.index1 - 1].sequence;
  });
  return hits;
}

std::vector<std::uint32_t> PointSlots(const PhysicsWorld::Impl& impl, b2Vec2 point, std::uint32_t mask) {
  // NaN or infinite coordinates find nothing and never reach Box2D.
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return {};
  // The broad phase takes a box, so the point is given a small margin. This only widens the set of
  // candidates; TestPoint still decides at the exact point.
  const b2Vec2 pad(1e-4f, 1e-4f);
  b2AABB box;
  box.lowerBound = point - pad;
  box.upperBound = point + pad;
  return CollectSlots(impl, box, mask, [&](b2Fixture* fixture) { return fixture->TestPoint(point); });
}

bool CircleOverlaps(const b2Fixture* fixture, b2Vec2 center, float radius) {
  const b2Shape* shape = fixture->GetShape();
  const b2Transform& xf = fixture->GetBody()->GetTransform();
  // Compare core distances so Box2D's polygon skin does not widen the test.
  const float otherRadius = shape->GetType() == b2Shape::e_circle ? shape->m_radius : 0.0f;
  // The query circle enters as a bare point at its center, and its radius is added in the
  // comparison below. For a circle collider of radius 0.5 whose center is 2 away, a query radius
  // of 1.5 overlaps (2 <= 2.0) and 1.4 does not (2 > 1.9).
  b2CircleShape point;
  point.m_p.SetZero();
  point.m_radius = 0.0f;
  b2Transform at;
  at.Set(center, 0.0f);
  // A shape such as a chain has one child per segment, and b2Distance compares one child at a
  // time, so touching any child is enough.
  for (int child = 0; child < shape->GetChildCount(); ++child) {
    b2DistanceInput input;
    input.proxyA.Set(&point, 0);
    input.proxyB.Set(shape, child);
    input.transformA = at;
    input.transformB = xf;
    input.useRadii = false;
    b2SimplexCache cache;
    // b2Distance reads the cache as a starting guess; a count of 0 marks it as empty, and without
    // this it would read uninitialised data.
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    if (output.distance <= radius + otherRadius) return true;
    // A center inside the shape counts as an overlap whatever distance was reported.
    if (fixture->TestPoint(center)) return true;
  }
  return false;
}

}  // namespace

std::vector<ShapeHit> PhysicsWorld::OverlapPointAll(Vector2 point, std::uint32_t layerMask) const {
  return HitsByPick(*impl_, PointSlots(*impl_, {point.x, point.y}, layerMask));
}

std::optional<ShapeHit> PhysicsWorld::OverlapPoint(Vector2 point, std::uint32_t layerMask) const {
  // Takes the front of the sorted full list, so the single query always agrees with the "All" one
  // but does the same amount of work.
  std::vector<ShapeHit> hits = OverlapPointAll(point, layerMask);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::vector<ShapeHit> PhysicsWorld::OverlapCircleAll(Vector2 center, float radius, std::uint32_t layerMask) const {
  // Written as a negation so that NaN also lands here, along with zero and negative values. An
  // infinite radius is treated as a point query too.
  if (!(radius > 0.0f) || !std::isfinite(radius)) return OverlapPointAll(center, layerMask);
  if (!std::isfinite(center.x) || !std::isfinite(center.y)) return {};
  const b2Vec2 c(center.x, center.y);
  b2AABB box;
  box.lowerBound = c - b2Vec2(radius, radius);
  box.upperBound = c + b2Vec2(radius, radius);
  // The box's corners lie outside the circle, so each candidate still needs the exact test.
  return HitsByPick(*impl_, CollectSlots(*impl_, box, layerMask,
                                         [&](b2Fixture* fixture) { return CircleOverlaps(fixture, c, radius); }));
}

std::optional<ShapeHit> PhysicsWorld::OverlapCircle(Vector2 center, float radius, std::uint32_t layerMask) const {
  std::vector<ShapeHit> hits = OverlapCircleAll(center, radius, layerMask);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                 std::uint32_t layerMask) const {
  std::vector<RaycastHit> hits;
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y)) return hits;
  // NaN counts as 0 and infinity becomes 1e6. A negative distance passes through unchanged and is
  // caught by pointMode.
  const float length = std::isnan(distance) ? 0.0f : std::min(distance, kMaxRayLength);
  // A direction with a non-finite component counts as zero length, which turns the ray into a
  // point query rather than spreading NaN into the end point.
  const float dirLength = std::isfinite(direction.x) && std::isfinite(direction.y) ? direction.magnitude() : 0.0f;
  const bool pointMode = !(length > 0.0f) || dirLength <= 1e-6f;
  // Normalizing makes `length` the true reach of the ray: direction (0, 2) with distance 5 ends 5
  // units up, not 10. The 1e-6 limit above keeps this division away from zero.
  const Vector2 dir = pointMode ? Vector2{} : direction / dirLength;

  auto toHit = [&](std::uint32_t slot) {
    const ShapeHit shape = MakeHit(*impl_, slot);
    RaycastHit hit;
    hit.shape = shape.shape;
    hit.body = shape.body;
    hit.shapeUserData = shape.shapeUserData;
    hit.bodyUserData = shape.bodyUserData;
    hit.isTrigger = shape.isTrigger;
    return hit;
  };

  // Shapes containing the origin: hit at distance 0.
  const std::vector<std::uint32_t> inside = PointSlots(*impl_, {origin.x, origin.y}, layerMask);
  // Box2D does not report a solid shape from a ray starting inside it, so these hits come from the
  // point test instead.
  for (std::uint32_t slot : inside) {
    RaycastHit hit = toHit(slot);
    hit.point = origin;
    // In point mode dir is zero, so the normal is zero as well.
    hit.normal = -dir;
    hits.push_back(hit);
  }

  if (!pointMode) {
    struct Raw {
      std::uint32_t slot;
      b2Vec2 point, normal;
      float fraction;
    };
    // Box2D reports fixtures in no particular distance order, so all hits are gathered first and
    // reduced afterwards.
    std::vector<Raw> raw;
    auto visit = [&](b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) -> float {
      // -1 tells Box2D to ignore the fixture and carry on, so shapes on other layers do not block
      // the ray.
      if (!Accepts(*impl_, fixture, layerMask)) return -1.0f;
      raw.push_back({Impl::ShapeSlotOf(fixture), point, normal, fraction});
      // 1 leaves the ray at full length. Returning the fraction would clip it there and lose the
      // shapes farther along.
      return 1.0f;
    };
    RayQuery<decltype(visit)> query(visit);
    const b2Vec2 p1(origin.x, origin.y);
    const b2Vec2 p2(origin.x + dir.x * length, origin.y + dir.y * length);
    impl_->world.RayCast(&query, p1, p2);
    // The nearest hit per shape; shapes already hit at the origin keep that hit.
    std::sort(raw.begin(), raw.end(),
              [](const Raw& a, const Raw& b) { return a.slot != b.slot ? a.slot < b.slot : a.fraction < b.fraction; });
    for (std::size_t i = 0; i < raw.size(); ++i) {
      // After the sort the first entry of each slot is its nearest. As slot:fraction, 3:0.7,
      // 5:0.4, 3:0.2 sorts to 3:0.2, 3:0.7, 5:0.4, and 3:0.7 is dropped.
      if (i > 0 && raw[i].slot == raw[i - 1].slot) continue;
      // A ray starting inside one fixture of a shape can still hit another of its fixtures;
      // without this test the shape would be listed twice.
      if (std::binary_search(inside.begin(), inside.end(), raw[i].slot)) continue;
      RaycastHit hit = toHit(raw[i].slot);
      hit.point = {raw[i].point.x, raw[i].point.y};
      hit.normal = {raw[i].normal.x, raw[i].normal.y};
      hit.fraction = raw[i].fraction;
      // The end point lies `length` away from the origin, so a fraction of 0.25 on a ray of 20 is
      // a distance of 5.
      hit.distance = raw[i].fraction * length;
      hits.push_back(hit);
    }
  }

  // Distances are compared exactly, so the pick decides only between equal ones, notably the
  // several shapes that contain the origin and all sit at 0.
  std::sort(hits.begin(), hits.end(), [&](const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    const ShapeSlot& sa = impl_->shapes[a.shape.index1 - 1];
    const ShapeSlot& sb = impl_->shapes[b.shape.index1 - 1];
    if (PickBefore(sa.pickKey, sb.pickKey)) return true;
    if (PickBefore(sb.pickKey, sa.pickKey)) return false;
    return sa.sequence > sb.sequence;
  });
  return hits;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance,
                                                std::uint32_t layerMask) const {
  std::vector<RaycastHit> hits = RaycastAll(origin, direction, distance, layerMask);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

}  // namespace engine::physics
