// Queries of the physics service: the pick rule, what point queries see and skip, moves seen at once, raycasts.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/physics_world.h"

namespace {

using namespace engine::physics;
using engine::Vector2;

constexpr float kPi = 3.14159265f;

// No test steps this world, so even dynamic boxes stay exactly where they were put and positions
// can be checked by hand. Tests whose cases would disturb each other build a fresh local world per
// case.
class PhysicsQuery : public testing::Test {
 protected:
  // Gives each box a body of its own, with the position on the body and the shape centred on it.
  // Only the shape is returned; a test that needs the body asks GetShapeBody.
  ShapeId AddBox(Vector2 at, Vector2 size, BodyType type = BodyType::Static, ShapeSettings settings = {}) {
    BodyDesc desc;
    desc.type = type;
    desc.position = at;
    const BodyId body = world.CreateBody(desc);
    return world.CreateShape(body, ShapeGeometry::Box(size), settings);
  }
  PhysicsWorld world;
};

TEST_F(PhysicsQuery, PickIsHighestSortKeyThenNewest) {
  struct Case {
    const char* name;
    std::vector<PickKey> keys;  // one overlapping box per key, created in this order
    std::size_t expected;
  };
  // A key is {sort key, sequence}. In the first case 5 beats 2 although its sequence, 1, is the
  // lowest. In the second the sort keys tie and 9 wins from the middle of the list, so neither the
  // first nor the last box created would pass.
  const std::vector<Case> cases = {
      {"higher key beats newer", {{5, 1}, {2, 2}, {2, 3}}, 0},
      {"equal keys: highest sequence", {{1, 7}, {1, 9}, {1, 8}}, 1},
      {"negative keys", {{-3, 3}, {-1, 1}, {-2, 2}}, 1},
      {"single", {{0, 0}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld local;
    std::vector<ShapeId> shapes;
    for (const PickKey& key : c.keys) {
      const BodyId body = local.CreateBody({.type = BodyType::Static});
      shapes.push_back(local.CreateShape(body, ShapeGeometry::Box({2, 2})));
      // Replaces the key the shape got on creation, which would favour the newest box.
      local.SetShapePickKey(shapes.back(), key);
    }
    const auto hit = local.OverlapPoint({0.1f, 0.1f});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->shape, shapes[c.expected]);
    // The bare rule applied to the keys must choose the same index as the query did among real
    // shapes.
    EXPECT_EQ(PhysicsWorld::Pick(c.keys), c.expected);
    const auto all = local.OverlapPointAll({0.1f, 0.1f});
    ASSERT_EQ(all.size(), c.keys.size());
    EXPECT_EQ(all.front().shape, shapes[c.expected]);
  }
  EXPECT_FALSE(PhysicsWorld::Pick({}).has_value());
}

TEST_F(PhysicsQuery, DefaultPickIsTheNewestShape) {
  const ShapeId older = AddBox({0, 0}, {2, 2});
  const ShapeId newer = AddBox({0.5f, 0}, {2, 2});
  // At x = 0.2 both boxes overlap: the older spans -1 to 1, the newer -0.5 to 1.5.
  EXPECT_EQ(world.OverlapPoint({0.2f, 0})->shape, newer);
  world.DestroyShape(newer);
  EXPECT_EQ(world.OverlapPoint({0.2f, 0})->shape, older);
}

TEST_F(PhysicsQuery, PointQuerySeesTriggersAndSkipsWhatTakesNoPart) {
  struct Case {
    const char* name;
    bool trigger, enabled, simulated;
    int layer;
    std::uint32_t mask;
    bool found;
  };
  // Bit n of the mask stands for layer n, so a shape on layer 5 is found with 1u << 5 and missed
  // with its complement.
  const Case cases[] = {
      {"solid", false, true, true, 0, kAllLayers, true},
      {"trigger", true, true, true, 0, kAllLayers, true},
      {"disabled shape", false, false, true, 0, kAllLayers, false},
      {"disabled trigger", true, false, true, 0, kAllLayers, false},
      {"non-simulated body", false, true, false, 0, kAllLayers, false},
      {"layer in mask", false, true, true, 5, 1u << 5, true},
      {"layer not in mask", false, true, true, 5, ~(1u << 5), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld local;
    const BodyId body = local.CreateBody({.type = BodyType::Dynamic, .simulated = c.simulated});
    const ShapeId shape =
        local.CreateShape(body, ShapeGeometry::Box({1, 1}), {.isTrigger = c.trigger, .enabled = c.enabled, .layer = c.layer});
    const auto hit = local.OverlapPoint({0.2f, 0.2f}, c.mask);
    EXPECT_EQ(hit.has_value(), c.found);
    if (hit) {
      EXPECT_EQ(hit->shape, shape);
      EXPECT_EQ(hit->body, body);
      EXPECT_EQ(hit->isTrigger, c.trigger);
    }
    // Circle and ray queries must filter just as the point query does. The ray starts at x = -5
    // and would meet the box's face at -0.5 after 4.5, well within its length of 10.
    EXPECT_EQ(local.OverlapCircle({0.2f, 0.2f}, 0.1f, c.mask).has_value(), c.found);
    EXPECT_EQ(local.Raycast({-5, 0.2f}, {1, 0}, 10, c.mask).has_value(), c.found);
  }
}

TEST_F(PhysicsQuery, SwitchingAtRunTimeIsSeenAtOnce) {
  const ShapeId shape = AddBox({0, 0}, {1, 1}, BodyType::Dynamic);
  const BodyId body = world.GetShapeBody(shape);
  world.SetShapeEnabled(shape, false);
  EXPECT_FALSE(world.OverlapPoint({0, 0}));
  world.SetShapeEnabled(shape, true);
  EXPECT_TRUE(world.OverlapPoint({0, 0}));
  world.SetSimulated(body, false);
  EXPECT_FALSE(world.OverlapPoint({0, 0}));
  // Needed before the layer checks: with the body still out of the simulation, the lookup with the
  // matching mask would find nothing either.
  world.SetSimulated(body, true);
  world.SetShapeLayer(shape, 3);
  EXPECT_FALSE(world.OverlapPoint({0, 0}, 1u << 2));
  EXPECT_TRUE(world.OverlapPoint({0, 0}, 1u << 3));
}

TEST_F(PhysicsQuery, PointTestIsExactNotTheBoundingBox) {
  const BodyId body = world.CreateBody({.type = BodyType::Static, .angle = kPi / 4});
  world.CreateShape(body, ShapeGeometry::Box({2, 2}));           // a diamond reaching 1.414 along the axes
  const BodyId round = world.CreateBody({.type = BodyType::Static, .position = {10, 0}});
  world.CreateShape(round, ShapeGeometry::Circle(1));
  EXPECT_TRUE(world.OverlapPoint({1.3f, 0}));
  // Both coordinates are below 1.414, but a point is inside the diamond only while |x| + |y| is at
  // most 1.414, and here the sum is 1.8.
  EXPECT_FALSE(world.OverlapPoint({0.9f, 0.9f}));   // inside the box's bounds, outside the diamond
  // The offset from the centre is (0.9, 0.9), about 1.27 long against a radius of 1. The next
  // point's (0.6, 0.6) is about 0.85 long.
  EXPECT_FALSE(world.OverlapPoint({10.9f, 0.9f}));  // inside the circle's bounds, outside the circle
  EXPECT_TRUE(world.OverlapPoint({10.6f, 0.6f}));
}

TEST_F(PhysicsQuery, TeleportedBodyIsFoundAtItsNewPlaceWithoutAStep) {
  for (BodyType type : {BodyType::Static, BodyType::Kinematic, BodyType::Dynamic}) {
    SCOPED_TRACE(static_cast<int>(type));
    PhysicsWorld local;
    // Keeps the dynamic body from gaining speed in the step, so the three types can share the same
    // expectations.
    local.SetGravity({0, 0});
    const BodyId body = local.CreateBody({.type = type});
    const ShapeId shape = local.CreateShape(body, ShapeGeometry::Box({1, 1}));
    local.Step(0.02f);  // settle the broad phase once
    local.SetTransform(body, {30, 40}, 0);
    ASSERT_TRUE(local.OverlapPoint({30, 40}));
    EXPECT_EQ(local.OverlapPoint({30, 40})->shape, shape);
    EXPECT_FALSE(local.OverlapPoint({0, 0}));
    EXPECT_TRUE(local.Raycast({30, 30}, {0, 1}, 20));
    // A small move inside the broad phase's fattened box is exact too.
    EXPECT_TRUE(local.SetTransformIfChanged(body, {30.6f, 40}, 0));
    // The box now spans x from 30.1 to 31.1. This point is just outside it but inside the previous
    // pose, which reached from 29.5 to 30.5, so a stale position would be caught.
    EXPECT_FALSE(local.OverlapPoint({30.05f, 40}));
    // A full turn is the same rotation, and 2 * kPi in float is only close to one, so the
    // comparison has to tolerate rounding.
    EXPECT_FALSE(local.SetTransformIfChanged(body, {30.6f, 40}, 2 * kPi));  // the same pose
  }
}

TEST_F(PhysicsQuery, RaycastCases) {
  AddBox({5, 0}, {2, 2});                                       // faces at x = 4 and 6
  AddBox({10, 0}, {2, 2}, BodyType::Static, {.isTrigger = true});  // trigger, faces at 9 and 11
  AddBox({0, 5}, {2, 2}, BodyType::Static, {.layer = 7});
  struct Case {
    const char* name;
    Vector2 origin, direction;
    float distance;
    std::uint32_t mask;
    bool hit;
    float hitDistance;
    Vector2 normal;
  };
  // Distances are in world units whatever the length of the direction: {3, 0} still hits at 4.
  // From x = 20 going left, the trigger's face at 11 gives 9. A ray that starts inside hits at 0
  // with a normal against its direction, while one without length or direction has a zero normal.
  const Case cases[] = {
      {"hits the near face", {0, 0}, {1, 0}, 100, kAllLayers, true, 4, {-1, 0}},
      {"direction need not be unit", {0, 0}, {3, 0}, 100, kAllLayers, true, 4, {-1, 0}},
      {"too short", {0, 0}, {1, 0}, 3.9f, kAllLayers, false, 0, {}},
      {"infinite distance", {0, 0}, {1, 0}, INFINITY, kAllLayers, true, 4, {-1, 0}},
      {"from the far side", {20, 0}, {-1, 0}, 100, kAllLayers, true, 9, {1, 0}},  // the trigger first
      {"layer masked out", {0, 0}, {0, 1}, 100, ~(1u << 7), false, 0, {}},
      {"layer in mask", {0, 0}, {0, 1}, 100, 1u << 7, true, 4, {0, -1}},
      {"starts inside", {5, 0}, {1, 0}, 100, kAllLayers, true, 0, {-1, 0}},
      {"zero length inside", {5.5f, 0.5f}, {1, 0}, 0, kAllLayers, true, 0, {}},
      {"zero direction inside", {5.5f, 0.5f}, {0, 0}, 10, kAllLayers, true, 0, {}},
      {"zero length outside", {3, 0}, {1, 0}, 0, kAllLayers, false, 0, {}},
      {"negative length acts as zero", {5, 0}, {1, 0}, -4, kAllLayers, true, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto hit = world.Raycast(c.origin, c.direction, c.distance, c.mask);
    ASSERT_EQ(hit.has_value(), c.hit);
    if (!hit) continue;
    EXPECT_NEAR(hit->distance, c.hitDistance, 1e-3f);
    EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-4f);
    EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-4f);
    EXPECT_NEAR(hit->point.x, c.origin.x + c.direction.normalized().x * c.hitDistance, 1e-3f);
    // The fraction is the hit distance over the ray's length, such as 4 / 100 = 0.04. An infinite,
    // zero or negative length gives no useful quotient to compare with.
    if (std::isfinite(c.distance) && c.distance > 0) {
      EXPECT_NEAR(hit->fraction, c.hitDistance / c.distance, 1e-4f);
    }
  }
}

TEST_F(PhysicsQuery, RaycastAllIsSortedAndListsEachShapeOnce) {
  // Created first although it is the farthest, and the nearest box is created last, so returning
  // hits in creation order would fail.
  const ShapeId far = AddBox({9, 0}, {1, 1});
  // A concave "U" made of several Box2D pieces; the ray crosses two of its arms.
  const BodyId cup = world.CreateBody({.type = BodyType::Static, .position = {4, 0}});
  const ShapeId u = world.CreateShape(
      cup, ShapeGeometry::Polygon({{{-1, -1}, {1, -1}, {1, 1}, {0.5f, 1}, {0.5f, -0.5f}, {-0.5f, -0.5f}, {-0.5f, 1}, {-1, 1}}}));
  // With a single piece the test could not show that hits on several pieces are merged into one.
  ASSERT_GT(world.GetShapePieceCount(u), 1);
  const ShapeId inside = AddBox({0, 0}, {1, 1}, BodyType::Static, {.isTrigger = true});
  // At y = 0.5 the ray crosses the U's arms at x = 3 to 3.5 and 4.5 to 5, and only the nearer
  // crossing is reported. It runs along the top edges of the two boxes, so touching an edge has to
  // count as a hit.
  const auto hits = world.RaycastAll({0, 0.5f}, {1, 0}, 100);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].shape, inside);
  EXPECT_EQ(hits[0].distance, 0.0f);
  EXPECT_EQ(hits[1].shape, u);
  EXPECT_NEAR(hits[1].distance, 3.0f, 1e-3f);  // the U's left arm
  EXPECT_EQ(hits[2].shape, far);
  EXPECT_NEAR(hits[2].distance, 8.5f, 1e-3f);
}

TEST_F(PhysicsQuery, OverlapCircleIsExact) {
  AddBox({0, 0}, {2, 2});  // right face at x = 1
  struct Case {
    Vector2 center;
    float radius;
    bool found;
  };
  // At (1.45, 1.45) the gap is 0.45 on each axis, but the corner is about 0.64 away, beyond the
  // radius; at (1.3, 1.3) it is about 0.42. A circle wholly inside the box counts as overlapping.
  const Case cases[] = {{{1.4f, 0}, 0.5f, true}, {{1.505f, 0}, 0.5f, false}, {{1.45f, 1.45f}, 0.5f, false},
                        {{1.3f, 1.3f}, 0.5f, true},  {{0, 0}, 0.01f, true},     {{3, 0}, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.center.x << "," << c.center.y << " r " << c.radius);
    EXPECT_EQ(world.OverlapCircle(c.center, c.radius).has_value(), c.found);
  }
  EXPECT_EQ(world.OverlapCircleAll({1.2f, 0}, 0.5f).size(), 1u);
}

TEST_F(PhysicsQuery, StaleAndForeignHandlesReadAsInvalid) {
  const ShapeId shape = AddBox({0, 0}, {1, 1}, BodyType::Dynamic, {.userData = 77});
  const BodyId body = world.GetShapeBody(shape);
  PhysicsWorld other;
  const BodyId foreign = other.CreateBody();
  // A handle is tied to the world that made it; a matching slot number in another world is not
  // enough.
  EXPECT_FALSE(world.IsValid(foreign));
  world.SetTransform(foreign, {5, 5}, 0);  // ignored
  world.DestroyBody(body);
  EXPECT_FALSE(world.IsValid(body));
  // Destroying the body took its shape along, so both handles go stale from one call.
  EXPECT_FALSE(world.IsValid(shape));
  EXPECT_FALSE(world.OverlapPoint({0, 0}));
  // Reading through a stale handle gives 0, not the 77 stored before.
  EXPECT_EQ(world.GetShapeUserData(shape), 0u);
  world.SetTrigger(shape, true);  // ignored
  world.DestroyShape(shape);      // ignored
  world.DestroyBody(body);        // ignored
  // The freed slots are reused with a new generation; the old handles stay invalid.
  const ShapeId again = AddBox({0, 0}, {1, 1});
  EXPECT_EQ(again.index1, shape.index1);
  // The slot number is the same, so equality must also compare the generation. Otherwise the old
  // handle would silently refer to the new box.
  EXPECT_FALSE(again == shape);
  EXPECT_FALSE(world.IsValid(shape));
  EXPECT_TRUE(world.IsValid(again));
  EXPECT_FALSE(world.IsValid(ShapeId{}));
  // Only the second box is counted: the ignored destroy calls must not have lowered the totals.
  EXPECT_EQ(world.ShapeCount(), 1u);
  EXPECT_EQ(world.BodyCount(), 1u);
}

}  // namespace
