/*
 * Records the first stop signal in lock-free atomics, so that ordinary code can poll for it and
 * shut down in order. The scope's constructor saves the old actions and installs the handler, and
 * its destructor puts them back. The received number outlives the scope, so a caller can pass it
 * to ExitBySignal once the clean-up is done.
 */
#include "engine/stop_signals.h"

#include <signal.h>

#include <atomic>

namespace engine {
namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};
constexpr int kCount = sizeof kStopSignals / sizeof kStopSignals[0];

std::atomic<int> gReceived{0};
std::atomic<bool> gStopRequested{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "the signal handler may only touch lock-free atomics");

struct sigaction gPrevious[kCount];
bool gActive = false;

extern "C" void OnStopSignal(int signal) {
  int none = 0;
  // The exchange succeeds only while the value is still 0, so a later signal never replaces the
  // first.
  gReceived.compare_exchange_strong(none, signal);
  gStopRequested.store(true);
  if (signal != SIGPIPE) {
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);  // async-signal-safe: a second one ends the process
  }
}

}  // namespace

StopSignalScope::StopSignalScope() {
  // Both are cleared before any handler is installed; clearing them later could wipe out a signal
  // that had just arrived.
  gReceived.store(0);
  gStopRequested.store(false);
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // Holds back the other stop signals while the handler runs, so one cannot interrupt another.
  for (int signal : kStopSignals) sigaddset(&action.sa_mask, signal);
  // Lets restartable system calls carry on after the handler instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  for (int i = 0; i < kCount; ++i) {
    // A null new action only reads the current one, which the destructor needs even for a signal
    // skipped below.
    sigaction(kStopSignals[i], nullptr, &gPrevious[i]);
    if (gPrevious[i].sa_handler == SIG_IGN) continue;  // ignored on purpose by whoever started us
    sigaction(kStopSignals[i], &action, nullptr);
  }
  gActive = true;
}

StopSignalScope::~StopSignalScope() {
  for (int i = 0; i < kCount; ++i) sigaction(kStopSignals[i], &gPrevious[i], nullptr);
  gActive = false;
  gStopRequested.store(false);
}

int StopSignalScope::Received() { return gReceived.load(); }

bool StopSignalScope::StopRequested() { return gActive && gStopRequested.load(); }

const char* StopSignalScope::Name(int signal) {
  switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    case SIGPIPE: return "SIGPIPE";
    default: return "a signal";
  }
}

void ExitBySignal(int signal) {
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  // A blocked signal would stay pending after raise instead of ending the process.
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
}

}  // namespace engine
