// The drag base with more than one finger, played through the driver's touch commands: the touch reader follows
// the first touch of the frame (the one that began first), so a second finger that goes down, moves and lifts
// during a drag changes nothing, the drag ends when the first finger lifts, and a finger already resting on the
// screen takes the reader for itself (a press of another finger then picks nothing).
// A 1000 x 1000 screen, an orthographic camera of size 5 at (0, 0, -10): 100 pixels a unit, the origin at (500, 500).
#include "gamekit/drag/drag_handler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/driver/script.h"
#include "engine/driver/script_runner.h"
#include "engine/engine.h"
#include "engine/physics/shape_colliders2d.h"
#include "engine/screen.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

class TwoPieceGame : public DragHandler<TwoPieceGame>, public IDragHandler {
  ENGINE_COMPONENT(TwoPieceGame, DragHandler<TwoPieceGame>)

 public:
  void EndGame() override {}
  void NextDrag(int i) override { placed.push_back(i); }
  void Setup(std::vector<GameObject*> pieces, std::vector<GameObject*> slots) {
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      dragObjects.emplace_back(pieces[i]);
      RightPlace place;
      place.rightPlace = {Ref<GameObject>(slots[i])};
      rightPlaces.push_back(place);
    }
    drags = Ref<TwoPieceGame>(this);
    Start();
    StartDrag();
  }
  std::vector<int> placed;
};

struct FingerCase {
  const char* name;
  const char* script;
  std::vector<int> placed;  // the pieces placed, in order
  float pieceAx;            // where piece A (from (-2, 0), its slot at (2, 0)) ends, world x
  float pieceBx;            // piece B (from (-2, -3), its slot at (2, -3))
};

class DragFingersTest : public ::testing::TestWithParam<FingerCase> {
 protected:
  void SetUp() override {
    engine::Screen::SetResolution(1000, 1000);
    GameObject* cam = GameObject::Create("Camera");
    cam->SetTag(engine::Camera::kMainCameraTag);
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>();
  }
  void TearDown() override { engine::Screen::Reset(); }

  static GameObject* At(const char* name, Vector3 at, bool collider) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    if (collider) go->AddComponent<engine::BoxCollider2D>();
    return go;
  }

  engine::LogCapture log_;
  engine::World world_;
};

TEST_P(DragFingersTest, TheFirstTouchDrives) {
  const FingerCase& c = GetParam();
  GameObject* a = At("A", {-2, 0, 0}, true);
  GameObject* b = At("B", {-2, -3, 0}, true);
  auto* game = GameObject::Create("Game")->AddComponent<TwoPieceGame>();
  game->Setup({a, b}, {At("SlotA", {2, 0, 0}, false), At("SlotB", {2, -3, 0}, false)});

  const engine::driver::Script script = engine::driver::ParseScript(c.script, std::string(c.name) + ".script");
  ASSERT_TRUE(script.ok()) << script.errors.front().Describe();
  engine::driver::ScriptRunner runner(world_, {});
  const engine::driver::RunResult result = runner.Run(script);
  ASSERT_EQ(result.status, engine::driver::RunStatus::Passed) << result.message;
  EXPECT_EQ(game->placed, c.placed);
  EXPECT_NEAR(a->transform().position().x, c.pieceAx, 1e-3f);
  EXPECT_NEAR(b->transform().position().x, c.pieceBx, 1e-3f);
}

// Piece A is at screen (300, 500), its slot at (700, 500); piece B at (300, 200), its slot at (700, 200).
const FingerCase kCases[] = {
    {"OneFinger", "touch-down 300 500\ntouch-move 700 500\ntouch-up\n", {0}, 2.0f, -2.0f},
    {"SecondFingerDownAndUpDuringTheDrag",
     "touch-down 300 500\ntouch-move 400 500\ntouch-down 1 900 900\ntouch-move 600 500\ntouch-up 1\n"
     "touch-move 700 500\ntouch-up\n",
     {0}, 2.0f, -2.0f},
    {"SecondFingerMovingToTheSlotMovesNothing",
     "touch-down 300 500\ntouch-down 1 100 100\ntouch-move 1 700 500\ntouch-up 1\ntouch-up\n", {}, -2.0f, -2.0f},
    {"SecondFingerOnTheOtherPieceLeavesIt",
     "touch-down 300 500\ntouch-down 1 300 200\ntouch-move 1 700 200\ntouch-move 700 500\ntouch-up 1\ntouch-up\n",
     {0}, 2.0f, -2.0f},
    {"FirstFingerLiftedFirstEndsTheDragWhereItWas",
     "touch-down 300 500\ntouch-move 500 500\ntouch-down 1 500 500\ntouch-up\ntouch-move 1 700 500\ntouch-up 1\n",
     {}, 0.0f, -2.0f},
    {"AFingerRestingBeforeThePressTakesTheReader",
     "touch-down 1 100 100\ntouch-down 300 500\ntouch-move 700 500\ntouch-up\ntouch-up 1\n", {}, -2.0f, -2.0f},
    {"AfterBothLiftTheNextPressDragsAgain",
     "touch-down 1 100 100\ntouch-down 300 500\ntouch-up\ntouch-up 1\ntouch-down 300 500\ntouch-move 700 500\n"
     "touch-up\n",
     {0}, 2.0f, -2.0f},
};

INSTANTIATE_TEST_SUITE_P(Fingers, DragFingersTest, ::testing::ValuesIn(kCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
