// The headless host's data folders: a temporary one is removed when a stop signal ends the run (the signal only
// asks to quit; the run ends the normal way), and a --data-dir the host makes is owner-only.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/behaviour.h"
#include "engine/driver/headless_host.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/scene_manager.h"
#include "engine/screen.h"
#include "engine/stop_signals.h"

namespace {

namespace driver = engine::driver;

// Raises `signal` in its third frame and counts its frames.
class SignalRaiser : public engine::Behaviour {
  ENGINE_COMPONENT(SignalRaiser, engine::Behaviour)

 public:
  // Both are static because the scene's own code creates the component and the test never holds
  // it: signal is set before the run, frames is read after it.
  static inline int signal = 0;
  static inline int frames = 0;

 protected:
  void Update() override {
    // The increment comes first, so the third Update raises. raise() returns only after a handler
    // has run, so a stop request is already in place when this Update ends.
    if (++frames == 3) ::raise(signal);
  }
};

// Gives each test a folder of its own with content and tmp inside, and a setup whose one scene
// holds a SignalRaiser. TMPDIR points at the inner tmp, so whatever a run leaves there shows up in
// TemporaryEntries().
class DriverDataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/driver_data_folder_test.XXXXXX";
    // mkdtemp replaces the X's in place, so the pattern must be a writable array and holds the
    // real path only after the call.
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
    std::filesystem::create_directories(folder_ + "/content");
    std::filesystem::create_directories(folder_ + "/tmp");
    std::ofstream(folder_ + "/content/settings.json") << "{}";
    const char* tmpdir = std::getenv("TMPDIR");
    if (tmpdir != nullptr) savedTmpdir_ = tmpdir;
    ::setenv("TMPDIR", (folder_ + "/tmp").c_str(), 1);
    setup_.defaultScene = "Raiser";
    setup_.defaultContentDir = folder_ + "/content";
    setup_.out = &out_;
    setup_.err = &err_;
    setup_.registerScenes = [this](const driver::HostContext& context) {
      // Kept because a temporary folder's name is picked during the run and is gone from disk
      // afterwards.
      seenDataDir_ = context.dataDir;
      engine::SceneManager::RegisterScene("Raiser", [] {
        engine::GameObject::Create("Raiser")->AddComponent<SignalRaiser>();
      });
    };
    options_.headless = true;
    options_.seed = 1;
    // The counter is static and would otherwise carry over from the test before.
    SignalRaiser::frames = 0;
  }
  void TearDown() override {
    if (savedTmpdir_.empty()) {
      ::unsetenv("TMPDIR");
    } else {
      ::setenv("TMPDIR", savedTmpdir_.c_str(), 1);
    }
    std::filesystem::remove_all(folder_);
    // These three keep state for the whole process, so they are put back for the next test.
    engine::Application::Reset();
    engine::PlayerPrefs::Reload();
    engine::Screen::Reset();
  }

  std::vector<std::string> TemporaryEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_ + "/tmp")) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  engine::LogCapture log_;
  std::string folder_, savedTmpdir_, seenDataDir_;
  driver::HostSetup setup_;
  driver::HeadlessOptions options_;
  std::ostringstream out_, err_;
};

class StopSignalTest : public DriverDataFolderTest, public ::testing::WithParamInterface<int> {};

TEST_P(StopSignalTest, EndsTheRunAndRemovesTheTemporaryDataFolder) {
  SignalRaiser::signal = GetParam();
  options_.maxSeconds = 3600.0;  // a run far longer than the test
  int exitCode = -1;
  {
    // The inner block sets the scope's lifetime: Received() is read while it is alive, and
    // quitRequested() is checked after it has ended.
    engine::StopSignalScope stopSignals;
    exitCode = driver::RunHeadless(options_, setup_);
    EXPECT_EQ(engine::StopSignalScope::Received(), GetParam());
  }
  EXPECT_EQ(exitCode, driver::kExitPassed) << err_.str();  // a timed run that the app asked to end
  // Frame 3 raises the signal, so a limit of 4 leaves room for one more frame.
  EXPECT_LE(SignalRaiser::frames, 4) << "the run stops at the next frame";
  EXPECT_NE(seenDataDir_.find(folder_ + "/tmp/kidlearn-run-"), std::string::npos) << seenDataDir_;
  EXPECT_TRUE(TemporaryEntries().empty());
  EXPECT_FALSE(engine::Application::quitRequested()) << "the request ends with the scope";
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignalTest, ::testing::Values(SIGINT, SIGTERM, SIGHUP, SIGPIPE),
                         [](const ::testing::TestParamInfo<int>& p) {
                           // Drops the first three characters, so SIGINT would give a test name
                           // ending in INT.
                           return std::string(engine::StopSignalScope::Name(p.param)).substr(3);
                         });

TEST_F(DriverDataFolderTest, ASignalIgnoredBeforeTheScopeStaysIgnoredAndTheOldActionsComeBack) {
  struct sigaction ignore {};
  // Ignoring SIGHUP is the state nohup starts a program in, and a scope that installed its handler
  // regardless would undo it.
  ignore.sa_handler = SIG_IGN;
  struct sigaction before {};
  ASSERT_EQ(::sigaction(SIGHUP, &ignore, &before), 0);
  {
    engine::StopSignalScope stopSignals;
    ::raise(SIGHUP);
    EXPECT_EQ(engine::StopSignalScope::Received(), 0);
    EXPECT_FALSE(engine::Application::quitRequested());
  }
  struct sigaction after {};
  // One call does two jobs: it restores the action from before the test and returns the one in
  // force until now.
  ASSERT_EQ(::sigaction(SIGHUP, &before, &after), 0);
  EXPECT_EQ(after.sa_handler, SIG_IGN);
  struct sigaction term {};
  // With a null new action, sigaction only reads the current one.
  ASSERT_EQ(::sigaction(SIGTERM, nullptr, &term), 0);
  EXPECT_EQ(term.sa_handler, SIG_DFL) << "the scope put the default back";
}

TEST_F(DriverDataFolderTest, ADataDirTheHostMakesIsOwnerOnlyWithItsMissingParents) {
  const std::string made = folder_ + "/new/data";
  options_.dataDir = made;
  options_.maxSeconds = 0.01;
  SignalRaiser::signal = 0;  // raise(0) only checks: no signal
  // Under umask 022 a plain mkdir with mode 0777 gives 0755, so finding 0700 below shows that the
  // mode was restricted on purpose. The mask belongs to the process and is put back straight after
  // the run.
  const mode_t previous = ::umask(022);
  const int exitCode = driver::RunHeadless(options_, setup_);
  ::umask(previous);
  EXPECT_EQ(exitCode, driver::kExitPassed) << err_.str();
  for (const std::string& path : {folder_ + "/new", made}) {
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0) << path;
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(info.st_mode & 0777, 0700u) << path;
  }
  EXPECT_TRUE(std::filesystem::is_directory(made)) << "a --data-dir is kept";
}

}  // namespace
