// The script runner against a tiny world: frames stepped per command, wait-until time-outs, failure messages,
// the log cursor, touches at an object's screen point, dumps, and the run's time limit and quit.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/driver/object_path.h"
#include "engine/driver/script.h"
#include "engine/driver/script_runner.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/physics/shape_colliders2d.h"
#include "engine/prefs.h"
#include "engine/routine.h"
#include "engine/scene_manager.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace {

using engine::driver::ParseScript;
using engine::driver::RunnerOptions;
using engine::driver::RunResult;
using engine::driver::RunStatus;
using engine::driver::ScriptRunner;

// Shows `target` after `delay` seconds and logs "shown"; logs "ping" every 0.25 s.
class DelayedShow : public engine::Behaviour {
  ENGINE_COMPONENT(DelayedShow, engine::Behaviour)

 public:
  // Held as a Ref and resolved only when the delay is over. `Show` tests the pointer it gets, so a
  // target that is gone by then is skipped.
  engine::Ref<engine::GameObject> target;
  float delay = 1.0f;

 protected:
  void Start() override {
    StartCoroutine(Show());
    // Both routines start together and run side by side: `Show` ends after one pass, while `Ping`
    // loops for as long as the object's routines run.
    StartCoroutine(Ping());
  }

 private:
  engine::Routine Show() {
    co_await engine::WaitForSeconds(delay);
    if (engine::GameObject* t = target.Get()) t->SetActive(true);
    // Outside the `if`, so the line is logged even when there was no target to show. Tests that
    // wait for "shown" depend on the delay alone.
    engine::Debug::Log("shown");
  }
  engine::Routine Ping() {
    while (true) {
      // The wait comes before the log, so the first ping falls at 0.25 s and the second at 0.5 s.
      // Tests count on there being none at the start.
      co_await engine::WaitForSeconds(0.25f);
      engine::Debug::Log("ping");
    }
  }
};

// Records every touch of every frame it sees.
class TouchRecorder : public engine::Behaviour {
  ENGINE_COMPONENT(TouchRecorder, engine::Behaviour)

 public:
  std::vector<engine::Touch> seen;

 protected:
  void Update() override {
    // Copies the whole touch list without asking where a touch landed, so the host object's place
    // does not matter and tests must check positions. A held finger adds one entry per frame,
    // which makes the size of `seen` a count of finger-frames.
    for (const engine::Touch& t : engine::Input::touches()) seen.push_back(t);
  }
};

// Asks the app to quit after `delay` seconds.
class Quitter : public engine::Behaviour {
  ENGINE_COMPONENT(Quitter, engine::Behaviour)

 public:
  float delay = 0.2f;

 protected:
  void Update() override {
    // Compares the game clock, not the time since this component was added. It asks again on every
    // later frame until the run stops.
    if (engine::Time::time() >= delay) engine::Application::Quit();
  }
};

// A component with designer fields of a few kinds.
class Tunable : public engine::Behaviour {
  ENGINE_COMPONENT(Tunable, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Tunable>& t) {
    // The order of these calls is visible outside: the "no field" message lists speed, offset,
    // label, other in this order, and a dump writes its keys the same way. `enabled` is not
    // registered here.
    t.Field("speed", &Tunable::speed).Field("offset", &Tunable::offset).Field("label", &Tunable::label);
    t.Field("other", &Tunable::other);
  }
  float speed = 2.5f;
  engine::Vector2 offset{1.0f, 2.0f};
  std::string label = "two words";
  engine::Ref<engine::GameObject> other;
};

// Builds one small scene for each test: a camera, an active root, a hidden flag that shows after 1
// s, and a button that records touches. Application, preferences and screen are process-wide, so
// `TearDown` puts them back for the next test.
class DriverRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/driver_runner_test.XXXXXX";
    // `mkdtemp` overwrites the X's in place, which is why `pattern` is a writable array. On
    // failure the assertion leaves `SetUp` before `folder_` is set.
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
    engine::Application::SetPersistentDataPath(folder_);
    // Must follow the new data path, so that the preferences come from this test's own empty
    // folder and not from what an earlier test loaded.
    engine::PlayerPrefs::Reload();
    engine::Screen::SetResolution(1920, 1080);

    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag(engine::Camera::kMainCameraTag);
    cam->transform().SetPosition({0.0f, 0.0f, -10.0f});
    // A half height of 4.5 units makes the 1080 px screen 9 units high, so one unit is 120 px.
    // With the camera at x = y = 0 the world origin lies at (960, 540). The expected screen points
    // in the tests rest on these numbers and on the resolution above.
    cam->AddComponent<engine::Camera>()->SetOrthographicSize(4.5f);

    root_ = engine::GameObject::Create("Root");
    flag_ = engine::GameObject::Create("Late Flag");
    flag_->transform().SetParent(&root_->transform(), false);
    flag_->SetActive(false);
    // The component sits on the root because the flag itself starts inactive and could not be
    // relied on to run its own timer.
    auto* show = root_->AddComponent<DelayedShow>();
    show->target = engine::Ref<engine::GameObject>(flag_);
    show->delay = 1.0f;

    button_ = engine::GameObject::Create("Button");
    button_->transform().SetParent(&root_->transform(), false);
    // On the screen this is (960 + 2 * 120, 540 - 1 * 120) = (1200, 420), as screen y grows
    // upwards.
    button_->transform().SetLocalPosition({2.0f, -1.0f, 0.0f});
    recorder_ = button_->AddComponent<TouchRecorder>();
  }
  void TearDown() override {
    std::filesystem::remove_all(folder_);
    engine::Application::Reset();
    // Reloaded after the path is reset, so that values set by this test do not stay in memory for
    // the next one.
    engine::PlayerPrefs::Reload();
    engine::Screen::Reset();
  }

  // Parses and runs `text` with a fresh runner, so `frames()` and `elapsedSeconds()` start again
  // from zero on each call. The world is not renewed: game time, objects and recorded touches
  // carry over between calls in one test. Script errors are reported without stopping, under the
  // name "t.script" that the failure messages begin with.
  RunResult Run(const std::string& text, RunnerOptions options = {}) {
    engine::driver::Script script = ParseScript(text, "t.script");
    EXPECT_TRUE(script.ok()) << (script.ok() ? "" : script.errors.front().Describe());
    // Kept in a member so that tests can read its counters after the run, and so that a touch hook
    // can read them during it.
    runner_ = std::make_unique<ScriptRunner>(world_, options);
    return runner_->Run(script);
  }

  // Members are destroyed in reverse order, so the runner goes before the world it was made with,
  // and the log capture outlives both. The object pointers are plain and the fixture deletes none
  // of them.
  engine::LogCapture log_;
  engine::World world_;
  std::string folder_;
  engine::GameObject* root_ = nullptr;
  engine::GameObject* flag_ = nullptr;
  engine::GameObject* button_ = nullptr;
  TouchRecorder* recorder_ = nullptr;
  std::unique_ptr<ScriptRunner> runner_;
};

TEST_F(DriverRunnerTest, WaitStepsWholeFramesOfDriverTime) {
  // At 60 frames a second, 0.5 s is 30 frames and 0 s is none. 0.01 s is 0.6 of a frame and rounds
  // up to one.
  RunResult r = Run("wait 0.5\nwait 0\nwait 0.01\n");
  EXPECT_EQ(r.status, RunStatus::Passed) << r.message;
  EXPECT_EQ(runner_->frames(), 30 + 0 + 1);
}

TEST_F(DriverRunnerTest, WaitUntilActivePassesOnTheFrameItHolds) {
  // The `expect` right after the wait checks that the condition still holds when the next command
  // runs. Five seconds is only the upper limit, as the flag is due at 1 s.
  RunResult r = Run("wait-until active /Root/\"Late Flag\" 5\nexpect active /Root/\"Late Flag\"\n");
  ASSERT_EQ(r.status, RunStatus::Passed) << r.message;
  // The flag shows in the routines phase of the frame whose game time reaches 1 s; the runner stops right there.
  EXPECT_GE(runner_->elapsedSeconds(), 1.0);
  // Allows three frames of slack, up to 1.05 s, which is far below the 5 s limit and so proves
  // that the wait ended early.
  EXPECT_LE(runner_->elapsedSeconds(), 1.0 + 3.0 / 60.0);
}

TEST_F(DriverRunnerTest, WaitUntilTimesOutWithWhatItFound) {
  struct Case {
    const char* script;
    const char* message;
  };
  // Only the first case spells out the whole message, with file, line and command. The order
  // matters too: each case uses up 0.5 s of the same world's time, so the flag case must run
  // before the flag shows at 1 s.
  const Case cases[] = {
      {"wait-until active /Root/\"Late Flag\" 0.5",
       "t.script:1: wait-until active /Root/\"Late Flag\" 0.5: expected active within 0.500 s; found inactive"},
      {"wait-until active /Root/Nobody 0.5", "expected active within 0.500 s; found no such object"},
      {"wait-until scene Menu 0.5", "expected scene \"Menu\" within 0.500 s; found \"\""},
      {"wait-until log \"never said\" 0.5", "expected a new log line containing \"never said\" within 0.500 s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    RunResult r = Run(c.script);
    EXPECT_EQ(r.status, RunStatus::Failed);
    EXPECT_EQ(r.line, 1);
    EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
    EXPECT_EQ(runner_->frames(), 30);  // exactly the time-out, not a frame more
  }
}

TEST_F(DriverRunnerTest, ExpectFailuresSayWhatWasExpectedAndFound) {
  engine::PlayerPrefs::SetInt("level", 3);
  engine::PlayerPrefs::SetString("name", "Sara");
  engine::PlayerPrefs::SetFloat("volume", 0.5f);
  engine::PlayerPrefs::SetString("JwtKey", "abc123");
  engine::PlayerPrefs::SetInt("pin", 4321);
  RunnerOptions options;
  // The rule sees only the key. The two keys cover a text and a whole number, since each has its
  // own wording when hidden.
  options.isSecretPreference = [](std::string_view key) { return key == "JwtKey" || key == "pin"; };
  struct Case {
    const char* script;
    const char* message;
  };
  // Each pair is a one-line script and a part of its message. For the hidden keys, the value
  // written in the `expect` is masked as well as the stored one; only the kind of the stored value
  // is told. No case waits, so the flag stays inactive throughout.
  const Case cases[] = {
      {"expect active /Root/\"Late Flag\"", "expected active; found inactive"},
      {"expect inactive /Root/Button", "expected inactive; found active"},
      {"expect active /Root/Missing", "expected active; found no such object"},
      {"expect scene Menu", "expected scene \"Menu\"; found \"\""},
      {"expect log \"nothing like this\"", "expected a log line containing \"nothing like this\"; found none"},
      {"expect pref level 4", "expected \"4\"; found the whole number 3"},
      {"expect pref name Ali", "expected \"Ali\"; found \"Sara\""},
      {"expect pref volume 0.75", "expected \"0.75\"; found the number 0.5"},
      {"expect pref missing 1", "expected \"1\"; found no such key"},
      {"expect pref JwtKey xyz", "expected a value (hidden); found another text (hidden)"},
      {"expect pref pin 1234", "expected a value (hidden); found the whole number (hidden)"},
      {"expect text /Root/Button hello", "expected text \"hello\"; found no Text or TextMesh"},
      {"expect field /Root/Button NoSuchType speed 1", "no type has that name"},
      {"expect field /Root/Button Camera orthographicSize 1", "found none on the object"},
      {"dump /Root/Missing", "found no such object"},
      {"tap /Root/Missing", "expected an object to tap; found no such object"},
      {"tap /Root/\"Late Flag\"", "the object is inactive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    RunResult r = Run(c.script, options);
    EXPECT_EQ(r.status, RunStatus::Failed);
    // `rfind` with position 0 can match only at the very start, so this is a "begins with" test:
    // file, line number, then the command as it was written.
    EXPECT_EQ(r.message.rfind(std::string("t.script:1: ") + c.script + ": ", 0), 0u) << r.message;
    EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
    EXPECT_EQ(r.message.find("abc123"), std::string::npos) << r.message;
    EXPECT_EQ(r.message.find("4321"), std::string::npos) << r.message;
  }
  // The capture spans all the runs above, so this also covers anything the runner logs besides the
  // message it returns.
  EXPECT_EQ(log_.Count("abc123"), 0);
}

// With no `isSecretPreference` given, the runner treats each of these keys as secret. Ordinary
// values such as a level number are then hidden too, and the expected side with them.
TEST_F(DriverRunnerTest, WithoutTheHostsSecretRuleNoPreferenceValueIsPrinted) {
  engine::PlayerPrefs::SetString("name", "Sara");
  engine::PlayerPrefs::SetInt("level", 3);
  for (const char* script : {"expect pref name Ali", "expect pref level 4"}) {
    SCOPED_TRACE(script);
    RunResult r = Run(script);
    EXPECT_EQ(r.status, RunStatus::Failed);
    EXPECT_NE(r.message.find("expected a value (hidden)"), std::string::npos) << r.message;
    EXPECT_EQ(r.message.find("Sara"), std::string::npos) << r.message;
    // The leading space matches the form "found the whole number 3" that appears when a value may
    // be printed.
    EXPECT_EQ(r.message.find(" 3"), std::string::npos) << r.message;
  }
}

TEST_F(DriverRunnerTest, ExpectFieldReadsTheRegisteredFields) {
  auto* tunable = root_->AddComponent<Tunable>();
  tunable->other = engine::Ref<engine::GameObject>(button_);
  RunResult pass = Run(
      "expect field /Root Tunable speed 2.5\nexpect field /Root Tunable offset \"[1, 2]\"\n"
      "expect field /Root Tunable label \"two words\"\nexpect field /Root Tunable other /Root/Button\n"
      "expect field /Root Behaviour enabled true\n");
  // A Behaviour type name finds the first behaviour (DelayedShow), which has no field "enabled".
  EXPECT_EQ(pass.line, 5) << pass.message;
  EXPECT_NE(pass.message.find("found no field enabled on DelayedShow"), std::string::npos) << pass.message;

  struct Case {
    const char* script;
    const char* message;
  };
  // Near misses: the same numbers in another order, one word of a longer text, a different object.
  // They show that the whole value has to match.
  const Case cases[] = {
      {"expect field /Root Tunable speed 3", "expected speed = 3; found 2.5"},
      {"expect field /Root Tunable offset \"[2, 1]\"", "expected offset = [2, 1]; found [1.0,2.0]"},
      {"expect field /Root Tunable label two", "expected label = two; found \"two words\""},
      {"expect field /Root Tunable other /Root", "found {\"object\":\"/Root/Button\"}"},
      {"expect field /Root Tunable nope 1", "found no field nope on Tunable (fields: speed, offset, label, other)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    RunResult r = Run(c.script);
    EXPECT_EQ(r.status, RunStatus::Failed);
    EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
  }

  std::ostringstream out;
  RunnerOptions options;
  options.dumpOut = &out;
  ASSERT_EQ(Run("dump /Root\n", options).status, RunStatus::Passed);
  // The ordered type keeps the keys as they stand in the text. Plain `nlohmann::json` sorts them,
  // which would give label, offset, other, speed and defeat the check on order below.
  nlohmann::ordered_json tree = nlohmann::ordered_json::parse(out.str());
  // Components come in the order they were added: Transform at 0, `DelayedShow` from `SetUp` at 1,
  // `Tunable` at 2.
  const auto& fields = tree["components"][2]["fields"];
  ASSERT_TRUE(fields.is_object()) << out.str();
  std::vector<std::string> keys;
  for (auto it = fields.begin(); it != fields.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"speed", "offset", "label", "other"}));
  EXPECT_EQ(fields["other"]["object"], "/Root/Button");
}

TEST_F(DriverRunnerTest, MatchingExpectsPass) {
  engine::PlayerPrefs::SetInt("level", 3);
  engine::PlayerPrefs::SetString("name", "Sara Ahmadi");
  // 0.1f is not the same number as the double 0.1, so `expect pref volume 0.1` passes only if the
  // comparison allows for float precision.
  engine::PlayerPrefs::SetFloat("volume", 0.1f);
  // The flag is checked before the wait, and 0.3 s in total is still short of its 1 s. The wait is
  // just long enough for the first ping at 0.25 s.
  RunResult r = Run(
      "expect active /Root/Button\nexpect inactive /Root/\"Late Flag\"\nexpect pref level 3\n"
      "expect pref name \"Sara Ahmadi\"\nexpect pref volume 0.1\nwait 0.3\nexpect log ping\n");
  EXPECT_EQ(r.status, RunStatus::Passed) << r.message;
}

TEST_F(DriverRunnerTest, WaitUntilLogWaitsForANewLineEachTime) {
  // "ping" comes every 0.25 s: the second wait must wait for the second ping, not match the first again.
  RunResult r = Run("wait-until log ping 1\nwait-until log ping 1\n");
  ASSERT_EQ(r.status, RunStatus::Passed) << r.message;
  EXPECT_GE(runner_->elapsedSeconds(), 0.5);
  EXPECT_LE(runner_->elapsedSeconds(), 0.5 + 2.0 / 60.0);
}

TEST_F(DriverRunnerTest, WaitUntilLogMatchesALineAlreadyLogged) {
  // A time-out of 0 leaves no time for new lines, so only one that is already logged can match.
  // "shown" comes at 1 s, within the 1.1 s wait.
  RunResult r = Run("wait 1.1\nwait-until log shown 0\n");
  EXPECT_EQ(r.status, RunStatus::Passed) << r.message;
}

// Logs "chatter begins", `lines` noise lines and "chatter ends" in its first frame.
class Chatter : public engine::Behaviour {
  ENGINE_COMPONENT(Chatter, engine::Behaviour)

 public:
  int lines = 0;

 protected:
  void Start() override {
    // All the lines come from one `Start`, so by the time a command asks for this one, the whole
    // of the noise lies after it.
    engine::Debug::Log("chatter begins");
    for (int i = 0; i < lines; ++i) engine::Debug::Log("noise");
    engine::Debug::Log("chatter ends");
  }
};

TEST_F(DriverRunnerTest, ExpectLogRemembersEveryTextItAsksAboutForTheWholeRun) {
  // Enough lines to push the first one out of any log history of modest length. The texts named in
  // the script must still be found.
  root_->AddComponent<Chatter>()->lines = 250000;
  // The short wait lets `Start` run. The two zero-time waits then go forwards through the log,
  // first line before last, as each wait searches after the previous match.
  RunResult r = Run(
      "wait 0.05\nexpect log \"chatter begins\"\nwait-until log \"chatter begins\" 0\n"
      "wait-until log \"chatter ends\" 0\nexpect log noise\nexpect log \"never said\"\n");
  EXPECT_EQ(r.line, 6) << r.message;
  // 250000 noise lines and two chatter lines make 250002. Leaving out the last digit lets a few
  // other lines be counted without failing the test.
  EXPECT_NE(r.message.find("found none in 25000"), std::string::npos) << r.message;
}

TEST_F(DriverRunnerTest, EachWaitForALogLineLooksAfterTheLineThePreviousWaitMatched) {
  engine::driver::Script script = ParseScript(
      "wait-until log y 0\nwait-until log x 0\nexpect log early\nwait-until log x 0\n", "t.script");
  ASSERT_TRUE(script.ok());
  // Built here and not through `Run`, which would start the script at once and leave no moment to
  // log between construction and run. It is given the script now so that it knows which texts to
  // watch for.
  runner_ = std::make_unique<ScriptRunner>(world_, RunnerOptions{}, script);
  // Logged before the run: the runner made for the script watches from its construction.
  engine::Debug::Log("x early");
  engine::Debug::Log("y");
  engine::Debug::Log("x later");
  RunResult r = runner_->Run(script);
  // The first x wait takes "x later" (the line after y); the second finds no x after it.
  EXPECT_EQ(r.status, RunStatus::Failed);
  EXPECT_EQ(r.line, 4) << r.message;
  EXPECT_EQ(runner_->frames(), 0);
}

TEST_F(DriverRunnerTest, PlayLevelAsksTheHostAndReportsItsRefusal) {
  std::vector<std::string> asked;
  RunnerOptions options;
  // The host returns whether the level opened and puts the reason for a refusal in `error`. A
  // command without a level name passes an empty `name`, hence "levels/a|" below.
  options.playLevel = [&asked](const std::string& key, const std::string& name, std::string* error) {
    asked.push_back(key + "|" + name);
    if (key == "levels/none") *error = "no such level";
    return key != "levels/none";
  };
  RunResult r = Run("play-level levels/a\nplay-level levels/b 4\nplay-level levels/none\n", options);
  EXPECT_EQ(asked, (std::vector<std::string>{"levels/a|", "levels/b|4", "levels/none|"}));
  EXPECT_EQ(r.line, 3);
  EXPECT_NE(r.message.find("expected level \"levels/none\" to open; no such level"), std::string::npos) << r.message;
  // Opening a level steps no frames by itself; a script that needs some must wait for them.
  EXPECT_EQ(runner_->frames(), 0);

  // No hook this time: the command fails with its own message and does not pass silently.
  r = Run("play-level levels/a\n");
  EXPECT_EQ(r.status, RunStatus::Failed);
  EXPECT_NE(r.message.find("it opens none"), std::string::npos) << r.message;
}

TEST_F(DriverRunnerTest, ScreenshotAsksTheHostAndReportsItsRefusal) {
  std::vector<std::string> asked;
  RunnerOptions options;
  // The file name arrives just as the script wrote it, relative or absolute, and a refusal is
  // reported in the same way as for levels.
  options.screenshot = [&asked](const std::string& file, std::string* error) {
    asked.push_back(file);
    if (file == "/nowhere/a.png") *error = "cannot write it";
    return file != "/nowhere/a.png";
  };
  RunResult r = Run("screenshot a.png\nscreenshot /nowhere/a.png\n", options);
  EXPECT_EQ(asked, (std::vector<std::string>{"a.png", "/nowhere/a.png"}));
  EXPECT_EQ(r.line, 2);
  EXPECT_NE(r.message.find("expected a screenshot in \"/nowhere/a.png\"; cannot write it"), std::string::npos)
      << r.message;
  EXPECT_EQ(runner_->frames(), 0);

  r = Run("screenshot a.png\n");
  EXPECT_EQ(r.status, RunStatus::Failed);
  EXPECT_NE(r.message.find("it draws none"), std::string::npos) << r.message;
}

TEST_F(DriverRunnerTest, PicksChooseAmongSiblingsThatShareAName) {
  // Three rows of one name: inactive; active but off the screen; active on the screen at world (-2, 1).
  std::vector<engine::GameObject*> rows;
  // At 120 px a unit the rows lie at screen x 960, 6960 and 720, so only the second is outside the
  // 1920 px width.
  for (float x : {0.0f, 50.0f, -2.0f}) {
    engine::GameObject* row = engine::GameObject::Create("Row(Clone)");
    row->transform().SetParent(&root_->transform(), false);
    row->transform().SetLocalPosition({x, 1.0f, 0.0f});
    engine::GameObject::Create("Top")->transform().SetParent(&row->transform(), false);
    rows.push_back(row);
  }
  rows[0]->SetActive(false);
  // The recorder keeps touches from anywhere on the screen, so the proof that the right row was
  // chosen is the x position checked below.
  auto* recorder = rows[2]->transform().GetChild(0)->gameObject().AddComponent<TouchRecorder>();
  std::ostringstream out;
  RunnerOptions options;
  options.dumpOut = &out;
  RunResult r = Run(
      "expect inactive /Root/\"Row(Clone)\"\nexpect inactive /Root/\"Row(Clone)\"[0]/Top\n"
      "expect active /Root/\"Row(Clone)\"[1]\nexpect active /Root/\"Row(Clone)\"[active]\n"
      "tap /Root/\"Row(Clone)\"[on-screen]/Top\ndump /Root/\"Row(Clone)\"[2]/Top\n"
      "expect active /Root/\"Row(Clone)\"[3]\n",
      options);
  EXPECT_EQ(r.line, 7) << r.message;
  EXPECT_NE(r.message.find("found no such object"), std::string::npos) << r.message;
  ASSERT_FALSE(recorder->seen.empty()) << "the tap went to the on-screen row";
  EXPECT_NEAR(recorder->seen[0].position.x, 960.0f - 240.0f, 0.01f);
  // The dump names the object with the pick that finds it again.
  nlohmann::json dumped = nlohmann::json::parse(out.str());
  EXPECT_EQ(dumped["path"], "/Root/Row(Clone)[2]/Top");
  // Round trip: the path from the dump is parsed and looked up again, and must lead to the very
  // same object, not just one of the same name.
  auto again = engine::driver::ParseObjectPath(dumped["path"].get<std::string>());
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(engine::driver::FindObject(*again), &rows[2]->transform().GetChild(0)->gameObject());
}

TEST_F(DriverRunnerTest, TapAndTouchAtAnObjectUseTheObjectsScreenPoint) {
  // The six frames of waiting have no touches and add nothing to `seen`. A tap takes two frames,
  // one Began and one Ended.
  RunResult r = Run("wait 0.1\ntap /Root/Button\n");
  ASSERT_EQ(r.status, RunStatus::Passed) << r.message;
  // World (2, -1) with an orthographic size of 4.5 on 1920x1080: 120 px a unit from the centre.
  ASSERT_EQ(recorder_->seen.size(), 2u);
  EXPECT_EQ(recorder_->seen[0].phase, engine::TouchPhase::Began);
  EXPECT_NEAR(recorder_->seen[0].position.x, 960.0f + 240.0f, 0.01f);
  EXPECT_NEAR(recorder_->seen[0].position.y, 540.0f - 120.0f, 0.01f);
  EXPECT_EQ(recorder_->seen[1].phase, engine::TouchPhase::Ended);

  // A held finger moved onto the object lands where the tap did; an object that is not there fails the move.
  recorder_->seen.clear();
  // Entry 0 is the press at (100, 200) and entry 1 the move, so entry 1 carries the button's
  // point. The list was cleared because the recorder lives on between runs.
  r = Run("touch-down 100 200\ntouch-move /Root/Button\ntouch-up\n");
  ASSERT_EQ(r.status, RunStatus::Passed) << r.message;
  ASSERT_EQ(recorder_->seen.size(), 3u);
  EXPECT_NEAR(recorder_->seen[1].position.x, 960.0f + 240.0f, 0.01f);
  EXPECT_NEAR(recorder_->seen[1].position.y, 540.0f - 120.0f, 0.01f);
  r = Run("touch-down /Root/Nothing\ntouch-up\n");
  EXPECT_EQ(r.status, RunStatus::Failed);
  EXPECT_NE(r.message.find("expected an object to touch; found no such object"), std::string::npos) << r.message;
}

TEST_F(DriverRunnerTest, AHeldFingerMovesOntoAHiddenPlaceButPressesOnlyWhatIsThere) {
  // The hidden flag lies at (-3, 2): 120 px a unit from the centre of the 1920x1080 screen.
  flag_->transform().SetLocalPosition({-3.0f, 2.0f, 0.0f});
  // There is no wait, and three frames are far less than 1 s, so the flag is still hidden when the
  // finger moves to its place at (600, 780).
  RunResult r = Run("touch-down /Root/Button\ntouch-move /Root/\"Late Flag\"\ntouch-up\n");
  ASSERT_EQ(r.status, RunStatus::Passed) << r.message;
  ASSERT_EQ(recorder_->seen.size(), 3u);
  EXPECT_EQ(recorder_->seen[1].phase, engine::TouchPhase::Moved);
  EXPECT_NEAR(recorder_->seen[1].position.x, 960.0f - 360.0f, 0.01f);
  EXPECT_NEAR(recorder_->seen[1].position.y, 540.0f + 240.0f, 0.01f);

  // A press, a tap and a drag still need what they touch to be there.
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"touch-down /Root/\"Late Flag\"\ntouch-up", "expected an object to touch; the object is inactive"},
      {"tap /Root/\"Late Flag\"", "expected an object to tap; the object is inactive"},
      {"drag /Root/Button /Root/\"Late Flag\"", "expected an object to drag to; the object is inactive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    r = Run(c.script);
    EXPECT_EQ(r.status, RunStatus::Failed);
    EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
  }
}

TEST_F(DriverRunnerTest, DragMovesAlongTheLineAndEndsAtTheSecondObject) {
  // The finger goes from x = 1200 to 960 in three equal moves: 1120, 1040, 960. With the press at
  // index 0, index 2 is the second move, at 1040. Press, three moves and release make five
  // entries.
  RunResult r = Run("wait 0.1\ndrag /Root/Button /Root 0.05\n");
  ASSERT_EQ(r.status, RunStatus::Passed) << r.message;
  // Began at the button, 3 moves (ceil(0.05 * 60)), the last at /Root (the screen centre), then Ended there.
  ASSERT_EQ(recorder_->seen.size(), 5u);
  EXPECT_EQ(recorder_->seen.front().phase, engine::TouchPhase::Began);
  EXPECT_NEAR(recorder_->seen[2].position.x, 960.0f + 240.0f / 3.0f, 0.01f);
  EXPECT_EQ(recorder_->seen[3].phase, engine::TouchPhase::Moved);
  EXPECT_NEAR(recorder_->seen[3].position.x, 960.0f, 0.01f);
  EXPECT_NEAR(recorder_->seen[3].position.y, 540.0f, 0.01f);
  EXPECT_EQ(recorder_->seen.back().phase, engine::TouchPhase::Ended);
}

TEST_F(DriverRunnerTest, TapPrefersTheCollidersCentreToThePosition) {
  auto* box = button_->AddComponent<engine::BoxCollider2D>();
  box->SetSize({1.0f, 1.0f});
  // The offset is added to the button's own position: (2, -1) + (1, 0.5) = (3, -0.5), or (1320,
  // 480) on the screen.
  box->SetOffset({1.0f, 0.5f});
  RunResult r = Run("tap /Root/Button\n");
  ASSERT_EQ(r.status, RunStatus::Passed) << r.message;
  ASSERT_FALSE(recorder_->seen.empty());
  // The box's centre is at world (3, -0.5): 120 px a unit from the screen centre.
  EXPECT_NEAR(recorder_->seen[0].position.x, 960.0f + 360.0f, 0.01f);
  EXPECT_NEAR(recorder_->seen[0].position.y, 540.0f - 60.0f, 0.01f);

  recorder_->seen.clear();
  box->SetEnabled(false);  // a disabled collider is not what a finger would aim at
  r = Run("tap /Root/Button\n");
  ASSERT_EQ(r.status, RunStatus::Passed) << r.message;
  ASSERT_FALSE(recorder_->seen.empty());
  // With the collider disabled the aim falls back to the object's position, x = 1200.
  EXPECT_NEAR(recorder_->seen[0].position.x, 960.0f + 240.0f, 0.01f);
}

TEST_F(DriverRunnerTest, TapOffScreenFails) {
  // 100 units to the right is screen x 12960, far past the edge. The command must fail before any
  // touch is sent, so the recorder stays empty.
  button_->transform().SetLocalPosition({100.0f, 0.0f, 0.0f});
  RunResult r = Run("tap /Root/Button\n");
  EXPECT_EQ(r.status, RunStatus::Failed);
  EXPECT_NE(r.message.find("off the screen"), std::string::npos) << r.message;
  EXPECT_TRUE(recorder_->seen.empty());
}

TEST_F(DriverRunnerTest, TouchCommandsStepOneFrameEach) {
  RunResult r = Run("touch-down 100 200\ntouch-move 150 200\ntouch-up\n");
  ASSERT_EQ(r.status, RunStatus::Passed) << r.message;
  EXPECT_EQ(runner_->frames(), 3);
  ASSERT_EQ(recorder_->seen.size(), 3u);
  EXPECT_EQ(recorder_->seen[0].phase, engine::TouchPhase::Began);
  EXPECT_EQ(recorder_->seen[1].phase, engine::TouchPhase::Moved);
  EXPECT_FLOAT_EQ(recorder_->seen[1].deltaPosition.x, 50.0f);
  EXPECT_EQ(recorder_->seen[2].phase, engine::TouchPhase::Ended);
}

// Script finger N is the engine's finger fingerId + N; a second finger goes down and up while the first is held.
TEST_F(DriverRunnerTest, EachFingerIsItsOwnTouch) {
  RunnerOptions options;
  // An offset keeps script fingers apart from others. A command without a finger number uses
  // script finger 0, which becomes 10; finger 2 becomes 12.
  options.fingerId = 10;
  RunResult r = Run("touch-down 100 200\ntouch-down 2 300 400\ntouch-move 110 200\ntouch-up 2\ntouch-up\n", options);
  ASSERT_EQ(r.status, RunStatus::Passed) << r.message;
  struct Seen {
    int finger;
    engine::TouchPhase phase;
  };
  // Five commands take five frames, with one entry for each finger that is down: 1 + 2 + 2 + 2 + 1
  // = 8. A finger that the current command does not touch shows as Stationary.
  const Seen expected[] = {{10, engine::TouchPhase::Began},      {10, engine::TouchPhase::Stationary},
                           {12, engine::TouchPhase::Began},      {10, engine::TouchPhase::Moved},
                           {12, engine::TouchPhase::Stationary}, {10, engine::TouchPhase::Stationary},
                           {12, engine::TouchPhase::Ended},      {10, engine::TouchPhase::Ended}};
  ASSERT_EQ(recorder_->seen.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(recorder_->seen[i].fingerId, expected[i].finger);
    EXPECT_EQ(recorder_->seen[i].phase, expected[i].phase);
  }
}

// The screen checks need the host's drawn frame: without one they fail, a missing object before asking for it.
TEST_F(DriverRunnerTest, ScreenChecksAskTheHostForTheDrawnFrame) {
  RunResult r = Run("check-screen\n");
  EXPECT_EQ(r.status, RunStatus::Failed);
  EXPECT_NE(r.message.find("expected the host to draw frames; it draws none"), std::string::npos) << r.message;
  RunnerOptions options;
  options.drawnScreen = [](std::string* error) -> const engine::driver::DrawnScreen* {
    *error = "no pixels";
    return nullptr;
  };
  // The hook would answer "no pixels", so a message about the missing object shows that the object
  // is looked up first.
  r = Run("expect visible /Nobody\n", options);
  EXPECT_NE(r.message.find("expected it visible; found no such object"), std::string::npos) << r.message;
  r = Run("expect readable /Root\n", options);
  EXPECT_NE(r.message.find("expected a drawn frame; no pixels"), std::string::npos) << r.message;
  // The watch asks for its first sample when it is turned on, by the script or for the whole run.
  r = Run("watch-screen on\nwait 1\n");
  EXPECT_EQ(r.line, 1);
  EXPECT_NE(r.message.find("watch-screen on: expected the host to draw frames; it draws none"), std::string::npos)
      << r.message;
  r = Run("watch-screen on\nwait 1\n", options);
  EXPECT_NE(r.message.find("watch-screen on: expected a drawn frame; no pixels"), std::string::npos) << r.message;
  // Here no script line turned the watch on, so the message names `--watch-screen` in place of a
  // command.
  options.watchScreen = true;
  r = Run("wait 1\n", options);
  EXPECT_EQ(r.status, RunStatus::Failed);
  EXPECT_NE(r.message.find(": --watch-screen: expected a drawn frame; no pixels"), std::string::npos) << r.message;
}

// A host that takes the script's touches (a window's desktop pointer) gets every step, with the frame count it came
// after; the engine's input gets none of them from the driver.
TEST_F(DriverRunnerTest, TheHostsTouchHookGetsEveryStepInsteadOfTheEnginesInput) {
  using engine::driver::TouchAction;
  struct Step {
    TouchAction action;
    engine::Vector2 point;
    std::int64_t frame;
  };
  std::vector<Step> steps;
  RunnerOptions options;
  // Called from inside `Run`, when `runner_` already points to the new runner, so `frames()` gives
  // the frames stepped before this touch step.
  options.touch = [&](TouchAction action, int, engine::Vector2 point, std::string*) {
    steps.push_back({action, point, runner_->frames()});
    return true;
  };
  RunResult r = Run("tap /Root/Button\ndrag /Root/Button /Root 0.05\ntouch-down 100 200\ntouch-move 150 200\ntouch-up\n",
                    options);
  ASSERT_EQ(r.status, RunStatus::Passed) << r.message;
  EXPECT_TRUE(recorder_->seen.empty());
  // Two steps for the tap, five for the drag (down, three moves, up) and three for the separate
  // touch commands: ten steps, and so ten frames.
  const TouchAction expected[] = {TouchAction::Down, TouchAction::Up,   TouchAction::Down, TouchAction::Move,
                                  TouchAction::Move, TouchAction::Move, TouchAction::Up,   TouchAction::Down,
                                  TouchAction::Move, TouchAction::Up};
  ASSERT_EQ(steps.size(), std::size(expected));
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(steps[i].action, expected[i]);
    EXPECT_EQ(steps[i].frame, static_cast<std::int64_t>(i));  // one frame after each step, as injected touches
  }
  EXPECT_NEAR(steps[0].point.x, 960.0f + 240.0f, 0.01f);  // the button's screen point
  EXPECT_NEAR(steps[0].point.y, 540.0f - 120.0f, 0.01f);
  EXPECT_NEAR(steps[5].point.x, 960.0f, 0.01f);  // the drag's last move at /Root
  EXPECT_FLOAT_EQ(steps[8].point.x, 150.0f);
  EXPECT_EQ(runner_->frames(), 10);
}

TEST_F(DriverRunnerTest, AHeldTouchIsCancelledWhenTheRunStopsAndARefusedStepFailsTheCommand) {
  using engine::driver::TouchAction;
  std::vector<TouchAction> actions;
  RunnerOptions options;
  options.maxSeconds = 0.05;  // 3 frames: the drag's down and two of its moves
  options.touch = [&](TouchAction action, int, engine::Vector2, std::string*) {
    actions.push_back(action);
    return true;
  };
  // The drag would need 60 moves, so the limit falls while the finger is down. The closing Cancel
  // keeps the host from being left with a finger that is still pressed.
  RunResult r = Run("drag /Root/Button /Root 1\n", options);
  EXPECT_EQ(r.status, RunStatus::TimeLimit);
  ASSERT_FALSE(actions.empty());
  EXPECT_EQ(actions.front(), TouchAction::Down);
  EXPECT_EQ(actions.back(), TouchAction::Cancel);

  options.maxSeconds = 0.0;
  options.touch = [](TouchAction action, int, engine::Vector2, std::string* error) {
    // Accepts the press and refuses everything after it, so the tap fails halfway, at its release.
    if (action == TouchAction::Down) return true;
    *error = "no desktop pointer";
    return false;
  };
  r = Run("wait 0.1\ntap /Root/Button\n", options);
  EXPECT_EQ(r.status, RunStatus::Failed);
  EXPECT_EQ(r.line, 2);
  EXPECT_NE(r.message.find("expected the touch to reach the app; no desktop pointer"), std::string::npos) << r.message;
}

TEST_F(DriverRunnerTest, DumpWritesTheTreeAsJson) {
  std::ostringstream out;
  RunnerOptions options;
  options.dumpOut = &out;
  RunResult r = Run("dump /Root\ndump\n", options);
  ASSERT_EQ(r.status, RunStatus::Passed) << r.message;
  std::istringstream in(out.str());
  // Each `>>` reads one complete JSON value and leaves the rest, which lets two dumps share one
  // stream. The second, made without a path, lists all the roots.
  nlohmann::json first, second;
  in >> first >> second;
  EXPECT_EQ(first["name"], "Root");
  EXPECT_EQ(first["components"][0]["type"], "Transform");
  EXPECT_EQ(first["components"][1]["type"], "DelayedShow");
  EXPECT_EQ(first["components"][1]["enabled"], true);
  ASSERT_EQ(first["children"].size(), 2u);
  // The name has a space, so the path is written with quotes and can be pasted back into a script.
  EXPECT_EQ(first["children"][0]["path"], "/Root/\"Late Flag\"");
  EXPECT_EQ(first["children"][0]["activeSelf"], false);
  EXPECT_EQ(first["children"][1]["name"], "Button");
  ASSERT_EQ(second["roots"].size(), 2u);
  EXPECT_EQ(second["roots"][0]["name"], "Main Camera");
}

TEST_F(DriverRunnerTest, TimeLimitStopsTheRun) {
  RunnerOptions options;
  options.maxSeconds = 0.5;
  RunResult r = Run("wait 0.25\nwait 1\nexpect scene Never\n", options);
  EXPECT_EQ(r.status, RunStatus::TimeLimit);
  EXPECT_EQ(r.line, 2);
  EXPECT_NE(r.message.find("time limit of 0.500 s"), std::string::npos) << r.message;
  EXPECT_EQ(runner_->frames(), 30);
}

TEST_F(DriverRunnerTest, QuitBeforeTheEndStopsTheRun) {
  root_->AddComponent<Quitter>()->delay = 0.2f;
  RunResult r = Run("wait 1\n");
  EXPECT_EQ(r.status, RunStatus::Quit);
  EXPECT_NE(r.message.find("the app quit"), std::string::npos) << r.message;
  // The quit is asked for at about 0.2 s. The bound leaves a few frames of slack yet is well short
  // of the 1 s wait.
  EXPECT_LT(runner_->elapsedSeconds(), 0.3);
}

TEST_F(DriverRunnerTest, ScenesAreFoundByTheirRootNames) {
  engine::SceneManager::RegisterScene("Next", [] { engine::GameObject::Create("Next Root"); });
  // Keeps the root through the scene change; without it, `/Root/Button` would be gone by the last
  // line of the script.
  engine::Object::DontDestroyOnLoad(root_);
  engine::SceneManager::LoadScene("Next");
  // The wait gives the load time to take effect before the scene and the object made by its
  // builder function are checked.
  RunResult r = Run("wait-until scene Next 1\nexpect scene Next\nexpect active /\"Next Root\"\nexpect active /Root/Button\n");
  EXPECT_EQ(r.status, RunStatus::Passed) << r.message;
}

}  // namespace
