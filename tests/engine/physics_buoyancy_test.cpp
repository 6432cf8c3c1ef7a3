// Buoyancy: bodies lighter than the fluid float up and settle at the depth Archimedes gives.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/buoyancy.h"
#include "engine/physics/physics_world.h"

namespace {

using namespace engine::physics;
using engine::Vector2;

// Releases bodies in a rectangular or polygonal fluid, steps the world 50 times a second and
// compares where they come to rest with the balance of weight and lift. The parameterised test
// checks height, speed, angle and submerged area together, so a body that only passes through the
// right height still fails. The other tests cover sinking, bodies the fluid must leave alone,
// removed and empty fluids, and polygon clipping with areas known by hand.
constexpr float kDt = 1.0f / 50.0f;
constexpr float kSurface = 0.0f;

struct Case {
  const char* name;
  bool circle;
  float density;
  bool polygonFluid;
  // For the box, 0.5 high, the draft is density * 0.5 and the centre lies at 0.25 - draft: density
  // 0.8 gives a draft of 0.4 and a centre at -0.15.
  float expectedCentreY;  // relative to the surface
};

class Floating : public testing::TestWithParam<Case> {};

TEST_P(Floating, RisesAndSettlesAtTheRightDepth) {
  const Case& c = GetParam();
  PhysicsWorld world;
  FluidDesc fluid;
  fluid.density = 1.0f;
  fluid.linearDrag = 2.0f;
  fluid.angularDrag = 2.0f;
  if (c.polygonFluid) {
    // Covers the same region as the rectangle below, with two extra points along the straight top
    // edge, so the expected depth does not change.
    fluid.polygon = {{-10, -10}, {10, -10}, {10, kSurface}, {2, kSurface}, {0, kSurface}, {-10, kSurface}};
  } else {
    fluid.rectMin = {-10, -10};
    fluid.rectMax = {10, kSurface};
  }
  const FluidId water = world.AddFluid(fluid);
  ASSERT_TRUE(world.IsValid(water));
  // A wide box (2 x 0.5, floats flat) or a circle of radius 0.5, released well under the surface.
  const BodyId body = world.CreateBody({.position = {0, -3}});
  world.CreateShape(body, c.circle ? ShapeGeometry::Circle(0.5f) : ShapeGeometry::Box({2, 0.5f}), {.density = c.density});
  for (int i = 0; i < 25; ++i) world.Step(kDt);
  EXPECT_GT(world.GetPosition(body).y, -3.0f + 0.1f);  // on its way up
  for (int i = 0; i < 1500; ++i) world.Step(kDt);
  EXPECT_NEAR(world.GetPosition(body).y, kSurface + c.expectedCentreY, 0.01f);
  EXPECT_NEAR(world.GetLinearVelocity(body).y, 0.0f, 0.01f);
  // The remainder folds the angle to the nearest multiple of pi, because a box that has made half
  // a turn also lies flat.
  EXPECT_NEAR(std::remainder(world.GetAngle(body), 3.14159265f), 0.0f, 0.01f);
  const float area = c.circle ? 3.14159265f * 0.25f : 1.0f;
  EXPECT_NEAR(world.GetSubmergedArea(water, body), area * c.density, 0.01f);  // submerged share = density ratio
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, Floating,
    testing::Values(Case{"HalfDensityBox", false, 0.5f, false, 0.0f},          // draft 0.25: centre at the surface
                    Case{"QuarterDensityBox", false, 0.25f, false, 0.125f},    // draft 0.125
                    Case{"DenseBox", false, 0.8f, false, -0.15f},              // draft 0.4
                    Case{"HalfDensityCircle", true, 0.5f, false, 0.0f},
                    Case{"BoxInPolygonFluid", false, 0.5f, true, 0.0f}),
    [](const testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

TEST(Buoyancy, HeavierThanTheFluidSinksAndOutsideBodiesAreUntouched) {
  PhysicsWorld world;
  const FluidId water = world.AddFluid({.rectMin = {-5, -20}, .rectMax = {5, 0}, .density = 1.0f});
  const BodyId stone = world.CreateBody({.position = {0, -1}});
  world.CreateShape(stone, ShapeGeometry::Box({1, 1}), {.density = 2.0f});
  // Outside the fluid in x (20 against an edge at 5) and without gravity, so nothing pushes it and
  // its height can be compared exactly.
  const BodyId dry = world.CreateBody({.position = {20, -1}, .gravityScale = 0});
  world.CreateShape(dry, ShapeGeometry::Box({1, 1}), {.density = 0.1f});
  const BodyId log = world.CreateBody({.position = {3, -1}});
  world.CreateShape(log, ShapeGeometry::Box({1, 1}), {.density = 0.5f, .isTrigger = true});  // triggers do not float
  for (int i = 0; i < 100; ++i) world.Step(kDt);
  EXPECT_LT(world.GetPosition(stone).y, -2.0f);
  EXPECT_LT(world.GetPosition(log).y, -5.0f);
  EXPECT_EQ(world.GetPosition(dry).y, -1.0f);
  world.RemoveFluid(water);
  EXPECT_FALSE(world.IsValid(water));
  // The stone still exists here; the removed fluid's id alone has to make the area zero.
  EXPECT_EQ(world.GetSubmergedArea(water, stone), 0.0f);
  EXPECT_FALSE(world.IsValid(world.AddFluid({.rectMin = {0, 0}, .rectMax = {0, 5}})));  // no area
}

TEST(Buoyancy, ClipConvexArea) {
  const std::vector<Vector2> unit = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  struct ClipCase {
    const char* name;
    std::vector<Vector2> clip;
    float area;
    Vector2 centroid;
  };
  const ClipCase cases[] = {
      {"lower half", {{-5, -5}, {5, -5}, {5, 0.5f}, {-5, 0.5f}}, 0.5f, {0.5f, 0.25f}},
      {"all", {{-5, -5}, {5, -5}, {5, 5}, {-5, 5}}, 1.0f, {0.5f, 0.5f}},
      {"none", {{2, 2}, {3, 2}, {3, 3}, {2, 3}}, 0.0f, {0, 0}},
      {"corner triangle", {{0, 0}, {1, 0}, {0, 1}}, 0.5f, {1 / 3.0f, 1 / 3.0f}},
  };
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(c.name);
    const AreaCentroid result = ClipConvexArea(unit, c.clip);
    EXPECT_NEAR(result.area, c.area, 1e-5f);
    EXPECT_NEAR(result.centroid.x, c.centroid.x, 1e-5f);
    EXPECT_NEAR(result.centroid.y, c.centroid.y, 1e-5f);
  }
  Vector2 ring[kCirclePolygonPoints];
  CirclePolygon({0, 0}, 1, ring);
  // A polygon with its corners on the circle encloses less than pi (16 corners give about 3.06),
  // so the ring must make up for that within 1e-4 by the number or the distance of its points.
  EXPECT_NEAR(ClipConvexArea(ring, {{{-5, -5}, {5, -5}, {5, 5}, {-5, 5}}}).area, 3.14159265f, 1e-4f);
}

}  // namespace
