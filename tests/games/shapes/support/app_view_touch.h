#pragma once
// Touches on the app's own view for the shape-game tests: a ShapesWorld switched to orthographic size 4.5 on a
// 16:9 screen of 1600 x 900 pixels (100 pixels a unit, the origin at the screen's centre, half width 8), and one
// finger driven at world points, one frame per event.
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/screen.h"
#include "games/shapes/support/shapes_world.h"

class AppViewTouch {
 public:
  explicit AppViewTouch(ShapesWorld& world) : w_(world) {
    engine::Screen::SetResolution(1600, 900);
    engine::Camera::main()->SetOrthographicSize(4.5f);
  }
  static engine::Vector2 Pixel(engine::Vector3 at) { return {800 + at.x * 100, 450 + at.y * 100}; }
  void Down(engine::Vector3 at) {
    engine::Input::InjectTouchDown(0, Pixel(at));
    w_.Frames();
  }
  void Move(engine::Vector3 at) {
    engine::Input::InjectTouchMove(0, Pixel(at));
    w_.Frames();
  }
  void Up() {
    engine::Input::InjectTouchUp(0);
    w_.Frames();
  }

 private:
  ShapesWorld& w_;
};
