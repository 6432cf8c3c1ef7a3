#pragma once
// CustomTimer: a measuring aid for developers (wall-clock time of a block of code). Not a component.
//
//   { CustomTimer timer("sort", 100); ... 100 runs ... }   // or call Dispose() yourself
//
// - CustomTimer(timerName, numberTest): keeps the name and the number of runs (values below 2 count as 1) and
//   starts its stopwatch (a steady clock, unaffected by game time).
// - Dispose(): stops the stopwatch and writes one line to the engine log:
//   "<name> finished: <ms total, 2 decimals>ms total ,<ms per run, 6 decimals> ms per test for <runs>tests".
//   Only the first call writes; the destructor calls it when nobody did.

#include <chrono>
#include <string>

class CustomTimer {
 public:
  CustomTimer(std::string timerName, int numberTest);
  ~CustomTimer();
  CustomTimer(const CustomTimer&) = delete;
  CustomTimer& operator=(const CustomTimer&) = delete;

  void Dispose();

  const std::string& timerName() const { return m_timerName; }
  int testCount() const { return numberTest; }

 private:
  std::string m_timerName;
  int numberTest = 1;
  std::chrono::steady_clock::time_point watch;
  bool disposed_ = false;
};
