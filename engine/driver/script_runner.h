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
//   expect, dump       no frame (expect visible / readable and check-screen: RunnerOptions::drawnScreen draws the
//                      frame the last step ended with; rules in engine/driver/screen_checks.h)
//   play-level         no frame: RunnerOptions::playLevel opens the level (it arrives in later frames)
//   screenshot         no frame: RunnerOptions::screenshot writes the frame the last step ended with
//   watch-screen on    no frame: the frame the last step ended with is the watch's first sample; from then on a
//                      sample every WatchSampleFrames frames (engine/driver/screen_watch.h), until watch-screen off
//                      or the run's end. A fault that stayed fails the run at its end (the script still runs to
//                      its end), each printed once after the run's own message
// Known faults (RunnerOptions::isKnownFault) are matched against the fault lines, which tell whether the object
// moves (engine/driver/screen_motion.h, noted every WatchSampleFrames frames of a run that checks the screen).
// Script finger N (0 for tap and drag) is the engine's finger RunnerOptions::fingerId + N, injected into the
// engine's input, or, when
// RunnerOptions::touch is set, handed to the host, which queues them as its own input before the next frame (a
// window's desktop pointer). Frames are counted in 64 bits; a script asks for at most
// kMaxScriptSeconds at a time.
//
// Log (engine/driver/log_watch.h): each engine log line is matched once, as it arrives, against the script's log
// texts; no line is kept. The lines watched start when the runner is made for a script (the constructor with a
// script), else when Run begins. `expect log T` passes when a watched line contained T. `wait-until log T` looks
// only at lines after the one the previous `wait-until log` matched (from the start for the first), so two waits
// for the same text wait for two lines.
//
// Preferences: `expect pref` compares as the stored type (text exactly; whole and real numbers by value). The
// values of a key that RunnerOptions::isSecretPreference calls secret are never printed; without that rule no
// value is printed.
//
// A run stops at the first failure. It also stops when another frame is needed and either the time limit
// (RunnerOptions::maxSeconds) would be passed or Application::quitRequested() is set.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/driver/drawn_screen.h"
#include "engine/driver/log_watch.h"
#include "engine/driver/screen_checks.h"
#include "engine/driver/screen_motion.h"
#include "engine/driver/screen_watch.h"
#include "engine/driver/script.h"
#include "engine/math/vector2.h"
#include "engine/ref.h"

namespace engine {
class GameObject;
class World;
}

namespace engine::driver {

// One step of the script's touch: down at, moved to, or lifted (Cancel: the run stopped while it was held).
enum class TouchAction { Down, Move, Up, Cancel };

struct RunnerOptions {
  double frameSeconds = 1.0 / 60.0;  // must be > 0
  double maxSeconds = 0.0;           // the most driver time the runner may step; 0 or less: no limit
  std::ostream* dumpOut = nullptr;   // where `dump` writes its JSON (nullptr: nowhere)
  std::ostream* trace = nullptr;     // one line per command with the driver time (nullptr: none)
  int fingerId = 0;  // the engine's finger id of script finger 0
  // Where the script's touches go (the script's finger 0 .. kMaxFingers-1; screen pixels, origin bottom-left; the
  // point is unused for Up and Cancel): the host makes them its own input, seen by the next frame as an injected
  // touch would be. Returns false and sets *error when it cannot (the command fails). Unset:
  // Input::InjectTouch* with fingerId + finger.
  std::function<bool(TouchAction action, int finger, Vector2 screen, std::string* error)> touch;
  // `expect visible`, `expect readable`, `check-screen`: draws the current frame with what drew each pixel
  // (engine/driver/drawn_screen.h), valid until the next call; nullptr and *error set when it cannot. Unset: the
  // commands fail.
  std::function<const DrawnScreen*(std::string* error)> drawnScreen;
  // `check-screen`: objects the program's own touch readers act on (drag pieces, say), checked with the engine's
  // controls. Unset: none.
  std::function<void(std::vector<GameObject*>& out)> touchTargets;
  // `check-screen`: the object the program's own touch reader takes at a screen point (nullptr: none), which a
  // tap on one of `touchTargets` must reach. Unset: the collider under the main camera's ray, as for the engine's.
  std::function<GameObject*(Vector2 screen)> touchPick;
  // `check-screen`: the pictures a child must look at to play now (the shape to find, a cue, a target, a card
  // face), each to be whole on the screen and stand out. Unset: none.
  std::function<void(std::vector<GameObject*>& out)> pictures;
  // `check-screen`: whether an object is part of the world behind play (its backdrop and scenery), which the
  // checks pass over. Unset: nothing is.
  IsWorld isWorld;
  // Faults of the drawn screen to pass over (check-screen's and the watch's lines): a check that finds only such
  // faults passes. Unset: none.
  std::function<bool(const std::string& line)> isKnownFault;
  // The host's rule for stored preferences whose values are secret (never printed); unset: every value is.
  std::function<bool(std::string_view key)> isSecretPreference;
  // `play-level KEY NAME`: asks the host to open the content package KEY as a level named NAME ("" when the
  // script gives none). Returns false and sets *error when it cannot; unset: the command fails.
  std::function<bool(const std::string& key, const std::string& levelName, std::string* error)> playLevel;
  // `screenshot FILE`: asks the host to write the current frame as a PNG file. Returns false and sets *error
  // when it cannot; unset: the command fails.
  std::function<bool(const std::string& file, std::string* error)> screenshot;
  // Called after every frame (a window draws it and queues its input); false asks the app to quit.
  std::function<bool()> afterFrame;
  // The screen watch is on from the start of every run (as `watch-screen on` as its first command).
  bool watchScreen = false;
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
  // The same, watching the log for `script` from now on (it must outlive the runner's runs).
  ScriptRunner(World& world, RunnerOptions options, const Script& script);
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  // Runs every command in order. A script with parse errors runs nothing and fails with its first error.
  RunResult Run(const Script& script);

  // Steps one frame unless the time limit or a quit request forbids it (then returns false, stepping nothing).
  bool StepFrame();
  // Steps frames for `seconds` of driver time (as `wait`). Passed, TimeLimit or Quit.
  RunStatus StepFor(double seconds);

  std::int64_t frames() const { return frames_; }
  double elapsedSeconds() const { return static_cast<double>(frames_) * options_.frameSeconds; }
  bool timeLimitReached() const { return timeLimitReached_; }

 private:
  struct Outcome;
  class HeldTouch;
  Outcome Execute(const Command& command, const Script& script);
  Outcome StoppedDuring();
  std::int64_t FramesFor(double seconds) const;
  bool Send(TouchAction action, int finger, Vector2 screen, std::string* error);
  Outcome Touch(const Command& command);
  // Keeps what finger `finger` holds after the touch: the object it was put down on (`named`, else what the
  // program's pick or the collider under `point` takes), nothing once it lifts.
  void Hold(TouchAction action, int finger, GameObject* named, Vector2 point);
  Outcome Tap(const Command& command);
  Outcome Drag(const Command& command);
  Outcome ExpectPref(const Command& command);
  Outcome ExpectField(const Command& command);
  Outcome WaitUntil(const Command& command);
  Outcome PlayLevel(const Command& command);
  Outcome Screenshot(const Command& command);
  Outcome CheckDrawn(const Command& command);
  Outcome WatchScreen(bool on);
  // The program's controls and pictures of play now.
  PlayObjects Play() const;
  // One sample of the watch: the frame just stepped, its faults.
  void SampleScreen();
  // The screen's faults now, each told whether its object moves (engine/driver/screen_motion.h).
  std::vector<ScreenFault> FaultsNow(const DrawnScreen& screen);
  // Ends the watch (when on) and adds the faults that stayed to the result.
  void EndWatch(RunResult& result, const Script& script);

  World& world_;
  RunnerOptions options_;
  std::int64_t frames_ = 0;
  bool timeLimitReached_ = false;
  int sinkId_ = 0;
  LogWatch log_;
  const Script* watched_ = nullptr;  // the script whose log texts log_ watches
  std::size_t logWaitsRun_ = 0;      // wait-until log commands passed so far in this run
  int runs_ = 0;
  ScreenWatch watch_;
  bool watching_ = false;
  std::int64_t lastSample_ = 0;  // the frame of the watch's last sample
  std::int64_t sampleFrames_ = 1;
  std::string watchError_;       // why a sample could not be taken (the host draws no frames)
  // Where everything showed at the last two notes, every sampleFrames_ frames while the run may check the screen
  // (a check-screen in the script, or the watch): what moves, for the known faults.
  ScreenMotion motion_;
  bool noteMotion_ = false;
  // What each script finger holds: the object a drag started on, a touch-down took (by path, else the program's
  // pick or the collider under it), until it lifts.
  std::array<Ref<GameObject>, kMaxFingers> held_;
};

}  // namespace engine::driver
