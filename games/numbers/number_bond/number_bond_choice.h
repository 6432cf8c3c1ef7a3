#pragma once
// The numbers of the number-bond game: N and two addends a >= b with a + b = N, and the either-place mark that
// lets two equal addends take either silhouette.
//
// The draw (0 or 1) picks the rule. Draw 0: the halves rule, whatever N is. Draw 1: N == 100 takes the step 25;
// N <= 10 the halves rule; 11 <= N <= 33 the step is the first of 10, 9, 8, 7, 6, 5 that divides N, else odd N
// takes the halves rule and even N the step 2; 34 <= N <= 99 the first of 33, 30, 25, 20, 15, 13, 12, 11 that
// divides N, else the halves rule.
//
// - Halves: [N, ceil(N / 2), floor(N / 2)]; even N sets the mark. N = 1 gives [1, 1, 0].
// - Step s: [N, N - s, s]; N == 2s sets the mark.

#include <vector>

namespace number_bond {

struct Choice {
  std::vector<int> numbers;  // N, a, b
  bool eitherPlace = false;
  friend bool operator==(const Choice&, const Choice&) = default;
};

// The step the draw-1 rule takes for N, or 0 for the halves rule.
int StepFor(int n);

Choice Halves(int n);
Choice Step(int n, int step);
Choice ChooseNumbers(int n, int draw);

}  // namespace number_bond
