#pragma once
// The rules of the clock's hands, as plain functions shared by the minute-hand drag and the display's sweep.
// Angles: a hand's engine z angle (read in [0, 360)) runs counterclockwise; its clock angle, clockwise from 12, is
// 360 - z, so a hand on 12 reads z = 0 and clock angle 360.
#include <array>
#include <optional>
#include <span>
#include <string>

namespace clocks {

// The z angles of the hour marks, 12 o'clock first and going clockwise (the last is -359, not -360).
inline constexpr std::array<float, 13> kHoursEuler{0,    -30,  -60,  -90,  -120, -150, -180,
                                                   -210, -240, -270, -300, -330, -359};

// The index of the hour mark for `number` (the hour hand's z - 360 for the marks above): the nearest entry (a
// tie goes to the later one), then the entry before it when that one is within 30. A hand exactly on a mark
// counts as the hour before it; a hand on 12 gives 11. An empty list gives 0.
int HourMarkIndex(std::span<const float> list, float number);

// x rounded to three decimals, halves to the even neighbour (the sine and cosine the hour rule reads).
float RoundToThousandths(float x);

struct HandTrig {
  float target1Angle = 0.0f;  // the minute hand's z
  float radian = 0.0f;
  float sinus = 0.0f;
  float cosinus = 0.0f;
};
HandTrig MinuteHandTrig(float minuteZ);

// Where the hour hand goes for this frame, or nullopt when the rounded sine or cosine is 0 (the hand then stays).
// Crossing 12 clockwise (from quarter 4 into quarter 1) lowers the base by 30, crossing it back raises it by 30;
// `placeBig` becomes the minute hand's quarter 1 .. 4. The answer is litFirstRotate - (360 - T) / 12.
struct HourBase {
  float litFirstRotate = 0.0f;
  int placeBig = 0;
};
std::optional<float> HourHandZ(const HandTrig& trig, HourBase& base);

// The direction from a pivot to a point, in degrees in (-180, 180].
float DirectionDegrees(float dx, float dy);

// The sweep's stop test: the minute hand's z `minuteZ` reads the minutes (360 for 0) and the hour hand's z
// `hourZ` plus half the minutes reads 30 x the hours (0 or 360 for hour 0), each taken to a whole degree.
bool SweepReached(float minuteZ, float hourZ, float hourNum, float minNum);

// One press of a display button: the value after `value` on a display that counts 0 .. last, the digit texts
// it shows, and whether the tens digit changes its first digit (so its image animates). The units image
// animates on every press.
struct DisplayStep {
  int value = 0;
  int tens = 0;
  int units = 0;
  bool tensAnimates = false;
};
DisplayStep NextDisplayValue(int value, int last);

}  // namespace clocks
