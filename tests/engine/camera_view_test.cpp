// The projection maths of cameras, without a world.
#include "engine/camera_view.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::Bounds;
using engine::CameraView;
using engine::Quaternion;
using engine::Vector3;

// The tolerance is absolute and applies to each axis separately. A mismatch is reported at these
// lines, not at the call, so a loop over points needs a SCOPED_TRACE to show which one failed.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The usual 2D set-up: orthographic size 5 at z -10 looking +z, on a 1920x1080 screen.
CameraView TwoDimensionalView() {
  // Only position and aspect are set here. Projection kind, size, rotation, pixel size and clip
  // planes come from CameraView's defaults, so the expected numbers depend on those too.
  CameraView view;
  view.position = {0, 0, -10};
  view.aspect = 1920.0f / 1080.0f;
  return view;
}

TEST(CameraView, OrthographicScreenCornersLandOnTheViewEdgesAtTheGivenDepth) {
  const CameraView view = TwoDimensionalView();
  const float halfWidth = 5.0f * 1920.0f / 1080.0f;
  ExpectNear(view.ScreenToWorldPoint({960, 540, 10}), {0, 0, 0});
  // Pixel (0, 0) is the lower left corner, and a screen point's z is its distance from the camera:
  // 10 in front of z -10 is world z 0.
  ExpectNear(view.ScreenToWorldPoint({0, 0, 10}), {-halfWidth, -5, 0});
  ExpectNear(view.ScreenToWorldPoint({1920, 1080, 10}), {halfWidth, 5, 0});
  ExpectNear(view.ScreenToWorldPoint({1920, 0, 0}), {halfWidth, -5, -10});  // depth 0: the camera plane
  // Halfway to the right edge is 0.75 * 1920 = 1440, halfway to the top is 0.75 * 1080 = 810, and
  // the depth is 3 - (-10) = 13.
  ExpectNear(view.WorldToScreenPoint({halfWidth / 2, 2.5f, 3}), {1440, 810, 13});
  ExpectNear(view.WorldToViewportPoint({-halfWidth, 5, 0}), {0, 1, 10});
  ExpectNear(view.ScreenToViewportPoint({480, 270, 4}), {0.25f, 0.25f, 4});
  ExpectNear(view.ViewportToScreenPoint({0.25f, 0.25f, 4}), {480, 270, 4});
}

struct ViewCase {
  const char* name;
  CameraView view;
};

std::vector<ViewCase> ViewCases() {
  std::vector<ViewCase> cases;
  cases.push_back({"TwoDimensional", TwoDimensionalView()});
  CameraView moved = TwoDimensionalView();
  moved.position = {3, -2, -10};
  moved.rotation = Quaternion::Euler(0, 0, 30);
  moved.orthographicSize = 7.5f;
  cases.push_back({"MovedAndTurned", moved});
  CameraView portrait = TwoDimensionalView();
  // The aspect and the pixel size are separate fields and must change together: 1080 / 1920 is 9 /
  // 16.
  portrait.aspect = 9.0f / 16.0f;
  portrait.pixelWidth = 1080;
  portrait.pixelHeight = 1920;
  cases.push_back({"Portrait", portrait});
  CameraView perspective = TwoDimensionalView();
  perspective.orthographic = false;
  perspective.position = {1, 2, -20};
  perspective.rotation = Quaternion::Euler(10, -20, 45);
  cases.push_back({"Perspective", perspective});
  return cases;
}

class CameraViewRoundTrip : public ::testing::TestWithParam<ViewCase> {};

TEST_P(CameraViewRoundTrip, WorldScreenAndViewportConvertBackToTheSamePoint) {
  const CameraView& view = GetParam().view;
  // All four points lie in front of the camera in each view. At depth 0 a perspective point could
  // not come back, because its x and y are lost.
  for (Vector3 world : {Vector3(0, 0, 0), Vector3(4, -3, 0), Vector3(-7, 2.5f, 5), Vector3(0.1f, 0.2f, 30)}) {
    SCOPED_TRACE(std::to_string(world.x) + ", " + std::to_string(world.y) + ", " + std::to_string(world.z));
    ExpectNear(view.ScreenToWorldPoint(view.WorldToScreenPoint(world)), world);
    ExpectNear(view.ViewportToWorldPoint(view.WorldToViewportPoint(world)), world);
    // The depth is the distance along the camera's forward.
    EXPECT_NEAR(view.WorldToScreenPoint(world).z, Vector3::Dot(world - view.position, view.forward()), 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Views, CameraViewRoundTrip, ::testing::ValuesIn(ViewCases()),
                         [](const ::testing::TestParamInfo<ViewCase>& p) { return std::string(p.param.name); });

TEST(CameraView, TurnAboutZTurnsTheScreenAxes) {
  CameraView view = TwoDimensionalView();
  view.position = {3, 2, -10};
  view.rotation = Quaternion::Euler(0, 0, 90);  // screen right now points along world up
  const float halfWidth = 5.0f * 1920.0f / 1080.0f;
  // The camera's right is now world +y and its up is world -x, so the right edge lies 8.89 above
  // the centre and the top edge lies at x 3 - 5 = -2.
  ExpectNear(view.ScreenToWorldPoint({1920, 540, 10}), {3, 2 + halfWidth, 0});
  ExpectNear(view.ScreenToWorldPoint({960, 1080, 10}), {3 - 5, 2, 0});
}

TEST(CameraView, ScreenPointToRayStartsOnTheNearPlane) {
  const CameraView view = TwoDimensionalView();
  // The z of 123 must not matter: the ray starts on the near plane whatever depth is passed.
  const engine::Ray ray = view.ScreenPointToRay({1920, 540, 123});
  ExpectNear(ray.origin, {5.0f * 1920.0f / 1080.0f, 0, -10 + view.nearClipPlane});
  ExpectNear(ray.direction, {0, 0, 1});
  // The origin is already nearClipPlane ahead of the camera, so only the rest of the 10 units is
  // left to travel.
  ExpectNear(ray.GetPoint(10 - view.nearClipPlane), view.ScreenToWorldPoint({1920, 540, 10}));

  CameraView perspective = view;
  perspective.orthographic = false;
  const engine::Ray through = perspective.ScreenPointToRay({1500, 200, 0});
  const Vector3 target = perspective.ScreenToWorldPoint({1500, 200, 10});
  ExpectNear(through.direction, (target - perspective.position).normalized());
}

struct VisibilityCase {
  const char* name;
  // Bounds takes a centre and a full size, so a box of size 1 reaches 0.5 to either side.
  Bounds box;
  bool visible;
};

class CameraViewVisibility : public ::testing::TestWithParam<VisibilityCase> {};

TEST_P(CameraViewVisibility, BoxAgainstTheViewVolume) {
  const VisibilityCase& c = GetParam();
  const CameraView view = TwoDimensionalView();  // x within +-8.89, y within +-5, z within [-9.7, 990]
  EXPECT_EQ(view.IsVisible(c.box), c.visible);
  EXPECT_EQ(engine::TestPlanesAABB(view.CalculateFrustumPlanes(), c.box), c.visible);
}

// The right edge is at 8.89: centre 9.3 starts at 8.8 and is seen, centre 9.5 starts at 9.0 and is
// not. The flat sprite ends at x -8.8 and has no depth at all, so zero thickness must not hide it.
INSTANTIATE_TEST_SUITE_P(
    Boxes, CameraViewVisibility,
    ::testing::Values(VisibilityCase{"Centre", Bounds({0, 0, 0}, {1, 1, 1}), true},
                      VisibilityCase{"LargerThanTheView", Bounds({0, 0, 0}, {100, 100, 1}), true},
                      VisibilityCase{"CrossingTheRightEdge", Bounds({9.3f, 0, 0}, {1, 1, 1}), true},
                      VisibilityCase{"JustRightOfTheView", Bounds({9.5f, 0, 0}, {1, 1, 1}), false},
                      VisibilityCase{"AboveTheView", Bounds({0, 6, 0}, {1, 1, 1}), false},
                      VisibilityCase{"CrossingTheBottomEdge", Bounds({0, -5.4f, 0}, {1, 1, 1}), true},
                      VisibilityCase{"BehindTheCamera", Bounds({0, 0, -12}, {1, 1, 1}), false},
                      VisibilityCase{"BeyondTheFarPlane", Bounds({0, 0, 1000}, {1, 1, 1}), false},
                      VisibilityCase{"FlatSpriteOnTheEdge", Bounds({-8.9f, 0, 0}, {0.2f, 0.2f, 0}), true}),
    [](const ::testing::TestParamInfo<VisibilityCase>& p) { return std::string(p.param.name); });

TEST(CameraView, VisibilityFollowsPositionAndTurn) {
  CameraView view = TwoDimensionalView();
  // Spans y 7.5 to 8.5: above the half-height of 5, but within the half-width of 8.89 once the
  // camera is turned.
  const Bounds high({0, 8, 0}, {1, 1, 1});
  EXPECT_FALSE(view.IsVisible(high));
  view.rotation = Quaternion::Euler(0, 0, 90);  // the wide axis now runs along world y
  EXPECT_TRUE(view.IsVisible(high));
  view.rotation = Quaternion::identity;
  view.position = {0, 6, -10};
  EXPECT_TRUE(view.IsVisible(high));
  EXPECT_FALSE(view.IsVisible(Bounds({0, -1, 0}, {1, 1, 1})));
}

TEST(CameraView, PerspectiveVolumeWidensWithDistance) {
  CameraView view = TwoDimensionalView();
  view.orthographic = false;  // 60 degrees high: half-height is depth * tan(30)
  // 10 * tan(30) is about 5.77. The last box sits at the height refused just before, but at depth
  // 20, where the half-height is about 11.5.
  const float halfHeightAt10 = 10 * std::tan(30.0f * 3.14159265f / 180.0f);
  EXPECT_TRUE(view.IsVisible(Bounds({0, halfHeightAt10 - 0.2f, 0}, {0.2f, 0.2f, 0.2f})));
  EXPECT_FALSE(view.IsVisible(Bounds({0, halfHeightAt10 + 0.3f, 0}, {0.2f, 0.2f, 0.2f})));
  EXPECT_TRUE(view.IsVisible(Bounds({0, halfHeightAt10 + 0.3f, 10}, {0.2f, 0.2f, 0.2f})));
}

TEST(CameraView, ZeroSizedViewGivesTheCentreInsteadOfNaN) {
  CameraView view = TwoDimensionalView();
  // A size of 0 leaves no width or height to divide by; the answer must then be exactly 0.5 on
  // both axes.
  view.orthographicSize = 0;
  const Vector3 viewport = view.WorldToViewportPoint({3, 4, 0});
  EXPECT_EQ(viewport.x, 0.5f);
  EXPECT_EQ(viewport.y, 0.5f);
  view.orthographic = false;
  // The point shares the camera's z, so its depth is 0. No particular result is asked for, only
  // one that is not NaN.
  const Vector3 onCameraPlane = view.WorldToViewportPoint({3, 4, -10});
  EXPECT_FALSE(std::isnan(onCameraPlane.x) || std::isnan(onCameraPlane.y));
}

}  // namespace
