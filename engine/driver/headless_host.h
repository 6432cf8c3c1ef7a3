#pragma once
// The headless host: what a program's main() calls to run the engine without a window. It applies the command
// line (engine/driver/command_line.h), makes the world, lets the program register its scenes, loads the first
// scene and then either runs a script (engine/driver/script_runner.h) or steps for --max-seconds.
//
// Order: script read and parsed (its log texts are watched from the first frame on), content folder checked,
// settings read and checked as a JSON object (never printed or logged: it holds secret header values), data folder
// made (a fresh owner-only temporary folder unless --data-dir), screen size and random seed set, World made,
// registerScenes called, the first scene loaded (in the first frame), the --play-level level asked for through
// playLevel, then the run. At the end the world is ended, the data path restored and a temporary data folder
// removed.
//
// Exit codes: kExitPassed (script ran to its end, or the timed run ended or the app quit), kExitFailed (an expect
// or wait-until failed, the time limit came first, or the app quit before the script ended), kExitBadInput (bad
// arguments, unreadable or bad script (file:line), content, settings or data folder, unknown scene).
// Without --headless, a program that set window hooks runs in its window (no time limit without a script: the
// run ends when the window is closed); without hooks, or when the window cannot be opened, the run says so and is
// headless. Messages go to `err`; `dump` output goes to `out`. The engine log keeps writing to standard error.

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/driver/command_line.h"
#include "engine/driver/script_runner.h"

namespace engine::driver {

inline constexpr int kExitPassed = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitBadInput = 2;

// What registerScenes may use. Valid during the call only.
struct HostContext {
  const std::string& contentDir;
  const nlohmann::json& settings;  // the parsed settings object
  const std::string& dataDir;
};

// A window the program can show the run in (engine code draws nothing: the program's backend does). Used when
// --headless is not given and `open` is set.
struct WindowHooks {
  // Called before the world is made with the run's options, its content folder and the screen size asked for;
  // sets the window's real size (the screen size for the whole run). Returns false with *error when there is no
  // window to be had: the run is headless.
  std::function<bool(const HeadlessOptions& options, const std::string& contentDir, int& width, int& height,
                     std::string* error)>
      open;
  // Called after every frame with the world current: draws the frame, queues the window's input for the next
  // frame and keeps to the frame rate. Returns false when the window was closed (the app is asked to quit).
  std::function<bool()> afterFrame;
  // With --mouse: the script's touches (RunnerOptions::touch), made the window's own input by the desktop's
  // pointer. Unset: --mouse is refused.
  std::function<bool(TouchAction action, int finger, Vector2 screen, std::string* error)> touch;
  // Called once at the end of a run whose window opened, before the world is ended.
  std::function<void()> close;
};

struct HostSetup {
  std::string program = "kidlearn";  // for messages and the usage text
  std::string defaultScene;          // used without --scene
  std::string defaultContentDir;     // used without --content ("" then means: --content is required)
  std::string defaultAssetDir;       // used without --assets ("" then means: none)
  // Called once, with the new world current, before the first scene is loaded. Registers scenes (and may set up
  // services). An exception from it is reported and the run ends with kExitBadInput.
  std::function<void(const HostContext&)> registerScenes;
  // The scenes of a content folder, for the usage text (--help lists them); unset: none listed. A run itself
  // names the scenes registerScenes registered (an unknown --scene lists them).
  std::function<std::vector<std::string>(const std::string& contentDir)> listScenes;
  // The program's rule for stored preferences whose values are secret: a failed `expect pref` never prints them.
  // Unset: no preference value is ever printed.
  std::function<bool(std::string_view key)> isSecretPreference;
  // Opens the content package `key` as a level named `levelName` ("" = the program's default) in the running
  // scene, for --play-level and the script command play-level. Returns false and sets *error when it cannot
  // (no level host in the scene, say). Unset: both report that this program opens no levels.
  std::function<bool(const std::string& key, const std::string& levelName, std::string* error)> playLevel;
  // Writes the current frame as a PNG file, for the script command screenshot (a renderer outside the engine
  // draws it). Returns false and sets *error when it cannot. Unset: the command reports that nothing is drawn.
  std::function<bool(const std::string& file, std::string* error)> screenshot;
  // Draws the current frame with what drew each pixel, for expect visible / readable and check-screen
  // (RunnerOptions::drawnScreen). Unset: those commands report that nothing is drawn.
  std::function<const DrawnScreen*(std::string* error)> drawnScreen;
  // The objects the program's own touch readers act on, for check-screen (RunnerOptions::touchTargets).
  std::function<void(std::vector<GameObject*>& out)> touchTargets;
  // What the program's own touch reader takes at a screen point, for check-screen (RunnerOptions::touchPick).
  std::function<GameObject*(Vector2 screen)> touchPick;
  // The pictures a child must look at to play now, for check-screen (RunnerOptions::pictures).
  std::function<void(std::vector<GameObject*>& out)> pictures;
  // Whether an object is part of the world behind play, for check-screen (RunnerOptions::isWorld).
  IsWorld isWorld;
  WindowHooks window;
  std::string playLevelScene;  // the first scene with --play-level and no --scene ("" = defaultScene)
  std::ostream* out = nullptr;  // nullptr: std::cout
  std::ostream* err = nullptr;  // nullptr: std::cerr
};

int RunHeadless(const HeadlessOptions& options, const HostSetup& setup);
// ParseCommandLine, then usage text (kExitBadInput on a bad argument, kExitPassed for --help) or RunHeadless.
int RunHeadlessMain(int argc, const char* const* argv, const HostSetup& setup);

}  // namespace engine::driver
