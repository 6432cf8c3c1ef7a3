#pragma once
// The numeral rule of check-screen (engine/driver/screen_checks.h): a numeral's digits stand side by side on one
// line in their reading order, as a number is written. The program names the numerals on the screen and, for
// each, the objects that draw its digits, most significant first (SetNumeralsOfPlay; the engine knows no
// numeral). For each two neighbouring digits that both draw wholly on the screen, at least kLeastDigitPixels tall
// (a numeral shrunk to nothing, or growing from it, is no number yet), their ink boxes (the box of the
// pixels the screen shows of each digit's own draws, so a picture's clear margin does not count):
// - stand on one line: they share at least kLeastLineShare of the shorter box's height;
// - not on each other: where they overlap side to side (a digit tucked under its neighbour's stroke), by no more
//   than kMostOverlapShare of the narrower box's width;
// - in reading order: the earlier digit's box centre lies left of the later's;
// - close: the gap between them is at most kMostGapShare of the taller box's height.
// A digit covered wholly (by its neighbour) counts by its picture's box. A fault is the numeral's. A screen whose
// draws are not told apart (a screenshot read back) shows no fault.

#include <functional>
#include <vector>

#include "engine/driver/drawn_screen.h"
#include "engine/driver/screen_checks.h"

namespace engine {
class GameObject;
}

namespace engine::driver {

inline constexpr const char* kRuleNumeral = "numeral";  // a numeral's digits not side by side on one line
inline constexpr double kLeastLineShare = 0.6;
inline constexpr double kMostGapShare = 0.5;
inline constexpr double kMostOverlapShare = 0.4;
inline constexpr float kLeastDigitPixels = 8.0f;

struct ShownNumeral {
  const GameObject* numeral = nullptr;
  std::vector<const GameObject*> digits;  // in reading order, most significant first
};
using NumeralsOfPlay = std::function<void(std::vector<ShownNumeral>& out)>;

// The program's list of the numerals it shows (empty: none are looked at).
void SetNumeralsOfPlay(NumeralsOfPlay numerals);

// The numeral rule's faults, one per numeral at most, in the program's order.
std::vector<ScreenFault> NumeralFaults(const DrawnScreen& screen);

}  // namespace engine::driver
