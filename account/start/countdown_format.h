#pragma once
// The text of the code-resend countdown: whole seconds left as two-digit minutes, a colon and two-digit seconds.

#include <string>

namespace account {

// 120 gives "02:00", 59 "00:59", 0 "00:00". A negative count shows "00:00"; minutes above 99 keep all digits.
std::string FormatCountdown(int wholeSecondsLeft);

// The whole seconds left until `endTime` at `now` (the difference truncated toward zero; 0 when past).
int WholeSecondsLeft(double endTime, double now);

}  // namespace account
