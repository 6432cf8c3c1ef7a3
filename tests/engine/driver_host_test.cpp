// The headless host end to end on a tiny scene: exit codes for passing, failing and bad runs, the settings file
// kept out of every message, and a fresh data folder per run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/driver/headless_host.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/scene_manager.h"
#include "engine/screen.h"

namespace {

namespace driver = engine::driver;

// Each test gets a temporary folder with a valid settings file, a setup with the one scene "Tiny",
// and string streams in place of the host's output and error. Tests change options_ and setup_,
// run the host, then look at the exit code and the streams.
class DriverHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/driver_host_test.XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
    std::filesystem::create_directories(folder_ + "/content");
    // The value is an easily found marker: the bad-input test searches the error stream and the
    // log for it.
    Write("content/settings.json", R"({"server": {"secretKey": "do-not-show-me"}})");
    setup_.program = "kidlearn";
    setup_.defaultScene = "Tiny";
    setup_.defaultContentDir = folder_ + "/content";
    setup_.out = &out_;
    setup_.err = &err_;
    setup_.registerScenes = [this](const driver::HostContext& context) {
      seenDataDir_ = context.dataDir;
      seenSecret_ = context.settings["server"]["secretKey"].get<std::string>();
      engine::SceneManager::RegisterScene("Tiny", [] {
        engine::GameObject::Create("Tiny");
        // Each load of the scene adds one to the saved "runs", so the number tells how many runs
        // have shared a data folder: 1 in a fresh one, 2 on the second run in a kept one.
        engine::PlayerPrefs::SetInt("runs", engine::PlayerPrefs::GetInt("runs") + 1);
        engine::PlayerPrefs::Save();
      });
    };
    options_.headless = true;
  }
  void TearDown() override {
    std::filesystem::remove_all(folder_);
    // Application, prefs and screen state outlive a run, so the next test would otherwise start
    // with this one's.
    engine::Application::Reset();
    engine::PlayerPrefs::Reload();
    engine::Screen::Reset();
  }

  void Write(const std::string& name, const std::string& text) {
    std::ofstream(folder_ + "/" + name, std::ios::binary) << text;
  }
  // Overwrites the same run.script on each call and leaves scriptPath set in options_. Other
  // options also carry over, so a test with several runs changes only what differs.
  int RunScript(const std::string& text) {
    Write("run.script", text);
    options_.scriptPath = folder_ + "/run.script";
    return driver::RunHeadless(options_, setup_);
  }

  engine::LogCapture log_;
  std::string folder_;
  driver::HostSetup setup_;
  driver::HeadlessOptions options_;
  std::ostringstream out_, err_;
  std::string seenDataDir_, seenSecret_;
};

TEST_F(DriverHostTest, PassingScriptExitsZero) {
  EXPECT_EQ(RunScript("expect scene Tiny\nexpect active /Tiny\nexpect pref runs 1\ndump /Tiny\n"), driver::kExitPassed)
      << err_.str();
  // The dump goes to the output stream, while the verdict checked next goes to the error stream.
  EXPECT_NE(out_.str().find("\"name\": \"Tiny\""), std::string::npos) << out_.str();
  EXPECT_NE(err_.str().find("script passed"), std::string::npos);
  // Shows that the settings do reach the scenes, so the marker's absence from messages elsewhere
  // is not due to the file going unread.
  EXPECT_EQ(seenSecret_, "do-not-show-me");
}

TEST_F(DriverHostTest, FailingExpectExitsOneWithTheMessage) {
  EXPECT_EQ(RunScript("wait 0.1\nexpect active /Elsewhere\n"), driver::kExitFailed);
  EXPECT_NE(err_.str().find("run.script:2: expect active /Elsewhere: expected active; found no such object"),
            std::string::npos)
      << err_.str();
}

TEST_F(DriverHostTest, TimeLimitExitsOne) {
  // The limit falls inside the two-second wait. Cutting a script short counts as a failure,
  // whereas a run without a script passes when its time is up.
  options_.maxSeconds = 0.5;
  EXPECT_EQ(RunScript("wait 2\n"), driver::kExitFailed);
  EXPECT_NE(err_.str().find("time limit"), std::string::npos) << err_.str();
}

TEST_F(DriverHostTest, BadInputExitsTwo) {
  struct Case {
    const char* name;
    // Runs after the valid files and options are back in place, so each row spoils one thing only.
    std::function<void()> arrange;
    const char* message;
  };
  const Case cases[] = {
      {"bad script line", [this] { Write("run.script", "wait 1\nhop\n"); }, "run.script:2: unknown command"},
      {"missing script", [this] { options_.scriptPath = folder_ + "/none.script"; }, "none.script:0:"},
      {"unknown scene", [this] { options_.scene = "Nowhere"; }, "unknown scene \"Nowhere\""},
      {"missing content", [this] { options_.contentDir = folder_ + "/nothing"; }, "is not a folder"},
      {"settings not JSON",
       [this] { Write("content/settings.json", "{\"secretKey\": \"do-not-show-me\" oops"); },
       "is not a JSON object"},
      {"settings an array", [this] { Write("content/settings.json", "[\"do-not-show-me\"]"); },
       "is not a JSON object"},
      {"settings missing", [this] { options_.settingsPath = folder_ + "/none.json"; },
       "not a readable file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The stream collects text across runs, and a message left by an earlier row could satisfy the
    // search for this one.
    err_.str("");
    Write("content/settings.json", R"({"server": {"secretKey": "do-not-show-me"}})");
    Write("run.script", "expect scene Tiny\n");
    // Rows set the scene, content folder or settings path, and without a full reset those would
    // spoil the rows after them.
    options_ = {};
    options_.headless = true;
    options_.scriptPath = folder_ + "/run.script";
    c.arrange();
    EXPECT_EQ(driver::RunHeadless(options_, setup_), driver::kExitBadInput);
    EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
    // Two rows put the marker inside rejected settings, where a parser's own error text could
    // quote the input. Both the error stream and the log have to stay free of it.
    EXPECT_EQ(err_.str().find("do-not-show-me"), std::string::npos);
    EXPECT_EQ(log_.Joined().find("do-not-show-me"), std::string::npos);
  }
}

TEST_F(DriverHostTest, EachRunGetsAFreshDataFolderUnlessOneIsGiven) {
  ASSERT_EQ(RunScript("expect pref runs 1\n"), driver::kExitPassed) << err_.str();
  const std::string first = seenDataDir_;
  // The same expectation passes again because the second run does not see the prefs saved by the
  // first.
  ASSERT_EQ(RunScript("expect pref runs 1\n"), driver::kExitPassed) << err_.str();
  EXPECT_NE(seenDataDir_, first);
  EXPECT_FALSE(std::filesystem::exists(first));  // removed at the end of its run

  // With a fixed folder the prefs last: the first run creates them and finds 1, the second reads
  // them back and finds 2.
  options_.dataDir = folder_ + "/data";
  ASSERT_EQ(RunScript("expect pref runs 1\n"), driver::kExitPassed) << err_.str();
  ASSERT_EQ(RunScript("expect pref runs 2\n"), driver::kExitPassed) << err_.str();
  EXPECT_TRUE(std::filesystem::exists(folder_ + "/data/prefs.json"));
}

TEST_F(DriverHostTest, WithoutAScriptItRunsForMaxSeconds) {
  options_.maxSeconds = 0.5;
  // 0.5 s at 20 frames per second makes the 10 frames expected below.
  options_.fps = 20;
  options_.seed = 7;
  EXPECT_EQ(driver::RunHeadless(options_, setup_), driver::kExitPassed);
  EXPECT_NE(err_.str().find("ran 10 frames"), std::string::npos) << err_.str();
}

TEST_F(DriverHostTest, WithoutHeadlessItSaysSoAndRunsAnyway) {
  // The fixture sets no window hooks, so there is nothing to open; the host reports that and still
  // runs the script to its normal exit code.
  options_.headless = false;
  EXPECT_EQ(RunScript("expect scene Tiny\n"), driver::kExitPassed);
  EXPECT_NE(err_.str().find("no window is available"), std::string::npos);
}

TEST_F(DriverHostTest, AWindowSetsTheScreenSeesEveryFrameAndEndsTheRunWhenClosed) {
  options_.headless = false;
  options_.fps = 20;
  int frames = 0;
  int closed = 0;
  int screenSeen = 0;
  // Width and height work both ways: they arrive holding the requested size, and the hook
  // overwrites them with the size the window really got.
  setup_.window.open = [](const driver::HeadlessOptions&, const std::string&, int& width, int& height, std::string*) {
    EXPECT_EQ(width, 1920);  // the size asked for
    width = 640;
    height = 480;
    return true;
  };
  setup_.window.afterFrame = [&] {
    // Counted on each frame, so a total of 50 proves that the window's size was already in force
    // on the first one.
    if (engine::Screen::width() == 640 && engine::Screen::height() == 480) ++screenSeen;
    // The 50th call makes the comparison false and ends the run, with that frame still counted.
    return ++frames < 50;  // closed after 50 frames
  };
  setup_.window.close = [&closed] { ++closed; };
  // No script and no --max-seconds: the run lasts until the window closes, not 30 s.
  EXPECT_EQ(driver::RunHeadless(options_, setup_), driver::kExitPassed) << err_.str();
  EXPECT_EQ(frames, 50);
  EXPECT_EQ(screenSeen, 50);
  // The close hook runs once even though it was the window itself that ended the run.
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(err_.str().find("running headless"), std::string::npos) << err_.str();

  // With --headless the hooks are not used (the closed window's quit request cleared first).
  engine::Application::Reset();
  // The hooks are still set from the first half, so a count that stays at 0 shows --headless
  // bypasses them; the close count likewise stays at 1.
  frames = 0;
  options_.headless = true;
  EXPECT_EQ(RunScript("wait 0.5\n"), driver::kExitPassed) << err_.str();
  EXPECT_EQ(frames, 0);
  EXPECT_EQ(closed, 1);
}

TEST_F(DriverHostTest, AWindowThatCannotOpenRunsHeadlessAndSaysWhy) {
  options_.headless = false;
  // A false return means no window, and the text put in error becomes the reason in the host's
  // message.
  setup_.window.open = [](const driver::HeadlessOptions&, const std::string&, int&, int&, std::string* error) {
    *error = "no display";
    return false;
  };
  // Must not be called at all, as the run goes on without a window after the failed open.
  setup_.window.afterFrame = [] {
    ADD_FAILURE() << "no window opened";
    return true;
  };
  EXPECT_EQ(RunScript("expect scene Tiny\n"), driver::kExitPassed);
  EXPECT_NE(err_.str().find("kidlearn: no display; running headless"), std::string::npos) << err_.str();
}

// --mouse hands the script's touches to the window's pointer hook; without a window, or with one that has no such
// hook, the run stops before its first frame.
TEST_F(DriverHostTest, MouseSendsTheScriptsTouchesToTheWindowAndNeedsOne) {
  options_.headless = false;
  options_.mouse = true;
  int touches = 0;
  int closed = 0;
  // Opens without touching width or height, which keeps the requested size.
  setup_.window.open = [](const driver::HeadlessOptions&, const std::string&, int&, int&, std::string*) {
    return true;
  };
  setup_.window.afterFrame = [] { return true; };
  setup_.window.close = [&closed] { ++closed; };
  // The window opens here but the touch hook is not set yet, so --mouse has nowhere to send
  // touches and the run is refused as bad input.
  EXPECT_EQ(RunScript("touch-down 10 10\ntouch-up\n"), driver::kExitBadInput);
  EXPECT_NE(err_.str().find("kidlearn: --mouse needs a window with a desktop pointer; this one has none"),
            std::string::npos)
      << err_.str();
  // A window that was opened is closed again even when the run is refused.
  EXPECT_EQ(closed, 1);

  setup_.window.touch = [&touches](driver::TouchAction, int, engine::Vector2, std::string*) {
    ++touches;
    return true;
  };
  EXPECT_EQ(RunScript("touch-down 10 10\ntouch-up\n"), driver::kExitPassed) << err_.str();
  // One call for touch-down and one for touch-up.
  EXPECT_EQ(touches, 2);

  setup_.window.open = [](const driver::HeadlessOptions&, const std::string&, int&, int&, std::string* error) {
    *error = "no display";
    return false;
  };
  // The earlier refusal begins with the same words, so it is cleared to keep any printed output
  // about this run alone.
  err_.str("");
  EXPECT_EQ(RunScript("touch-down 10 10\ntouch-up\n"), driver::kExitBadInput);
  EXPECT_NE(err_.str().find("--mouse needs a window with a desktop pointer; none opened"), std::string::npos)
      << err_.str();
  // Still 2, so the script did not start without a window.
  EXPECT_EQ(touches, 2);
}

TEST_F(DriverHostTest, AnUnknownSceneNamesTheKnownOnes) {
  options_.scene = "Nowhere";
  EXPECT_EQ(RunScript("expect scene Tiny\n"), driver::kExitBadInput);
  // The newline right after Tiny makes the search fail if any further scene were listed.
  EXPECT_NE(err_.str().find("unknown scene \"Nowhere\"; the scenes are: Tiny\n"), std::string::npos) << err_.str();
}

TEST_F(DriverHostTest, PlayLevelOpensTheLevelOnceTheFirstSceneIsLoaded) {
  std::vector<std::string> opened;
  // Replaces the fixture's scenes, since this test needs a second one to tell the level scene from
  // the default scene.
  setup_.registerScenes = [](const driver::HostContext&) {
    engine::SceneManager::RegisterScene("Tiny", [] { engine::GameObject::Create("Tiny"); });
    engine::SceneManager::RegisterScene("Levels", [] { engine::GameObject::Create("Levels"); });
  };
  setup_.playLevelScene = "Levels";
  setup_.playLevel = [&opened](const std::string& key, const std::string& name, std::string* error) {
    // Records the scene active at the moment of the call, which proves that the scene was loaded
    // before the level was opened.
    opened.push_back(engine::SceneManager::activeSceneName() + ":" + key + ":" + name);
    if (key == "bad") *error = "no level host here";
    return key != "bad";
  };
  options_.playLevel = "levels/a";
  options_.levelName = "5";
  // With no --scene given, the run starts in playLevelScene instead of the default "Tiny". The
  // script's own play-level goes through the same hook but carries no level name, hence the empty
  // last part of the second entry.
  EXPECT_EQ(RunScript("expect scene Levels\nplay-level levels/b\n"), driver::kExitPassed) << err_.str();
  EXPECT_EQ(opened, (std::vector<std::string>{"Levels:levels/a:5", "Levels:levels/b:"}));

  options_.scene = "Tiny";  // --scene wins over the level scene
  options_.levelName = "";
  opened.clear();
  EXPECT_EQ(RunScript("expect scene Tiny\n"), driver::kExitPassed) << err_.str();
  EXPECT_EQ(opened, (std::vector<std::string>{"Tiny:levels/a:"}));

  // A level that cannot be opened counts as bad input, not as a failed script, and the hook's text
  // follows the key in the message.
  options_.playLevel = "bad";
  EXPECT_EQ(RunScript("expect scene Tiny\n"), driver::kExitBadInput);
  EXPECT_NE(err_.str().find("--play-level bad: no level host here"), std::string::npos) << err_.str();

  // An empty hook means the program has no levels at all, so --play-level itself is refused.
  setup_.playLevel = nullptr;
  EXPECT_EQ(RunScript("expect scene Tiny\n"), driver::kExitBadInput);
  EXPECT_NE(err_.str().find("kidlearn opens no levels"), std::string::npos) << err_.str();
}

TEST_F(DriverHostTest, HelpListsTheScenesOfTheContentFolder) {
  std::string askedFor;
  setup_.listScenes = [&askedFor](const std::string& contentDir) {
    askedFor = contentDir;
    return std::vector<std::string>{"Demo", "Tiny"};
  };
  // --content comes after --help and is still honoured, so the arguments are read to the end
  // before the help is printed. The count of 4 includes the program name.
  const char* help[] = {"kidlearn", "--help", "--content", "/elsewhere"};
  EXPECT_EQ(driver::RunHeadlessMain(4, help, setup_), driver::kExitPassed);
  EXPECT_EQ(askedFor, "/elsewhere");
  EXPECT_NE(out_.str().find("scenes: Demo Tiny (default Tiny)"), std::string::npos) << out_.str();
}

TEST_F(DriverHostTest, MainParsesTheArgumentsFirst) {
  const char* bad[] = {"kidlearn", "--headless", "--frobnicate"};
  EXPECT_EQ(driver::RunHeadlessMain(3, bad, setup_), driver::kExitBadInput);
  EXPECT_NE(err_.str().find("unknown argument \"--frobnicate\""), std::string::npos);
  // After a bad argument the usage goes to the error stream along with the message; help that was
  // asked for goes to the output stream and exits as passed.
  EXPECT_NE(err_.str().find("usage: kidlearn"), std::string::npos);
  const char* help[] = {"kidlearn", "--help"};
  EXPECT_EQ(driver::RunHeadlessMain(2, help, setup_), driver::kExitPassed);
  EXPECT_NE(out_.str().find("--max-seconds"), std::string::npos);
}

}  // namespace
