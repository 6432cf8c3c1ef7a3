#pragma once
// TransformScale: pulses the object's scale on the chosen axes towards targetScale and, with loop, back to the
// scale it had at Start, at `speed` scale units per second (rules: maths/follower_rules.h). Start takes the
// start scale and runs when runOnStart; Run() starts it; Stop() halts it where it is and points it at
// targetScale again.
//
// Designer fields: runOnStart, isRunning, speed, scaleX, scaleY, scaleZ, targetScale, initalScale, tempScale,
// tepmTarget, loop.
#include "engine/behaviour.h"
#include "engine/math/vector3.h"

class TransformScale : public engine::Behaviour {
  ENGINE_COMPONENT(TransformScale, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<TransformScale>& t);

  void Run() { isRunning = true; }
  void Stop();
  void Scale();

  bool runOnStart = false;
  bool isRunning = false;
  float speed = 4.0f;
  bool scaleX = false;
  bool scaleY = false;
  bool scaleZ = false;
  engine::Vector3 targetScale{0, 0, 0};
  engine::Vector3 initalScale;
  engine::Vector3 tempScale;
  engine::Vector3 tepmTarget;
  bool loop = false;

 protected:
  void Start() override;
  void Update() override;
};
