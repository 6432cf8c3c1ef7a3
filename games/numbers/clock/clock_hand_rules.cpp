/*
 * Turns hand angles into hour marks, hour-hand positions and the sweep's stop answer, and counts a
 * display value on by one. MinuteHandTrig prepares the rounded sine and cosine from which
 * HourHandZ picks a quarter. The only state is the HourBase the caller passes in, which must be
 * kept from one call to the next.
 */
#include "games/numbers/clock/clock_hand_rules.h"

#include <cmath>
#include <string>

#include "engine/math/mathf.h"
#include "games/numbers/clock/clock_time_checks.h"
#include "games/numbers/level_number.h"

namespace clocks {
namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;

}  // namespace

int HourMarkIndex(std::span<const float> list, float number) {
  if (list.empty()) return 0;
  // ClosestInList returns an actual entry of the list, so the exact float comparison below can
  // find it. For -45 the tie picks -60 (index 2), and -30 lies within 30, so the answer is 1.
  const float nearest = ClosestInList(list, number);
  std::size_t i = 0;
  while (i + 1 < list.size() && list[i] != nearest) ++i;
  if (i == 0) return 0;
  return std::fabs(list[i - 1] - number) <= 30.0f ? static_cast<int>(i - 1) : static_cast<int>(i);
}

float RoundToThousandths(float x) { return engine::Mathf::Round(x * 1000.0f) / 1000.0f; }

HandTrig MinuteHandTrig(float minuteZ) {
  HandTrig trig;
  trig.target1Angle = minuteZ;
  trig.radian = minuteZ * kDegToRad;
  // Rounding turns the tiny residue of sin or cos on an axis into 0, which HourHandZ relies on to
  // recognise it.
  trig.sinus = RoundToThousandths(std::sin(trig.radian));
  trig.cosinus = RoundToThousandths(std::cos(trig.radian));
  return trig;
}

std::optional<float> HourHandZ(const HandTrig& trig, HourBase& base) {
  const float t = trig.target1Angle;
  if (trig.sinus < 0 && trig.cosinus > 0) {
    // At the crossing the old quarter's formula has reached base - 30, so lowering the base keeps
    // the hand from jumping.
    if (base.placeBig == 4) base.litFirstRotate -= 30.0f;
    base.placeBig = 1;
    return base.litFirstRotate + (360.0f - t) / -12.0f;
  }
  if (trig.sinus < 0 && trig.cosinus < 0) {
    base.placeBig = 2;
    return base.litFirstRotate - 7.5f + (270.0f - t) / -12.0f;
  }
  if (trig.sinus > 0 && trig.cosinus < 0) {
    base.placeBig = 3;
    return base.litFirstRotate - 15.0f + (180.0f - t) / -12.0f;
  }
  if (trig.sinus > 0 && trig.cosinus > 0) {
    if (base.placeBig == 1) base.litFirstRotate += 30.0f;
    base.placeBig = 4;
    return base.litFirstRotate - 22.5f + (90.0f - t) / -12.0f;
  }
  // On an axis the base and placeBig stay untouched, so the next quarter still knows which side
  // the hand came from.
  return std::nullopt;
}

float DirectionDegrees(float dx, float dy) { return std::atan2(dy, dx) * kRadToDeg; }

bool SweepReached(float minuteZ, float hourZ, float hourNum, float minNum) {
  const float minuteRead = 360.0f - engine::Mathf::Round(minuteZ);
  const bool minutesReached = minNum != 0.0f ? minuteRead == minNum * 6.0f : minuteRead == 360.0f;
  // Adding half the minutes removes the hand's drift past its mark: at 3:30, 255 + 15 = 270, which
  // reads 90 = 3 x 30.
  const float hourRead = 360.0f - engine::Mathf::Round(hourZ + minNum * 0.5f);
  const bool hoursReached = hourRead == hourNum * 30.0f || (hourNum == 0.0f && hourRead == 360.0f);
  return minutesReached && hoursReached;
}

DisplayStep NextDisplayValue(int value, int last) {
  DisplayStep step;
  step.value = value == last ? 0 : value + 1;
  if (step.value < 10) {
    step.units = step.value;
  } else {
    const std::string after = std::to_string(step.value);
    step.tens = after[0] - '0';
    step.units = after[1] - '0';
    step.tensAnimates = numbers::FirstDigit(value) != numbers::FirstDigit(step.value);
  }
  return step;
}

}  // namespace clocks
