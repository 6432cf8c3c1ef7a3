#pragma once
// The command line of a headless host program (the app binary):
//   --headless            no window; without it a host with window hooks (HostSetup::window) shows the run in
//                         a window when it can, else says why and runs headless
//   --mouse               in a window, the script's touches move the desktop's pointer and press its left
//                         button (WindowHooks::touch), so they reach the app as the window's own mouse events;
//                         a run without a window refuses it
//   --script FILE         run a driver script (engine/driver/script.h); without one the host runs for
//                         --max-seconds and ends
//   --scene NAME          the scene to load first (default: the host's)
//   --seed N              Random::InitState(N) (0 .. 2^64-1); without it a seed is drawn and logged
//   --fps N               frames per second of driver time, 1 .. 1000 (default 60)
//   --screen WxH          screen size in pixels, each 1 .. 16384 (default 1920x1080)
//   --max-seconds S       the most driver time to run, > 0 (default 30 without a script, no limit with one)
//   --data-dir DIR        persistent data folder (default: a fresh temporary folder per run, removed at exit)
//   --content DIR         content folder (default: the host's)
//   --assets DIR          the generated pictures and sounds of the content (default: the host's)
//   --settings FILE       settings file (default: CONTENT/settings.json)
//   --play-level KEY      once the first scene is loaded, open the content package KEY as a level through the
//                         host's level hook (HostSetup::playLevel), as the script command play-level does
//   --level-name NAME     the level name given with --play-level (default: the host's)
//   --watch-screen        the drawn screen watched over the whole run, as the script command watch-screen on
//                         at its start (engine/driver/screen_watch.h); needs --script
//   --help                usage text (with the host's scene names)
// Values follow their flag as the next argument or after "=" (--fps=30). A flag given twice is an error.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::driver {

struct HeadlessOptions {
  bool headless = false;
  bool mouse = false;  // the script's touches through the window's desktop pointer
  bool help = false;
  bool watchScreen = false;  // the screen watch over the whole script
  std::vector<std::string> knownFaultFiles;  // --known-faults, each given once or more
  std::vector<std::string> openFaultFiles;   // --open-faults, each given once or more
  std::string scriptPath;
  std::string scene;  // "" = the host's default
  std::optional<std::uint64_t> seed;
  int fps = 60;
  int screenWidth = 1920;
  int screenHeight = 1080;
  std::optional<double> maxSeconds;
  std::string dataDir;       // "" = a fresh temporary folder
  std::string contentDir;    // "" = the host's default
  std::string assetDir;      // "" = the host's default
  std::string settingsPath;  // "" = CONTENT/settings.json
  std::string playLevel;     // "" = none
  std::string levelName;     // with playLevel; "" = the host's default
};

struct CommandLine {
  HeadlessOptions options;
  std::string error;  // "" when the arguments were good
  bool ok() const { return error.empty(); }
};

// Parses the arguments after the program name.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);
CommandLine ParseCommandLine(int argc, const char* const* argv);

// The usage text for `program`, one flag a line, then the scene names (when any are given) and the default one.
std::string UsageText(std::string_view program, const std::vector<std::string>& scenes = {},
                      std::string_view defaultScene = "");

}  // namespace engine::driver
