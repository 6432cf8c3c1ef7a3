/*
 * Turns a number and a draw into a short descending run in two stages. ChooseListMaker picks a
 * rule and, where the rule needs one, a step or list number; AppendList then calls the matching
 * maker, which pushes the values largest first and thins a long run. ChooseNumbers joins the
 * stages on a fresh list. No state is kept between calls, so equal arguments give equal lists.
 */
#include "games/numbers/skip_count/skip_count_choice.h"

#include <algorithm>

namespace skip_count {

namespace {

// Both bounds are inclusive, and the survivors keep their order, so a descending list stays
// descending.
void RemoveBetween(std::vector<int>& numbers, int low, int high) {
  numbers.erase(std::remove_if(numbers.begin(), numbers.end(), [&](int v) { return v >= low && v <= high; }),
                numbers.end());
}

constexpr int kSmallSteps[] = {10, 9, 8, 7, 6, 5, 3};
constexpr int kLargeFixed[] = {33, 30, 25, 20};  // fixed lists 2 .. 5
constexpr int kLargeSteps[] = {15, 13, 12, 11};

}  // namespace

ListMaker ChooseListMaker(int n, int draw) {
  using Kind = ListMaker::Kind;
  // Tested before the row for 100, so on draw 1 even 100 counts down: 100, 99, 98, 97.
  if (draw != 0 || n <= 10) return {Kind::CountDown, 0};
  if (n == 100) return {Kind::FixedList, 1};
  if (n <= 33) {
    // The order of the steps matters: 30 is divisible by 10, 6, 5 and 3, takes 10 and becomes 30,
    // 20, 10.
    for (const int step : kSmallSteps) {
      if (n % step == 0) return {Kind::Step, step};
    }
    return n % 2 != 0 ? ListMaker{Kind::CountDown, 0} : ListMaker{Kind::StepTwo, 2};
  }
  for (int i = 0; i < 4; ++i) {
    // Position i stands for list i + 2, so the array and the cases of AppendFixedList must change
    // together. 60 fails 33, matches 30 at i = 1 and gets list 3, although 20 divides it too.
    if (n % kLargeFixed[i] == 0) return {Kind::FixedList, i + 2};
  }
  for (const int step : kLargeSteps) {
    if (n % step == 0) return {Kind::Step, step};
  }
  return {Kind::CountDown, 0};
}

void AppendCountDown(int n, std::vector<int>& numbers) {
  for (int v = n; v > 0; --v) numbers.push_back(v);
  // For 7 the values 3, 2 and 1 go and 7, 6, 5, 4 stay.
  if (numbers.size() >= 5) RemoveBetween(numbers, 1, n - 4);
}

void AppendStepDown(int n, int step, std::vector<int>& numbers) {
  // A step of zero or less would never bring v down to 0, and the loop below would not end.
  if (step <= 0) return;
  for (int v = n; v > 0; v -= step) numbers.push_back(v);
  if (numbers.size() < 5) return;
  const int low = n - 3 * step;
  if (low < 4) return;
  // For 25 with step 5, low is 10, so 5 goes and 25, 20, 15, 10 stay.
  RemoveBetween(numbers, 3, low - 1);
}

void AppendStepTwo(int n, std::vector<int>& numbers) {
  for (int v = n; v > 0; v -= 2) numbers.push_back(v);
  if (numbers.size() < 5) return;
  const int low = n - 6;
  if (low < 3) return;
  RemoveBetween(numbers, 2, low - 1);
}

void AppendFixedList(int n, int list, std::vector<int>& numbers) {
  // n is compared but not pushed; the list starts with n because of the multiples ChooseListMaker
  // sends here, such as 75 giving 75, 50, 25.
  switch (list) {
    case 1:
      numbers.insert(numbers.end(), {100, 50});
      break;
    case 2:
      if (n > 66) numbers.push_back(99);
      numbers.insert(numbers.end(), {66, 33});
      break;
    case 3:
      if (n > 60) numbers.push_back(90);
      numbers.insert(numbers.end(), {60, 30});
      break;
    case 4:
      if (n > 50) numbers.push_back(75);
      numbers.insert(numbers.end(), {50, 25});
      break;
    case 5:
      if (n > 60) numbers.push_back(80);
      if (n > 40) numbers.push_back(60);
      numbers.insert(numbers.end(), {40, 20});
      break;
    default:
      break;
  }
}

void AppendList(int n, const ListMaker& maker, std::vector<int>& numbers) {
  switch (maker.kind) {
    case ListMaker::Kind::CountDown: AppendCountDown(n, numbers); break;
    case ListMaker::Kind::Step: AppendStepDown(n, maker.value, numbers); break;
    case ListMaker::Kind::StepTwo: AppendStepTwo(n, numbers); break;
    case ListMaker::Kind::FixedList: AppendFixedList(n, maker.value, numbers); break;
  }
}

std::vector<int> ChooseNumbers(int n, int draw) {
  std::vector<int> numbers;
  AppendList(n, ChooseListMaker(n, draw), numbers);
  return numbers;
}

}  // namespace skip_count
