#pragma once
// Shahab: a meteor crossing the sky of the laser-ship game. At Start it is placed on a random edge point just
// outside the main camera's view and heads for a second, independent one (it may lie on the same edge); both
// stored points get z = 0, while the meteor starts at the depth the converted viewport point had. Its speed is drawn
// from [5, 8] units a second. Every frame it moves towards endPos by Speed x frame time and destroys itself once
// it is nearer than 0.1 to it.
//
// Draw order at Start: the start point (a, b, t, push distance), the end point (the same), the speed. A point:
// a and b integer draws in [1, 3), t in [0, 1], the viewport point of laser_ship::MeteorEdge(a, b, t) converted
// by the main camera and pushed outward by a draw in [1, 3] units. Without a main camera the meteor removes itself
// (logged).
//
// Designer fields: startPos, endPos, isMoving, Speed.

#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/math/vector3.h"

class Shahab : public engine::Behaviour {
  ENGINE_COMPONENT(Shahab, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Shahab>& t);

  // A random edge point of the camera's view, pushed out of it (see above).
  static engine::Vector3 RandomEdgePoint(const engine::Camera& camera);

  engine::Vector3 startPos;
  engine::Vector3 endPos;
  bool isMoving = false;
  float Speed = 0.0f;

 protected:
  void Start() override;
  void Update() override;
};
