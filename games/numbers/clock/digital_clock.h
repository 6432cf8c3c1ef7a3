#pragma once
// Memorize_Digital_Clock: the clock scene's digital display HH:MM, its three buttons and the check of the hands.
// - The four digit objects each carry an Image (showing a sprite of `Spr`, entry d for digit d) and an Animator.
//   A displayed digit is the index in `Spr` of the first sprite named like the image's sprite.
// - AddHour / AddMin: one step on (11 -> 0, 59 -> 0); the units digit's animator replays its state (hash 0), the
//   tens digit's only when its digit changes. The hands do not move.
// - GotoClockToTime: starts the sweep (the minute hand first set to its z rounded to a whole degree). Each Update
//   while it runs: the hour rule of the drag component `BigTikScript` on `LitTik`, the minute hand one degree
//   clockwise, then the stop test (clock_hand_rules.h: SweepReached) against the displayed time.
// - Check_Is_Time_Correct: CheckTimeWithDisplay (clock_time_checks.h) with `time`, `WrongMin` and, for a `time`
//   without ":", the displayed time.
// Bad data never stops the scene: a digit image showing no sprite of `Spr` makes the time unreadable (a button
// then does nothing, the sweep does not start, the check falls back on nothing and answers false); a displayed
// time the hands cannot show (hours above 11, minutes above 59) does not start the sweep, which would never stop;
// `Spr` too short for a digit leaves that image alone; missing objects skip their step. One log line per kind.
//
// Fields: HourNumOne, HourNumTwo, MinNumOne, MinNumTwo, Spr, time, WrongMin, BikTik, LitTik, BigTikScript, and
// the sweep's HourNum, MinNum, BigTikShouldGo.
// Entry points: AddHour, AddMin, GotoClockToTime.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/behaviour.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "games/numbers/clock/clock_time_checks.h"
#include "gamekit/hints/warn_once.h"

class Memorize_Clock_Game_Drag_Tick_Script;

class Memorize_Digital_Clock : public engine::Behaviour {
  ENGINE_COMPONENT(Memorize_Digital_Clock, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Memorize_Digital_Clock>& t);

  // [hour text, minute text]: each the tens image's displayed digit followed by the units image's ("07", "30").
  std::array<std::string, 2> returnTime() const;
  // The displayed time, or nullopt when an image shows no sprite of `Spr`.
  std::optional<clocks::ClockTime> DisplayedTime() const;

  void AddHour();
  void AddMin();
  void GotoClockToTime();
  void GetVariables();
  static bool IsBetween(float testValue, float bound1, float bound2);
  bool Check_Is_Time_Correct(float BigTicEuler, float LitTikEuler) const;

  engine::Ref<engine::GameObject> HourNumOne;
  engine::Ref<engine::GameObject> HourNumTwo;
  engine::Ref<engine::GameObject> MinNumOne;
  engine::Ref<engine::GameObject> MinNumTwo;
  std::vector<engine::SpriteRef> Spr;
  std::string time;
  int WrongMin = 0;
  engine::Ref<engine::GameObject> BikTik;
  engine::Ref<engine::GameObject> LitTik;
  engine::Ref<Memorize_Clock_Game_Drag_Tick_Script> BigTikScript;

  float HourNum = 0.0f;
  float MinNum = 0.0f;
  float Target1Angle = 0.0f;
  float Radian = 0.0f;
  float Sinus = 0.0f;
  float Cosinus = 0.0f;
  bool BigTikShouldGo = false;

 protected:
  void Update() override;

 private:
  int DisplayedDigit(const engine::GameObject* digit) const;
  void Step(engine::GameObject* tens, engine::GameObject* units, int last, const char* what);
  void ShowDigit(engine::GameObject* digit, int value, bool animate);
  void SweepStep();

  hints::WarnOnce warnings_;
};
