/*
 * Lets a component judge hand angles against the time in its UI text, and hands all the arithmetic
 * to the shared functions in clocks.
 */
#include "games/numbers/clock/clock_time_check.h"

#include "games/numbers/clock/clock_time_checks.h"

void Memrize_ClockGame_Time_Check::Describe(engine::TypeBuilder<Memrize_ClockGame_Time_Check>& t) {
  t.Field("Time", &Memrize_ClockGame_Time_Check::Time);
  t.Field("WrongMin", &Memrize_ClockGame_Time_Check::WrongMin);
}

bool Memrize_ClockGame_Time_Check::Check_Is_Time_Correct(float BigTicEuler, float LitTikEuler) const {
  const engine::Text* text = Time.Get();
  if (text == nullptr) return false;
  // The text is read afresh on each call, so a changed label counts at once; WrongMin widens only
  // the minutes, not the hour.
  return clocks::CheckTimeTextExact(text->text(), BigTicEuler, LitTikEuler, WrongMin);
}

bool Memrize_ClockGame_Time_Check::IsBetween(float testValue, float bound1, float bound2) {
  return clocks::IsBetween(testValue, bound1, bound2);
}

float Memrize_ClockGame_Time_Check::getClosestInList(std::span<const float> list, float number) {
  return clocks::ClosestInList(list, number);
}
