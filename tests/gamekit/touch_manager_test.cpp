// The touch base: which branch a component uses (its own Start or a subclass's), the four tests frame by frame on
// both branches (resting and moving fingers, cancel, a second finger, a real mouse), and positions through the
// main camera.
#include "gamekit/touch_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/screen.h"

namespace {

using Game::Asset::TouchManager;
using engine::Input;
using engine::Vector2;

// A game with its own start handler that does not call the base's: it stays on the mouse branch.
class OwnStartGame : public TouchManager {
  ENGINE_COMPONENT(OwnStartGame, Game::Asset::TouchManager)

 public:
  int starts = 0;

 protected:
  void Start() override { ++starts; }
};

// The three answers are compared as one value, so a frame passes only if down, held and up are
// right together.
struct Answers {
  bool down, held, up;
  friend bool operator==(const Answers&, const Answers&) = default;
};

std::string Describe(const Answers& a) {
  return std::string("down ") + (a.down ? "1" : "0") + " held " + (a.held ? "1" : "0") + " up " + (a.up ? "1" : "0");
}

// Asks the three tests in turn within one frame; this works because asking does not use up an
// answer, which the table test checks by reading twice.
Answers Read(const TouchManager& t) { return {t.GetMouseButtonDown(), t.GetMouseButton(), t.GetMouseButtonUp()}; }

class TouchManagerTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.02;
  // 1920 x 1080 screen, orthographic size 5: 108 pixels per world unit, the screen centre at world (0, 0).
  static constexpr Vector2 kCentre{960, 540};
  // 1080 pixels show 2 x 5 world units, so 108 pixels make one: 216 right of the centre is x = 2,
  // and 108 above it is y = 1.
  static constexpr Vector2 kTwoOne{960 + 216, 540 + 108};  // world (2, 1)

  // The camera gets its tag and pose before any position is asked for. The step at the end runs
  // both Starts, so each test begins with touch on the touch branch and mouse on the mouse branch.
  TouchManagerTest() {
    engine::Screen::Reset();
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag(engine::Camera::kMainCameraTag);
    cameraObject->transform().SetPosition({0, 0, -10});
    camera = cameraObject->AddComponent<engine::Camera>();
    touch = engine::GameObject::Create("Painter")->AddComponent<TouchManager>();
    mouse = engine::GameObject::Create("Quiz")->AddComponent<OwnStartGame>();
    world.Step(kFrame);  // the pending Starts
  }
  // Input is static and would carry a finger still down into the next test.
  ~TouchManagerTest() override { Input::Reset(); }

  // Injects first and then steps, so the answers read afterwards belong to the frame that took in
  // the event. An empty function just lets a frame pass.
  void Frame(const std::function<void()>& inject = {}) {
    if (inject) inject();
    world.Step(kFrame);
  }

  engine::LogCapture log;
  engine::World world;
  engine::Camera* camera = nullptr;
  TouchManager* touch = nullptr;
  OwnStartGame* mouse = nullptr;
};

TEST_F(TouchManagerTest, TheBaseStartSelectsTouchAndASubclassWithItsOwnStartKeepsTheMouse) {
  EXPECT_TRUE(touch->mobile());
  EXPECT_FALSE(mouse->mobile());
  EXPECT_EQ(mouse->starts, 1);
  // Created after the constructor's step, so its Start is still pending and the flag can be seen
  // before and after it runs.
  auto* fresh = engine::GameObject::Create("Late")->AddComponent<TouchManager>();
  EXPECT_FALSE(fresh->mobile()) << "false until its first frame";
  Frame();
  EXPECT_TRUE(fresh->mobile());
}

// One frame of a script: what is injected before it, and what each branch answers after it.
struct ScriptFrame {
  std::function<void()> inject;
  Answers touchBranch;
  Answers mouseBranch;
};

struct TouchCase {
  const char* name;
  std::vector<ScriptFrame> frames;
};

class TouchTable : public TouchManagerTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(TouchTable, BothBranchesAnswerFrameByFrame) {
  const TouchCase& c = GetParam();
  for (std::size_t i = 0; i < c.frames.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    Frame(c.frames[i].inject);
    EXPECT_EQ(Read(*touch), c.frames[i].touchBranch) << "touch branch: " << Describe(Read(*touch));
    EXPECT_EQ(Read(*mouse), c.frames[i].mouseBranch) << "mouse branch: " << Describe(Read(*mouse));
    // Both reads fall in the same frame; a query that cleared its state on reading would differ
    // the second time.
    EXPECT_EQ(Read(*touch), Read(*touch)) << "the same answer when asked again in the frame";
  }
}

constexpr Answers kNone{false, false, false};
constexpr Answers kDown{true, false, false};
// The branches differ on the first frame: the mouse branch reports down and held together, the
// touch branch down alone (kDown).
constexpr Answers kDownHeld{true, true, false};
constexpr Answers kHeld{false, true, false};
constexpr Answers kUp{false, false, true};

const Vector2 kA{100, 100};
const Vector2 kB{300, 200};

// Touches reach both branches, since the mouse follows the first finger. The mouse branch is held
// from press to release, while the touch branch is held only in frames where the finger moved. The
// case name becomes part of the test name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, TouchTable,
    ::testing::Values(
        TouchCase{"NoTouch", {{{}, kNone, kNone}, {{}, kNone, kNone}}},
        TouchCase{"RestingFingerReadsAsNotHeldOnTheTouchBranch",
                  {{[] { Input::InjectTouchDown(0, kA); }, kDown, kDownHeld},
                   {{}, kNone, kHeld},
                   {{}, kNone, kHeld},
                   {[] { Input::InjectTouchUp(0); }, kUp, kUp},
                   {{}, kNone, kNone}}},
        TouchCase{"MovingFingerIsHeld",
                  {{[] { Input::InjectTouchDown(0, kA); }, kDown, kDownHeld},
                   {[] { Input::InjectTouchMove(0, kB); }, kHeld, kHeld},
                   {[] { Input::InjectTouchMove(0, kA); }, kHeld, kHeld},
                   {[] {
                      // Two moves in one frame that end at the starting point: the net movement
                      // over the frame decides, not the number of events.
                      Input::InjectTouchMove(0, kB);
                      Input::InjectTouchMove(0, kA);
                    },
                    kNone, kHeld},  // moved back to where it was: Stationary
                   {[] { Input::InjectTouchUp(0); }, kUp, kUp}}},
        TouchCase{"CancelledCountsAsReleased",
                  {{[] { Input::InjectTouchDown(0, kA); }, kDown, kDownHeld},
                   {[] { Input::InjectTouchCancel(0); }, kUp, kUp},
                   {{}, kNone, kNone}}},
        TouchCase{"SecondFingerIsIgnoredWhileTheFirstIsDown",
                  {{[] { Input::InjectTouchDown(0, kA); }, kDown, kDownHeld},
                   {[] { Input::InjectTouchDown(1, kB); }, kNone, kHeld},
                   {[] { Input::InjectTouchUp(1); }, kNone, kHeld},
                   {[] { Input::InjectTouchUp(0); }, kUp, kUp}}},
        TouchCase{"RealMouseOnlyReachesTheMouseBranch",
                  {{[] { Input::InjectMouseDown(0, kA); }, kNone, kDownHeld},
                   {{}, kNone, kHeld},
                   {[] { Input::InjectMouseUp(0); }, kNone, kUp},
                   {{}, kNone, kNone}}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(TouchManagerTest, PositionsGoThroughTheMainCameraToWorldXY) {
  Frame([] { Input::InjectTouchDown(0, kTwoOne); });
  EXPECT_EQ(touch->GetMousePosition(), Vector2(2, 1));
  EXPECT_EQ(mouse->GetMousePosition(), Vector2(2, 1)) << "the mouse follows the first touch";

  // The second finger lands on the centre, world (0, 0), so following it by mistake would change
  // the result.
  Frame([] { Input::InjectTouchDown(1, kCentre); });
  EXPECT_EQ(touch->GetMousePosition(), Vector2(2, 1)) << "the second finger is not followed";

  // The camera moves by (3, -1), so the same pixel goes from (2, 1) to (5, 0). No frame is stepped
  // in between: the pose is read at the time of the call.
  camera->transform().SetPosition({3, -1, -10});
  EXPECT_EQ(touch->GetMousePosition(), Vector2(5, 0)) << "the camera's pose enters the conversion";
  camera->transform().SetPosition({0, 0, -10});

  Frame([] {
    Input::InjectTouchUp(0);
    Input::InjectTouchUp(1);
  });
  // The frame before still reports the lifted fingers as ended; one more is needed until no touch
  // is left.
  Frame();
  EXPECT_EQ(touch->GetMousePosition(), Vector2(0, 0)) << "no touch on the touch branch";
  EXPECT_EQ(mouse->GetMousePosition(), Vector2(2, 1)) << "the mouse keeps its last position";

  Frame([] { Input::InjectMouseMove(kCentre); });
  EXPECT_EQ(mouse->GetMousePosition(), Vector2(0, 0));
  EXPECT_EQ(TouchManager::makeZ_Zero({1.5f, -2.0f, -10.0f}), engine::Vector3(1.5f, -2.0f, 0.0f));
}

TEST_F(TouchManagerTest, WithoutAMainCameraPositionsReadZeroAndTheFaultIsLoggedOnce) {
  // The camera still exists but is no longer found as the main one, because that lookup goes by
  // tag.
  camera->gameObject().SetTag("Untagged");
  Frame([] { Input::InjectTouchDown(0, kTwoOne); });
  EXPECT_EQ(touch->GetMousePosition(), Vector2(0, 0));
  // Asked a second time on purpose: two failing lookups must leave one log entry.
  EXPECT_EQ(touch->GetMousePosition(), Vector2(0, 0));
  EXPECT_EQ(log.Count("no main camera"), 1);
  EXPECT_TRUE(touch->GetMouseButtonDown()) << "the tests do not need a camera";
}

}  // namespace
