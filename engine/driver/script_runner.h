#pragma once
// ScriptRunner: runs a parsed driver script (engine/driver/script.h) against a world, stepping it at a fixed
// frame rate. Main thread; the world must be the current one and no frame may be running.
//
// Clock: the driver counts frames; its time is frames x frameSeconds (frame time, the same as game time while
// Time::timeScale is 1; a paused game cannot stall a run). Every waiting command steps whole frames:
//   wait S             ceil(S / frameSeconds) frames (0 for 0)
//   wait-until ...     tests the condition before stepping and after each frame; fails when it does not hold
//                      after ceil(TIMEOUT / frameSeconds) frames
//   tap PATH           touch down at the object's centre (engine/driver/probes.h), one frame, touch up, one frame
//   drag A B S         down at A, one frame; n = max(1, ceil(S / frameSeconds)) moves along the line, one frame
//                      each, the last at B; up, one frame. Both points are taken when the drag starts
//   touch-down/move/up one injected event, then one frame
//   expect, dump       no frame
// All touches use one finger (RunnerOptions::fingerId).
//
// Log: every engine log line from the runner's construction on is kept (the last 100,000 at least).
// `expect log T` passes when any kept line contains T. `wait-until log T` looks only at lines after the one the
// previous `wait-until log` matched (from the start for the first), so two waits for the same text wait for two
// lines.
//
// Preferences: `expect pref` compares as the stored type (text exactly; whole and real numbers by value). For a
// key whose name looks secret (contains "token", "password", "secret" or "code", any case) the values are not
// printed.
//
// A run stops at the first failure. It also stops when another frame is needed and either the time limit
// (RunnerOptions::maxSeconds) would be passed or Application::quitRequested() is set.

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "engine/driver/script.h"

namespace engine {
class World;
}

namespace engine::driver {

struct RunnerOptions {
  double frameSeconds = 1.0 / 60.0;  // must be > 0
  double maxSeconds = 0.0;           // the most driver time the runner may step; 0 or less: no limit
  std::ostream* dumpOut = nullptr;   // where `dump` writes its JSON (nullptr: nowhere)
  std::ostream* trace = nullptr;     // one line per command with the driver time (nullptr: none)
  int fingerId = 0;
};

enum class RunStatus {
  Passed,     // every command ran
  Failed,     // an expect or wait-until failed, or an object was not there to tap
  TimeLimit,  // maxSeconds reached before the end
  Quit,       // the app asked to quit before the end
};

struct RunResult {
  RunStatus status = RunStatus::Passed;
  int line = 0;         // the command that failed or was running when the run stopped; 0 when passed
  std::string message;  // "file:line: command: expected ...; found ..." (empty when passed)
};

class ScriptRunner {
 public:
  ScriptRunner(World& world, RunnerOptions options);
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  // Runs every command in order. A script with parse errors runs nothing and fails with its first error.
  RunResult Run(const Script& script);

  // Steps one frame unless the time limit or a quit request forbids it (then returns false, stepping nothing).
  bool StepFrame();
  // Steps frames for `seconds` of driver time (as `wait`). Passed, TimeLimit or Quit.
  RunStatus StepFor(double seconds);

  int frames() const { return frames_; }
  double elapsedSeconds() const { return frames_ * options_.frameSeconds; }
  bool timeLimitReached() const { return timeLimitReached_; }
  const std::vector<std::string>& logLines() const { return log_; }

 private:
  struct Outcome;
  Outcome Execute(const Command& command, const Script& script);
  Outcome StoppedDuring();
  int FramesFor(double seconds) const;
  Outcome Touch(const Command& command);
  Outcome Tap(const Command& command);
  Outcome Drag(const Command& command);
  Outcome ExpectPref(const Command& command);
  Outcome ExpectField(const Command& command);
  Outcome WaitUntil(const Command& command);

  World& world_;
  RunnerOptions options_;
  int frames_ = 0;
  bool timeLimitReached_ = false;
  int sinkId_ = 0;
  std::vector<std::string> log_;
  std::size_t logCursor_ = 0;  // first line the next wait-until log looks at
};

}  // namespace engine::driver
