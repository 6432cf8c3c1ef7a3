/*
 * Times the span from construction to the first Dispose and logs the total with the average per
 * run.
 */
#include "gamekit/scene/custom_timer.h"

#include <cstdio>
#include <utility>

#include "engine/log.h"

// Raising 0 or -5 to 1 keeps Dispose from dividing by zero.
CustomTimer::CustomTimer(std::string timerName, int numberTest_)
    : m_timerName(std::move(timerName)), numberTest(numberTest_ < 2 ? 1 : numberTest_),
      watch(std::chrono::steady_clock::now()) {}

CustomTimer::~CustomTimer() { Dispose(); }

void CustomTimer::Dispose() {
  // Makes the destructor's call harmless after an explicit Dispose.
  if (disposed_) return;
  disposed_ = true;
  const double totalMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - watch).count();
  char numbers[96];
  std::snprintf(numbers, sizeof numbers, "%.2fms total ,%.6f ms per test for %dtests", totalMs,
                totalMs / numberTest, numberTest);
  engine::Debug::Log(m_timerName + " finished: " + numbers);
}
