#pragma once
// The numbers of the skip-count run: N and up to three smaller numbers of a descending run, largest first.
//
// The draw (0 or 1) chooses between skip counting (0) and plain counting down (1). On draw 0 the first matching
// row picks the list maker:
//   N <= 10                                  plain count-down
//   N == 100                                 fixed list 1 (100, 50)
//   11 <= N <= 33: the first of 10, 9, 8, 7, 6, 5, 3 that divides N, as the step; else odd N counts down plainly
//                  and even N takes the step 2
//   N >= 34: divisible by 33, 30, 25, 20: fixed lists 2 .. 5; else by 15, 13, 12, 11: that step; else plain
//
// List makers (each appends to the list it is given and never clears it):
// - CountDown: N, N-1, ..., 1 (nothing for N <= 0); from five values on, every value 1 .. N-4 is removed.
// - StepDown(s): N, N-s, ... while above 0; from five values on, with L = N - 3s >= 4, every v with
//   3 <= v <= L-1 is removed (the four largest stay).
// - StepTwo: N, N-2, ... while above 0; from five values on, with L = N - 6 >= 3, every v with 2 <= v <= L-1 is
//   removed.
// - Fixed lists: 1: 100, 50. 2: 99 (N > 66), 66, 33. 3: 90 (N > 60), 60, 30. 4: 75 (N > 50), 50, 25.
//   5: 80 (N > 60), 60 (N > 40), 40, 20.

#include <vector>

namespace skip_count {

// Which list maker a number and a draw choose. Step and FixedList carry their parameter in `value`.
struct ListMaker {
  enum class Kind { CountDown, Step, StepTwo, FixedList };
  Kind kind = Kind::CountDown;
  int value = 0;
  friend bool operator==(const ListMaker&, const ListMaker&) = default;
};

ListMaker ChooseListMaker(int n, int draw);

void AppendCountDown(int n, std::vector<int>& numbers);
void AppendStepDown(int n, int step, std::vector<int>& numbers);
void AppendStepTwo(int n, std::vector<int>& numbers);
// `list` 1 .. 5; any other appends nothing.
void AppendFixedList(int n, int list, std::vector<int>& numbers);

void AppendList(int n, const ListMaker& maker, std::vector<int>& numbers);

// The whole choice for a number and a draw.
std::vector<int> ChooseNumbers(int n, int draw);

}  // namespace skip_count
