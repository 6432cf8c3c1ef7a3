#pragma once
// Memrize_ClockGame_Time_Check: a stand-alone check that two hand angles show the time written in a UI text.
// Nothing in the clock scene calls it (the digital display judges the hands there); content may carry it, and
// code holding it may ask it. The rules are CheckTimeTextExact (clock_time_checks.h): the text must be "H:M"
// with whole numbers, the tolerance `WrongMin` is in minutes.
//
// Fields: Time (the UI text with the wanted time), WrongMin (default 3).
#include <span>

#include "engine/behaviour.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui/text.h"

class Memrize_ClockGame_Time_Check : public engine::Behaviour {
  ENGINE_COMPONENT(Memrize_ClockGame_Time_Check, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Memrize_ClockGame_Time_Check>& t);

  // The minute hand's and the hour hand's clock angles (degrees clockwise from 12). No text: false.
  bool Check_Is_Time_Correct(float BigTicEuler, float LitTikEuler) const;
  static bool IsBetween(float testValue, float bound1, float bound2);
  static float getClosestInList(std::span<const float> list, float number);

  engine::Ref<engine::Text> Time;
  float WrongMin = 3.0f;
};
