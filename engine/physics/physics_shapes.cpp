// Shapes of the physics service: geometry -> Box2D fixtures, and the per-shape settings.

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/polygon_decomposition.h"

namespace engine::physics {
namespace {

// Stands in for NaN and infinities before they reach Box2D. Creation passes fixed defaults as the
// fallback, while the friction, bounciness and density setters pass the current value, so a bad
// number there leaves the setting as it was.
float Finite(float value, float fallback = 0.0f) { return std::isfinite(value) ? value : fallback; }

// Works on its own copy. Non-finite numbers become the defaults of ShapeSettings and negative ones
// become 0: a density of NaN gives 1, a density of -2 gives 0, and layer 40 gives 31. The sign of
// the scale is kept, because a negative scale mirrors the shape.
ShapeSettings Sanitized(ShapeSettings s) {
  s.density = std::max(0.0f, Finite(s.density, 1.0f));
  s.friction = std::max(0.0f, Finite(s.friction, 0.4f));
  s.bounciness = std::max(0.0f, Finite(s.bounciness, 0.0f));
  s.layer = std::clamp(s.layer, 0, kLayerCount - 1);
  s.scale = {Finite(s.scale.x, 1.0f), Finite(s.scale.y, 1.0f)};
  return s;
}

// A convex piece Box2D accepts: 3..8 points that stay apart after Box2D's welding and enclose some area.
bool UsablePiece(const std::vector<b2Vec2>& piece) {
  // b2PolygonShape::Set asserts on a point count outside this range, so the check has to come
  // before any call to it.
  if (piece.size() < 3 || piece.size() > static_cast<std::size_t>(b2_maxPolygonVertices)) return false;
  // Set merges points closer than half the linear slop. Rejecting such pieces here keeps it from
  // ending up with fewer than three distinct corners.
  const float weld = 0.5f * b2_linearSlop;
  for (std::size_t i = 0; i < piece.size(); ++i) {
    if (!std::isfinite(piece[i].x) || !std::isfinite(piece[i].y)) return false;
    for (std::size_t j = i + 1; j < piece.size(); ++j) {
      if (b2DistanceSquared(piece[i], piece[j]) < weld * weld) return false;
    }
  }
  // Shoelace sum, which is twice the signed area: a unit square gives 2, halved to 1. The absolute
  // value lets either winding pass, since Set orders the corners itself.
  float area2 = 0.0f;
  for (std::size_t i = 0; i < piece.size(); ++i) area2 += b2Cross(piece[i], piece[(i + 1) % piece.size()]);
  return std::abs(area2) * 0.5f > b2_linearSlop * b2_linearSlop;
}

}  // namespace

// The factories fill only the fields of their kind and leave the others at their defaults;
// BuildFixtures reads just the fields that belong to the kind. The offset is shared by all four
// kinds.
ShapeGeometry ShapeGeometry::Box(Vector2 size, Vector2 offset, float angle) {
  ShapeGeometry g;
  g.kind = Kind::Box;
  g.size = size;
  g.offset = offset;
  g.angle = angle;
  return g;
}

ShapeGeometry ShapeGeometry::Circle(float radius, Vector2 offset) {
  ShapeGeometry g;
  g.kind = Kind::Circle;
  g.radius = radius;
  g.offset = offset;
  return g;
}

ShapeGeometry ShapeGeometry::Polygon(std::vector<std::vector<Vector2>> paths, Vector2 offset) {
  ShapeGeometry g;
  g.kind = Kind::Polygon;
  g.paths = std::move(paths);
  g.offset = offset;
  return g;
}

ShapeGeometry ShapeGeometry::Edge(std::vector<Vector2> points, Vector2 offset) {
  ShapeGeometry g;
  g.kind = Kind::Edge;
  g.points = std::move(points);
  g.offset = offset;
  return g;
}

// Box2D resets the body's mass data whenever a fixture is destroyed, so the caller must run
// ApplyMass afterwards, as BuildFixtures and DestroyShape do. Box2D does not allow fixture changes
// while its world is stepping, so this must not be reached from a contact callback.
void PhysicsWorld::Impl::DestroyFixtures(std::uint32_t shapeSlot) {
  ShapeSlot& shape = shapes[shapeSlot];
  b2Body* body = bodies[shape.bodySlot].body;
  for (b2Fixture* fixture : shape.fixtures) body->DestroyFixture(fixture);
  shape.fixtures.clear();
}

// Rebuilds everything from the stored geometry and settings, so callers first store the new value
// and then call this. A disabled or degenerate shape ends up with no fixtures but keeps its slot
// and handle. The rebuild also drops the body's contacts with the old fixtures, which is why
// setters avoid it when they can.
void PhysicsWorld::Impl::BuildFixtures(std::uint32_t shapeSlot) {
  DestroyFixtures(shapeSlot);
  ShapeSlot& shape = shapes[shapeSlot];
  BodySlot& body = bodies[shape.bodySlot];
  if (shape.settings.enabled) {
    const ShapeGeometry& g = shape.geometry;
    const Vector2 scale = shape.settings.scale;
    auto place = [&](Vector2 local) {  // geometry point -> body frame
      // The offset is added before scaling, so it scales too: point (1, 0) with offset (2, 0) and
      // scale (3, 1) lands at (9, 0).
      return b2Vec2((local.x + g.offset.x) * scale.x, (local.y + g.offset.y) * scale.y);
    };
    // CreateFixture clones the shape it is given, so one definition and short-lived local shapes
    // can serve all the pieces.
    b2FixtureDef def;
    def.density = shape.settings.density;
    def.friction = shape.settings.friction;
    def.restitution = shape.settings.bounciness;
    def.isSensor = shape.settings.isTrigger;
    // Slot plus one keeps 0 free to mean that a fixture has no shape slot, matching index1 in the
    // handles.
    def.userData.pointer = shapeSlot + 1;
    auto addPolygon = [&](const std::vector<b2Vec2>& piece) {
      if (!UsablePiece(piece)) return;
      b2PolygonShape polygon;
      polygon.Set(piece.data(), static_cast<int32>(piece.size()));
      def.shape = &polygon;
      shape.fixtures.push_back(body.body->CreateFixture(&def));
    };

    switch (g.kind) {
      case ShapeGeometry::Kind::Box: {
        const float hx = std::abs(Finite(g.size.x)) * 0.5f, hy = std::abs(Finite(g.size.y)) * 0.5f;
        if (Finite(g.angle) == 0.0f) {  // axis-aligned after any scale: Box2D's own box, same vertex order
          // Absolute half extents keep the corner order counter-clockwise under a mirroring scale:
          // size (2, 1) with scale (-3, 2) gives half extents 3 and 1.
          const float sx = std::abs(hx * scale.x), sy = std::abs(hy * scale.y);
          std::vector<b2Vec2> check = {{-sx, -sy}, {sx, -sy}, {sx, sy}, {-sx, sy}};
          // SetAsBox does not test its input for a degenerate box, so a flat one is caught here
          // and gets no fixture.
          if (!UsablePiece(check)) break;
          b2PolygonShape polygon;
          polygon.SetAsBox(sx, sy, place({0.0f, 0.0f}), 0.0f);
          def.shape = &polygon;
          shape.fixtures.push_back(body.body->CreateFixture(&def));
          break;
        }
        const float c = std::cos(Finite(g.angle)), s = std::sin(Finite(g.angle));
        const Vector2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
        std::vector<b2Vec2> piece;
        // Corners are rotated first and scaled afterwards, so an uneven scale can skew the box
        // into a parallelogram. With size (2, 1), a quarter turn and scale (3, 1), corner (1, 0.5)
        // turns to (-0.5, 1) and ends at (-1.5, 1).
        for (const Vector2& k : corners) piece.push_back(place({k.x * c - k.y * s, k.x * s + k.y * c}));
        addPolygon(piece);
        break;
      }
      case ShapeGeometry::Kind::Circle: {
        // A circle cannot become an ellipse, so the larger axis scale wins: radius 0.5 with scale
        // (2, -3) becomes 1.5. The centre still follows both axes separately.
        const float radius = std::abs(Finite(g.radius)) * std::max(std::abs(scale.x), std::abs(scale.y));
        if (radius > 0.5f * b2_linearSlop) {
          b2CircleShape circle;
          circle.m_p = place({0.0f, 0.0f});
          circle.m_radius = radius;
          def.shape = &circle;
          shape.fixtures.push_back(body.body->CreateFixture(&def));
        }
        break;
      }
      case ShapeGeometry::Kind::Polygon: {
        std::vector<Vector2> path;
        for (const std::vector<Vector2>& source : g.paths) {
          path.clear();
          for (const Vector2& p : source) {
            // Offset and scale are applied before the split, so the pieces come out in the body
            // frame and must not go through place again.
            const b2Vec2 q = place(p);
            path.push_back({q.x, q.y});
          }
          const Decomposition parts = DecomposeToConvex(path, b2_maxPolygonVertices);
          // The pieces that were found are still used. The warning repeats on each rebuild of such
          // a shape, for example after a scale change.
          if (!parts.complete) {
            Debug::LogWarning("Physics: a polygon path of " + std::to_string(source.size()) +
                              " points crosses itself; only part of it collides");
          }
          for (const std::vector<Vector2>& part : parts.pieces) {
            std::vector<b2Vec2> piece;
            for (const Vector2& p : part) piece.push_back({p.x, p.y});
            addPolygon(piece);
          }
        }
        break;
      }
      case ShapeGeometry::Kind::Edge: {
        b2Vec2 previous(0.0f, 0.0f);
        bool havePrevious = false;
        for (const Vector2& p : g.points) {
          const b2Vec2 q = place(p);
          if (!std::isfinite(q.x) || !std::isfinite(q.y)) continue;
          // The distance is measured from the last point kept, so tiny steps add up instead of
          // vanishing. With a slop of 0.005, points at x = 0, 0.003 and 0.006 give one edge from 0
          // to 0.006. A non-finite point is skipped likewise, and its neighbours are joined
          // directly.
          if (havePrevious && b2DistanceSquared(previous, q) < b2_linearSlop * b2_linearSlop) continue;
          if (havePrevious) {
            b2EdgeShape edge;
            // Two-sided edges collide from both sides and know nothing of their neighbours in the
            // chain. They have no area, so density gives them no mass.
            edge.SetTwoSided(previous, q);
            def.shape = &edge;
            shape.fixtures.push_back(body.body->CreateFixture(&def));
          }
          previous = q;
          havePrevious = true;
        }
        break;
      }
    }
  }
  // Runs for disabled shapes too, because destroying and creating fixtures makes Box2D recompute
  // the mass from densities alone.
  ApplyMass(body);
}

// A null or stale body gives a null handle. Freed slots are reused, last freed first; the
// generation was raised when the slot was freed, so handles to its former shape no longer match.
ShapeId PhysicsWorld::CreateShape(BodyId bodyId, const ShapeGeometry& geometry, const ShapeSettings& settings) {
  BodySlot* body = impl_->Body(bodyId);
  if (body == nullptr) return {};
  std::uint32_t slot;
  if (!impl_->freeShapes.empty()) {
    slot = impl_->freeShapes.back();
    impl_->freeShapes.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(impl_->shapes.size());
    impl_->shapes.emplace_back();
  }
  // Taken only after emplace_back, which may move the whole vector and leave earlier references
  // dangling.
  ShapeSlot& shape = impl_->shapes[slot];
  shape.live = true;
  shape.bodySlot = bodyId.index1 - 1;
  // Unlike the slot, the sequence is not reused, so it gives the creation order that decides which
  // shape is A in a contact event and which one wins a pick on equal sort keys.
  shape.sequence = impl_->nextShapeSequence++;
  shape.geometry = geometry;
  shape.settings = Sanitized(settings);
  shape.pickKey = {0, shape.sequence};
  shape.fixtures.clear();
  // A reused slot may still hold its former shape's choice, so both kinds of stay are switched on
  // again.
  shape.staySolid = shape.stayTrigger = true;
  body->shapes.push_back(slot);
  ++impl_->liveShapes;
  impl_->BuildFixtures(slot);
  return impl_->ShapeHandle(slot);
}

void PhysicsWorld::DestroyShape(ShapeId id) {
  ShapeSlot* shape = impl_->Shape(id);
  if (shape == nullptr) return;
  const std::uint32_t slot = id.index1 - 1;
  // Needs the shape's body slot and fixture list, so it comes before the slot is given up.
  impl_->DestroyFixtures(slot);
  BodySlot& body = impl_->bodies[shape->bodySlot];
  // Relies on the slot being in the list, where CreateShape put it; erasing at end() would be
  // undefined behaviour.
  body.shapes.erase(std::find(body.shapes.begin(), body.shapes.end(), slot));
  impl_->ApplyMass(body);
  shape->live = false;
  // Makes existing handles to this slot stale before the slot can be handed out again.
  ++shape->generation;
  shape->geometry = {};
  impl_->freeShapes.push_back(slot);
  --impl_->liveShapes;
  // Only grows, so PhysicsScene2D can compare it with the count from its last sync and notice that
  // shapes have gone, even if new ones kept the live count equal.
  ++impl_->destroyedShapes;
}

bool PhysicsWorld::IsValid(ShapeId shape) const { return impl_->Shape(shape) != nullptr; }
std::size_t PhysicsWorld::ShapeCount() const { return impl_->liveShapes; }
std::uint64_t PhysicsWorld::DestroyedShapeCount() const { return impl_->destroyedShapes; }

BodyId PhysicsWorld::GetShapeBody(ShapeId id) const {
  const ShapeSlot* shape = impl_->Shape(id);
  return shape ? impl_->BodyHandle(shape->bodySlot) : BodyId{};
}

// Does not compare with the old geometry: each call on a valid shape rebuilds the fixtures, so
// callers should call it only on a real change.
void PhysicsWorld::SetShapeGeometry(ShapeId id, const ShapeGeometry& geometry) {
  ShapeSlot* shape = impl_->Shape(id);
  if (shape == nullptr) return;
  shape->geometry = geometry;
  impl_->BuildFixtures(id.index1 - 1);
}

ShapeGeometry PhysicsWorld::GetShapeGeometry(ShapeId id) const {
  const ShapeSlot* shape = impl_->Shape(id);
  return shape ? shape->geometry : ShapeGeometry{};
}

void PhysicsWorld::SetShapeScale(ShapeId id, Vector2 scale) {
  ShapeSlot* shape = impl_->Shape(id);
  if (shape == nullptr) return;
  const Vector2 clean{Finite(scale.x, 1.0f), Finite(scale.y, 1.0f)};
  // Compared after cleaning, so repeating the same scale, or a NaN that becomes 1 on an unscaled
  // axis, costs no rebuild and keeps the contacts.
  if (clean.x == shape->settings.scale.x && clean.y == shape->settings.scale.y) return;
  shape->settings.scale = clean;
  impl_->BuildFixtures(id.index1 - 1);
}

Vector2 PhysicsWorld::GetShapeScale(ShapeId id) const {
  const ShapeSlot* shape = impl_->Shape(id);
  return shape ? shape->settings.scale : Vector2{};
}

void PhysicsWorld::SetTrigger(ShapeId id, bool isTrigger) {
  ShapeSlot* shape = impl_->Shape(id);
  if (shape == nullptr || shape->settings.isTrigger == isTrigger) return;
  shape->settings.isTrigger = isTrigger;
  // Switched in place, without a rebuild; the mass stays the same because Box2D counts sensors in
  // it too.
  for (b2Fixture* fixture : shape->fixtures) fixture->SetSensor(isTrigger);
  // The trigger flag and the user data are both carried in contact events, so a change of either
  // raises this version.
  ++impl_->pairDataVersion;
}

bool PhysicsWorld::IsTrigger(ShapeId id) const {
  const ShapeSlot* shape = impl_->Shape(id);
  return shape ? shape->settings.isTrigger : false;
}

// Disabling removes the fixtures but keeps the settings. Setters called meanwhile find no fixtures
// to update and just store their value, which the next enable builds in.
void PhysicsWorld::SetShapeEnabled(ShapeId id, bool enabled) {
  ShapeSlot* shape = impl_->Shape(id);
  if (shape == nullptr || shape->settings.enabled == enabled) return;
  shape->settings.enabled = enabled;
  impl_->BuildFixtures(id.index1 - 1);
}

bool PhysicsWorld::IsShapeEnabled(ShapeId id) const {
  const ShapeSlot* shape = impl_->Shape(id);
  return shape ? shape->settings.enabled : false;
}

namespace {
// Existing contacts keep the friction and restitution mixed when they were made; refresh them.
void RefreshContacts(b2Body* body, const std::vector<b2Fixture*>& fixtures) {
  // The list holds the contacts of the whole body, including those of its other shapes, hence the
  // filter by fixture.
  for (b2ContactEdge* edge = body->GetContactList(); edge != nullptr; edge = edge->next) {
    b2Contact* contact = edge->contact;
    const bool ours = std::find(fixtures.begin(), fixtures.end(), contact->GetFixtureA()) != fixtures.end() ||
                      std::find(fixtures.begin(), fixtures.end(), contact->GetFixtureB()) != fixtures.end();
    if (!ours) continue;
    // Mixes the current values of both fixtures again, so the fixtures must be updated first.
    // Box2D mixes friction as the root of the product, so 0.4 against 0.9 gives 0.6; for
    // restitution it takes the larger value.
    contact->ResetFriction();
    contact->ResetRestitution();
  }
}
}  // namespace

void PhysicsWorld::SetFriction(ShapeId id, float friction) {
  ShapeSlot* shape = impl_->Shape(id);
  if (shape == nullptr) return;
  shape->settings.friction = std::max(0.0f, Finite(friction, shape->settings.friction));
  for (b2Fixture* fixture : shape->fixtures) fixture->SetFriction(shape->settings.friction);
  RefreshContacts(impl_->bodies[shape->bodySlot].body, shape->fixtures);
}

float PhysicsWorld::GetFriction(ShapeId id) const {
  const ShapeSlot* shape = impl_->Shape(id);
  return shape ? shape->settings.friction : 0.0f;
}

void PhysicsWorld::SetBounciness(ShapeId id, float bounciness) {
  ShapeSlot* shape = impl_->Shape(id);
  if (shape == nullptr) return;
  shape->settings.bounciness = std::max(0.0f, Finite(bounciness, shape->settings.bounciness));
  for (b2Fixture* fixture : shape->fixtures) fixture->SetRestitution(shape->settings.bounciness);
  RefreshContacts(impl_->bodies[shape->bodySlot].body, shape->fixtures);
}

float PhysicsWorld::GetBounciness(ShapeId id) const {
  const ShapeSlot* shape = impl_->Shape(id);
  return shape ? shape->settings.bounciness : 0.0f;
}

void PhysicsWorld::SetDensity(ShapeId id, float density) {
  ShapeSlot* shape = impl_->Shape(id);
  if (shape == nullptr) return;
  shape->settings.density = std::max(0.0f, Finite(density, shape->settings.density));
  for (b2Fixture* fixture : shape->fixtures) fixture->SetDensity(shape->settings.density);
  // Setting a fixture's density does not change the body's mass in Box2D until the mass is
  // computed again.
  impl_->ApplyMass(impl_->bodies[shape->bodySlot]);
}

float PhysicsWorld::GetDensity(ShapeId id) const {
  const ShapeSlot* shape = impl_->Shape(id);
  return shape ? shape->settings.density : 0.0f;
}

void PhysicsWorld::SetShapeLayer(ShapeId id, int layer) {
  ShapeSlot* shape = impl_->Shape(id);
  if (shape == nullptr) return;
  // Clamped before the comparison, so asking for layer 40 on a shape already on layer 31 changes
  // nothing.
  layer = std::clamp(layer, 0, kLayerCount - 1);
  if (shape->settings.layer == layer) return;
  shape->settings.layer = layer;
  // The layer is kept in the settings, not in the fixture's own filter data, so Box2D has to be
  // told to judge existing contacts and possible pairs again.
  for (b2Fixture* fixture : shape->fixtures) fixture->Refilter();
}

int PhysicsWorld::GetShapeLayer(ShapeId id) const {
  const ShapeSlot* shape = impl_->Shape(id);
  return shape ? shape->settings.layer : 0;
}

std::uint64_t PhysicsWorld::GetShapeUserData(ShapeId id) const {
  const ShapeSlot* shape = impl_->Shape(id);
  return shape ? shape->settings.userData : 0;
}

void PhysicsWorld::SetShapeUserData(ShapeId id, std::uint64_t userData) {
  if (ShapeSlot* shape = impl_->Shape(id)) {
    shape->settings.userData = userData;
    ++impl_->pairDataVersion;
  }
}

void PhysicsWorld::SetShapeStayEvents(ShapeId id, bool solid, bool trigger) {
  ShapeSlot* shape = impl_->Shape(id);
  // The version goes up only on a real change, so a caller may repeat the same choice on every
  // sync at little cost.
  if (shape == nullptr || (shape->staySolid == solid && shape->stayTrigger == trigger)) return;
  shape->staySolid = solid;
  shape->stayTrigger = trigger;
  ++impl_->stayChoiceVersion;
}

void PhysicsWorld::SetShapePickKey(ShapeId id, PickKey key) {
  if (ShapeSlot* shape = impl_->Shape(id)) shape->pickKey = key;
}

PickKey PhysicsWorld::GetShapePickKey(ShapeId id) const {
  const ShapeSlot* shape = impl_->Shape(id);
  return shape ? shape->pickKey : PickKey{};
}

std::uint64_t PhysicsWorld::GetShapeSequence(ShapeId id) const {
  const ShapeSlot* shape = impl_->Shape(id);
  return shape ? shape->sequence : 0;
}

// Computed from the fixtures at the body's current transform, not from Box2D's enlarged
// broad-phase boxes. With no fixtures, no point is added and the result stays invalid.
Aabb PhysicsWorld::GetShapeBounds(ShapeId id) const {
  Aabb result;
  const ShapeSlot* shape = impl_->Shape(id);
  if (shape == nullptr) return result;
  const b2Transform& xf = impl_->bodies[shape->bodySlot].body->GetTransform();
  auto add = [&](b2Vec2 p) {
    // The first point sets both corners; otherwise the default corner values would be counted in
    // the box.
    if (!result.valid) {
      result.min = result.max = {p.x, p.y};
      result.valid = true;
      return;
    }
    result.min = Vector2::Min(result.min, {p.x, p.y});
    result.max = Vector2::Max(result.max, {p.x, p.y});
  };
  for (const b2Fixture* fixture : shape->fixtures) {
    const b2Shape* s = fixture->GetShape();
    switch (s->GetType()) {
      case b2Shape::e_circle: {
        const auto* circle = static_cast<const b2CircleShape*>(s);
        const b2Vec2 c = b2Mul(xf, circle->m_p);
        // Two opposite corners are enough: centre (2, 3) with radius 1 adds (1, 2) and (3, 4).
        add({c.x - circle->m_radius, c.y - circle->m_radius});
        add({c.x + circle->m_radius, c.y + circle->m_radius});
        break;
      }
      case b2Shape::e_polygon: {
        const auto* polygon = static_cast<const b2PolygonShape*>(s);
        // Every corner is transformed before taking the extremes, so the box stays tight for a
        // rotated body.
        for (int i = 0; i < polygon->m_count; ++i) add(b2Mul(xf, polygon->m_vertices[i]));
        break;
      }
      case b2Shape::e_edge: {
        const auto* edge = static_cast<const b2EdgeShape*>(s);
        add(b2Mul(xf, edge->m_vertex1));
        add(b2Mul(xf, edge->m_vertex2));
        break;
      }
      default:
        break;
    }
  }
  return result;
}

// Zero means nothing collides, as for a disabled or degenerate shape. A concave polygon needs
// several pieces, and an edge chain has at most one fewer than its points.
int PhysicsWorld::GetShapePieceCount(ShapeId id) const {
  const ShapeSlot* shape = impl_->Shape(id);
  return shape ? static_cast<int>(shape->fixtures.size()) : 0;
}

}  // namespace engine::physics
