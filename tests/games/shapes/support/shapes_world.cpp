/*
 * Drives one finger, number 0, at world points: each touch event is injected first and then a
 * frame runs so that the game sees it.
 */
#include "games/shapes/support/shapes_world.h"

#include "engine/input.h"

void ShapesWorld::Down(engine::Vector3 at) {
  engine::Input::InjectTouchDown(0, Pixel(at));
  Frames();
}

void ShapesWorld::Move(engine::Vector3 at) {
  engine::Input::InjectTouchMove(0, Pixel(at));
  Frames();
}

void ShapesWorld::Up() {
  engine::Input::InjectTouchUp(0);
  Frames();
}

void ShapesWorld::Drag(engine::Vector3 from, engine::Vector3 to) {
  Down(from);
  for (int i = 1; i <= 4; ++i) Move(engine::Vector3::Lerp(from, to, i / 4.0f));
  Up();
}
