/*
 * Executes the parsed commands of a script in order against the world, turning each into frame
 * steps, touches or tests, and stops at the first that does not pass. Control goes from Run
 * through Execute to a handler whose Outcome Run turns into the message. StepFrame is the one
 * place that steps the world, so the quit request, the time limit, the frame count and the
 * periodic screen samples are all handled there. Log lines come in through a sink meanwhile, so
 * log commands only ask what was already matched. Touch commands record what each finger holds,
 * and the screen checks read it. EndWatch comes last because its faults can fail a run whose
 * commands all passed.
 */
#include "engine/driver/script_runner.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/application.h"
#include "engine/camera.h"
#include "engine/component.h"
#include "engine/driver/object_dump.h"
#include "engine/driver/object_path.h"
#include "engine/driver/probes.h"
#include "engine/driver/screen_checks.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/physics/collider_pointer_events.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/scene_manager.h"
#include "engine/type_info.h"
#include "engine/world.h"
#include "platform/json.h"

namespace engine::driver {

// What one command came to. A default Outcome means passed, which is why handlers end with "return
// {}"; otherwise detail is the part after the command text in the run's message.
struct ScriptRunner::Outcome {
  RunStatus status = RunStatus::Passed;
  std::string detail;  // what was expected and what was found
};

namespace {

// More frames than any run can step (kMaxScriptSeconds at 1000 fps is 8.64e7); keeps every count far from overflow.
constexpr std::int64_t kFrameCap = std::int64_t{1} << 52;

std::string Seconds(double s) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.3f s", s);
  return buffer;
}

std::string Quote(const std::string& text) { return "\"" + text + "\""; }

// Tells the two ways of being inactive apart: activeSelf() still true while the hierarchy says
// inactive means that a parent switched the object off.
std::string ActiveText(const GameObject* o) {
  if (o == nullptr) return "no such object";
  if (o->activeInHierarchy()) return "active";
  return o->activeSelf() ? "inactive (a parent is inactive)" : "inactive";
}

bool NumbersMatch(double a, double b) {
  // The tolerance is 1e-5 absolute up to magnitude 1 and relative above it: 1000 and 1000.005
  // match (limit 0.01), 1000 and 1000.02 do not. NaN matches nothing, since the comparison is then
  // false.
  double scale = std::max({1.0, std::fabs(a), std::fabs(b)});
  return std::fabs(a - b) <= 1e-5 * scale;
}

// Structural comparison with numbers compared by value (float fields read back as doubles).
bool JsonEqual(const nlohmann::json& found, const nlohmann::json& expected) {
  // Numbers come before the type test because JSON keeps integers and floats as different types: a
  // found 1.0 must still equal an expected 1.
  if (found.is_number() && expected.is_number()) {
    return NumbersMatch(found.get<double>(), expected.get<double>());
  }
  if (found.type() != expected.type()) return false;
  if (found.is_array()) {
    if (found.size() != expected.size()) return false;
    for (std::size_t i = 0; i < found.size(); ++i) {
      if (!JsonEqual(found[i], expected[i])) return false;
    }
    return true;
  }
  if (found.is_object()) {
    if (found.size() != expected.size()) return false;
    // The sizes are already equal, so finding every expected key proves that both objects have the
    // same keys. Key order does not matter, while array elements are compared by position.
    for (auto it = expected.begin(); it != expected.end(); ++it) {
      auto f = found.find(it.key());
      if (f == found.end() || !JsonEqual(*f, it.value())) return false;
    }
    return true;
  }
  return found == expected;
}

bool ChecksTheScreen(const Script& script) {
  // Only these two kinds put a moving mark on their faults. "expect visible" and "expect readable"
  // do not use it, so a script with just those needs no motion notes.
  return std::any_of(script.commands.begin(), script.commands.end(), [](const Command& c) {
    return c.kind == CommandKind::CheckScreen || c.kind == CommandKind::WatchScreen;
  });
}

// Compact, on one line. The replace handler substitutes invalid UTF-8; the library's default would
// throw while a failure message is being built.
std::string JsonText(const nlohmann::json& value) { return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

}  // namespace

ScriptRunner::ScriptRunner(World& world, RunnerOptions options) : world_(world), options_(std::move(options)) {
  // Falls back to 60 frames a second for zero, negative, NaN or infinite values; the negated
  // comparison is what catches NaN. Later code divides by frameSeconds, and sampleFrames_ derives
  // from it, so this has to come first.
  if (!(options_.frameSeconds > 0.0) || !std::isfinite(options_.frameSeconds)) options_.frameSeconds = 1.0 / 60.0;
  sampleFrames_ = WatchSampleFrames(options_.frameSeconds);
  // The sink captures this, so it must be removed before the runner dies, and the runner must stay
  // at one address; the header deletes copying for the same effect.
  sinkId_ = Debug::AddSink([this](const LogEntry& entry) { log_.OnLine(entry.message); });
}

ScriptRunner::ScriptRunner(World& world, RunnerOptions options, const Script& script)
    : ScriptRunner(world, std::move(options)) {
  // The delegated constructor has already added the sink, so lines logged between here and Run
  // count for this script. watched_ lets Run recognise the script by its address and keep them.
  log_.Watch(script);
  watched_ = &script;
}

ScriptRunner::~ScriptRunner() { Debug::RemoveSink(sinkId_); }

std::int64_t ScriptRunner::FramesFor(double seconds) const {
  // Zero, negative and NaN durations all take no frames.
  if (!(seconds > 0.0)) return 0;
  // Rounds up to whole frames: 0.6 s at 0.25 s a frame is 2.4, so 3 frames. The 1e-9 keeps a
  // division error from adding a frame, as when 6 comes out as 6.0000000001.
  double frames = std::ceil(seconds / options_.frameSeconds - 1e-9);
  // The cap is tested while the value is still a double, because casting one outside the integer's
  // range is undefined.
  return frames >= static_cast<double>(kFrameCap) ? kFrameCap : static_cast<std::int64_t>(frames);
}

bool ScriptRunner::StepFrame() {
  // Both refusals come before the world is stepped, so a false return leaves the world and the
  // frame count as they were.
  if (Application::quitRequested()) return false;
  // Tests the time the next frame would end at. With 0.25 s frames and a limit of 1 s, the fourth
  // frame ends at 1.0 and runs, and the fifth would end at 1.25 and is refused. Run does not reset
  // frames_, so the limit covers all runs of this runner together.
  if (options_.maxSeconds > 0.0 &&
      static_cast<double>(frames_ + 1) * options_.frameSeconds > options_.maxSeconds + 1e-9) {
    timeLimitReached_ = true;
    return false;
  }
  world_.Step(options_.frameSeconds);
  ++frames_;
  // A false from the host only requests the quit. This frame is complete and still counts as
  // stepped; the request is looked at when another frame is wanted.
  if (options_.afterFrame && !options_.afterFrame()) Application::Quit();
  // The sample is taken before this frame's motion note, so its faults are judged against the
  // positions noted earlier. Both run after afterFrame and after the count has grown, so they
  // carry the number of the frame just finished.
  if (watching_ && frames_ - lastSample_ >= sampleFrames_) SampleScreen();
  if (noteMotion_ && frames_ - motion_.lastFrame() >= sampleFrames_) motion_.Note(world_, frames_);
  return true;
}

RunStatus ScriptRunner::StepFor(double seconds) {
  const std::int64_t n = FramesFor(seconds);
  for (std::int64_t i = 0; i < n; ++i) {
    if (!StepFrame()) return timeLimitReached_ ? RunStatus::TimeLimit : RunStatus::Quit;
  }
  return RunStatus::Passed;
}

ScriptRunner::Outcome ScriptRunner::StoppedDuring() {
  // Valid only after StepFrame returned false. The limit sets its flag there, so an unset flag
  // means that the quit request was the cause.
  if (timeLimitReached_) {
    return {RunStatus::TimeLimit, "the run reached its time limit of " + Seconds(options_.maxSeconds) +
                                      " before the script ended"};
  }
  return {RunStatus::Quit, "the app quit at " + Seconds(elapsedSeconds()) + " before the script ended"};
}

RunResult ScriptRunner::Run(const Script& script) {
  if (!script.ok()) return {RunStatus::Failed, script.errors.front().line, script.errors.front().Describe()};
  // The first run of the script given to the constructor keeps the log lines matched since then.
  // Another script, or any later run, starts the watch afresh, so old lines cannot satisfy its log
  // commands.
  if (watched_ != &script || runs_ > 0) {
    log_.Watch(script);
    watched_ = &script;
  }
  ++runs_;
  // Per-run state is cleared here, because the same runner may run several scripts. The frame
  // count goes on, so driver time is continuous across runs.
  logWaitsRun_ = 0;
  watch_ = ScreenWatch();
  watching_ = false;
  motion_.Clear();
  // Motion is noted only when something will use it and the host can draw; other runs are spared
  // that work on their frames.
  noteMotion_ = options_.drawnScreen && (options_.watchScreen || ChecksTheScreen(script));
  RunResult result;
  if (options_.watchScreen) {
    Outcome on = WatchScreen(true);
    if (on.status != RunStatus::Passed) {
      return {on.status, 0, script.file + ": --watch-screen: " + on.detail};
    }
  }
  for (const Command& c : script.commands) {
    // Written before the command executes, so the stamp is the time the command starts at.
    if (options_.trace != nullptr) {
      char stamp[32];
      std::snprintf(stamp, sizeof stamp, "[%9.3f] ", elapsedSeconds());
      *options_.trace << stamp << "driver: " << script.file << ':' << c.line << ": " << c.text << '\n';
    }
    Outcome outcome = Execute(c, script);
    if (outcome.status != RunStatus::Passed) {
      // For example: menu.txt:7: expect scene Menu: expected scene "Menu"; found "Game".
      result = {outcome.status, c.line, script.file + ":" + std::to_string(c.line) + ": " + c.text + ": " + outcome.detail};
      break;
    }
  }
  // Reached after a failure or a stop as well, so faults the watch gathered up to then are still
  // reported.
  EndWatch(result, script);
  return result;
}

PlayObjects ScriptRunner::Play() const {
  PlayObjects play;
  if (options_.touchTargets) options_.touchTargets(play.touchTargets);
  play.touchPick = options_.touchPick;
  if (options_.pictures) options_.pictures(play.pictures);
  play.isWorld = options_.isWorld;
  for (const Ref<GameObject>& held : held_) {
    // An object destroyed while a finger held it yields null here and is left out.
    if (GameObject* o = held.Get()) play.held.push_back(o);
  }
  return play;
}

ScriptRunner::Outcome ScriptRunner::WatchScreen(bool on) {
  if (!on) {
    // Turning the watch off closes it at the current time but keeps what it found: watch_ is
    // cleared only at the start of a run, and EndWatch reads it at the end.
    if (watching_) watch_.Close(elapsedSeconds());
    watching_ = false;
    return {};
  }
  if (!options_.drawnScreen) return {RunStatus::Failed, "expected the host to draw frames; it draws none"};
  // A second "on" changes nothing; it takes no sample and does not restart the sampling interval.
  if (watching_) return {};
  // Set before sampling, because SampleScreen clears it when no frame can be drawn.
  watching_ = true;
  watchError_.clear();
  SampleScreen();
  if (!watchError_.empty()) {
    watching_ = false;
    std::string error;
    // Moves the error out of watchError_, so that EndWatch does not report the same failure again
    // after this command's own.
    error.swap(watchError_);
    return {RunStatus::Failed, "expected a drawn frame; " + error};
  }
  return {};
}

void ScriptRunner::SampleScreen() {
  // The interval counts from here. With sampleFrames_ at 6, a watch turned on at frame 10 samples
  // frames 10, 16, 22 and so on.
  lastSample_ = frames_;
  const DrawnScreen* screen = options_.drawnScreen(&watchError_);
  if (screen == nullptr) {
    watching_ = false;  // the run's end reports it
    return;
  }
  std::vector<ScreenFault> faults = FaultsNow(*screen);
  // The two bare-screen tests belong to the watch alone; check-screen uses just FaultsNow. They
  // concern the picture as a whole, so the faults are put on the main camera, and its motion
  // decides how they are marked. The block relies on ClearColour() having a value only while there
  // is a main camera.
  if (const auto clear = ClearColour()) {
    std::string bare = FlatBackgroundFault(*screen, *clear, kMostBareShare, kWatchBareStep);
    if (!bare.empty()) {
      const GameObject& camera = Camera::main()->gameObject();
      faults.push_back({&camera, ObjectPathOf(camera), kRuleBareBackground, std::move(bare),
                        motion_.Moves(camera, frames_, sampleFrames_)});
    }
    std::string corner = BareCornerFault(*screen, *clear);
    if (!corner.empty()) {
      const GameObject& camera = Camera::main()->gameObject();
      faults.push_back({&camera, ObjectPathOf(camera), kRuleBareCorner, std::move(corner),
                        motion_.Moves(camera, frames_, sampleFrames_)});
    }
  }
  // Passed on even when the list is empty, so the watch also learns of samples without a fault.
  watch_.Sample(elapsedSeconds(), faults);
}

std::vector<ScreenFault> ScriptRunner::FaultsNow(const DrawnScreen& screen) {
  std::vector<ScreenFault> faults = FindScreenFaults(world_, screen, Play());
  for (ScreenFault& fault : faults) {
    // A fault without an object counts as not moving. The mark has to be set before Line() is
    // taken, because known faults are matched against that text.
    fault.moving = fault.object != nullptr && motion_.Moves(*fault.object, frames_, sampleFrames_);
  }
  return faults;
}

void ScriptRunner::EndWatch(RunResult& result, const Script& script) {
  // Closing comes before failed() is read, so the watch knows the time the run ended.
  if (watching_) watch_.Close(elapsedSeconds());
  watching_ = false;
  std::vector<WatchedFault> failed = watch_.failed();
  if (options_.isKnownFault) {
    // Drops the faults the host knows. When nothing else is left and no drawing error is pending,
    // the result stays as it was.
    std::erase_if(failed, [this](const WatchedFault& fault) { return options_.isKnownFault(fault.Line()); });
  }
  std::string detail;
  if (!watchError_.empty()) {
    detail = "watch-screen: expected a drawn frame; " + watchError_;
  } else if (!failed.empty()) {
    char most[32];
    std::snprintf(most, sizeof most, "%.1f s", kWatchFaultSeconds);
    detail = std::string("watch-screen: expected no fault of the drawn screen to stay ") + most +
             " or more; found " + std::to_string(failed.size()) + (failed.size() == 1 ? " fault:" : " faults:");
    for (const WatchedFault& fault : failed) detail += "\n  " + fault.Line();
  }
  if (detail.empty()) return;
  if (result.status == RunStatus::Passed) {
    result = {RunStatus::Failed, 0, script.file + ": the script ran to its end; " + detail};
  } else {
    result.message += "\n" + script.file + ": " + detail;
  }
}

ScriptRunner::Outcome ScriptRunner::Execute(const Command& c, const Script&) {
  switch (c.kind) {
    case CommandKind::Wait:
      // StepFor's status is only tested for success; StoppedDuring works out the cause again and
      // supplies the text.
      return StepFor(c.seconds) == RunStatus::Passed ? Outcome{} : StoppedDuring();
    case CommandKind::WaitUntilActive:
    case CommandKind::WaitUntilScene:
    case CommandKind::WaitUntilLog:
      return WaitUntil(c);
    case CommandKind::Tap:
      return Tap(c);
    case CommandKind::Drag:
      return Drag(c);
    case CommandKind::TouchDown:
    case CommandKind::TouchMove:
    case CommandKind::TouchUp:
      return Touch(c);
    case CommandKind::ExpectActive:
    case CommandKind::ExpectInactive: {
      GameObject* o = FindObject(c.path);
      const bool wantActive = c.kind == CommandKind::ExpectActive;
      // A missing object fails both commands: "expect inactive" needs an object that exists and is
      // inactive.
      if (o != nullptr && o->activeInHierarchy() == wantActive) return {};
      return {RunStatus::Failed, std::string("expected ") + (wantActive ? "active" : "inactive") + "; found " +
                                     ActiveText(o)};
    }
    case CommandKind::ExpectText: {
      GameObject* o = FindObject(c.path);
      if (o == nullptr) return {RunStatus::Failed, "expected text " + Quote(c.value) + "; found no such object"};
      std::string error;
      auto text = TextOf(*o, &error);
      if (!text) return {RunStatus::Failed, "expected text " + Quote(c.value) + "; found " + error};
      if (*text == c.value) return {};
      return {RunStatus::Failed, "expected text " + Quote(c.value) + "; found " + Quote(*text)};
    }
    case CommandKind::ExpectScene: {
      const std::string& active = SceneManager::activeSceneName();
      if (active == c.name) return {};
      return {RunStatus::Failed, "expected scene " + Quote(c.name) + "; found " + Quote(active)};
    }
    case CommandKind::ExpectLog:
      if (log_.Seen(c.name)) return {};
      return {RunStatus::Failed, "expected a log line containing " + Quote(c.name) + "; found none in " +
                                     std::to_string(log_.lineCount()) + " lines"};
    case CommandKind::PlayLevel:
      return PlayLevel(c);
    case CommandKind::Screenshot:
      return Screenshot(c);
    case CommandKind::ExpectVisible:
    case CommandKind::ExpectReadable:
    case CommandKind::CheckScreen:
      return CheckDrawn(c);
    case CommandKind::WatchScreen:
      return WatchScreen(c.value == "on");
    case CommandKind::ExpectPref:
      return ExpectPref(c);
    case CommandKind::ExpectField:
      return ExpectField(c);
    case CommandKind::Dump: {
      nlohmann::ordered_json tree;
      if (c.hasPath) {
        GameObject* o = FindObject(c.path);
        if (o == nullptr) return {RunStatus::Failed, "expected an object to dump; found no such object"};
        tree = DumpObject(*o);
      } else {
        // The tree is built whether or not dumpOut is set, so a dump of a missing object fails in
        // either case.
        tree = DumpWorld(world_);
      }
      if (options_.dumpOut != nullptr) {
        *options_.dumpOut << tree.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        options_.dumpOut->flush();
      }
      return {};
    }
  }
  return {RunStatus::Failed, "unknown command"};
}

ScriptRunner::Outcome ScriptRunner::WaitUntil(const Command& c) {
  // The condition is looked up anew at every test, so an object created or a scene changed during
  // the wait is found.
  auto holds = [&]() -> bool {
    switch (c.kind) {
      case CommandKind::WaitUntilActive: {
        GameObject* o = FindObject(c.path);
        return o != nullptr && o->activeInHierarchy();
      }
      case CommandKind::WaitUntilScene:
        return SceneManager::activeSceneName() == c.name;
      default:
        // waitsMet() counts the script's log waits already matched by arriving lines, and
        // logWaitsRun_ those this run has passed. With 2 met and 1 passed, this wait holds at
        // once, because its line came before the command was reached.
        return log_.waitsMet() > logWaitsRun_;
    }
  };
  const std::int64_t limit = FramesFor(c.seconds);
  // Tests once more than it steps: 0.5 s at 0.25 s a frame gives 2 frames and 3 tests. A timeout
  // of 0 tests once and steps nothing, and a condition that holds after the last frame still
  // passes.
  for (std::int64_t frame = 0;; ++frame) {
    if (holds()) {
      if (c.kind == CommandKind::WaitUntilLog) ++logWaitsRun_;
      return {};
    }
    if (frame >= limit) break;
    if (!StepFrame()) return StoppedDuring();
  }
  const std::string within = " within " + Seconds(c.seconds);
  switch (c.kind) {
    case CommandKind::WaitUntilActive:
      return {RunStatus::Failed, "expected active" + within + "; found " + ActiveText(FindObject(c.path))};
    case CommandKind::WaitUntilScene:
      return {RunStatus::Failed, "expected scene " + Quote(c.name) + within + "; found " +
                                     Quote(SceneManager::activeSceneName())};
    default:
      return {RunStatus::Failed, "expected a new log line containing " + Quote(c.name) + within + "; found none"};
  }
}

bool ScriptRunner::Send(TouchAction action, int finger, Vector2 screen, std::string* error) {
  // A host hook replaces the engine's input altogether, and gets the script's finger number
  // without fingerId added. Only this path can fail; the injected one reports success.
  if (options_.touch) return options_.touch(action, finger, screen, error);
  const int id = options_.fingerId + finger;
  switch (action) {
    case TouchAction::Down: Input::InjectTouchDown(id, screen); break;
    case TouchAction::Move: Input::InjectTouchMove(id, screen); break;
    case TouchAction::Up: Input::InjectTouchUp(id); break;
    case TouchAction::Cancel: Input::InjectTouchCancel(id); break;
  }
  return true;
}

ScriptRunner::Outcome ScriptRunner::Touch(const Command& c) {
  const TouchAction action = c.kind == CommandKind::TouchDown   ? TouchAction::Down
                             : c.kind == CommandKind::TouchMove ? TouchAction::Move
                                                                : TouchAction::Up;
  std::string error;
  Vector2 point = c.point;
  // The place is taken from the object as it stands now, so a move to a travelling object goes to
  // where it is at this command. touch-up needs no place.
  if (c.hasPath && action != TouchAction::Up) {
    GameObject* o = FindObject(c.path);
    if (o == nullptr) return {RunStatus::Failed, "expected an object to touch; found no such object"};
    // A finger held down may be moved onto a place that shows only later (a hidden slot to drop on); it presses
    // only what is there.
    const Hidden hidden = action == TouchAction::Move ? Hidden::Allowed : Hidden::Refused;
    auto at = TapPointOf(*o, &error, hidden);
    if (!at) return {RunStatus::Failed, "expected an object to touch; " + error};
    point = at->screen;
  }
  if (!Send(action, c.finger, point, &error)) {
    return {RunStatus::Failed, "expected the touch to reach the app; " + error};
  }
  // Recorded after the touch was accepted and before the frame is stepped, because that frame may
  // take a screen sample, which reads what the fingers hold.
  Hold(action, c.finger, c.hasPath ? FindObject(c.path) : nullptr, point);
  return StepFrame() ? Outcome{} : StoppedDuring();
}

void ScriptRunner::Hold(TouchAction action, int finger, GameObject* named, Vector2 point) {
  // Keeps the array index in range.
  if (finger < 0 || finger >= kMaxFingers) return;
  Ref<GameObject>& held = held_[static_cast<std::size_t>(finger)];
  if (action == TouchAction::Up || action == TouchAction::Cancel) {
    held.Reset();
    return;
  }
  // A move keeps what the finger took when it went down, whatever it passes over.
  if (action != TouchAction::Down) return;
  // The object named in the script wins, then the program's own pick, then the collider under the
  // point. When none gives one, the finger holds nothing.
  if (named == nullptr && options_.touchPick) named = options_.touchPick(point);
  if (named == nullptr) named = ColliderPointerEvents::ObjectUnder(point);
  held = named;
}

// A touch held over several frames (tap, drag): each step sent, then one frame; a stop while it is held cancels it.
class ScriptRunner::HeldTouch {
 public:
  explicit HeldTouch(ScriptRunner& runner) : runner_(runner) {}
  ~HeldTouch() {
    // Covers each early exit from a tap or drag: a touch still down is cancelled, so the app is
    // not left with a pressed finger. An error from the cancel is dropped, as the command has its
    // outcome by then.
    if (held_) runner_.Send(TouchAction::Cancel, 0, {}, &error_);
  }
  // Sends the step and steps one frame; false (with outcome set) when either fails.
  bool Step(TouchAction action, Vector2 screen, Outcome& outcome) {
    if (!runner_.Send(action, 0, screen, &error_)) {
      outcome = {RunStatus::Failed, "expected the touch to reach the app; " + error_};
      return false;
    }
    // Changed only once the step was delivered. After a refused Down there is nothing to cancel,
    // while after a refused Up the finger still counts as held. It is set before the frame, so a
    // stop in that frame cancels too.
    held_ = action == TouchAction::Down || action == TouchAction::Move;
    if (runner_.StepFrame()) return true;
    outcome = runner_.StoppedDuring();
    return false;
  }

 private:
  ScriptRunner& runner_;
  bool held_ = false;
  std::string error_;
};

ScriptRunner::Outcome ScriptRunner::Tap(const Command& c) {
  GameObject* o = FindObject(c.path);
  if (o == nullptr) return {RunStatus::Failed, "expected an object to tap; found no such object"};
  std::string error;
  // The point is found before any touch is sent, so an object that cannot be tapped fails without
  // the app seeing input.
  auto point = TapPointOf(*o, &error);
  if (!point) return {RunStatus::Failed, "expected an object to tap; " + error};
  Outcome outcome;
  HeldTouch touch(*this);
  // The lift is sent only if the press and its frame went through; otherwise the destructor of
  // touch cancels what is down.
  if (touch.Step(TouchAction::Down, point->screen, outcome)) touch.Step(TouchAction::Up, {}, outcome);
  return outcome;
}

ScriptRunner::Outcome ScriptRunner::Drag(const Command& c) {
  std::string error;
  GameObject* from = FindObject(c.path);
  if (from == nullptr) return {RunStatus::Failed, "expected an object to drag from; found no such object"};
  auto a = TapPointOf(*from, &error);
  if (!a) return {RunStatus::Failed, "expected an object to drag from; " + error};
  // The target is also resolved before the press, so a bad one fails with no finger down. The drag
  // then aims at this point even if the object moves meanwhile.
  GameObject* to = FindObject(c.path2);
  if (to == nullptr) return {RunStatus::Failed, "expected an object to drag to; found no such object"};
  auto b = TapPointOf(*to, &error);
  if (!b) return {RunStatus::Failed, "expected an object to drag to; " + error};

  Outcome outcome;
  HeldTouch touch(*this);
  // Set before the press because the frame after it may already be sampled. The named object is
  // recorded directly, without asking the program's pick.
  held_[0] = from;  // carried until the finger lifts
  if (!touch.Step(TouchAction::Down, a->screen, outcome)) {
    held_[0].Reset();
    return outcome;
  }
  // At least one move, so that a drag of 0 seconds still reaches its end point.
  const std::int64_t moves = std::max<std::int64_t>(1, FramesFor(c.seconds));
  for (std::int64_t i = 1; i <= moves; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(moves);
    // Even steps along the line: with 3 moves from x 100 to x 400 the finger goes to about 200,
    // then 300, then 400. The last step uses the target itself, so float rounding cannot leave it
    // short.
    Vector2 p = i == moves ? b->screen
                           : Vector2{a->screen.x + (b->screen.x - a->screen.x) * t,
                                     a->screen.y + (b->screen.y - a->screen.y) * t};
    if (!touch.Step(TouchAction::Move, p, outcome)) {
      held_[0].Reset();
      return outcome;
    }
  }
  // Cleared before the lift is sent, so a sample taken in the lift's frame no longer counts the
  // object as held.
  held_[0].Reset();
  touch.Step(TouchAction::Up, {}, outcome);
  return outcome;
}

ScriptRunner::Outcome ScriptRunner::ExpectPref(const Command& c) {
  const bool secret = !options_.isSecretPreference || options_.isSecretPreference(c.name);
  const std::string expected = secret ? "a value (hidden)" : Quote(c.value);
  if (!PlayerPrefs::HasKey(c.name)) return {RunStatus::Failed, "expected " + expected + "; found no such key"};

  // The stored type: a getter of another type returns its default, so two different defaults tell.
  const std::string kNone1 = std::string("\x01", 1), kNone2 = std::string("\x02", 1);
  std::string s1 = PlayerPrefs::GetString(c.name, kNone1);
  // Two defaults are needed because the stored text could equal one of them. A stored "\x01" looks
  // missing to the first call, but the second returns it instead of "\x02", which shows that text
  // is stored.
  if (s1 != kNone1 || PlayerPrefs::GetString(c.name, kNone2) != kNone2) {
    if (s1 == c.value) return {};
    return {RunStatus::Failed, "expected " + expected + "; found " + (secret ? "another text (hidden)" : Quote(s1))};
  }
  double wanted = 0.0;
  auto parsed = platform::ParseJson(c.value);
  // An expected word that is not a JSON number can match only a stored text; against a stored
  // number it fails.
  const bool numeric = parsed && parsed->is_number();
  if (numeric) wanted = parsed->get<double>();
  int i1 = PlayerPrefs::GetInt(c.name, INT_MIN);
  if (i1 != INT_MIN || PlayerPrefs::GetInt(c.name, INT_MAX) != INT_MAX) {
    // Exact, since a double holds every int of 32 bits: 3 and 3.0 both match a stored 3, and 3.5
    // does not.
    if (numeric && wanted == static_cast<double>(i1)) return {};
    return {RunStatus::Failed, "expected " + expected + "; found the whole number " +
                                   (secret ? std::string("(hidden)") : std::to_string(i1))};
  }
  // Text and whole numbers are ruled out and the key exists, so the value is read as a float and
  // the default passed here does not serve as a test. A stored 0.1f is not exactly 0.1, hence the
  // tolerance.
  float f1 = PlayerPrefs::GetFloat(c.name, -1.0f);
  if (numeric && NumbersMatch(static_cast<double>(f1), wanted)) return {};
  return {RunStatus::Failed, "expected " + expected + "; found the number " +
                                 (secret ? std::string("(hidden)") : JsonText(nlohmann::json(f1)))};
}

ScriptRunner::Outcome ScriptRunner::PlayLevel(const Command& c) {
  if (!options_.playLevel) return {RunStatus::Failed, "expected the host to open levels; it opens none"};
  std::string error;
  if (options_.playLevel(c.name, c.value, &error)) return {};
  return {RunStatus::Failed, "expected level " + Quote(c.name) + " to open; " + error};
}

ScriptRunner::Outcome ScriptRunner::Screenshot(const Command& c) {
  if (!options_.screenshot) return {RunStatus::Failed, "expected the host to draw frames; it draws none"};
  std::string error;
  if (options_.screenshot(c.name, &error)) return {};
  return {RunStatus::Failed, "expected a screenshot in " + Quote(c.name) + "; " + error};
}

ScriptRunner::Outcome ScriptRunner::CheckDrawn(const Command& c) {
  // Stays null for check-screen alone; the other two kinds return below when the object is
  // missing, before any frame is drawn.
  const GameObject* o = nullptr;
  if (c.kind != CommandKind::CheckScreen) {
    o = FindObject(c.path);
    const char* wanted = c.kind == CommandKind::ExpectVisible ? "expected it visible" : "expected it readable";
    if (o == nullptr) return {RunStatus::Failed, std::string(wanted) + "; found no such object"};
  }
  if (!options_.drawnScreen) return {RunStatus::Failed, "expected the host to draw frames; it draws none"};
  std::string error;
  // The host keeps this screen valid only until its next draw, so it is used within this call and
  // not stored.
  const DrawnScreen* screen = options_.drawnScreen(&error);
  if (screen == nullptr) return {RunStatus::Failed, "expected a drawn frame; " + error};
  if (c.kind == CommandKind::ExpectVisible) {
    std::string fault = VisibleFault(*o, *screen);
    return fault.empty() ? Outcome{} : Outcome{RunStatus::Failed, "expected it visible; " + fault};
  }
  if (c.kind == CommandKind::ExpectReadable) {
    std::string fault = ReadableFault(*o, *screen);
    return fault.empty() ? Outcome{} : Outcome{RunStatus::Failed, "expected it readable; " + fault};
  }
  std::vector<std::string> faults;
  // Turned into lines first, because the host's rule for known faults works on the printed text.
  for (const ScreenFault& fault : FaultsNow(*screen)) faults.push_back(fault.Line());
  if (options_.isKnownFault) std::erase_if(faults, options_.isKnownFault);
  if (faults.empty()) return {};
  std::string detail = "expected every control and picture of play whole, uncovered, reached and standing out, every "
                       "text readable and every UI graphic under a canvas; found " +
                       std::to_string(faults.size()) + (faults.size() == 1 ? " fault:" : " faults:");
  for (const std::string& fault : faults) detail += "\n  " + fault;
  return {RunStatus::Failed, detail};
}

ScriptRunner::Outcome ScriptRunner::ExpectField(const Command& c) {
  GameObject* o = FindObject(c.path);
  if (o == nullptr) return {RunStatus::Failed, "expected a component " + c.name + "; found no such object"};
  const TypeInfo* type = TypeRegistry::Find(c.name);
  if (type == nullptr) return {RunStatus::Failed, "expected a component " + c.name + "; no type has that name"};
  const Component* component = nullptr;
  // Takes the first component that IsA accepts for the named type. If the object has several, the
  // later ones are not compared.
  for (int i = 0; i < o->componentCount() && component == nullptr; ++i) {
    const Component* candidate = o->GetComponentAtIndex(i);
    if (candidate != nullptr && candidate->GetTypeInfo().IsA(*type)) component = candidate;
  }
  if (component == nullptr) return {RunStatus::Failed, "expected a component " + c.name + "; found none on the object"};
  std::string error;
  auto found = FieldOf(*component, c.field, &error);
  if (!found) return {RunStatus::Failed, "expected " + c.field + " = " + c.value + "; " + error};
  // The expected value as JSON when it reads as JSON, else as text; a text field also matches the raw words.
  auto expected = platform::ParseJson(c.value);
  // Tried first, so numbers, booleans, arrays and objects compare by structure: 5 matches a field
  // of 5.0. A plain word such as Ready is not JSON and falls through to the text comparison.
  if (expected && JsonEqual(*found, *expected)) return {};
  // Also catches text that happens to read as JSON: a string field holding "5" differs from the
  // number 5 above but equals the word as written here.
  if (found->is_string() && found->get<std::string>() == c.value) return {};
  // A reference field ({"object": PATH, ...}) matches the path of the object it points at (or whose component).
  if (found->is_object() && found->contains("object") && (*found)["object"].is_string() && !c.valueRaw.empty() &&
      c.valueRaw.front() == '/') {
    // Parsed from the raw word, since quotes inside a path are part of its syntax. A word quoted
    // as a whole starts with a quote, not "/", and is not treated as a path.
    auto wanted = ParseObjectPath(c.valueRaw);
    auto actual = ParseObjectPath((*found)["object"].get<std::string>());
    if (wanted && actual) {
      // Compares the objects the two paths lead to, not their spelling, so different paths to one
      // object match. If the found path leads nowhere now, there is no match.
      GameObject* target = FindObject(*actual);
      if (target != nullptr && FindObject(*wanted) == target) return {};
    }
  }
  return {RunStatus::Failed, "expected " + c.field + " = " + c.value + "; found " + JsonText(*found)};
}

}  // namespace engine::driver
