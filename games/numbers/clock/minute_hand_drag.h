#pragma once
// Memorize_Clock_Game_Drag_Tick_Script: the child drags the clock's minute hand; the hour hand follows (the
// hour rule of clock_hand_rules.h), and every release of the primary button asks the digital display whether
// the hands show the wanted time ("Time Is Correct" in the log when they do; nothing else follows).
// - Start: the object becomes a child of the minute hand; the minute hand is set to its z angle rounded to a
//   whole degree; LitFirstRotate = the z of the hour mark the hour hand has passed.
// - Update: a press whose world point picks `Big` starts the drag; while dragging, GetVariables, the hour rule
//   on `target2`, then `target1` points at the pointer (z = angle - 90); a release ends the drag and checks.
// LitFirstRotate and placeBig are shared with the display's sweep, which writes them in its own Update.
// Missing hands or camera: the frame does nothing (one log line each); a missing display: no check (logged once).
//
// Fields: target1, target2, Big, DigitalClock, LitFirstRotate, placeBig.
#include <array>
#include <span>

#include "engine/behaviour.h"
#include "engine/component.h"
#include "engine/math/vector3.h"
#include "engine/physics/shape_colliders2d.h"
#include "engine/ref.h"
#include "engine/transform.h"
#include "games/numbers/clock/clock_hand_rules.h"
#include "gamekit/hints/warn_once.h"

class Memorize_Digital_Clock;

class Memorize_Clock_Game_Drag_Tick_Script : public engine::Behaviour {
  ENGINE_COMPONENT(Memorize_Clock_Game_Drag_Tick_Script, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Memorize_Clock_Game_Drag_Tick_Script>& t);

  static int getClosestMinusOneInList(std::span<const float> list, float number);
  void GetVariables();
  // The hour rule for this frame's minute-hand angles, with this component's LitFirstRotate and placeBig: turns
  // `hourHand` (or leaves it when the rule gives no value). The display's sweep calls it too.
  void MoveHourHand(const clocks::HandTrig& trig, engine::Transform& hourHand);

  engine::Ref<engine::Transform> target1;
  engine::Ref<engine::Transform> target2;
  engine::Ref<engine::BoxCollider2D> Big;
  engine::Ref<Memorize_Digital_Clock> DigitalClock;
  float LitFirstRotate = 0.0f;
  int placeBig = 0;

  bool DragStart = false;
  engine::Vector3 mousePos;
  engine::Vector3 touchPos;
  float Target1Angle = 0.0f;
  float Radian = 0.0f;
  float Sinus = 0.0f;
  float Cosinus = 0.0f;
  float angle = 0.0f;
  engine::Vector3 orbVector;
  std::array<float, 13> HoursEuler = clocks::kHoursEuler;

 protected:
  void Start() override;
  void Update() override;

 private:
  void FollowPointer();
  void CheckTime();

  hints::WarnOnce warnings_;
};
