/*
 * Turns the time left until an end time into whole seconds, and those into clock text: 125 seconds
 * give "02:05".
 */
#include "account/start/countdown_format.h"

#include <cmath>
#include <cstdio>

namespace account {

std::string FormatCountdown(int wholeSecondsLeft) {
  if (wholeSecondsLeft < 0) wholeSecondsLeft = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", wholeSecondsLeft / 60, wholeSecondsLeft % 60);
  return text;
}

int WholeSecondsLeft(double endTime, double now) {
  const double left = endTime - now;
  if (!(left > 0.0)) return 0;  // past, or not a number
  // Converting a double beyond int's range is undefined, so it stops here.
  if (left >= 2147483647.0) return 2147483647;
  return static_cast<int>(std::trunc(left));
}

}  // namespace account
