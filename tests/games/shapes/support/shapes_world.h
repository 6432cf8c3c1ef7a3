#pragma once
// A world for the shape-game tests: the game test world with the main camera at orthographic size 5 on a
// 1000 x 1000 screen (100 pixels a unit, the origin at the screen's centre), touches given in world units.
#include "games/support/game_test_world.h"

class ShapesWorld : public GameTestWorld {
 public:
  ShapesWorld() : GameTestWorld("shapes", 1000, 1000) {}

  static engine::Vector2 Pixel(engine::Vector3 at) { return {500 + at.x * 100, 500 + at.y * 100}; }
  void Down(engine::Vector3 at);
  void Move(engine::Vector3 at);
  void Up();
  // Down at `from`, four moves to `to`, up: one frame each.
  void Drag(engine::Vector3 from, engine::Vector3 to);
};
