#pragma once
// The running application as the game sees it: version, data folder, platform text, quit request and opening a
// web address. Main thread only. Every setter exists so tests and the host can fix the values; Reset() restores
// the defaults (tests call it between cases).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Application {
 public:
  // The app version text. Default: the build constant "0.1.0".
  static const std::string& version();
  static void SetVersion(std::string version);

  // The folder of the app's own files (stored preferences, download records). Default: $XDG_DATA_HOME/kidlearn
  // when XDG_DATA_HOME is an absolute path, else ~/.local/share/kidlearn. Whenever the path is asked for and the
  // folder (or a parent) is missing, it is created owner-only (0700); a failure to create it is logged once as a
  // warning and the path is still returned (writers then report their own error).
  static std::string persistentDataPath();
  // Points the data folder elsewhere (tests use a temporary folder). An empty path restores the default. Callers
  // that cached data from the old folder reload it themselves (PlayerPrefs::Reload()).
  static void SetPersistentDataPath(std::string path);

  // "Linux" on Linux builds, "Unknown" elsewhere. isEditor is always false: there is no editor.
  static std::string platform();
  static bool isEditor() { return false; }

  // Records a request to end the app; the host loop reads quitRequested() after each frame and stops. A stop
  // signal caught by a live engine::StopSignalScope (engine/stop_signals.h) reads as such a request too.
  static void Quit();
  static bool quitRequested();

  // Opens a web page. Only an absolute http:// or https:// address (scheme in any letter case) with a non-empty
  // host, made only of printable ASCII (no spaces or control characters, at most 8 KiB) is accepted; anything
  // else is logged as a warning and returns false. An accepted address is recorded in openedUrls() and, when a
  // launcher is installed, handed to it. Nothing ever goes through a shell.
  static bool OpenURL(std::string_view url);
  static const std::vector<std::string>& openedUrls();
  // The strict address test OpenURL uses.
  static bool IsOpenableUrl(std::string_view url);

  // Launcher for accepted addresses; the default is none (record only), which is right for tests and headless
  // runs. A launcher returns false when it could not start the browser (logged as a warning).
  using UrlLauncher = std::function<bool(const std::string& url)>;
  static void SetUrlLauncher(UrlLauncher launcher);
  // A launcher that runs `xdg-open URL` through posix_spawnp with an argument vector (no shell); the child is
  // reaped without blocking on later calls. For a real desktop session only.
  static UrlLauncher DesktopUrlLauncher();

  // Restores every default: version, data folder, quit flag, opened addresses, launcher.
  static void Reset();
};

}  // namespace engine
