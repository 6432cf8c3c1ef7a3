#pragma once
// Gear: a gear of the hear-and-tap machine. Every frame while `isRunning` it turns clockwise about z by Speed x
// the frame time (degrees), its other two angles unchanged. Start / stop come from the scenery runner.
//
// Fields: isRunning (true when made). Entry points: StartAnimation, StopAnimation.

#include "engine/behaviour.h"

class Gear : public engine::Behaviour {
  ENGINE_COMPONENT(Gear, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Gear>& t);

  static constexpr float Speed = 20.0f;  // degrees per second

  void StartAnimation() { isRunning = true; }
  void StopAnimation() { isRunning = false; }

  bool isRunning = true;

 protected:
  void Update() override;
};
