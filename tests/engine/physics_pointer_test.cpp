// Pointer messages on 2D colliders (OnMouseDown / Up / UpAsButton / Enter / Exit / Drag / Over) through the main
// camera, for the mouse and for touches, and that the UI's claim does not block them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/shape_colliders2d.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/screen.h"
#include "engine/transform.h"
#include "engine/ui/pointer_dispatcher.h"
#include "engine/world.h"

namespace {

using namespace engine;

// Overrides write "name:message" into a log that the targets of a test share, so a test can check
// the order between objects as well as within one. Over is only counted, because it repeats on
// each frame over the object and would swamp the log. Add uses the log pointer without a check, so
// log must be set before the first frame runs.
class MouseRecorder : public Behaviour {
  ENGINE_COMPONENT(MouseRecorder, engine::Behaviour)
 public:
  std::vector<std::string>* log = nullptr;
  int overs = 0;

 protected:
  void Add(const char* what) { log->push_back(name() + ":" + what); }
  void OnMouseDown() override { Add("Down"); }
  void OnMouseUp() override { Add("Up"); }
  void OnMouseUpAsButton() override { Add("UpAsButton"); }
  void OnMouseEnter() override { Add("Enter"); }
  void OnMouseExit() override { Add("Exit"); }
  void OnMouseDrag() override { Add("Drag"); }
  void OnMouseOver() override { ++overs; }
};

// A stand-in for the UI module: claims every pointer.
class ClaimAll : public PointerModule {
 public:
  int priority() const override { return kUiPriority; }
  void Process(std::vector<PointerSample>& pointers) override {
    for (PointerSample& p : pointers) p.claimedBy = this;
  }
};

struct PointerKind {
  const char* name;
  bool touch;
};

// The suite runs once per PointerKind. Down, Move and Up each inject one input and then step the
// world once, so one call is one frame of messages. A test that wants a frame without new input
// calls Frame itself.
class PhysicsPointerTest : public ::testing::TestWithParam<PointerKind> {
 protected:
  void SetUp() override {
    Screen::SetResolution(1000, 1000);
    GameObject* cam = world_.CreateGameObject("Camera");
    cam->SetTag(Camera::kMainCameraTag);
    cam->transform().SetPosition({0, 0, -10});
    camera_ = cam->AddComponent<Camera>();
  }
  // Screen is static state, so the resolution set in SetUp would otherwise carry over into tests
  // that run later in the same process.
  void TearDown() override { Screen::Reset(); }

  MouseRecorder* Target(const char* name, Vector3 position) {
    GameObject* go = world_.CreateGameObject(name);
    go->transform().SetPosition(position);
    go->AddComponent<BoxCollider2D>();
    MouseRecorder* r = go->AddComponent<MouseRecorder>();
    r->log = &log_;
    return r;
  }
  // Injected input is in screen coordinates while the tests think in world ones. Going through the
  // camera keeps them independent of its projection; z is 0 because the targets stand there.
  Vector2 At(Vector2 world) const {
    const Vector3 s = camera_->WorldToScreenPoint({world.x, world.y, 0});
    return {s.x, s.y};
  }
  void Down(Vector2 world) {
    if (GetParam().touch) Input::InjectTouchDown(0, At(world));
    else Input::InjectMouseDown(0, At(world));
    Frame();
  }
  void Move(Vector2 world) {
    if (GetParam().touch) Input::InjectTouchMove(0, At(world));
    else Input::InjectMouseMove(At(world));
    Frame();
  }
  void Up() {
    if (GetParam().touch) Input::InjectTouchUp(0);
    else Input::InjectMouseUp(0);
    Frame();
  }
  void Frame() { world_.Step(1.0 / 50.0); }

  // Declared before world_, so it is destroyed after it and is still there while the world is torn
  // down.
  LogCapture capture_;
  World world_;
  Camera* camera_ = nullptr;
  std::vector<std::string> log_;
};

using Log = std::vector<std::string>;

TEST_P(PhysicsPointerTest, PressAndReleaseOverTheCollider) {
  MouseRecorder* button = Target("Button", {1, 1, 0});
  Down({1.2f, 1.2f});
  EXPECT_EQ(log_, (Log{"Button:Down", "Button:Enter"}));
  Frame();  // held
  Up();
  // The held frame gives a Drag although the pointer did not move; the press and release frames
  // give none. UpAsButton comes before Up. The three overs are the press, held and release frames.
  EXPECT_EQ(log_, (Log{"Button:Down", "Button:Enter", "Button:Drag", "Button:UpAsButton", "Button:Up"}));
  EXPECT_EQ(button->overs, 3) << "every frame over it";
}

TEST_P(PhysicsPointerTest, ReleaseElsewhereGoesToThePressedObjectButIsNoClick) {
  Target("Piece", {0, 0, 0});
  Target("Slot", {3, 0, 0});
  Down({0, 0});
  Move({3, 0});
  Up();
  // The press ties the pointer to Piece: its Drag and Up arrive although the pointer is over Slot
  // by then. Slot gets only the Enter, after Piece's Exit.
  EXPECT_EQ(log_, (Log{"Piece:Down", "Piece:Enter", "Piece:Drag", "Piece:Exit", "Slot:Enter", "Piece:Up"}));
}

TEST_P(PhysicsPointerTest, EnterAndExitFollowThePointerAndThePick) {
  Target("Table", {0, 0, 0})->gameObject().AddComponent<SpriteRenderer>()->SetSortingOrder(0);
  GameObject* card = &Target("Card", {0.8f, 0, 0})->gameObject();
  card->AddComponent<SpriteRenderer>()->SetSortingOrder(2);
  card->GetComponent<BoxCollider2D>()->SetIsTrigger(true);  // triggers are hit too
  Target("Old", {0.6f, 0, 0});  // newer than Table, but a lower order than Card
  Down({-0.3f, 0});
  Move({0.45f, 0});  // Table, Old and Card overlap: Card wins by its order
  Move({-3, 0});     // over nothing
  // Each of the two moves sends a Drag to Table, the pressed object, even while Card is under the
  // pointer or nothing is. Enter and Exit follow the pick instead.
  EXPECT_EQ(log_, (Log{"Table:Down", "Table:Enter", "Table:Drag", "Table:Exit", "Card:Enter", "Table:Drag",
                       "Card:Exit"}));
}

TEST_P(PhysicsPointerTest, DisabledCollidersAndObjectsWithoutCameraGetNothing) {
  MouseRecorder* target = Target("Target", {0, 0, 0});
  target->GetComponent<BoxCollider2D>()->SetEnabled(false);
  Down({0, 0});
  Up();
  EXPECT_TRUE(log_.empty());
  // Switched back on so that the second half can stay silent only because of the camera.
  target->GetComponent<BoxCollider2D>()->SetEnabled(true);
  camera_->SetEnabled(false);  // no main camera
  Down({0, 0});
  Up();
  EXPECT_TRUE(log_.empty());
}

TEST_P(PhysicsPointerTest, APointerTheUiTookStillReachesTheCollider) {
  Target("Behind", {0, 0, 0});
  ClaimAll ui;
  world_.GetService<PointerDispatcher>().AddModule(&ui);
  Down({0, 0});
  Move({0.2f, 0});
  Up();
  EXPECT_EQ(log_, (Log{"Behind:Down", "Behind:Enter", "Behind:Drag", "Behind:UpAsButton", "Behind:Up"}));
  // Also shows that the module really ran; without that, the log above would say nothing about
  // claims.
  EXPECT_EQ(world_.GetService<PointerDispatcher>().pointers().at(0).claimedBy, &ui) << "the first claim stays";
  // The dispatcher was given a pointer to a local, and world_ outlives this function, so the
  // module must be taken out before it goes out of scope.
  world_.GetService<PointerDispatcher>().RemoveModule(&ui);
}

INSTANTIATE_TEST_SUITE_P(Pointers, PhysicsPointerTest,
                         ::testing::Values(PointerKind{"Mouse", false}, PointerKind{"Touch", true}),
                         [](const auto& param) { return std::string(param.param.name); });

using PhysicsTouchTest = PhysicsPointerTest;

TEST_P(PhysicsTouchTest, AFinishedTouchLeavesItsObjectTheNextFrame) {
  Target("Water", {0, 0, 0});
  Down({0, 0});
  Up();
  EXPECT_EQ(log_, (Log{"Water:Down", "Water:Enter", "Water:UpAsButton", "Water:Up"})) << "still over it on release";
  // No input is injected here: the Exit comes just from the touch being gone, one frame after its
  // release.
  Frame();
  EXPECT_EQ(log_.back(), "Water:Exit");
}

// The alias names the same fixture, but TEST_P registers under the name it is given, so this is a
// separate suite. It needs its own instantiation and is not run for the mouse.
INSTANTIATE_TEST_SUITE_P(Touch, PhysicsTouchTest, ::testing::Values(PointerKind{"Touch", true}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
