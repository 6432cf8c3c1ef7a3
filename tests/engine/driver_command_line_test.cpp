// The headless host's command line: every flag, both value spellings, and the arguments it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/driver/command_line.h"

namespace {

using engine::driver::ParseCommandLine;

// An empty argument list must parse without error, so the values below are what a run gets when
// the flag is left out. The ASSERT stops here on a refusal, before any option is compared.
TEST(DriverCommandLine, DefaultsWithoutArguments) {
  auto line = ParseCommandLine(std::vector<std::string>{});
  ASSERT_TRUE(line.ok()) << line.error;
  const auto& o = line.options;
  EXPECT_FALSE(o.headless);
  EXPECT_FALSE(o.mouse);
  EXPECT_FALSE(o.watchScreen);
  // --mouse is accepted on its own; the table of refusals further down turns it away beside
  // --headless.
  EXPECT_TRUE(ParseCommandLine(std::vector<std::string>{"--mouse"}).options.mouse);
  EXPECT_EQ(o.fps, 60);
  EXPECT_EQ(o.screenWidth, 1920);
  EXPECT_EQ(o.screenHeight, 1080);
  // Seed and time limit are optionals, so an absent flag can be told apart from any number a user
  // could give.
  EXPECT_FALSE(o.seed.has_value());
  EXPECT_FALSE(o.maxSeconds.has_value());
  EXPECT_TRUE(o.scriptPath.empty());
  EXPECT_TRUE(o.dataDir.empty());
}

// One list mixes "--flag value" with "--flag=value" so both spellings are read in the same pass.
// --watch-screen and --level-name are allowed here because --script and --play-level are present,
// and --mouse is left out because it is refused next to --headless.
TEST(DriverCommandLine, EveryFlagIsRead) {
  auto line = ParseCommandLine(std::vector<std::string>{
      "--headless", "--script", "a.script", "--scene", "Menu", "--seed", "18446744073709551615", "--fps=30",
      "--screen", "800x600", "--max-seconds", "2.5", "--data-dir=/tmp/d", "--content", "/c", "--settings", "/s.json",
      "--play-level", "levels/sample-drag", "--level-name=3", "--watch-screen", "--known-faults", "known.txt",
      "--known-faults=more.txt", "--open-faults", "open.txt", "--open-faults=also.txt"});
  ASSERT_TRUE(line.ok()) << line.error;
  const auto& o = line.options;
  EXPECT_TRUE(o.headless);
  EXPECT_FALSE(o.mouse);
  EXPECT_EQ(o.scriptPath, "a.script");
  EXPECT_EQ(o.scene, "Menu");
  // 2^64 - 1 is the largest unsigned 64-bit value. Parsing through a signed integer or a double
  // would lose it, and one more is refused below.
  EXPECT_EQ(o.seed.value(), 18446744073709551615ull);
  EXPECT_EQ(o.fps, 30);
  EXPECT_EQ(o.screenWidth, 800);
  EXPECT_EQ(o.screenHeight, 600);
  EXPECT_DOUBLE_EQ(o.maxSeconds.value(), 2.5);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.contentDir, "/c");
  EXPECT_EQ(o.settingsPath, "/s.json");
  EXPECT_EQ(o.playLevel, "levels/sample-drag");
  // A level name stays text even when it looks like a number.
  EXPECT_EQ(o.levelName, "3");
  EXPECT_TRUE(o.watchScreen);
  EXPECT_EQ(o.knownFaultFiles, (std::vector<std::string>{"known.txt", "more.txt"}));  // the flags given twice
  EXPECT_EQ(o.openFaultFiles, (std::vector<std::string>{"open.txt", "also.txt"}));
}

TEST(DriverCommandLine, BadArgumentsAreRefusedWithTheirName) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // Several rows sit just past an edge: 18446744073709551616 is 2^64, one more than a seed can
  // hold, and 800x600x2 has one size too many. "nan" has its own row because common number parsers
  // accept it and it compares false with any limit.
  const Case cases[] = {
      {{"--window"}, "unknown argument \"--window\""},
      {{"extra"}, "unknown argument \"extra\""},
      {{"--script"}, "--script needs a value"},
      {{"--script="}, "bad --script"},
      {{"--fps", "0"}, "bad --fps \"0\""},
      {{"--fps", "1001"}, "bad --fps"},
      {{"--fps", "60.5"}, "bad --fps"},
      {{"--seed", "-1"}, "bad --seed"},
      {{"--seed", "18446744073709551616"}, "bad --seed"},
      {{"--screen", "800"}, "bad --screen"},
      {{"--screen", "0x600"}, "bad --screen"},
      {{"--screen", "800x600x2"}, "bad --screen"},
      {{"--max-seconds", "0"}, "bad --max-seconds"},
      {{"--max-seconds", "nan"}, "bad --max-seconds"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--fps", "30", "--fps", "60"}, "--fps is given twice"},
      {{"--play-level"}, "--play-level needs a value"},
      {{"--level-name", "2"}, "--level-name needs --play-level"},
      {{"--mouse", "--headless"}, "--mouse needs a window"},
      {{"--mouse=1"}, "--mouse takes no value"},
      {{"--watch-screen"}, "--watch-screen needs --script"},
      {{"--watch-screen=on", "--script", "a"}, "--watch-screen takes no value"},
  };
  for (const Case& c : cases) {
    std::string joined;
    // The rows share the same checks, so the joined arguments in the trace tell which one failed.
    for (const auto& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    auto line = ParseCommandLine(c.args);
    EXPECT_FALSE(line.ok());
    // A substring is enough, which leaves the rest of the wording free.
    EXPECT_NE(line.error.find(c.message), std::string::npos) << line.error;
  }
}

TEST(DriverCommandLine, UsageNamesEveryFlag) {
  std::string usage = engine::driver::UsageText("kidlearn");
  for (const char* flag : {"--headless", "--script", "--scene", "--seed", "--fps", "--screen", "--max-seconds",
                           "--data-dir", "--content", "--settings", "--play-level", "--level-name", "--mouse", "--watch-screen"}) {
    // The newline and indent before the flag, and the space after it, keep a mention inside
    // another flag's description from counting.
    EXPECT_NE(usage.find("\n  " + std::string(flag) + " "), std::string::npos) << flag << " has a line of its own";
  }
  EXPECT_EQ(usage.find("scenes:"), std::string::npos) << "no scene line without scenes";
  EXPECT_NE(engine::driver::UsageText("kidlearn", {"Demo", "Games", "Start"}, "Start")
                .find("scenes: Demo Games Start (default Start)\n"),
            std::string::npos);
}

}  // namespace
