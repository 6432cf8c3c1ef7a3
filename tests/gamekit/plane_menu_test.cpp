// The zoomable plane menu: zooming in on a plane and back out through the back button, the flick window of a
// press, the clamp at the column's ends, the zoom-out speed bands, and calls or layouts it cannot serve (an index
// outside 0..3, missing children) doing nothing. Driven at 50 frames a second with touches injected through the
// engine's input queue (touch 0 is mouse button 0).
#include "gamekit/plane_menu/menu_controller.h"

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/ui/ui.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 50.0;
// 1920 x 1080 screen under an orthographic half height of 5: 108 pixels per world unit.
constexpr float kPixelsPerUnit = 108.0f;
const engine::Vector2 kScreenCentre{960.0f, 540.0f};

class PlaneMenu : public ::testing::Test {
 protected:
  PlaneMenu() {
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag(engine::Camera::kMainCameraTag);
    cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
    cameraObject->AddComponent<engine::Camera>()->SetOrthographicSize(5.0f);

    // Menu: 0 the controller, 1 a title, 2 the planes' container, 3 the back button.
    engine::GameObject* root = engine::GameObject::Create("Menu");
    menuObject = Child(*root, "Controller");
    Child(*root, "Title");
    engine::GameObject* planes = Child(*root, "Planes");
    for (int i = 0; i < 4; ++i) Child(*planes, "Plane" + std::to_string(i));
    back = Child(*root, "Back")->AddComponent<engine::Button>();
    container = engine::Ref<engine::Transform>(&planes->transform());

    menu = menuObject->AddComponent<MenuController>();
    menu->heights = {900.0f, 300.0f, -300.0f, -900.0f};
    menu->speeds = {3000.0f, 2000.0f, 2000.0f, 3000.0f};
    Frames(1);  // Start finds the children
  }

  static engine::GameObject* Child(engine::GameObject& parent, const std::string& name) {
    engine::GameObject* child = engine::GameObject::Create(name);
    child->transform().SetParent(&parent.transform());
    return child;
  }
  void Frames(int n) { world.StepFrames(n, kFrame); }
  // Steps until the condition holds; false after `limit` frames.
  bool FramesUntil(const std::function<bool()>& condition, int limit = 200) {
    for (int i = 0; i < limit && !condition(); ++i) Frames(1);
    return condition();
  }
  void ZoomedInOn(int index) {
    menu->ZoomIn(index);
    ASSERT_TRUE(FramesUntil([this] { return menu->hasZoomedIn; }));
  }
  float ContainerY() const { return container->localPosition().y; }
  void SetContainerY(float y) {
    const engine::Vector3 p = container->localPosition();
    container->SetLocalPosition({p.x, y, p.z});
  }
  // A press at the screen centre that moves by `downPixels` towards the bottom in the next frame.
  void PressAndPull(float downPixels) {
    engine::Input::InjectTouchDown(0, kScreenCentre);
    Frames(1);
    engine::Input::InjectTouchMove(0, {kScreenCentre.x, kScreenCentre.y - downPixels});
    Frames(1);
  }
  // The up is seen in one frame (button up), the ended touch is gone in the next.
  void Release() {
    engine::Input::InjectTouchUp(0);
    Frames(2);
  }

  engine::LogCapture log;
  engine::World world;
  engine::GameObject* menuObject = nullptr;
  MenuController* menu = nullptr;
  engine::Button* back = nullptr;
  engine::Ref<engine::Transform> container;
};

TEST_F(PlaneMenu, StartFindsTheContainerAndPlanesAndHidesTheBackButton) {
  EXPECT_EQ(menu->planeParent.Get(), container.Get());
  ASSERT_EQ(menu->planes.size(), 4u);
  EXPECT_EQ(menu->planes[3]->gameObject().name(), "Plane3");
  EXPECT_EQ(menu->backButton.Get(), back);
  EXPECT_FALSE(back->gameObject().activeSelf());
  EXPECT_FALSE(log.Contains("MenuController needs")) << log.Joined();
}

TEST_F(PlaneMenu, ZoomInSlidesToThePlaneAndTheBackButtonZoomsOut) {
  ASSERT_TRUE(engine::CallMethod(*menu, "ZoomIn", 1));  // as a plane button wired in a scene calls it
  EXPECT_TRUE(menu->zooming);
  EXPECT_EQ(menu->speed, 2000.0f);
  ASSERT_TRUE(FramesUntil([this] { return menu->hasZoomedIn; }));
  EXPECT_EQ(container->localPosition(), engine::Vector3(0.0f, 300.0f, 0.0f));
  EXPECT_EQ(container->localScale(), engine::Vector3(4.0f, 4.0f, 4.0f));
  EXPECT_FALSE(menu->zooming);
  EXPECT_TRUE(back->gameObject().activeSelf());

  back->Press();
  EXPECT_TRUE(menu->zooming);
  EXPECT_FALSE(back->gameObject().activeSelf());
  ASSERT_TRUE(FramesUntil([this] { return !menu->hasZoomedIn; }));
  EXPECT_EQ(container->localPosition(), engine::Vector3::zero);
  EXPECT_EQ(container->localScale(), engine::Vector3(1.0f, 1.0f, 1.0f));
  EXPECT_FALSE(menu->zooming);
  Frames(1);
  EXPECT_EQ(world.RoutineCount(), 0) << "both routines ended";
}

TEST_F(PlaneMenu, ZoomInWithAnIndexItCannotServeDoesNothing) {
  menu->heights = {900.0f, 300.0f};  // a designer list shorter than the four planes
  menu->speed = 7.0f;
  for (int index : {-1, 2, 3, 4, 100, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(index);
    ASSERT_TRUE(engine::CallMethod(*menu, "ZoomIn", index));
    Frames(3);
    EXPECT_FALSE(menu->zooming);
    EXPECT_FALSE(menu->hasZoomedIn);
    EXPECT_EQ(menu->speed, 7.0f);
    EXPECT_EQ(container->localPosition(), engine::Vector3::zero);
    EXPECT_EQ(container->localScale(), engine::Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(world.RoutineCount(), 0);
  }
  for (const engine::LogEntry& e : log.Entries()) EXPECT_LT(e.level, engine::LogLevel::Warning) << e.message;
  ZoomedInOn(1);  // an index the lists do cover still works
  EXPECT_EQ(ContainerY(), 300.0f);
}

TEST_F(PlaneMenu, ZoomInWhileZoomedInEndsAtOnceAndHoldsTheSpeedBands) {
  ZoomedInOn(1);
  const engine::Vector3 position = container->localPosition();
  menu->ZoomIn(3);
  EXPECT_TRUE(menu->zooming) << "left set: the routine ends before it could clear it";
  EXPECT_EQ(menu->speed, 3000.0f);
  Frames(5);
  EXPECT_EQ(container->localPosition(), position);
  EXPECT_EQ(world.RoutineCount(), 0);

  SetContainerY(500.0f);  // inside a band, but a zoom counts as under way
  menu->speed = 7.0f;
  Frames(1);
  EXPECT_EQ(menu->speed, 7.0f);
}

TEST_F(PlaneMenu, ZoomOutInTheOverviewOnlyHidesTheButtonUntilTheNextZoomInEnds) {
  back->gameObject().SetActive(true);
  menu->ZoomOut();
  EXPECT_FALSE(back->gameObject().activeSelf());
  EXPECT_TRUE(menu->zooming);
  Frames(3);
  EXPECT_EQ(container->localPosition(), engine::Vector3::zero);
  EXPECT_EQ(container->localScale(), engine::Vector3(1.0f, 1.0f, 1.0f));
  EXPECT_FALSE(menu->hasZoomedIn);

  ZoomedInOn(1);
  EXPECT_FALSE(menu->zooming) << "the zoom-in's arrival clears it";
  SetContainerY(0.0f);
  Frames(1);
  EXPECT_EQ(menu->speed, 1000.0f) << "the bands apply again";
}

TEST_F(PlaneMenu, APressScrollsOnlyDuringItsFirst035Seconds) {
  ZoomedInOn(1);
  const float start = ContainerY();
  PressAndPull(0.5f * kPixelsPerUnit);  // half a world unit down: each frame adds 3 x 0.5 upwards
  const float afterPull = ContainerY();
  EXPECT_NEAR(afterPull - start, 1.5f, 1e-3f) << "the press frame itself adds nothing";

  Frames(10);  // about 0.24 s into the press
  const float early = ContainerY();
  EXPECT_NEAR(early - afterPull, 15.0f, 1e-3f) << "the step is measured from the press start, added every frame";
  Frames(10);  // past 0.35 s: stopped
  const float stopped = ContainerY();
  EXPECT_GT(stopped, early);
  Frames(25);
  EXPECT_EQ(ContainerY(), stopped) << "still held, no longer followed";
  EXPECT_NEAR(stopped - start, 1.5f * 16.0f, 1e-3f) << "16 moving frames at 50 per second";

  Release();
  EXPECT_EQ(menu->timer, 0.0f);
  PressAndPull(0.5f * kPixelsPerUnit);
  EXPECT_NEAR(ContainerY() - stopped, 1.5f, 1e-3f) << "a new press scrolls again";
  Release();
}

TEST_F(PlaneMenu, AFlickBeyondTheEndIsClampedBackInTheNextFrame) {
  ZoomedInOn(1);
  SetContainerY(1340.0f);
  PressAndPull(2.0f * kPixelsPerUnit);  // +6 a frame
  ASSERT_TRUE(FramesUntil([this] { return ContainerY() > 1350.0f; }, 5));
  const float x = container->localPosition().x;
  Frames(1);
  EXPECT_EQ(ContainerY(), 1350.0f);
  EXPECT_EQ(container->localPosition().x, x);
  EXPECT_EQ(menu->speed, 3000.0f) << "speeds[0]";
  Release();
}

struct BandCase {
  const char* name;
  float y;
  float expectedSpeed;  // 7 = kept
  float expectedY;
};

class SpeedBands : public PlaneMenu, public ::testing::WithParamInterface<BandCase> {};

TEST_P(SpeedBands, SetTheZoomOutSpeedByTheColumnsPosition) {
  const BandCase& c = GetParam();
  ZoomedInOn(1);
  SetContainerY(c.y);
  menu->speed = 7.0f;
  Frames(1);
  EXPECT_EQ(menu->speed, c.expectedSpeed);
  EXPECT_EQ(ContainerY(), c.expectedY);
}

// speeds = {3000, 2000, 2000, 3000}: the middle bands give (3000 + 2000) / 2 + 100, the centre band 2000 / 2.
const BandCase kBands[] = {
    {"UpperMiddleBand", 500.0f, 2600.0f, 500.0f},
    {"LowerMiddleBand", -600.0f, 2600.0f, -600.0f},
    {"CentreBand", 0.0f, 1000.0f, 0.0f},
    {"CentreBandNearItsLowerEdge", -224.0f, 1000.0f, -224.0f},
    {"CentreBandEdgeIsOpen", 225.0f, 7.0f, 225.0f},
    {"MiddleBandLowerEdgeIsOpen", 450.0f, 7.0f, 450.0f},
    {"MiddleBandUpperEdgeIsOpen", -675.0f, 7.0f, -675.0f},
    {"BetweenBandsKeepsTheSpeed", 300.0f, 7.0f, 300.0f},
    {"OuterRangeKeepsTheSpeed", 1000.0f, 7.0f, 1000.0f},
    {"TheEndItselfIsInside", 1350.0f, 7.0f, 1350.0f},
    {"AboveTheEndIsClamped", 1400.0f, 3000.0f, 1350.0f},
    {"BelowTheEndIsClamped", -2000.0f, 3000.0f, -1350.0f},
};
INSTANTIATE_TEST_SUITE_P(Positions, SpeedBands, ::testing::ValuesIn(kBands),
                         [](const ::testing::TestParamInfo<BandCase>& p) { return std::string(p.param.name); });

TEST(PlaneMenuLayout, MissingChildrenLeaveTheMenuInert) {
  struct Case {
    const char* name;
    int children;        // children of the controller's parent besides the controller; -1: no parent
    bool buttonOnChild3;
    bool zoomWorks;
  };
  const Case cases[] = {
      {"NoParent", -1, false, false},
      {"NoContainer", 1, false, false},
      {"ContainerButNoBackButton", 2, false, true},
      {"ChildThreeWithoutAButton", 3, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture log;
    engine::World world;
    engine::GameObject* controller = engine::GameObject::Create("Controller");
    if (c.children >= 0) {
      engine::GameObject* root = engine::GameObject::Create("Menu");
      controller->transform().SetParent(&root->transform());
      for (int i = 0; i < c.children; ++i) {
        engine::GameObject::Create("Child" + std::to_string(i))->transform().SetParent(&root->transform());
      }
    }
    auto* menu = controller->AddComponent<MenuController>();
    menu->heights = {900.0f, 300.0f, -300.0f, -900.0f};
    menu->speeds = {3000.0f, 2000.0f, 2000.0f, 3000.0f};
    world.StepFrames(1, kFrame);
    EXPECT_TRUE(log.Contains("MenuController needs")) << log.Joined();

    menu->ZoomIn(1);
    for (int i = 0; i < 60 && !menu->hasZoomedIn; ++i) world.StepFrames(1, kFrame);
    EXPECT_EQ(menu->hasZoomedIn, c.zoomWorks);
    menu->ZoomOut();
    world.StepFrames(60, kFrame);
    EXPECT_FALSE(menu->hasZoomedIn);
    for (const engine::LogEntry& e : log.Entries()) EXPECT_LT(e.level, engine::LogLevel::Error) << e.message;
  }
}

}  // namespace
