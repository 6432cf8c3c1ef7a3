#pragma once
// Food: one food of the feed-the-aliens game (a sprite renderer and a 2D box collider on its object).
//
// Awake remembers where it stands (`basePosition`, its home) and finds the scene's single FeedTheAliens (inactive
// ones included, since the level part may still be hidden). Two motions, each a routine on the food:
// - Correct(mouth): the fly-in, once: position and scale interpolate from where they are to the mouth's current
//   position and to zero over exactly 1 s (t = seconds since the start, clamped to 1); when both are reached the
//   game's food count drops by one and the food is destroyed at once.
// - ResetPosition(): unless the fly-in started, straight toward home at 100 units per second; on arrival the
//   game's input opens again (GameIsRunning = false).
//
// Fields (game-set): basePosition, isCorrectPlaying, feedTheAliens.

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/math/vector3.h"
#include "engine/routine.h"

class FeedTheAliens;

class Food : public engine::Behaviour {
  ENGINE_COMPONENT(Food, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Food>& t);

  static constexpr float kHomeSpeed = 100.0f;  // units per second
  static constexpr float kFlyInSeconds = 1.0f;

  engine::Routine Correct(engine::Ref<engine::GameObject> dahan);
  engine::Routine ResetPosition();

  engine::Vector3 basePosition;
  bool isCorrectPlaying = false;
  engine::Ref<FeedTheAliens> feedTheAliens;

 protected:
  void Awake() override;
};
