/*
 * Carries one run from parsed options to an exit code. RunHeadlessMain parses the arguments and
 * either prints the usage text or calls RunHeadless, which checks the script, fault files, content
 * folder, settings and data folder before it opens a window or makes the World. The data path,
 * preferences, screen size and random seed are set before the World exists, and the data path is
 * cleared after it is gone. Inside the World's block a ScriptRunner steps the frames; the failures
 * handled there set exitCode and fall through to the shared cleanup instead of returning.
 */
#include "engine/driver/headless_host.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <vector>

#include "engine/application.h"
#include "engine/assets/package_files.h"
#include "engine/driver/known_faults.h"
#include "engine/driver/script_runner.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/scene_manager.h"
#include "engine/screen.h"
#include "engine/world.h"
#include "platform/json.h"
#include "platform/owner_only_folder.h"

namespace engine::driver {
namespace {

// 4 << 20 is 4194304 bytes. ReadSmallFile prints the limit as limit >> 20, so it should be a whole
// number of MiB.
constexpr std::uintmax_t kMaxSettingsBytes = 4u << 20;
constexpr double kDefaultRunSeconds = 30.0;

bool ReadSmallFile(const std::string& path, std::uintmax_t limit, std::string& text, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "not a readable file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open it";
    return false;
  }
  char buffer[4096];
  // The last, short read fails yet delivers bytes, hence the gcount test: a 5000-byte file comes
  // as 4096, then 904, then 0, which ends the loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    // Tested inside the loop so that a huge file is given up within one buffer of the limit; a
    // file of exactly that size passes.
    if (text.size() > limit) {
      error = "larger than " + std::to_string(limit >> 20) + " MiB";
      return false;
    }
  }
  if (in.bad()) {
    error = "read error";
    return false;
  }
  return true;
}

// A fresh owner-only folder under $TMPDIR (or /tmp).
std::string MakeTemporaryFolder(std::string& error) {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = (base != nullptr && base[0] == '/') ? base : "/tmp";
  pattern += "/kidlearn-run-XXXXXX";
  // mkdtemp replaces the six X characters in place, so it needs a writable copy with its own
  // terminating null.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (::mkdtemp(buffer.data()) == nullptr) {
    error = std::strerror(errno);
    return "";
  }
  return buffer.data();
}

// Removes its folder when it goes out of scope, on whichever return that is. An empty path means
// there is nothing to remove, which is how a folder given with --data-dir is kept. The error_code
// form reports a failed removal without throwing from the destructor.
class TemporaryFolder {
 public:
  ~TemporaryFolder() {
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

bool OpenLevel(const HostSetup& setup, const HeadlessOptions& options, std::string& error) {
  if (!setup.playLevel) {
    error = setup.program + " opens no levels";
    return false;
  }
  return setup.playLevel(options.playLevel, options.levelName, &error);
}

}  // namespace

// Expects options in the ranges ParseCommandLine enforces: fps is a divisor here.
int RunHeadless(const HeadlessOptions& options, const HostSetup& setup) {
  std::ostream& out = setup.out != nullptr ? *setup.out : std::cout;
  std::ostream& err = setup.err != nullptr ? *setup.err : std::cerr;
  const std::string& program = setup.program;


  Script script;
  const bool withScript = !options.scriptPath.empty();
  if (withScript) {
    script = LoadScript(options.scriptPath);
    if (!script.ok()) {
      for (const ScriptError& e : script.errors) err << e.Describe() << '\n';
      return kExitBadInput;
    }
  }

  // Both lists go into one object, the second marked open. It is declared out here because the
  // runner's isKnownFault lambda refers to it during the run.
  KnownFaults knownFaults;
  {
    std::string error;
    if (!knownFaults.Load(options.knownFaultFiles, &error) ||
        !knownFaults.Load(options.openFaultFiles, &error, /*open=*/true)) {
      err << program << ": " << error << '\n';
      return kExitBadInput;
    }
  }

  const std::string contentDir = !options.contentDir.empty() ? options.contentDir : setup.defaultContentDir;
  std::error_code ec;
  if (contentDir.empty()) {
    err << program << ": no content folder known; pass --content DIR\n";
    return kExitBadInput;
  }
  if (!std::filesystem::is_directory(contentDir, ec)) {
    err << program << ": content folder " << contentDir << " is not a folder\n";
    return kExitBadInput;
  }

  // Package files are found in the content folder first, then in the generated tree (which may not exist yet).
  const std::string assetDir = !options.assetDir.empty() ? options.assetDir : setup.defaultAssetDir;
  std::vector<std::filesystem::path> fileRoots{contentDir};
  if (!assetDir.empty()) fileRoots.emplace_back(assetDir);
  SetPackageFileRoots(std::move(fileRoots));

  // The settings hold secret header values: only the path and the kind of fault are ever reported.
  const std::string settingsPath =
      !options.settingsPath.empty() ? options.settingsPath : (std::filesystem::path(contentDir) / "settings.json").string();
  nlohmann::json settings;
  {
    std::string text, error;
    if (!ReadSmallFile(settingsPath, kMaxSettingsBytes, text, error)) {
      err << program << ": settings file " << settingsPath << ": " << error << '\n';
      return kExitBadInput;
    }
    auto parsed = platform::ParseJsonObject(text);
    if (!parsed) {
      err << program << ": settings file " << settingsPath << " is not a JSON object\n";
      return kExitBadInput;
    }
    settings = std::move(*parsed);
  }

  // Declared before the World, so it is destroyed after it: the folder goes on return, once the
  // data path is cleared.
  TemporaryFolder temporary;
  std::string dataDir = options.dataDir;
  if (dataDir.empty()) {
    std::string error;
    temporary.path = MakeTemporaryFolder(error);
    if (temporary.path.empty()) {
      err << program << ": cannot make a temporary data folder: " << error << '\n';
      return kExitBadInput;
    }
    dataDir = temporary.path;
  } else {
    if (!platform::MakeOwnerOnlyFolders(dataDir)) {
      err << program << ": data folder " << dataDir << " is not a folder and cannot be made\n";
      return kExitBadInput;
    }
  }

  // From here on, a return must undo this as the --mouse branch and the end of the function do:
  // clear the path, then reload the preferences.
  Application::SetPersistentDataPath(dataDir);
  PlayerPrefs::Reload();
  int screenWidth = options.screenWidth;
  int screenHeight = options.screenHeight;
  bool windowed = false;
  if (!options.headless) {
    std::string windowError = "no window is available in this build";
    if (setup.window.open) windowed = setup.window.open(options, contentDir, screenWidth, screenHeight, &windowError);
    if (!windowed) err << program << ": " << windowError << "; running headless\n";
  }
  // Whether the window has a pointer is known once opening has been tried, so this refusal comes
  // late and has to close the window and reset the data path itself.
  if (options.mouse && !(windowed && setup.window.touch)) {
    err << program << ": --mouse needs a window with a desktop pointer; " << (windowed ? "this one has none" : "none opened")
        << '\n';
    if (windowed && setup.window.close) setup.window.close();
    Application::SetPersistentDataPath("");
    PlayerPrefs::Reload();
    return kExitBadInput;
  }
  Screen::SetResolution(screenWidth, screenHeight);
  std::uint64_t seed = 0;
  if (options.seed) {
    seed = *options.seed;
  } else {
    std::random_device device;
    // Two draws make one 64-bit seed: one is shifted into the high half, the other fills the low
    // half.
    seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    err << program << ": random seed " << seed << " (pass --seed " << seed << " to repeat this run)\n";
  }
  Random::InitState(seed);

  int exitCode = kExitPassed;
  {
    World world;
    std::string scene = !options.scene.empty() ? options.scene : setup.defaultScene;
    if (options.scene.empty() && !options.playLevel.empty() && !setup.playLevelScene.empty()) {
      scene = setup.playLevelScene;
    }
    bool ready = true;
    try {
      if (setup.registerScenes) setup.registerScenes(HostContext{contentDir, settings, dataDir});
    } catch (const std::exception& e) {
      err << program << ": setting up the scenes failed: " << e.what() << '\n';
      ready = false;
      exitCode = kExitBadInput;
    }
    // Asked after registerScenes, which is what makes the names known.
    if (ready && !SceneManager::HasScene(scene)) {
      err << program << ": unknown scene \"" << scene << "\"; the scenes are:";
      for (const std::string& known : SceneManager::SceneNames()) err << ' ' << known;
      err << '\n';
      ready = false;
      exitCode = kExitBadInput;
    }
    if (ready) {
      RunnerOptions runnerOptions;
      runnerOptions.frameSeconds = 1.0 / options.fps;
      // --max-seconds wins; otherwise a script or a window gets 0, meaning no limit, and a plain
      // headless run gets 30.
      runnerOptions.maxSeconds =
          options.maxSeconds ? *options.maxSeconds : (withScript || windowed ? 0.0 : kDefaultRunSeconds);
      runnerOptions.dumpOut = &out;
      runnerOptions.trace = &err;
      runnerOptions.isSecretPreference = setup.isSecretPreference;
      runnerOptions.playLevel = setup.playLevel;
      runnerOptions.screenshot = setup.screenshot;
      runnerOptions.drawnScreen = setup.drawnScreen;
      runnerOptions.touchTargets = setup.touchTargets;
      runnerOptions.touchPick = setup.touchPick;
      runnerOptions.pictures = setup.pictures;
      runnerOptions.isWorld = setup.isWorld;
      runnerOptions.watchScreen = options.watchScreen;
      if (!knownFaults.empty()) {
        runnerOptions.isKnownFault = [&knownFaults](const std::string& line) { return knownFaults.Excuses(line); };
      }
      if (windowed) runnerOptions.afterFrame = setup.window.afterFrame;
      if (options.mouse) runnerOptions.touch = setup.window.touch;
      // Built before LoadScene and given the script already, so it is in place when the first
      // frame loads the scene.
      ScriptRunner runner(world, runnerOptions, script);
      SceneManager::LoadScene(scene);
      std::string levelError;
      // The first frame is stepped on its own because it loads the scene, which must be there
      // before OpenLevel. If the run ends in it, a script has not had its turn, so that counts as
      // failed; without a script it passes.
      if (!runner.StepFrame()) {
        err << program << ": the run ended before the first frame\n";
        exitCode = withScript ? kExitFailed : kExitPassed;
      } else if (!options.playLevel.empty() && !OpenLevel(setup, options, levelError)) {
        err << program << ": --play-level " << options.playLevel << ": " << levelError << '\n';
        exitCode = kExitBadInput;
      } else if (withScript) {
        RunResult result = runner.Run(script);
        if (result.status == RunStatus::Passed) {
          err << program << ": script passed (" << script.commands.size() << " commands, " << runner.frames()
              << " frames)\n";
        } else {
          err << result.message << '\n';
          exitCode = kExitFailed;
        }
      } else if (runnerOptions.maxSeconds > 0.0) {
        // The first frame has already used some time: at 60 frames per second, 30 becomes about
        // 29.98.
        double seconds = runnerOptions.maxSeconds - runner.elapsedSeconds();
        runner.StepFor(seconds);
        err << program << ": ran " << runner.frames() << " frames\n";
      } else {
        // Reached with a window and neither a script nor a time limit; the condition does the work
        // until StepFrame returns false.
        while (runner.StepFrame()) {
        }
        err << program << ": ran " << runner.frames() << " frames\n";
      }
    }
    // Still inside the World's block, so the hook runs while the world exists, also after a failed
    // scene setup.
    if (windowed && setup.window.close) setup.window.close();
    err.flush();
    out.flush();
  }
  Application::SetPersistentDataPath("");
  PlayerPrefs::Reload();
  return exitCode;
}

int RunHeadlessMain(int argc, const char* const* argv, const HostSetup& setup) {
  std::ostream& out = setup.out != nullptr ? *setup.out : std::cout;
  std::ostream& err = setup.err != nullptr ? *setup.err : std::cerr;
  CommandLine line = ParseCommandLine(argc, argv);
  if (!line.ok()) {
    err << setup.program << ": " << line.error << '\n' << UsageText(setup.program);
    return kExitBadInput;
  }
  if (line.options.help) {
    std::vector<std::string> scenes;
    if (setup.listScenes) {
      // Nothing has checked this folder yet: help is answered before RunHeadless makes its tests.
      scenes = setup.listScenes(!line.options.contentDir.empty() ? line.options.contentDir : setup.defaultContentDir);
    }
    out << UsageText(setup.program, scenes, setup.defaultScene);
    return kExitPassed;
  }
  return RunHeadless(line.options, setup);
}

}  // namespace engine::driver
