/*
 * Reads a time back from the digit sprites, steps it by button, and sweeps the hands until they
 * show it. The images are the only store of the displayed time, so each operation first decodes
 * them through DisplayedDigit. GotoClockToTime checks the setup and raises BigTikShouldGo; Update
 * then runs one SweepStep per call until the stop test holds or something goes missing.
 */
#include "games/numbers/clock/digital_clock.h"

#include <string>

#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/rendering/animator.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "games/numbers/clock/clock_hand_rules.h"
#include "games/numbers/clock/minute_hand_drag.h"

namespace {

// Keys for warnings_, one per kind of problem. Callers share them: Step and GotoClockToTime both
// use kUnreadable, and the start of the sweep and its steps both use kNoHands.
enum Problem : unsigned { kUnreadable, kShortSprites, kNoHands, kOffTheFace, kNoImage };

engine::Quaternion ZRotation(float degrees) { return engine::Quaternion::Euler(0.0f, 0.0f, degrees); }

}  // namespace

// The angle and trig fields are not registered; GetVariables refills them before each sweep step
// uses them.
void Memorize_Digital_Clock::Describe(engine::TypeBuilder<Memorize_Digital_Clock>& t) {
  t.Field("HourNumOne", &Memorize_Digital_Clock::HourNumOne);
  t.Field("HourNumTwo", &Memorize_Digital_Clock::HourNumTwo);
  t.Field("MinNumOne", &Memorize_Digital_Clock::MinNumOne);
  t.Field("MinNumTwo", &Memorize_Digital_Clock::MinNumTwo);
  t.Field("Spr", &Memorize_Digital_Clock::Spr);
  t.Field("time", &Memorize_Digital_Clock::time);
  t.Field("WrongMin", &Memorize_Digital_Clock::WrongMin);
  t.Field("BikTik", &Memorize_Digital_Clock::BikTik);
  t.Field("LitTik", &Memorize_Digital_Clock::LitTik);
  t.Field("BigTikScript", &Memorize_Digital_Clock::BigTikScript);
  t.Field("HourNum", &Memorize_Digital_Clock::HourNum);
  t.Field("MinNum", &Memorize_Digital_Clock::MinNum);
  t.Field("BigTikShouldGo", &Memorize_Digital_Clock::BigTikShouldGo);
  t.Method("AddHour", &Memorize_Digital_Clock::AddHour);
  t.Method("AddMin", &Memorize_Digital_Clock::AddMin);
  t.Method("GotoClockToTime", &Memorize_Digital_Clock::GotoClockToTime);
}

// Matches sprites by name rather than by identity, and the first match wins, so names within Spr
// need to be distinct. Returns -1 when nothing matches. With more than ten entries in Spr the
// index can exceed 9, which is why callers check both ends.
int Memorize_Digital_Clock::DisplayedDigit(const engine::GameObject* digit) const {
  const engine::Image* image = digit != nullptr ? digit->GetComponent<engine::Image>() : nullptr;
  if (image == nullptr || image->sprite().get() == nullptr) return -1;
  const std::string& shown = image->sprite().get()->name;
  for (std::size_t d = 0; d < Spr.size(); ++d) {
    if (Spr[d].get() != nullptr && Spr[d].get()->name == shown) return static_cast<int>(d);
  }
  return -1;
}

// Does not filter unreadable digits: one shows up as "-1" inside the text, so a readable 0
// followed by an unreadable digit gives "0-1". DisplayedTime is the form that reports failure.
std::array<std::string, 2> Memorize_Digital_Clock::returnTime() const {
  return {std::to_string(DisplayedDigit(HourNumOne.Get())) + std::to_string(DisplayedDigit(HourNumTwo.Get())),
          std::to_string(DisplayedDigit(MinNumOne.Get())) + std::to_string(DisplayedDigit(MinNumTwo.Get()))};
}

std::optional<clocks::ClockTime> Memorize_Digital_Clock::DisplayedTime() const {
  const int digits[] = {DisplayedDigit(HourNumOne.Get()), DisplayedDigit(HourNumTwo.Get()),
                        DisplayedDigit(MinNumOne.Get()), DisplayedDigit(MinNumTwo.Get())};
  for (int d : digits) {
    if (d < 0 || d > 9) return std::nullopt;
  }
  return clocks::ClockTime{static_cast<float>(digits[0] * 10 + digits[1]),
                           static_cast<float>(digits[2] * 10 + digits[3])};
}

void Memorize_Digital_Clock::AddHour() { Step(HourNumOne.Get(), HourNumTwo.Get(), 11, "hour"); }

void Memorize_Digital_Clock::AddMin() { Step(MinNumOne.Get(), MinNumTwo.Get(), 59, "minute"); }

void Memorize_Digital_Clock::Step(engine::GameObject* tens, engine::GameObject* units, int last, const char* what) {
  const int tensDigit = DisplayedDigit(tens);
  const int unitsDigit = DisplayedDigit(units);
  // Both digits are checked before either changes, so an unreadable display is never half updated.
  if (tensDigit < 0 || unitsDigit < 0 || tensDigit > 9 || unitsDigit > 9) {
    warnings_.Warn(kUnreadable, *this, std::string("a digit shows no sprite of Spr: the ") + what + " stays");
    return;
  }
  // From 09 the hour goes to 10 and both images animate; from 10 to 11 only the units image does.
  const clocks::DisplayStep step = clocks::NextDisplayValue(tensDigit * 10 + unitsDigit, last);
  ShowDigit(tens, step.tens, step.tensAnimates);
  ShowDigit(units, step.units, true);
}

// A missing image or sprite returns before the animator is touched, so a digit that couldn't
// change doesn't animate either.
void Memorize_Digital_Clock::ShowDigit(engine::GameObject* digit, int value, bool animate) {
  engine::Image* image = digit != nullptr ? digit->GetComponent<engine::Image>() : nullptr;
  if (image == nullptr) {
    warnings_.Warn(kNoImage, *this, "a digit object has no Image: that digit stays");
    return;
  }
  if (value < 0 || static_cast<std::size_t>(value) >= Spr.size()) {
    warnings_.Warn(kShortSprites, *this, "Spr has no sprite for a digit: that digit stays");
    return;
  }
  image->SetSprite(Spr[static_cast<std::size_t>(value)]);
  if (!animate) return;
  if (engine::Animator* animator = digit->GetComponent<engine::Animator>()) animator->Play(std::int32_t{0});
}

void Memorize_Digital_Clock::GotoClockToTime() {
  engine::GameObject* minute = BikTik.Get();
  if (minute == nullptr || LitTik.Get() == nullptr || BigTikScript.Get() == nullptr) {
    warnings_.Warn(kNoHands, *this, "BikTik, LitTik or BigTikScript is missing: the hands do not sweep");
    return;
  }
  const auto shown = DisplayedTime();
  if (!shown) {
    warnings_.Warn(kUnreadable, *this, "a digit shows no sprite of Spr: the hands do not sweep");
    return;
  }
  // The stop test could never hold for such a time, so it has to be refused before the flag is
  // raised.
  if (shown->hours > 11.0f || shown->minutes > 59.0f) {
    warnings_.Warn(kOffTheFace, *this, "the displayed time is not on the face: the hands do not sweep");
    return;
  }
  BigTikShouldGo = true;
  engine::Transform& hand = minute->transform();
  // Starts from a whole degree, because the sweep moves in steps of one degree and minute marks
  // lie 6 degrees apart.
  hand.SetRotation(ZRotation(engine::Mathf::Round(hand.localEulerAngles().z)));
}

// Copies the minute hand's current angle and its rounded trig into the fields. Without a minute
// hand the earlier values remain.
void Memorize_Digital_Clock::GetVariables() {
  engine::GameObject* minute = BikTik.Get();
  if (minute == nullptr) return;
  const clocks::HandTrig trig = clocks::MinuteHandTrig(minute->transform().localEulerAngles().z);
  Target1Angle = trig.target1Angle;
  Radian = trig.radian;
  Sinus = trig.sinus;
  Cosinus = trig.cosinus;
}

bool Memorize_Digital_Clock::IsBetween(float testValue, float bound1, float bound2) {
  return clocks::IsBetween(testValue, bound1, bound2);
}

// The display is decoded on every call but matters only when `time` has no colon, so an unreadable
// digit doesn't affect a written time.
bool Memorize_Digital_Clock::Check_Is_Time_Correct(float BigTicEuler, float LitTikEuler) const {
  return clocks::CheckTimeWithDisplay(time, DisplayedTime(), BigTicEuler, LitTikEuler, WrongMin);
}

void Memorize_Digital_Clock::Update() {
  if (BigTikShouldGo) SweepStep();
}

// One degree per call, so the minute hand needs 360 calls for each hour the hour hand advances.
void Memorize_Digital_Clock::SweepStep() {
  engine::GameObject* minute = BikTik.Get();
  engine::GameObject* hour = LitTik.Get();
  Memorize_Clock_Game_Drag_Tick_Script* drag = BigTikScript.Get();
  const auto shown = DisplayedTime();
  if (minute == nullptr || hour == nullptr || drag == nullptr || !shown) {
    warnings_.Warn(kNoHands, *this, "the hands or the displayed time went missing: the sweep stops");
    // Lowering the flag ends the sweep for good; it takes another GotoClockToTime to start it
    // again.
    BigTikShouldGo = false;
    return;
  }
  GetVariables();
  // The target is read again at each step, so a button pressed during the sweep redirects it. The
  // buttons wrap at 11 and 59, which keeps the target on the face.
  HourNum = shown->hours;
  MinNum = shown->minutes;
  // The hour hand follows the minute angle from before this step, so it trails by 1/12 degree. The
  // stop test's rounding absorbs that: at 3:30 it compares about 255.08 + 15, which rounds to 270.
  drag->MoveHourHand(clocks::HandTrig{Target1Angle, Radian, Sinus, Cosinus}, hour->transform());
  minute->transform().SetRotation(ZRotation(Target1Angle - 1.0f));
  // Both angles are read back from the transforms after the moves, so the test judges the position
  // just set.
  if (clocks::SweepReached(minute->transform().localEulerAngles().z, hour->transform().localEulerAngles().z,
                           HourNum, MinNum)) {
    BigTikShouldGo = false;
  }
}
