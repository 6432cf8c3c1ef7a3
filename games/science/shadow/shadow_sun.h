#pragma once
// The sun of the sun-and-shadow lab and the shadows it poses.
//
// Memorize_ShadowGame_object: the three designer poses of one shadow (right-max, overhead, left-max; rotations in
// Euler degrees).
//
// Memorize_ShadowGame_Sun: a press on SunCollider starts a drag; while it lasts the pointer's angle about SunPoint
// (screen pixels, 0 to the right, 90 straight up) turns the sun and poses every shadow (child 1 of each entry of
// Objects) between its poses, as long as the tilt stays strictly within MaxSunAngle; outside that the sun stays
// where it was. UpdateShadows() poses the shadows for the sun point's current rotation. MaxSunAngle must be
// greater than 0 (a tilt limit of 0 or less poses nothing). Rules: docs/science.md.
//
// Designer fields: SunCollider, SunPoint, Objects, MaxSunAngle; DragStart and angle are readable state.
#include "engine/behaviour.h"
#include "engine/math/vector3.h"
#include "engine/physics/shape_colliders2d.h"
#include "games/science/shadow/shadow_rules.h"

#include <vector>

class Memorize_ShadowGame_object : public engine::Behaviour {
  ENGINE_COMPONENT(Memorize_ShadowGame_object, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Memorize_ShadowGame_object>& t);

  science::shadow::ShadowPose RightMax() const { return {RightMaxLocalPosition, RightMaxLocalRotation, RightMaxLocalScale}; }
  science::shadow::ShadowPose Current() const { return {CorrentLocalPosition, CorrentLocalRotation, CorrentLocalScale}; }
  science::shadow::ShadowPose LeftMax() const { return {LeftMaxLocalPosition, LeftMaxLocalRotation, LeftMaxLocalScale}; }

  engine::Vector3 RightMaxLocalPosition, RightMaxLocalRotation, RightMaxLocalScale;
  engine::Vector3 CorrentLocalPosition, CorrentLocalRotation, CorrentLocalScale;
  engine::Vector3 LeftMaxLocalPosition, LeftMaxLocalRotation, LeftMaxLocalScale;
};

class Memorize_ShadowGame_Sun : public engine::Behaviour {
  ENGINE_COMPONENT(Memorize_ShadowGame_Sun, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Memorize_ShadowGame_Sun>& t);

  void UpdateShadows();
  void GetVariables();

  engine::Ref<engine::BoxCollider2D> SunCollider;
  engine::Ref<engine::Transform> SunPoint;
  std::vector<engine::Ref<engine::Transform>> Objects;
  float MaxSunAngle = 53.0f;
  bool DragStart = false;
  engine::Vector3 mousePos;
  engine::Vector3 touchPos;
  float angle = 0.0f;
  engine::Vector3 orbVector;

 protected:
  void Update() override;

 private:
  // Poses every shadow for the tilt a = angle - 90.
  void PoseShadows(float a);
};
