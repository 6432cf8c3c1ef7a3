#pragma once
// BoxScript: a box on the hear-and-tap machine's conveyor. Every frame while `isRunning` it moves right by Speed x
// the frame time (world units); once its x is at least the main camera's x + 2 x cameraWidth it destroys its own
// object. cameraWidth is half the main camera's view width, taken at Start (orthographic size x aspect); without
// a main camera the box moves but is never removed by itself.
//
// Fields: isRunning (true when made), cameraWidth. Entry points: StartAnimation, StopAnimation.

#include "engine/behaviour.h"

class BoxScript : public engine::Behaviour {
  ENGINE_COMPONENT(BoxScript, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<BoxScript>& t);

  static constexpr float Speed = 1.0f;  // world units per second

  void StartAnimation() { isRunning = true; }
  void StopAnimation() { isRunning = false; }

  bool isRunning = true;
  float cameraWidth = 0.0f;

 protected:
  void Start() override;
  void Update() override;
};
