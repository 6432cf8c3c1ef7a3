/*
 * Works out how much of a body lies inside a fluid and turns that into lift and drag. A fluid's
 * outline is cut into convex pieces when it is added or changed. ApplyFluids then asks the world
 * for dynamic bodies near each live fluid's bounds, SubmergedArea clips their shapes against the
 * pieces, and the resulting area and centroid set the forces. The fluid slots, the body stamps and
 * the candidate list are shared state in PhysicsWorld::Impl, so fluids are handled one after
 * another.
 */
#include "engine/physics/buoyancy.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/polygon_decomposition.h"

namespace engine::physics {
namespace {

// Matches kCirclePolygonPoints, so a circle's ring passes through Clip without losing points.
constexpr std::size_t kMaxClipPoints = 16;
constexpr std::size_t kMaxOutput = 40;  // subject + one point per clip edge, with room

// Cuts the subject by one clip edge after another, reading the current outline from a and writing
// the next into b. It is a template so that Vector2 and b2Vec2 points both work without conversion
// by the caller. The inside of an edge is its left, which is why the clip polygon must run
// counter-clockwise. Points past the limit are dropped, not reported.
template <class Point>
AreaCentroid Clip(const Point* subject, std::size_t subjectCount, const Point* clip, std::size_t clipCount) {
  std::array<Vector2, kMaxOutput> a{}, b{};
  std::size_t countA = std::min(subjectCount, kMaxClipPoints);
  for (std::size_t i = 0; i < countA; ++i) a[i] = {subject[i].x, subject[i].y};
  clipCount = std::min(clipCount, kMaxClipPoints);
  for (std::size_t e = 0; e < clipCount && countA > 0; ++e) {
    const Vector2 p{clip[e].x, clip[e].y};
    const Vector2 q{clip[(e + 1) % clipCount].x, clip[(e + 1) % clipCount].y};
    const Vector2 edge = q - p;
    auto side = [&](Vector2 v) { return edge.x * (v.y - p.y) - edge.y * (v.x - p.x); };  // >= 0: inside
    std::size_t countB = 0;
    for (std::size_t i = 0; i < countA; ++i) {
      const Vector2 cur = a[i], next = a[(i + 1) % countA];
      const float sc = side(cur), sn = side(next);
      if (sc >= 0.0f && countB < kMaxOutput) b[countB++] = cur;
      // The outline crosses the edge's line between cur and next, so the crossing point is added.
      // One side value is >= 0 and the other below 0, so sc - sn cannot be zero. With sc = 2 and
      // sn = -1, t is 2/3 of the way to next.
      if ((sc >= 0.0f) != (sn >= 0.0f) && countB < kMaxOutput) {
        const float t = sc / (sc - sn);
        b[countB++] = cur + (next - cur) * t;
      }
    }
    a = b;
    countA = countB;
  }
  AreaCentroid result;
  // Fewer than three points enclose nothing; this also covers an outline that was clipped away
  // entirely.
  if (countA < 3) return result;
  double area2 = 0, cx = 0, cy = 0;
  const Vector2 origin = a[0];  // relative coordinates keep precision far from the world origin
  for (std::size_t i = 0; i < countA; ++i) {
    const Vector2 u = a[i] - origin, v = a[(i + 1) % countA] - origin;
    // Twice the signed area of the triangle (origin, u, v), whose centroid lies at (u + v) / 3
    // from the origin. Weighting by cross and dividing by 3 * area2 at the end gives the centroid
    // of the whole. For the unit square area2 is 2 and cx is 3, so the area is 1 and the centroid
    // x is 3 / 6 = 0.5.
    const double cross = static_cast<double>(u.x) * v.y - static_cast<double>(v.x) * u.y;
    area2 += cross;
    cx += (u.x + v.x) * cross;
    cy += (u.y + v.y) * cross;
  }
  // Stops slivers from dividing by almost zero; a clockwise outline has a negative sum and also
  // ends here with area 0.
  if (area2 <= 1e-12) return result;
  result.area = static_cast<float>(area2 * 0.5);
  result.centroid = {origin.x + static_cast<float>(cx / (3.0 * area2)), origin.y + static_cast<float>(cy / (3.0 * area2))};
  return result;
}

// Signed area, positive for counter-clockwise points. Measuring from points[0] keeps float
// precision far from the world origin.
float PolygonArea(const b2Vec2* points, int count) {
  float area2 = 0.0f;
  for (int i = 0; i < count; ++i) {
    const b2Vec2 u = points[i] - points[0], v = points[(i + 1) % count] - points[0];
    area2 += b2Cross(u, v);
  }
  return area2 * 0.5f;
}

}  // namespace

AreaCentroid ClipConvexArea(std::span<const Vector2> subject, std::span<const Vector2> clip) {
  return Clip(subject.data(), subject.size(), clip.data(), clip.size());
}

void CirclePolygon(Vector2 center, float radius, Vector2 (&out)[kCirclePolygonPoints]) {
  const double pi = 3.14159265358979323846;
  // For 16 points and radius 1 the plain polygon has area 3.061 instead of 3.142, so the radius
  // grows by a factor of about 1.013.
  const double n = kCirclePolygonPoints;
  // Area of a regular n-gon of radius r: n/2 r^2 sin(2 pi / n). Widen r so it equals pi r^2.
  const double widened = radius * std::sqrt(pi / (n / 2.0 * std::sin(2.0 * pi / n)));
  for (int i = 0; i < kCirclePolygonPoints; ++i) {
    const double angle = 2.0 * pi * i / n;
    out[i] = {center.x + static_cast<float>(widened * std::cos(angle)),
              center.y + static_cast<float>(widened * std::sin(angle))};
  }
}

// ---- Fluids in the world ----

namespace {

// Collects the body slots for one fluid into impl_.fluidBodies. A query reports fixtures, so a
// body with several of them turns up repeatedly; the stamp lets it in once per pass. Returning
// true keeps the query going, also after a fixture that was skipped.
class FluidCandidates final : public b2QueryCallback {
 public:
  FluidCandidates(PhysicsWorld::Impl& impl, std::uint32_t mask) : impl_(impl), mask_(mask) {}
  bool ReportFixture(b2Fixture* fixture) override {
    b2Body* body = fixture->GetBody();
    if (body->GetType() != b2_dynamicBody || fixture->IsSensor()) return true;
    const ShapeSlot& shape = impl_.shapes[PhysicsWorld::Impl::ShapeSlotOf(fixture)];
    if (((mask_ >> shape.settings.layer) & 1u) == 0) return true;
    const std::uint32_t slot = shape.bodySlot;
    // A stamp equal to the current pass means this body is already listed; listing it again would
    // apply its lift and drag twice.
    if (impl_.fluidStamp[slot] == impl_.fluidPass) return true;
    impl_.fluidStamp[slot] = impl_.fluidPass;
    impl_.fluidBodies.push_back(slot);
    return true;
  }

 private:
  PhysicsWorld::Impl& impl_;
  std::uint32_t mask_;
};

// Fills the slot's convex pieces and the box around them. Returns false when the outline yields no
// piece, and callers must then discard the slot.
bool BuildFluidPieces(const FluidDesc& desc, FluidSlot& slot) {
  slot.pieces.clear();
  std::vector<Vector2> outline = desc.polygon;
  // Without a usable polygon the rectangle is taken. Min and Max let its corners come in either
  // order, and the points are listed counter-clockwise as Clip needs.
  if (outline.size() < 3) {
    const Vector2 lo = Vector2::Min(desc.rectMin, desc.rectMax), hi = Vector2::Max(desc.rectMin, desc.rectMax);
    outline = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  }
  const Decomposition parts = DecomposeToConvex(outline, b2_maxPolygonVertices);
  bool first = true;
  for (const std::vector<Vector2>& part : parts.pieces) {
    std::vector<b2Vec2> piece;
    for (const Vector2& p : part) {
      piece.push_back({p.x, p.y});
      // The box starts at the first point rather than at a default value, which could otherwise
      // stretch it to a place the fluid does not cover.
      if (first) {
        slot.bounds.lowerBound = slot.bounds.upperBound = piece.back();
        first = false;
      }
      slot.bounds.lowerBound = b2Min(slot.bounds.lowerBound, piece.back());
      slot.bounds.upperBound = b2Max(slot.bounds.upperBound, piece.back());
    }
    slot.pieces.push_back(std::move(piece));
  }
  return !slot.pieces.empty();
}

// Works on a copy. The finite test comes before max because an infinite value would pass through
// max unchanged.
FluidDesc Sanitized(FluidDesc desc) {
  auto finite = [](float v, float fallback) { return std::isfinite(v) ? v : fallback; };
  desc.density = std::max(0.0f, finite(desc.density, 1.0f));
  desc.linearDrag = std::max(0.0f, finite(desc.linearDrag, 0.0f));
  desc.angularDrag = std::max(0.0f, finite(desc.angularDrag, 0.0f));
  return desc;
}

}  // namespace

// Sums the overlap of each solid shape on a masked layer with each fluid piece. The total area
// covers the same shapes unclipped, so the two can be divided to get the submerged fraction.
// Either output pointer may be null. The body's type is not checked here.
float PhysicsWorld::Impl::SubmergedArea(const FluidSlot& fluid, std::uint32_t bodySlot, b2Vec2* centroid,
                                        float* totalArea) const {
  const BodySlot& slot = bodies[bodySlot];
  const b2Transform& xf = slot.body->GetTransform();
  float area = 0.0f, total = 0.0f;
  b2Vec2 moment(0.0f, 0.0f);
  std::array<b2Vec2, kCirclePolygonPoints> points{};
  for (std::uint32_t shapeSlot : slot.shapes) {
    const ShapeSlot& shape = shapes[shapeSlot];
    if (shape.settings.isTrigger || ((fluid.desc.layerMask >> shape.settings.layer) & 1u) == 0) continue;
    for (const b2Fixture* fixture : shape.fixtures) {
      const b2Shape* s = fixture->GetShape();
      int count = 0;
      if (s->GetType() == b2Shape::e_polygon) {
        const auto* polygon = static_cast<const b2PolygonShape*>(s);
        count = polygon->m_count;
        for (int i = 0; i < count; ++i) points[static_cast<std::size_t>(i)] = b2Mul(xf, polygon->m_vertices[i]);
      } else if (s->GetType() == b2Shape::e_circle) {
        const auto* circle = static_cast<const b2CircleShape*>(s);
        const b2Vec2 c = b2Mul(xf, circle->m_p);
        Vector2 ring[kCirclePolygonPoints];
        CirclePolygon({c.x, c.y}, circle->m_radius, ring);
        count = kCirclePolygonPoints;
        for (int i = 0; i < count; ++i) points[static_cast<std::size_t>(i)] = {ring[i].x, ring[i].y};
      } else {
        continue;  // edges have no area
      }
      total += PolygonArea(points.data(), count);
      for (const std::vector<b2Vec2>& piece : fluid.pieces) {
        const AreaCentroid part = Clip(points.data(), static_cast<std::size_t>(count), piece.data(), piece.size());
        if (part.area <= 0.0f) continue;
        area += part.area;
        // Area-weighted sum, divided by the whole area at the end: parts of area 1 at x = 0 and
        // area 3 at x = 4 give 12 / 4 = 3.
        moment += part.area * b2Vec2(part.centroid.x, part.centroid.y);
      }
    }
  }
  if (centroid != nullptr) *centroid = area > 0.0f ? (1.0f / area) * moment : b2Vec2(0.0f, 0.0f);
  if (totalArea != nullptr) *totalArea = total;
  return area;
}

// Must run before the world steps, since the forces are only accumulated here. Fluids that overlap
// each add their own lift and drag.
void PhysicsWorld::Impl::ApplyFluids() {
  if (fluids.empty()) return;
  // Stamps are indexed by body slot, so the array has to cover every body before the query writes
  // to it.
  if (fluidStamp.size() < bodies.size()) fluidStamp.resize(bodies.size(), 0);
  const b2Vec2 gravity = world.GetGravity();
  for (const FluidSlot& fluid : fluids) {
    if (!fluid.live) continue;
    // A new pass number makes the previous fluid's stamps stale without clearing the array.
    ++fluidPass;
    fluidBodies.clear();
    FluidCandidates candidates(*this, fluid.desc.layerMask);
    world.QueryAABB(&candidates, fluid.bounds);
    for (std::uint32_t slot : fluidBodies) {
      b2Vec2 centroid;
      float total = 0.0f;
      const float area = SubmergedArea(fluid, slot, &centroid, &total);
      // The query compares boxes only, so a candidate may turn out not to touch the fluid at all.
      if (area <= 0.0f) continue;
      b2Body* body = bodies[slot].body;
      const b2Vec2 g = body->GetGravityScale() * gravity;
      // Lift is the weight of the displaced fluid, against gravity: density 1, area 0.5 and
      // gravity (0, -10) give (0, 5). It acts at the submerged centroid, so a tilted body is also
      // turned. A gravity scale of 0 removes the lift.
      body->ApplyForce(-fluid.desc.density * area * g, centroid, true);
      const float fraction = total > 0.0f ? std::min(1.0f, area / total) : 1.0f;
      const float mass = body->GetMass();
      // Scaling by mass makes the slowdown independent of it: drag 1, half submerged, at speed 4
      // gives a deceleration of 2.
      body->ApplyForceToCenter(-fluid.desc.linearDrag * fraction * mass * body->GetLinearVelocity(), true);
      const b2Vec2 centre = body->GetLocalCenter();
      // Box2D reports inertia about the body's origin; subtracting mass times squared distance
      // moves it to the centre of mass. With mass 2 and centre (3, 0) that takes off 18. The max
      // absorbs rounding below zero.
      const float inertia = std::max(0.0f, body->GetInertia() - mass * b2Dot(centre, centre));
      body->ApplyTorque(-fluid.desc.angularDrag * fraction * inertia * body->GetAngularVelocity(), true);
    }
  }
}

// Returns a null id when the area is empty. The candidate is built first, so a failure leaves the
// slots untouched.
FluidId PhysicsWorld::AddFluid(const FluidDesc& desc) {
  FluidSlot candidate;
  candidate.desc = Sanitized(desc);
  if (!BuildFluidPieces(candidate.desc, candidate)) return {};
  std::uint32_t slot = 0;
  while (slot < impl_->fluids.size() && impl_->fluids[slot].live) ++slot;
  if (slot == impl_->fluids.size()) impl_->fluids.emplace_back();
  FluidSlot& fluid = impl_->fluids[slot];
  // The slot's generation survives the move, so the new id differs from the one RemoveFluid
  // retired.
  candidate.generation = fluid.generation;
  candidate.live = true;
  fluid = std::move(candidate);
  return {slot + 1, impl_->worldNumber, fluid.generation};
}

// Replaces settings and area in place; generation and live stay as they are, so the caller's id
// remains valid.
void PhysicsWorld::SetFluid(FluidId id, const FluidDesc& desc) {
  FluidSlot* fluid = impl_->Fluid(id);
  if (fluid == nullptr) return;
  FluidSlot candidate;
  candidate.desc = Sanitized(desc);
  if (!BuildFluidPieces(candidate.desc, candidate)) return;  // an empty area keeps the old one
  fluid->desc = candidate.desc;
  fluid->pieces = std::move(candidate.pieces);
  fluid->bounds = candidate.bounds;
}

// The slot stays in the vector because ids hold its index; AddFluid reuses it later. An unknown id
// is ignored.
void PhysicsWorld::RemoveFluid(FluidId id) {
  FluidSlot* fluid = impl_->Fluid(id);
  if (fluid == nullptr) return;
  fluid->live = false;
  fluid->pieces.clear();
  ++fluid->generation;
}

bool PhysicsWorld::IsValid(FluidId fluid) const { return impl_->Fluid(fluid) != nullptr; }

float PhysicsWorld::GetSubmergedArea(FluidId fluidId, BodyId bodyId) const {
  const FluidSlot* fluid = impl_->Fluid(fluidId);
  const BodySlot* body = impl_->Body(bodyId);
  if (fluid == nullptr || body == nullptr) return 0.0f;
  // Ids count from 1, slots from 0. The fluid's layer mask and the trigger rule apply here too.
  return impl_->SubmergedArea(*fluid, bodyId.index1 - 1, nullptr, nullptr);
}

}  // namespace engine::physics
