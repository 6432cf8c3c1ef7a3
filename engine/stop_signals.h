#pragma once
// Stop signals: SIGINT, SIGTERM, SIGHUP and SIGPIPE. While a StopSignalScope lives, the first of them only records
// itself (a store into a lock-free atomic, the one thing the handler does besides restoring an action) and the
// app is asked to quit: Application::quitRequested() reads true, so the host loop ends the run the normal way and
// every temporary folder is removed on the way out. The handler then puts the default action back for SIGINT,
// SIGTERM and SIGHUP, so a second one ends the process at once; further SIGPIPEs (writes to a closed pipe) stay
// caught, so that a log line written on the way out cannot end the process before its clean-up. A signal that was
// ignored when the scope began (nohup, a parent ignoring SIGPIPE) stays ignored.
//
// After the clean-up the program ends itself with the recorded signal (ExitBySignal), so its parent sees how it
// ended (a shell reports 128 + the signal number). One scope at a time; main thread.

namespace engine {

class StopSignalScope {
 public:
  StopSignalScope();   // installs the handlers; forgets a signal recorded by an earlier scope
  ~StopSignalScope();  // restores the actions found at construction; stops asking the app to quit
  StopSignalScope(const StopSignalScope&) = delete;
  StopSignalScope& operator=(const StopSignalScope&) = delete;

  // The first stop signal received since the last scope began; 0 when none. Kept after the scope ends.
  static int Received();
  // True while a scope lives and has received a stop signal (what Application::quitRequested() reads).
  static bool StopRequested();
  // "SIGTERM" for SIGTERM and the other three; "a signal" otherwise.
  static const char* Name(int signal);
};

// Ends the process by `signal` with its default action; returns only if that action does not end the process.
void ExitBySignal(int signal);

}  // namespace engine
