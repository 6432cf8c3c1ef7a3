// The jumping-pets game's columns in a small world: one column open at a time in order, the third tap of a pet
// closing every pad, a second pad of the open column refused while the first waits its jump, and taps on pads
// already used refused.
#include "games/numbers/jumping_pets/hover_controller.h"
#include "games/numbers/jumping_pets/jumping_pets_game.h"

#include "engine/engine.h"
#include "engine/physics/shape_colliders2d.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;

class JumpingPetsColumns : public testing::Test {
 protected:
  JumpingPetsColumns() {
    GameObject* root = GameObject::Create("Game");
    game = root->AddComponent<JumperMathController>();
    for (int i = 0; i < 9; ++i) {
      GameObject* pad = GameObject::Create("Hover (" + std::to_string(i + 1) + ")");
      pad->AddComponent<engine::BoxCollider2D>()->SetEnabled(false);
      auto* controller = pad->AddComponent<HoverController>();
      controller->mono = engine::Ref<engine::Component>(game);
      controller->index = i;
      game->hovers.emplace_back(pad);
    }
    game->whichLock = {true, false, false};
    game->petsMove = {false, false, false};
    world.Step(0.02);
  }

  HoverController* Pad(int i) const { return game->hovers[static_cast<std::size_t>(i)]->GetComponent<HoverController>(); }
  std::vector<int> Open() const {
    std::vector<int> open;
    for (int i = 0; i < 9; ++i) {
      if (Pad(i)->Collider()->enabled()) open.push_back(i);
    }
    return open;
  }
  void Seconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 50); ++i) world.Step(1.0 / 50.0);
  }

  engine::LogCapture log;
  engine::World world;
  JumperMathController* game;
};

TEST_F(JumpingPetsColumns, OneColumnOpensAtATimeAndTheThirdTapClosesAll) {
  game->FreeColumns();
  EXPECT_EQ(Open(), (std::vector<int>{0, 3, 6}));
  game->LockColumns(3);
  EXPECT_EQ(Open(), (std::vector<int>{1, 4, 7}));
  game->LockColumns(7);
  EXPECT_EQ(Open(), (std::vector<int>{2, 5, 8}));
  game->LockColumns(2);
  EXPECT_TRUE(Open().empty());
  EXPECT_EQ(game->counter, 0);
  EXPECT_EQ(game->whichLock, (std::vector<bool>{false, true, false}));  // the next FreeColumns would open column 1
  game->whichLock[0] = true;  // as the pads' flight up does
  game->FreeColumns();
  EXPECT_EQ(Open(), (std::vector<int>{0, 3, 6}));
}

TEST_F(JumpingPetsColumns, TheOpenColumnTakesOnePadAtATime) {
  game->FreeColumns();
  Pad(0)->Tap();
  Pad(3)->Tap();  // within the first tap's 0.3 s: refused
  Seconds(0.4);
  EXPECT_TRUE(Pad(0)->hasBeenClicked);
  EXPECT_FALSE(Pad(3)->hasBeenClicked);
  EXPECT_EQ(game->hoversJumpedOn, (std::vector<int>{0}));
  EXPECT_EQ(Open(), (std::vector<int>{1, 4, 7}));
  Pad(0)->Tap();  // used before: refused
  game->IsCanClickHover = false;
  Pad(4)->Tap();  // a pet is jumping: refused
  Seconds(0.4);
  EXPECT_EQ(game->hoversJumpedOn, (std::vector<int>{0}));
  EXPECT_FALSE(Pad(4)->hasBeenClicked);
}

}  // namespace
