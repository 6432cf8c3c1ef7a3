#pragma once
// Memorize_ShapeGame_Kharchang_OnHandler: the shape jigsaw whose pieces ride in on crabs. Piece i waits half its
// bubble's sprite height above the bubble of a crab (the bubbles of the first n crabs, shuffled). At set-up the
// crabs start running; the stop positions (children of KharChangeAreaPos, turned by 180 degrees; those past the
// pieces hidden) pull crab k at 1 unit a second until it is within a squared distance of 0.05, where it stops
// running. One frame after the last arrives, CanDrag opens play. Until then no touch is read and the pieces ride
// on their crabs; afterwards a wrongly dropped piece glides back onto its crab's bubble. After every release the
// drag hint is armed for the lowest-numbered unplaced piece (7 s without a drop), and stays off once all are
// placed. Everything else is ShapeJigsawCore's.
//
// Designer fields: those of the shape jigsaw, with Hand_Helper second, KharChangScripts and KharChangeAreaPos
// after BackGroundAudioClip and CanDrag after levelAsset. Entry points: StartGame, GameOver, EndGameCall,
// SetNewObjectToHandHelper.

#include <vector>

#include "engine/routine.h"
#include "gamekit/hints/memorize_hand_helper.h"
#include "games/shapes/crab_jigsaw/memorize_shape_game_kharchang_kharchang.h"
#include "games/shapes/jigsaw/shape_jigsaw_core.h"

class Memorize_ShapeGame_Kharchang_OnHandler : public ShapeJigsawCore {
  ENGINE_COMPONENT(Memorize_ShapeGame_Kharchang_OnHandler, ShapeJigsawCore)

 public:
  static void Describe(engine::TypeBuilder<Memorize_ShapeGame_Kharchang_OnHandler>& t);

  static constexpr float kCrabSpeed = 1.0f;          // units per second
  static constexpr float kArrivedSquared = 0.05f;    // squared 2D distance
  static constexpr int kHintIdleSeconds = 7;

  engine::Routine KharchangGotoAreaPoses();
  void SetNewObjectToHandHelper();

  engine::Ref<Memorize_HandHelper_OnHandler> Hand_Helper;
  std::vector<engine::Ref<Memorize_ShapeGame_Kharchang_Kharchang>> KharChangScripts;
  engine::Ref<engine::Transform> KharChangeAreaPos;
  bool CanDrag = false;

 protected:
  bool ArrangeHomes(int pieces) override;
  engine::Vector3 HomeOf(int i) const override;
  bool Glides() const override { return ShapeJigsawCore::Glides() || !CanDrag; }
  bool HidesPiecesGroupRenderer() const override { return false; }
  void AfterRelease() override { SetNewObjectToHandHelper(); }

 private:
  void SetRunning(int crab, bool running);
  int walkingPieces_ = 0;
};
