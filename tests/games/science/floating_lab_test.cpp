// The floating and sinking lab: its copy and restack rules, and the content package played with touches.
#include "engine/content/package.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/rendering/sprite_renderer.h"
#include "games/science/floating/floating_objects_controller.h"
#include "games/science/floating/floating_rules.h"
#include "games/science/support/science_lab.h"
#include "games/tracing/support/tracing_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;
using science::floating::TrayCopyOrder;

// Checks the floating lab's rules for copying templates and timing splashes, then plays the lab by
// touch and lets its physics run. Begin makes six copies in the tray row. Drag carries one out,
// and where it is released decides whether it falls into the water or is set above the tank. Tests
// that need a settled result then step frames before they look. The copies sit in shuffled places,
// so a test that needs a certain kind searches for it by name.
struct CopyOrderCase {
  int templates;
  std::vector<int> order;
};

class TrayCopyOrderTest : public ::testing::TestWithParam<CopyOrderCase> {};

// The result is template indices, six at most, going round all but the last: with 4 templates the
// index runs 0, 1, 2 and starts over.
TEST_P(TrayCopyOrderTest, WalksTheTemplatesButNeverTheLast) {
  EXPECT_EQ(TrayCopyOrder(GetParam().templates), GetParam().order);
}

// With 8 templates six copies end before the round does, so 5 is the highest index used. With 1
// template nothing is left once the last is excluded, and the order is empty, as it is for 0.
INSTANTIATE_TEST_SUITE_P(Counts, TrayCopyOrderTest,
                         ::testing::Values(CopyOrderCase{3, {0, 1, 0, 1, 0, 1}}, CopyOrderCase{2, {0, 0, 0, 0, 0, 0}},
                                           CopyOrderCase{4, {0, 1, 2, 0, 1, 2}}, CopyOrderCase{8, {0, 1, 2, 3, 4, 5}},
                                           CopyOrderCase{1, {}}, CopyOrderCase{0, {}}));

// The sign of the speed is dropped: -10 * 2 / 40 is -0.5 and gives the same 1.265 as 0.5, which is
// 0.035 above the 1.23 of a still entry.
TEST(SplashLifetimeTest, GrowsWithTheEntrySpeedEitherWay) {
  EXPECT_NEAR(science::floating::SplashLifetime(-10.0f * 2.0f / 40.0f), 1.265f, 1e-5f);
  EXPECT_NEAR(science::floating::SplashLifetime(0.5f), 1.265f, 1e-5f);
  EXPECT_NEAR(science::floating::SplashLifetime(0.0f), 1.23f, 1e-5f);
}

class FloatingLabTest : public ::testing::Test {
 protected:
  void Begin() { loaded_.Begin(w, 2); }
  // Takes 0 to 5 after Begin; at() throws when there are fewer copies, so a failed set-up cannot
  // read past the end.
  GameObject* Copy(int i) const { return game->copies().at(static_cast<std::size_t>(i)).Get(); }
  static int Order(const GameObject* go) { return go->GetComponent<engine::SpriteRenderer>()->sortingOrder(); }
  // Moves in five equal steps, so the game sees a path and not one jump. From 0 to -2 the touch
  // passes -0.4, -0.8, -1.2 and -1.6 before it is released at -2.
  void Drag(Vector3 from, Vector3 to) {
    w.Down(from);
    for (int step = 1; step <= 5; ++step) w.Move(from + (to - from) * (static_cast<float>(step) / 5.0f));
    w.Up();
  }
  // Counts by the name a clone gets from its template, so it depends on the template being called
  // "Splash".
  static int Splashes() {
    int count = 0;
    for (auto* renderer : engine::Object::FindObjectsOfType<engine::SpriteRenderer>()) {
      count += renderer->gameObject().name() == "Splash(Clone)" ? 1 : 0;
    }
    return count;
  }

  // The world comes first and loaded_ before the two pointers read from it; members are
  // initialised in this order.
  TracingWorld w;
  ScienceLab<FloatingObjectsController> loaded_{"FloatingObjects"};
  GameObject* lab = loaded_.lab;
  FloatingObjectsController* game = loaded_.game;
};

TEST_F(FloatingLabTest, SetUpMakesSixKinematicCopiesRaisedInTheRowFromAllButTheLastTemplate) {
  Begin();
  ASSERT_TRUE(game->started());
  GameObject* row = GameObject::Find("Lab/Tank/Row");
  ASSERT_NE(row, nullptr);
  int fromWood = 0;
  for (int i = 0; i < 6; ++i) {
    GameObject* copy = Copy(i);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().parent(), &row->transform());
    // The row is spaced by 2 from -3, so the six copies stand at local x -3, -1, 1, 3, 5 and 7.
    EXPECT_FLOAT_EQ(copy->transform().localPosition().x, 2.0f * static_cast<float>(i) - 3.0f);
    EXPECT_EQ(copy->GetComponent<engine::Rigidbody2D>()->bodyType(), engine::RigidbodyType2D::Kinematic);
    EXPECT_EQ(Order(copy), 101);
    // Duck is the last template, the one the copy order leaves out.
    EXPECT_NE(copy->name(), "Duck(Clone)");
    fromWood += copy->name() == "Wood(Clone)" ? 1 : 0;
  }
  EXPECT_EQ(fromWood, 2);
  EXPECT_NE(GameObject::Find("Lab/Tank/Row/RightPlace 5"), nullptr);
  EXPECT_FLOAT_EQ(GameObject::Find("Lab/Tank/Row/RightPlace 0")->transform().position().y, 10.0f);
}

TEST_F(FloatingLabTest, ADroppedCopyFallsIntoTheWaterWithASplashAndRestacksToItsTemplateOrder) {
  Begin();
  GameObject* copy = Copy(1);
  const Vector3 from = copy->transform().position();
  Drag(from, {-2, 1.5f, 0});
  EXPECT_NEAR(copy->transform().position().x, -2.0f, 0.05f);
  EXPECT_EQ(copy->tag(), "object");
  EXPECT_EQ(copy->transform().parent(), &GameObject::Find("Lab/Tank/Water")->transform());
  EXPECT_EQ(copy->GetComponent<engine::Rigidbody2D>()->bodyType(), engine::RigidbodyType2D::Dynamic);
  EXPECT_FALSE(copy->GetComponent<engine::Collider2D>()->isTrigger());
  // In the tray the order was 101; the release itself puts it back to 1, before any further frame
  // runs.
  EXPECT_EQ(Order(copy), 1);

  // A splash is short-lived, so the highest count over the fall is kept; a single look after 60
  // frames could come before or after it.
  int most = 0;
  for (int f = 0; f < 60; ++f) {
    w.Frames();
    most = std::max(most, Splashes());
  }
  EXPECT_GE(most, 1);
  // 150 frames are 2.5 s at 60 a second, well past a splash's lifetime, so none may be left.
  w.Frames(150);
  EXPECT_EQ(Splashes(), 0);

  // Picked again and dropped again: +10 while held, back to the template's order after.
  const Vector3 at = copy->transform().position();
  w.Down(at);
  EXPECT_EQ(Order(copy), 11);
  w.Move(at + Vector3{0.5f, 0.5f, 0});
  w.Up();
  EXPECT_EQ(Order(copy), 1);
}

TEST_F(FloatingLabTest, WoodFloatsAtTheSurfaceAndStoneSinksToTheFloor) {
  Begin();
  GameObject* wood = nullptr;
  GameObject* stone = nullptr;
  // Takes the first copy of each kind among the first five places; the sixth stands farthest along
  // the row and is not used.
  for (int i = 0; i < 5; ++i) {
    if (Copy(i)->name() == "Wood(Clone)" && wood == nullptr) wood = Copy(i);
    if (Copy(i)->name() == "Stone(Clone)" && stone == nullptr) stone = Copy(i);
  }
  if (wood == nullptr || stone == nullptr) GTEST_SKIP() << "the shuffle put both of a kind off screen";
  // The two are dropped six units apart, which keeps them from meeting on the way down.
  Drag(wood->transform().position(), {-3, 1, 0});
  Drag(stone->transform().position(), {3, 1, 0});
  // Ten seconds let the wood stop bobbing about the surface at y = 0 and the stone reach the floor
  // and come to rest.
  w.Frames(600);
  EXPECT_NEAR(wood->transform().position().y, 0.0f, 0.3f);
  EXPECT_LT(stone->transform().position().y, -2.5f);
  EXPECT_LT(std::fabs(stone->GetComponent<engine::Rigidbody2D>()->velocity().x), 0.05f);
}

TEST_F(FloatingLabTest, ACopyDroppedAwayFromTheWaterLandsAboveTheTankAtAWholeX) {
  Begin();
  GameObject* copy = Copy(2);
  const Vector3 from = copy->transform().position();
  // Beside the row, outside the drop area and off the water area.
  Drag(from, from + Vector3{0.2f, 0.3f, 0});
  const Vector3 at = copy->transform().position();
  EXPECT_FLOAT_EQ(at.y, 2.0f);
  // A whole x, set through the parent's transform: read back within float rounding of it.
  EXPECT_FLOAT_EQ(at.x, std::round(at.x));
  // Rounded before the range check, because a value a hair below -3 would otherwise fail although
  // the place is right.
  EXPECT_GE(std::round(at.x), -3.0f);
  EXPECT_LE(std::round(at.x), 2.0f);
}

TEST_F(FloatingLabTest, ATapOnTheTrayButtonSlidesTheTrayOutAndBackAndTheButtonStaysOnTheScreen) {
  Begin();
  GameObject* tray = GameObject::Find("Lab/Ui/TrayHolder/Tray");
  auto* button = GameObject::Find("Lab/Ui/TrayHolder/Tray/TrayButton")->GetComponent<engine::Button>();
  const Vector3 rest = tray->transform().localPosition();
  // The button is a child of the tray and moves with it, so its position is read at each tap. It
  // must lie at least 40 pixels inside the 1000-pixel screen on either side, in both tray
  // positions.
  const auto tap = [&] {
    const Vector3 at = button->transform().position();
    const engine::Vector2 screen = w.Screen(at);
    EXPECT_TRUE(screen.x > 40 && screen.x < 960 && screen.y > 40 && screen.y < 960) << screen.x << " " << screen.y;
    w.Down(at);
    w.Up();
  };
  tap();
  // The button is off while the tray slides, so a second tap must wait; 12 frames cover the slide.
  EXPECT_FALSE(button->interactable());
  w.Frames(12);
  EXPECT_TRUE(button->interactable());
  // moveBack tells which way the next tap goes: true with the tray out, false once it is home
  // again.
  EXPECT_TRUE(game->moveBack);
  EXPECT_FLOAT_EQ(tray->transform().localPosition().x, 256.0f);
  tap();
  w.Frames(12);
  EXPECT_FALSE(game->moveBack);
  EXPECT_FLOAT_EQ(tray->transform().localPosition().x, rest.x);
  EXPECT_FLOAT_EQ(button->transform().localEulerAngles().z, 180.0f);
}

TEST_F(FloatingLabTest, TooFewTemplatesAreLoggedAndTheLabDoesNothing) {
  ASSERT_NE(game, nullptr);
  // Cut down before Begin, which reads the list. One template would leave no candidate to copy, so
  // the lab refuses to start and makes no copies.
  game->trayObjects.resize(1);
  Begin();
  EXPECT_FALSE(game->started());
  EXPECT_TRUE(game->copies().empty());
  EXPECT_TRUE(w.log.Contains("needs at least two trayObjects"));
}

}  // namespace
