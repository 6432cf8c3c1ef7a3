/*
 * Turns pointer input into the angles of two clock hands. Update reads the pointer once a frame
 * and keeps DragStart set between press and release; FollowPointer then hands the angles on
 * through fields that GetVariables fills. The hour base in LitFirstRotate and placeBig carries
 * over from frame to frame, so a turn depends on the turns before it. CheckTime reads the result
 * back from the hands themselves, not from those fields.
 */
#include "games/numbers/clock/minute_hand_drag.h"

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/physics/physics2d.h"
#include "games/numbers/clock/digital_clock.h"

namespace {

enum Problem : unsigned { kNoHands, kNoCamera, kNoDisplay };

engine::Quaternion ZRotation(float degrees) { return engine::Quaternion::Euler(0.0f, 0.0f, degrees); }

}  // namespace

void Memorize_Clock_Game_Drag_Tick_Script::Describe(engine::TypeBuilder<Memorize_Clock_Game_Drag_Tick_Script>& t) {
  t.Field("target1", &Memorize_Clock_Game_Drag_Tick_Script::target1);
  t.Field("target2", &Memorize_Clock_Game_Drag_Tick_Script::target2);
  t.Field("Big", &Memorize_Clock_Game_Drag_Tick_Script::Big);
  t.Field("DigitalClock", &Memorize_Clock_Game_Drag_Tick_Script::DigitalClock);
  t.Field("LitFirstRotate", &Memorize_Clock_Game_Drag_Tick_Script::LitFirstRotate);
  t.Field("placeBig", &Memorize_Clock_Game_Drag_Tick_Script::placeBig);
}

int Memorize_Clock_Game_Drag_Tick_Script::getClosestMinusOneInList(std::span<const float> list, float number) {
  return clocks::HourMarkIndex(list, number);
}

void Memorize_Clock_Game_Drag_Tick_Script::Start() {
  engine::Transform* minute = target1.Get();
  engine::Transform* hour = target2.Get();
  if (minute == nullptr || hour == nullptr) {
    warnings_.Warn(kNoHands, *this, "target1 or target2 is missing: the clock does not move");
    return;
  }
  transform().SetParent(minute);
  minute->SetRotation(ZRotation(engine::Mathf::Round(minute->localEulerAngles().z)));
  // The lookup works on angles from -360 to 0: an hour hand at z 270 is looked up as -90. It gives
  // an index, which is turned back into that mark's angle here.
  LitFirstRotate = HoursEuler[static_cast<std::size_t>(
      getClosestMinusOneInList(HoursEuler, hour->localEulerAngles().z - 360.0f))];
}

void Memorize_Clock_Game_Drag_Tick_Script::GetVariables() {
  engine::Transform* minute = target1.Get();
  engine::Camera* camera = engine::Camera::main();
  if (minute == nullptr || camera == nullptr) return;
  const clocks::HandTrig trig = clocks::MinuteHandTrig(minute->localEulerAngles().z);
  Target1Angle = trig.target1Angle;
  Radian = trig.radian;
  Sinus = trig.sinus;
  Cosinus = trig.cosinus;
  orbVector = mousePos - camera->WorldToScreenPoint(minute->position());
  angle = clocks::DirectionDegrees(orbVector.x, orbVector.y);
}

void Memorize_Clock_Game_Drag_Tick_Script::MoveHourHand(const clocks::HandTrig& trig, engine::Transform& hourHand) {
  clocks::HourBase base{LitFirstRotate, placeBig};
  const auto z = clocks::HourHandZ(trig, base);
  // The base goes back into the fields even when z is empty, so a changed base is kept though the
  // hand does not turn this frame.
  LitFirstRotate = base.litFirstRotate;
  placeBig = base.placeBig;
  if (z) hourHand.SetRotation(ZRotation(*z));
}

void Memorize_Clock_Game_Drag_Tick_Script::Update() {
  engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) {
    warnings_.Warn(kNoCamera, *this, "no main camera: the clock reads no touches");
    return;
  }
  mousePos = engine::Input::mousePosition();
  touchPos = camera->ScreenToWorldPoint(mousePos);
  // Big is tested for null first: a press over nothing could otherwise compare equal to an empty
  // Big and start a drag.
  if (engine::Input::GetMouseButtonDown(0) && Big.Get() != nullptr &&
      engine::Physics2D::OverlapPoint({touchPos.x, touchPos.y}) == Big.Get()) {
    DragStart = true;
  }
  if (DragStart) FollowPointer();
  // This follows FollowPointer, so the hands take the release position before the time is checked.
  if (engine::Input::GetMouseButtonUp(0)) {
    DragStart = false;
    CheckTime();
  }
}

void Memorize_Clock_Game_Drag_Tick_Script::FollowPointer() {
  engine::Transform* minute = target1.Get();
  engine::Transform* hour = target2.Get();
  if (minute == nullptr || hour == nullptr) {
    warnings_.Warn(kNoHands, *this, "target1 or target2 is missing: the clock does not move");
    return;
  }
  GetVariables();
  // The hour rule gets the minute hand's angles from before this frame's turn, so it must run
  // ahead of the SetRotation below, which takes an angle of 90 to z 0.
  MoveHourHand(clocks::HandTrig{Target1Angle, Radian, Sinus, Cosinus}, *hour);
  minute->SetRotation(ZRotation(angle - 90.0f));
}

void Memorize_Clock_Game_Drag_Tick_Script::CheckTime() {
  Memorize_Digital_Clock* display = DigitalClock.Get();
  engine::Transform* minute = target1.Get();
  engine::Transform* hour = target2.Get();
  if (display == nullptr || minute == nullptr || hour == nullptr) {
    warnings_.Warn(kNoDisplay, *this, "DigitalClock or a hand is missing: the time is not checked");
    return;
  }
  // Subtracting from 360 makes the angles clockwise: a minute hand at z 270 is passed as 90, a
  // quarter past. A hand at z 0 is passed as 360, not 0.
  if (display->Check_Is_Time_Correct(360.0f - minute->localEulerAngles().z, 360.0f - hour->localEulerAngles().z)) {
    engine::Debug::Log("Time Is Correct");
  }
}
