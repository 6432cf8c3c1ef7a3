// Camera as a component: main-camera selection and conversions from its transform and the screen.
// (The projection maths alone: camera_view_test.cpp.)
#include "engine/camera.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/screen.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace {

using engine::Bounds;
using engine::Camera;
using engine::GameObject;
using engine::Vector3;

// Compares each axis on its own, so a failure names the axis. The tolerance leaves room for float
// rounding in the conversions.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
 protected:
  // The screen is static state, so a resolution set in one test would otherwise carry over into
  // the next.
  void TearDown() override { engine::Screen::Reset(); }

  static Camera* MakeCamera(const char* name, const char* tag) {
    GameObject* go = GameObject::Create(name);
    go->SetTag(tag);
    return go->AddComponent<Camera>();
  }

  // Joins the names in the order given, so one string comparison checks both which cameras are
  // listed and in what order.
  static std::string Names(const std::vector<Camera*>& cameras) {
    std::string text;
    for (Camera* c : cameras) text += (text.empty() ? "" : " ") + c->name();
    return text;
  }

  // Declared before the world so that it outlives it.
  engine::LogCapture log_;
  engine::World world_;
};

TEST_F(CameraTest, MainIsTheFirstActiveEnabledCameraTaggedMain) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* untagged = MakeCamera("Untagged", "Untagged");
  Camera* first = MakeCamera("First", "MainCamera");
  Camera* second = MakeCamera("Second", "MainCamera");
  // Two cameras carry the tag; the one created first wins, and the untagged one before them is
  // passed over.
  EXPECT_EQ(Camera::main(), first);
  EXPECT_EQ(Names(Camera::allCameras()), "Untagged First Second");

  first->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), second);
  EXPECT_EQ(Names(Camera::allCameras()), "Untagged Second");
  first->gameObject().SetActive(true);
  EXPECT_EQ(Camera::main(), first) << "creation order, not activation order";

  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  first->SetEnabled(true);

  // From here the second camera depends on the first one's object, so deactivating or destroying
  // the first affects both.
  second->transform().SetParent(&first->transform());
  first->gameObject().SetActive(false);  // takes the child down too
  EXPECT_EQ(Camera::main(), nullptr);
  first->gameObject().SetActive(true);

  // Destroy is deferred, yet the cameras stop counting as main at once. The step below completes
  // the removal, after which the pointers to both must not be used.
  engine::Object::Destroy(&first->gameObject());
  EXPECT_EQ(Camera::main(), nullptr) << "the whole subtree is on its way out";
  world_.Step(1.0 / 60.0);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{untagged});

  // The tag is looked at when main() is called, so retagging an existing camera is enough.
  untagged->gameObject().SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), untagged);
  // Destroys just the component, not its object, and takes effect without a step.
  engine::Object::DestroyImmediate(untagged);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, AnotherWorldsCamerasAreNotSeen) {
  Camera* outer = MakeCamera("Outer", "MainCamera");
  {
    // A nested world becomes the current one for as long as it lives. When the block ends, the
    // outer world and its camera are found again.
    engine::World inner;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* innerCamera = MakeCamera("Inner", "MainCamera");
    EXPECT_EQ(Camera::main(), innerCamera);
  }
  EXPECT_EQ(Camera::main(), outer);
  EXPECT_EQ(Camera::allCamerasCount(), 1);
}

TEST_F(CameraTest, ConversionsFollowTheTransformAndTheScreen) {
  Camera* camera = MakeCamera("Main Camera", "MainCamera");
  camera->transform().SetPosition({2, 3, -10});
  EXPECT_TRUE(camera->orthographic());
  EXPECT_FLOAT_EQ(camera->aspect(), 1920.0f / 1080.0f);
  // The z of a screen point is the distance in front of the camera: 10 from z = -10 lands on z =
  // 0. The screen's centre maps to the camera's own x and y.
  ExpectNear(camera->ScreenToWorldPoint({960, 540, 10}), {2, 3, 0});
  // The top edge lies one orthographic size above the centre: 3 + 5 = 8.
  ExpectNear(camera->ScreenToWorldPoint({960, 1080, 10}), {2, 8, 0});

  camera->transform().SetEulerAngles({0, 0, 90});  // screen up now points along world -x
  // The same top-edge point now lies 5 along -x: 2 - 5 = -3, with y unchanged.
  ExpectNear(camera->ScreenToWorldPoint({960, 1080, 10}), {-3, 3, 0});
  const Vector3 world{4, -1, 0};
  // Converting there and back must return the same point, also with the camera turned.
  ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world)), world);
  ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(world)), world);

  camera->transform().SetEulerAngles({0, 0, 0});
  engine::Screen::SetResolution(1080, 1920);  // portrait: the aspect follows the screen
  EXPECT_FLOAT_EQ(camera->aspect(), 1080.0f / 1920.0f);
  // The half width is 5 * 0.5625 = 2.8125, so the right edge is at x = 4.8125, while the half
  // height stays 5.
  ExpectNear(camera->ScreenToWorldPoint({1080, 1920, 10}), {2 + 5 * 1080.0f / 1920.0f, 8, 0});
  // A set aspect overrides the screen's: the half width becomes 5 * 2 = 10 and the right edge 2 +
  // 10 = 12, until ResetAspect returns to following the screen.
  camera->SetAspect(2.0f);
  ExpectNear(camera->ScreenToWorldPoint({1080, 960, 10}), {12, 3, 0});
  camera->ResetAspect();
  EXPECT_FLOAT_EQ(camera->aspect(), 1080.0f / 1920.0f);

  const engine::Ray ray = camera->ScreenPointToRay({540, 960, 0});
  // The ray starts on the near plane, not at the camera: with the default 0.3 that is z = -9.7.
  ExpectNear(ray.origin, {2, 3, -10 + camera->nearClipPlane()});
  ExpectNear(ray.direction, {0, 0, 1});
}

TEST_F(CameraTest, ViewTestMovesWithTheCameraAndHasTheUsualSpelling) {
  Camera* camera = MakeCamera("Main Camera", "MainCamera");
  camera->transform().SetPosition({0, 0, -10});
  const Bounds piece({12, 0, 0}, {1, 1, 0});
  // The half width is 5 * 16 / 9, about 8.89, so from x = 0 the view ends short of the piece
  // around x = 12. Moved to x = 6 it reaches about 14.89 and takes the piece in.
  EXPECT_FALSE(camera->IsVisible(piece));
  // Both ways of asking must agree, before and after the camera moves.
  EXPECT_FALSE(engine::GeometryUtility::TestPlanesAABB(engine::GeometryUtility::CalculateFrustumPlanes(*camera),
                                                       piece));
  camera->transform().SetPosition({6, 0, -10});
  EXPECT_TRUE(camera->IsVisible(piece));
  EXPECT_TRUE(engine::GeometryUtility::TestPlanesAABB(engine::GeometryUtility::CalculateFrustumPlanes(*camera),
                                                      piece));
  camera->SetOrthographicSize(0.5f);  // the view shrinks to +-0.89 x +-0.5 around x 6
  EXPECT_FALSE(camera->IsVisible(piece));
}

TEST_F(CameraTest, BadSettingsAreRefused) {
  Camera* camera = MakeCamera("Main Camera", "MainCamera");
  camera->SetAspect(0.0f);
  camera->SetAspect(-1.0f);
  camera->SetOrthographicSize(std::nanf(""));
  camera->SetNearClipPlane(INFINITY);
  // One message for each of the four refused calls above. The values checked next are the
  // defaults, so a refused setting changes nothing.
  EXPECT_EQ(log_.Entries().size(), 4u) << log_.Joined();
  EXPECT_FLOAT_EQ(camera->aspect(), 1920.0f / 1080.0f);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 5.0f);
  EXPECT_FLOAT_EQ(camera->nearClipPlane(), 0.3f);
  // A finite angle out of range is clamped, here to 179, where the settings above were refused.
  camera->SetFieldOfView(500.0f);
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 179.0f);
}

}  // namespace
