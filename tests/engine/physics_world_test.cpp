// Bodies and shapes of the physics service: types, mass, forces, moved bodies, shape geometry and bounds.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/log.h"
#include "engine/physics/physics_world.h"

namespace {

using namespace engine::physics;
using engine::Vector2;

// Each test builds its own PhysicsWorld, creates bodies, attaches shapes to them by id, calls Step
// and reads the outcome back through getters, with no game objects in between. Table-driven tests
// make a new world for each row, so rows cannot influence one another. Fifty steps of this length
// are one second, which is how the loop counts below turn into times. Expected numbers are worked
// out by hand from the shape areas, the default density of 1 and gravity of 9.81, with tolerances
// wide enough for the error of stepping. Setters are also called between steps, to check that a
// world already running picks the change up.
constexpr float kDt = 1.0f / 50.0f;

TEST(PhysicsWorld, BodyTypesMoveAsTheyShouldAndSwitchAtRunTime) {
  PhysicsWorld world;
  struct Case {
    const char* name;
    BodyType type;
    Vector2 velocity;
    Vector2 expectedAfterOneSecond;
  };
  // Free fall for one second is 9.81 / 2 = 4.905 m. Updating velocity before position in 50 whole
  // steps would give 9.81 * 0.0004 * 1275 = 5.003 m, so the 0.11 tolerance allows for that kind of
  // stepping error. The static row is given a velocity on purpose: it must have no effect.
  const Case cases[] = {
      {"dynamic falls", BodyType::Dynamic, {0, 0}, {0, -4.905f}},
      {"kinematic keeps its velocity", BodyType::Kinematic, {1, 2}, {1, 2}},
      {"static stays", BodyType::Static, {1, 2}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld local;
    const BodyId body = local.CreateBody({.type = c.type, .linearVelocity = c.velocity});
    local.CreateShape(body, ShapeGeometry::Box({1, 1}));
    for (int i = 0; i < 50; ++i) local.Step(kDt);
    EXPECT_NEAR(local.GetPosition(body).x, c.expectedAfterOneSecond.x, 0.11f);
    EXPECT_NEAR(local.GetPosition(body).y, c.expectedAfterOneSecond.y, 0.11f);
  }
  // The second half takes one body through Static, Dynamic and back. The step before the first
  // switch makes the world process the body as static, so the change happens on a body already in
  // use and not on a fresh one.
  const BodyId body = world.CreateBody({.type = BodyType::Static});
  world.CreateShape(body, ShapeGeometry::Box({1, 1}));
  world.Step(kDt);
  EXPECT_EQ(world.GetPosition(body).y, 0.0f);
  world.SetBodyType(body, BodyType::Dynamic);
  EXPECT_EQ(world.GetBodyType(body), BodyType::Dynamic);
  // The mass must appear with the switch, without a new shape or a step: 1 x 1 at density 1 is 1
  // kg.
  EXPECT_NEAR(world.GetMass(body), 1.0f, 1e-5f);
  // Ten steps are 0.2 s, a fall of about 0.2 m, so the -0.1 bound is passed with room to spare.
  for (int i = 0; i < 10; ++i) world.Step(kDt);
  EXPECT_LT(world.GetPosition(body).y, -0.1f);
  // Going static must drop both the mass and the speed gained in the fall. A leftover velocity
  // would be reported for a body that cannot move.
  world.SetBodyType(body, BodyType::Static);
  EXPECT_EQ(world.GetMass(body), 0.0f);
  EXPECT_EQ(world.GetLinearVelocity(body).y, 0.0f);
}

// Follows one body from automatic mass to a fixed mass and back. The order matters: the shape
// edits happen while the mass is fixed, and their effect is checked only once automatic mass
// returns.
TEST(PhysicsWorld, MassFromDensityOrFixed) {
  PhysicsWorld world;
  const BodyId body = world.CreateBody();
  const ShapeId shape = world.CreateShape(body, ShapeGeometry::Box({2, 1}), {.density = 3});
  EXPECT_NEAR(world.GetMass(body), 6.0f, 1e-4f);
  EXPECT_TRUE(world.UsesAutoMass(body));
  const float autoInertia = world.GetInertia(body);
  EXPECT_NEAR(autoInertia, 6.0f * (4 + 1) / 12.0f, 1e-3f);

  world.SetMass(body, 12);
  EXPECT_FALSE(world.UsesAutoMass(body));
  EXPECT_NEAR(world.GetMass(body), 12.0f, 1e-4f);
  // Inertia scales with the mass: 12 kg is twice the automatic 6 kg, so 2.5 becomes 5.
  EXPECT_NEAR(world.GetInertia(body), autoInertia * 2, 1e-3f);
  // The fixed mass survives shape changes and freezing rotation.
  world.CreateShape(body, ShapeGeometry::Circle(1, {3, 0}));
  world.SetShapeScale(shape, {2, 2});
  world.SetFreezeRotation(body, true);
  world.SetFreezeRotation(body, false);
  world.SetDensity(shape, 10);
  EXPECT_NEAR(world.GetMass(body), 12.0f, 1e-4f);
  // The edits made under the fixed mass now count. The box is 4 x 2 after scaling, so 8 * 10 = 80,
  // and the circle of radius 1 at density 1 adds pi, about 83.14 in total.
  world.SetMass(body, 0);  // back to automatic
  EXPECT_TRUE(world.UsesAutoMass(body));
  EXPECT_NEAR(world.GetMass(body), 10.0f * 8 + 3.14159f, 1e-2f);
  // A mass that is not a number must not become the fixed mass; the body stays automatic.
  world.SetMass(body, NAN);
  EXPECT_TRUE(world.UsesAutoMass(body));
}

TEST(PhysicsWorld, ForcesAndImpulses) {
  struct Case {
    const char* name;
    void (*apply)(PhysicsWorld&, BodyId);
    Vector2 velocity;       // after one step of 1/50 s
    float angularVelocity;
  };
  // A 2 kg body (box 2 x 1, density 1), no gravity. Inertia = 2 * (4 + 1) / 12 = 5/6.
  const Case cases[] = {
      {"force", [](PhysicsWorld& w, BodyId b) { w.AddForce(b, {100, 0}); }, {1, 0}, 0},
      {"impulse", [](PhysicsWorld& w, BodyId b) { w.AddForce(b, {10, 0}, ForceMode::Impulse); }, {5, 0}, 0},
      {"torque", [](PhysicsWorld& w, BodyId b) { w.AddTorque(b, 50); }, {0, 0}, 50 * kDt / (5.0f / 6)},
      {"angular impulse", [](PhysicsWorld& w, BodyId b) { w.AddTorque(b, 1, ForceMode::Impulse); }, {0, 0}, 1.2f},
      {"impulse off centre", [](PhysicsWorld& w, BodyId b) { w.AddForceAtPosition(b, {0, 2}, {1, 0}, ForceMode::Impulse); },
       {0, 1}, 2.4f},
      {"frozen rotation", [](PhysicsWorld& w, BodyId b) {
         w.SetFreezeRotation(b, true);
         w.AddTorque(b, 1, ForceMode::Impulse);
       },
       {0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld world;
    world.SetGravity({0, 0});
    // Angular damping is set to zero so that the spin read after the step comes from the applied
    // torque alone.
    const BodyId body = world.CreateBody({.angularDamping = 0});
    world.CreateShape(body, ShapeGeometry::Box({2, 1}));
    c.apply(world, body);
    world.Step(kDt);
    EXPECT_NEAR(world.GetLinearVelocity(body).x, c.velocity.x, 1e-3f);
    EXPECT_NEAR(world.GetLinearVelocity(body).y, c.velocity.y, 1e-3f);
    EXPECT_NEAR(world.GetAngularVelocity(body), c.angularVelocity, 1e-3f);
    world.Step(kDt);  // forces are used up by one step
    EXPECT_NEAR(world.GetLinearVelocity(body).x, c.velocity.x, 1e-3f);
  }
  // Bodies that forces do not move must ignore even an impulse. Gravity stays on here, but only x
  // is checked, and gravity has no part in it.
  for (BodyType type : {BodyType::Static, BodyType::Kinematic}) {
    PhysicsWorld world;
    const BodyId body = world.CreateBody({.type = type});
    world.CreateShape(body, ShapeGeometry::Box({1, 1}));
    world.AddForce(body, {10, 0}, ForceMode::Impulse);
    world.Step(kDt);
    EXPECT_EQ(world.GetLinearVelocity(body).x, 0.0f);
  }
}

TEST(PhysicsWorld, GravityScaleAndDamping) {
  struct Case {
    const char* name;
    BodyDesc desc;
    float expectedY;  // after one second
  };
  // The 0.2 tolerance is nearly used up by the double gravity row: whole steps that update
  // velocity first end at 10.006 m, 0.196 away from 9.81. For the damped row, a drag proportional
  // to speed at rate 5 gives about 1.57 m, also within reach of 1.7.
  const Case cases[] = {{"normal", {}, -4.905f},
                        {"double gravity", {.gravityScale = 2}, -9.81f},
                        {"no gravity", {.gravityScale = 0}, 0.0f},
                        {"heavy damping slows the fall", {.linearDamping = 5}, -1.7f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld world;
    const BodyId body = world.CreateBody(c.desc);
    world.CreateShape(body, ShapeGeometry::Circle(0.5f));
    for (int i = 0; i < 50; ++i) world.Step(kDt);
    EXPECT_NEAR(world.GetPosition(body).y, c.expectedY, 0.2f);
  }
}

// Three bodies separate the reasons for being listed or not: one is static, one falls, and one
// could move but has neither gravity nor velocity.
TEST(PhysicsWorld, MovedBodiesListsOnlyWhatTheStepMoved) {
  PhysicsWorld world;
  const BodyId ground = world.CreateBody({.type = BodyType::Static});
  world.CreateShape(ground, ShapeGeometry::Box({10, 1}));
  const BodyId falling = world.CreateBody({.position = {0, 5}, .userData = 9});
  world.CreateShape(falling, ShapeGeometry::Circle(0.5f));
  const BodyId floating = world.CreateBody({.position = {3, 5}, .gravityScale = 0});
  world.CreateShape(floating, ShapeGeometry::Circle(0.5f));
  world.Step(kDt);
  ASSERT_EQ(world.MovedBodies().size(), 1u);
  EXPECT_EQ(world.MovedBodies()[0].body, falling);
  EXPECT_EQ(world.MovedBodies()[0].userData, 9u);
  // The listed position is compared exactly, as it must be the position after the step and not the
  // one before it.
  EXPECT_EQ(world.MovedBodies()[0].position.y, world.GetPosition(falling).y);
  world.SetTransform(floating, {3, 7}, 0);  // a teleport is not a step move
  world.Step(kDt);
  EXPECT_EQ(world.MovedBodies().size(), 1u);
  // The ball drops 4 m to its resting height of 1 in about 0.9 s, and 300 steps are 6 s, which
  // leaves about five seconds to settle. The list must then be empty, so entries of earlier steps
  // may not stay in it.
  for (int i = 0; i < 300; ++i) world.Step(kDt);  // lands and falls asleep
  EXPECT_FALSE(world.IsAwake(falling));
  EXPECT_TRUE(world.MovedBodies().empty());
}

TEST(PhysicsWorld, ShapeBoundsFollowOffsetAngleAndScale) {
  struct Case {
    const char* name;
    ShapeGeometry geometry;
    Vector2 scale;
    Vector2 min, max;
  };
  // Half the diagonal of a unit square, which is how far its corners reach along each axis when
  // turned by 45 degrees.
  const float h = std::sqrt(2.0f) / 2;
  // Scale applies to the offset as well as the size: offset 1 at scale 2 puts the centre at 2, and
  // with a half width of 1 the box spans 1 to 3. A negative scale mirrors the offset but must
  // still give min below max. A circle stays round by taking the larger absolute scale: radius 3
  // with its centre at y = -3 spans -6 to 0.
  const Case cases[] = {
      {"box with offset", ShapeGeometry::Box({2, 1}, {1, 0}), {1, 1}, {0, -0.5f}, {2, 0.5f}},
      {"box turned 45 degrees", ShapeGeometry::Box({1, 1}, {}, 3.14159265f / 4), {1, 1}, {-h, -h}, {h, h}},
      {"box scaled, offset scaled too", ShapeGeometry::Box({1, 1}, {1, 0}), {2, 3}, {1, -1.5f}, {3, 1.5f}},
      {"mirrored box", ShapeGeometry::Box({1, 1}, {1, 0}), {-1, 1}, {-1.5f, -0.5f}, {-0.5f, 0.5f}},
      {"circle uses the larger scale", ShapeGeometry::Circle(1, {0, 1}), {2, -3}, {-3, -6}, {3, 0}},
      {"edge chain", ShapeGeometry::Edge({{0, 0}, {2, 1}, {3, -1}}), {1, 1}, {0, -1}, {3, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld world;
    // The body stands away from the origin, so bounds given relative to the body would fail; they
    // must be in world coordinates.
    const BodyId body = world.CreateBody({.type = BodyType::Static, .position = {10, 20}});
    const ShapeId shape = world.CreateShape(body, c.geometry, {.scale = c.scale});
    const Aabb bounds = world.GetShapeBounds(shape);
    ASSERT_TRUE(bounds.valid);
    EXPECT_NEAR(bounds.min.x, 10 + c.min.x, 1e-4f);
    EXPECT_NEAR(bounds.min.y, 20 + c.min.y, 1e-4f);
    EXPECT_NEAR(bounds.max.x, 10 + c.max.x, 1e-4f);
    EXPECT_NEAR(bounds.max.y, 20 + c.max.y, 1e-4f);
    // A disabled shape keeps its id but has no bounds.
    world.SetShapeEnabled(shape, false);
    EXPECT_FALSE(world.GetShapeBounds(shape).valid);
  }
}

TEST(PhysicsWorld, DegenerateGeometryMakesAShapeWithoutExtent) {
  engine::LogCapture log;
  struct Case {
    const char* name;
    ShapeGeometry geometry;
    Vector2 scale;
  };
  // Each row leaves no area or length to collide with. Creation must still return a valid id, with
  // zero pieces behind it, so that the caller can hold on to the shape.
  const Case cases[] = {
      {"zero-size box", ShapeGeometry::Box({0, 1}), {1, 1}},
      {"zero scale", ShapeGeometry::Box({1, 1}), {0, 0}},
      {"tiny circle", ShapeGeometry::Circle(0), {1, 1}},
      {"collinear polygon", ShapeGeometry::Polygon({{{0, 0}, {1, 1}, {2, 2}}}), {1, 1}},
      {"two-point polygon", ShapeGeometry::Polygon({{{0, 0}, {1, 1}}}), {1, 1}},
      {"no paths", ShapeGeometry::Polygon({}), {1, 1}},
      {"one-point edge", ShapeGeometry::Edge({{1, 1}}), {1, 1}},
      {"repeated edge point", ShapeGeometry::Edge({{1, 1}, {1, 1}}), {1, 1}},
      {"not-a-number box", ShapeGeometry::Box({NAN, 1}), {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld world;
    const BodyId body = world.CreateBody();
    const ShapeId shape = world.CreateShape(body, c.geometry, {.scale = c.scale});
    EXPECT_TRUE(world.IsValid(shape));
    EXPECT_EQ(world.GetShapePieceCount(shape), 0);
    EXPECT_FALSE(world.GetShapeBounds(shape).valid);
    // The point lies on the line through the collinear polygon and the two-point polygon, so those
    // rows would hit it if they had left a sliver behind.
    EXPECT_FALSE(world.OverlapPoint({0.5f, 0.5f}));
    world.Step(kDt);  // a dynamic body with no mass falls as 1 kg
    EXPECT_NEAR(world.GetMass(body), 1.0f, 1e-5f);
  }
}

TEST(PhysicsWorld, SelfCrossingPolygonIsWarnedAbout) {
  // The capture has to exist before CreateShape, because the warning is logged during creation.
  engine::LogCapture log;
  PhysicsWorld world;
  const BodyId body = world.CreateBody({.type = BodyType::Static});
  world.CreateShape(body, ShapeGeometry::Polygon({{{0, 0}, {2, 2}, {2, 0}, {0, 2}}}));  // a bow tie
  EXPECT_TRUE(log.Contains("crosses itself"));
}

TEST(PhysicsWorld, ConcavePolygonCollidesWhereItsAreaIs) {
  PhysicsWorld world;
  const BodyId body = world.CreateBody({.type = BodyType::Static});
  // An "L": the notch at the top right is empty.
  const ShapeId shape =
      world.CreateShape(body, ShapeGeometry::Polygon({{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}}, {1, 1}), {.density = 2});
  // A convex piece cannot have a notch, so an L needs at least two; the exact count is left to the
  // splitter.
  EXPECT_GE(world.GetShapePieceCount(shape), 2);
  EXPECT_TRUE(world.OverlapPoint({1.5f, 1.5f}));   // offset (1, 1): the vertical arm
  EXPECT_TRUE(world.OverlapPoint({2.5f, 1.5f}));   // the horizontal arm
  // Less the offset, this is (1.5, 1.5): inside the polygon's bounding box but outside its area,
  // so a test against bounds alone would wrongly report a hit.
  EXPECT_FALSE(world.OverlapPoint({2.5f, 2.5f}));  // the notch
  // A static body reports no mass, so the switch is what makes the area measurable: 2 x 1 plus 1 x
  // 1 is 3, times density 2. Overlapping pieces would count area twice and show up here.
  world.SetBodyType(body, BodyType::Dynamic);
  EXPECT_NEAR(world.GetMass(body), 2.0f * 3, 1e-3f);
}

TEST(PhysicsWorld, FrictionAndBouncinessChangeTheOutcome) {
  // A ball dropped from 2 m: bounciness 0.8 brings it back up high, 0 does not.
  for (float bounciness : {0.0f, 0.8f}) {
    PhysicsWorld world;
    const BodyId ground = world.CreateBody({.type = BodyType::Static});
    world.CreateShape(ground, ShapeGeometry::Box({10, 1}));
    const BodyId ball = world.CreateBody({.position = {0, 2.5f}});
    const ShapeId shape = world.CreateShape(ball, ShapeGeometry::Circle(0.5f));
    world.SetBounciness(shape, bounciness);
    EXPECT_EQ(world.GetBounciness(shape), bounciness);
    // The lowest height starts above the drop height so that the first sample replaces it.
    float highestAfterBounce = 0, lowest = 10;
    for (int i = 0; i < 150; ++i) {
      world.Step(kDt);
      const float y = world.GetPosition(ball).y;
      lowest = std::min(lowest, y);
      // The ball rests at 1.0, the floor's top at 0.5 plus its radius. Heights count only once it
      // has been within 0.1 of that and is moving up, otherwise the drop height of 2.5 would pass
      // for a bounce.
      if (lowest < 1.1f && world.GetLinearVelocity(ball).y > 0) highestAfterBounce = std::max(highestAfterBounce, y);
    }
    if (bounciness > 0) {
      EXPECT_GT(highestAfterBounce, 1.5f);
    } else {
      EXPECT_LT(highestAfterBounce, 1.1f);
    }
  }
  // A box sliding on a slope-free floor: high friction stops it sooner.
  float travelled[2];
  const float frictions[2] = {0.05f, 1.0f};
  for (int k = 0; k < 2; ++k) {
    PhysicsWorld world;
    const BodyId ground = world.CreateBody({.type = BodyType::Static});
    const ShapeId floor = world.CreateShape(ground, ShapeGeometry::Box({100, 1}));
    // The box starts exactly on the floor, 0.5 + 0.5 = 1, so the first step can make the contact
    // whose friction is then changed.
    const BodyId box = world.CreateBody({.position = {0, 1}, .linearVelocity = {5, 0}});
    world.CreateShape(box, ShapeGeometry::Box({1, 1}));
    world.Step(kDt);
    world.SetFriction(floor, frictions[k]);  // applies to the contact already made
    for (int i = 0; i < 100; ++i) world.Step(kDt);
    travelled[k] = world.GetPosition(box).x;
  }
  EXPECT_GT(travelled[0], travelled[1] + 2);
}

}  // namespace
