/*
 * Splits a number by integer arithmetic so that both addends sum back to it exactly, the second
 * being the half rounded down or the chosen step.
 */
#include "games/numbers/number_bond/number_bond_choice.h"

namespace number_bond {

namespace {

// Order matters because the first divisor wins: 24 passes 10 and 9, stops at 8 and splits into 16
// and 8.
constexpr int kSmallSteps[] = {10, 9, 8, 7, 6, 5};
constexpr int kLargeSteps[] = {33, 30, 25, 20, 15, 13, 12, 11};

}  // namespace

int StepFor(int n) {
  if (n == 100) return 25;
  if (n <= 10) return 0;
  if (n <= 33) {
    for (const int step : kSmallSteps) {
      if (n % step == 0) return step;
    }
    return n % 2 == 0 ? 2 : 0;
  }
  for (const int step : kLargeSteps) {
    if (n % step == 0) return step;
  }
  return 0;
}

Choice Halves(int n) {
  const int low = n / 2;
  return {{n, n - low, low}, n % 2 == 0};
}

Choice Step(int n, int step) { return {{n, n - step, step}, n == 2 * step}; }

Choice ChooseNumbers(int n, int draw) {
  const int step = draw == 0 ? 0 : StepFor(n);
  return step == 0 ? Halves(n) : Step(n, step);
}

}  // namespace number_bond
