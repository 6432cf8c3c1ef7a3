// The driver's script language and object paths: every command, quoting, comments, and bad lines reported with
// their line numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/driver/object_path.h"
#include "engine/driver/script.h"

namespace {

using engine::driver::CommandKind;
using engine::driver::FormatObjectPath;
using engine::driver::ParseObjectPath;
using engine::driver::ParseScript;
using engine::driver::Script;

// One row of the good-line table: a script line and the values wanted in the parsed Command. A
// field left at its default is still checked, so a row also pins what the parser must leave empty
// or zero.
struct GoodLine {
  const char* name;
  const char* line;
  CommandKind kind;
  std::vector<std::string> path;   // empty: no path expected
  std::vector<std::string> path2;  // drag only
  // Holds the scene name, log text, pref key, component type, level key or PNG file, depending on
  // the command. The trailing underscore keeps it apart from name, which labels the test.
  std::string name_;               // Command::name
  std::string field;
  std::string value;
  double seconds = 0.0;
  // L() sets both to zero, so the table pins that lines without a point leave it at (0, 0). Real
  // points are checked in the touch tests below.
  float x = 0.0f, y = 0.0f;
};

// Builds a row from positional arguments, so a row gives up only the trailing ones it does not
// need. The three strings come in the order name_, field, value: a row that wants only a value
// must pass two empty strings first, as WatchScreenOn does.
GoodLine L(const char* name, const char* line, CommandKind kind, std::vector<std::string> path = {},
           std::vector<std::string> path2 = {}, std::string name_ = "", std::string field = "", std::string value = "",
           double seconds = 0.0) {
  return GoodLine{name, line, kind, std::move(path), std::move(path2), std::move(name_), std::move(field),
                  std::move(value), seconds, 0.0f, 0.0f};
}

class GoodLineTest : public ::testing::TestWithParam<GoodLine> {};

TEST_P(GoodLineTest, ParsesIntoTheCommand) {
  const GoodLine& g = GetParam();
  Script s = ParseScript(g.line, "t.script");
  // An ASSERT, since the checks below read commands[0] and would index an empty vector after a
  // failed parse. The text after << is evaluated only on failure, so errors.front() is not touched
  // when the parse went well.
  ASSERT_TRUE(s.ok()) << s.errors.front().Describe();
  ASSERT_EQ(s.commands.size(), 1u);
  const auto& c = s.commands[0];
  EXPECT_EQ(c.kind, g.kind);
  EXPECT_EQ(c.line, 1);
  // Ties the flag to the row: "dump" must leave hasPath false, while "dump /Demo" must set it,
  // although both give CommandKind::Dump.
  EXPECT_EQ(c.hasPath, !g.path.empty());
  if (!g.path.empty()) {
    EXPECT_EQ(c.path.names, g.path);
  }
  // Compared for every row, so a command other than drag must leave path2 without names.
  EXPECT_EQ(c.path2.names, g.path2);
  EXPECT_EQ(c.name, g.name_);
  EXPECT_EQ(c.field, g.field);
  EXPECT_EQ(c.value, g.value);
  EXPECT_DOUBLE_EQ(c.seconds, g.seconds);
  EXPECT_FLOAT_EQ(c.point.x, g.x);
  EXPECT_FLOAT_EQ(c.point.y, g.y);
}

const GoodLine kGoodLines[] = {
    L("Wait", "wait 1.5", CommandKind::Wait, {}, {}, "", "", "", 1.5),
    L("WaitZero", "wait 0", CommandKind::Wait, {}, {}, "", "", "", 0.0),
    L("WaitUntilActiveDefaultTimeout", "wait-until active /Demo/Flag", CommandKind::WaitUntilActive, {"Demo", "Flag"}, {}, "", "", "", 10.0),
    L("WaitUntilActiveTimeout", "wait-until active /Demo/Flag 2.5", CommandKind::WaitUntilActive, {"Demo", "Flag"}, {}, "", "", "", 2.5),
    L("WaitUntilScene", "wait-until scene Menu 3", CommandKind::WaitUntilScene, {}, {}, "Menu", "", "", 3.0),
    L("WaitUntilLogQuoted", "wait-until log \"demo: reached target\"", CommandKind::WaitUntilLog, {}, {}, "demo: reached target", "", "", 10.0),
    L("Tap", "tap /Demo/Target", CommandKind::Tap, {"Demo", "Target"}),
    L("TapQuotedName", "tap /Menu/\"Play Button\"/Icon", CommandKind::Tap, {"Menu", "Play Button", "Icon"}),
    L("DragDefaultSeconds", "drag /A/Piece /A/Slot", CommandKind::Drag, {"A", "Piece"}, {"A", "Slot"}, "", "", "", 1.0),
    L("DragSeconds", "drag /A/Piece /A/Slot 2", CommandKind::Drag, {"A", "Piece"}, {"A", "Slot"}, "", "", "", 2.0),
    L("ExpectActive", "expect active /Demo", CommandKind::ExpectActive, {"Demo"}),
    L("ExpectInactive", "expect inactive /Demo/Reward", CommandKind::ExpectInactive, {"Demo", "Reward"}),
    L("ExpectTextWithHash", "expect text /Ui/Label \"score # 3\"", CommandKind::ExpectText, {"Ui", "Label"}, {}, "", "", "score # 3"),
    L("ExpectTextEscapes", R"(expect text /Ui/Label "say \"hi\" \\o/")", CommandKind::ExpectText, {"Ui", "Label"}, {}, "", "", R"(say "hi" \o/)"),
    L("ExpectScene", "expect scene Demo", CommandKind::ExpectScene, {}, {}, "Demo"),
    L("ExpectLog", "expect log tapped", CommandKind::ExpectLog, {}, {}, "tapped"),
    L("ExpectPref", "expect pref demo.taps 1", CommandKind::ExpectPref, {}, {}, "demo.taps", "", "1"),
    L("ExpectPrefEmptyValue", "expect pref name \"\"", CommandKind::ExpectPref, {}, {}, "name", "", ""),
    L("ExpectField", "expect field /Demo/Mover DemoMover speed 2", CommandKind::ExpectField, {"Demo", "Mover"}, {}, "DemoMover", "speed", "2"),
    L("ExpectVisible", "expect visible /Runner/Friend", CommandKind::ExpectVisible, {"Runner", "Friend"}),
    L("ExpectReadable", "expect readable /Canvas/Number", CommandKind::ExpectReadable, {"Canvas", "Number"}),
    L("CheckScreen", "check-screen", CommandKind::CheckScreen),
    L("WatchScreenOn", "watch-screen on", CommandKind::WatchScreen, {}, {}, "", "", "on"),
    L("WatchScreenOff", "watch-screen off", CommandKind::WatchScreen, {}, {}, "", "", "off"),
    L("Dump", "dump", CommandKind::Dump),
    L("DumpPath", "dump /Demo", CommandKind::Dump, {"Demo"}),
    L("WaitOneDay", "wait 86400", CommandKind::Wait, {}, {}, "", "", "", 86400.0),
    L("PlayLevel", "play-level levels/sample-drag", CommandKind::PlayLevel, {}, {}, "levels/sample-drag"),
    L("PlayLevelNamed", "play-level levels/sample-drag 3", CommandKind::PlayLevel, {}, {}, "levels/sample-drag", "", "3"),
    L("Screenshot", "screenshot \"shots/games menu.png\"", CommandKind::Screenshot, {}, {}, "shots/games menu.png"),
    L("TapPickedSibling", "tap /List/\"Row(Clone)\"[3]/Top", CommandKind::Tap, {"List", "Row(Clone)", "Top"}),
    L("TrailingCommentAndSpaces", "   wait 2   # two seconds", CommandKind::Wait, {}, {}, "", "", "", 2.0),
};

// The row's name becomes the test's name. gtest takes only letters, digits and underscores there
// and needs each name to be unique, so a new row needs its own plain word.
INSTANTIATE_TEST_SUITE_P(Commands, GoodLineTest, ::testing::ValuesIn(kGoodLines),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(DriverScript, TouchCommandsKeepTheirPoints) {
  // The three lines must stand in this order, because the parser tracks held fingers and refuses a
  // move or an up with no earlier down. Coordinates may be negative, fractional or in exponent
  // form: "-3 1e2" is the point (-3, 100).
  Script s = ParseScript("touch-down 10 20.5\ntouch-move -3 1e2\ntouch-up\n", "t.script");
  ASSERT_TRUE(s.ok()) << s.errors.front().Describe();
  ASSERT_EQ(s.commands.size(), 3u);
  EXPECT_EQ(s.commands[0].kind, CommandKind::TouchDown);
  EXPECT_FLOAT_EQ(s.commands[0].point.x, 10.0f);
  EXPECT_FLOAT_EQ(s.commands[0].point.y, 20.5f);
  EXPECT_EQ(s.commands[1].kind, CommandKind::TouchMove);
  EXPECT_FLOAT_EQ(s.commands[1].point.x, -3.0f);
  EXPECT_FLOAT_EQ(s.commands[1].point.y, 100.0f);
  EXPECT_EQ(s.commands[2].kind, CommandKind::TouchUp);
  // Line numbers count from 1, so the third command reports 3 although its index is 2.
  EXPECT_EQ(s.commands[2].line, 3);
}

// Fingers 0 .. 3 are held and lifted on their own; a tap needs only finger 0 lifted. A point is pixels or an object.
TEST(DriverScript, TouchCommandsTakeTheirFinger) {
  Script s = ParseScript("touch-down 10 20\ntouch-down 1 30 40\ntouch-move 1 35 45\ntouch-down 3 5 5\n"
                         "touch-up 1\ntouch-move 11 21\ntouch-up\ntap /Demo\ntouch-up 3\n"
                         "touch-down 2 /Game/Ship\ntouch-move 2 /Game/\"Hint Hand\"\ntouch-up 2\n",
                         "t.script");
  ASSERT_TRUE(s.ok()) << s.errors.front().Describe();
  ASSERT_EQ(s.commands.size(), 12u);
  // One entry per script line. The eighth belongs to the tap, which reports finger 0.
  const int fingers[] = {0, 1, 1, 3, 1, 0, 0, 0, 3, 2, 2, 2};
  for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(s.commands[i].finger, fingers[i]) << s.commands[i].text;
  EXPECT_FLOAT_EQ(s.commands[2].point.x, 35.0f);
  EXPECT_FLOAT_EQ(s.commands[2].point.y, 45.0f);
  EXPECT_FLOAT_EQ(s.commands[5].point.x, 11.0f);
  // hasPath tells the two kinds of point apart: it is false for the pixel pair "11 21" and true
  // for "/Game/Ship", where the finger number is followed by an object path.
  EXPECT_FALSE(s.commands[5].hasPath);
  EXPECT_TRUE(s.commands[9].hasPath);
  EXPECT_EQ(s.commands[10].path.names.back(), "Hint Hand");
}

TEST(DriverScript, CommentsAndBlankLinesKeepLineNumbers) {
  Script s = ParseScript("# a comment\n\n   \nwait 1\r\n# another\nexpect scene Demo # trailing\n", "t.script");
  ASSERT_TRUE(s.ok()) << s.errors.front().Describe();
  ASSERT_EQ(s.commands.size(), 2u);
  EXPECT_EQ(s.commands[0].line, 4);
  EXPECT_EQ(s.commands[1].line, 6);
  // The kept text ends before the comment and before the space in front of it.
  EXPECT_EQ(s.commands[1].text, "expect scene Demo");
}

// A script with at least one bad line, the 1-based line of its first error, and a piece of the
// message wanted for it.
struct BadScript {
  const char* name;
  const char* text;
  int line;
  const char* message;  // a part of the error text
};

class BadScriptTest : public ::testing::TestWithParam<BadScript> {};

TEST_P(BadScriptTest, ReportsTheLineAndRunsNothing) {
  const BadScript& b = GetParam();
  Script s = ParseScript(b.text, "bad.script");
  // Stops here if the script was accepted, because errors.front() on an empty vector is undefined.
  ASSERT_FALSE(s.ok());
  EXPECT_TRUE(s.commands.empty());
  EXPECT_EQ(s.errors.front().line, b.line);
  // A substring match, so a message may gain words around the expected part without breaking the
  // row.
  EXPECT_NE(s.errors.front().message.find(b.message), std::string::npos) << s.errors.front().message;
  // rfind with position 0 can match only at the start, which makes this a "starts with" test. For
  // UnknownCommand the prefix is "bad.script:2: ".
  EXPECT_EQ(s.errors.front().Describe().rfind("bad.script:" + std::to_string(b.line) + ": ", 0), 0u);
}

const BadScript kBadScripts[] = {
    {"UnknownCommand", "wait 1\njump /Demo\n", 2, "unknown command \"jump\""},
    {"WaitWithoutSeconds", "wait\n", 1, "missing seconds"},
    {"WaitNegative", "wait -1\n", 1, "bad seconds"},
    {"WaitNotANumber", "wait soon\n", 1, "bad seconds"},
    {"WaitInfinite", "wait inf\n", 1, "bad seconds"},
    {"WaitExtraWord", "wait 1 2\n", 1, "unexpected \"2\""},
    {"WaitUntilUnknown", "wait-until gone /Demo\n", 1, "unknown wait-until \"gone\""},
    {"WaitUntilBadTimeout", "wait-until scene Demo never\n", 1, "bad timeout"},
    {"TapWithoutPath", "tap\n", 1, "missing object path"},
    {"TapRelativePath", "tap Demo/Target\n", 1, "starts with \"/\""},
    {"TapEmptyName", "tap /Demo//Target\n", 1, "empty name"},
    {"UnterminatedQuote", "\n\nexpect text /Ui/Label \"open\n", 3, "unterminated quote"},
    {"ExpectUnknown", "expect colour /Demo red\n", 1, "unknown expect \"colour\""},
    {"ExpectTextMissing", "expect text /Ui/Label\n", 1, "missing expected text"},
    {"ExpectTextUnquotedSpaces", "expect text /Ui/Label hello world\n", 1, "unexpected \"world\""},
    {"ExpectFieldShort", "expect field /Demo Mover speed\n", 1, "missing expected value"},
    {"TouchDownOneCoordinate", "touch-down 10\n", 1, "missing y"},
    {"TouchDownPathThenNumber", "touch-down /Game/Ship 3\n", 1, "bad x \"/Game/Ship\""},
    {"TouchMoveWithoutDown", "touch-move 1 2\n", 1, "touch-move without a touch-down"},
    {"TouchUpWithoutDown", "touch-down 1 2\ntouch-up\ntouch-up\n", 3, "touch-up without a touch-down"},
    {"DownTwice", "touch-down 1 2\ntouch-down 3 4\n", 2, "while a touch is held"},
    {"TapWhileHeld", "touch-down 1 2\ntap /Demo\n", 2, "tap while a touch is held"},
    {"SecondFingerDownTwice", "touch-down 1 1 2\ntouch-down 1 3 4\n", 2, "touch-down 1 while finger 1 is held"},
    {"SecondFingerUpWithoutDown", "touch-down 1 2\ntouch-up 1\n", 2, "touch-up 1 without a touch-down 1"},
    {"FifthFinger", "touch-down 4 1 2\n", 1, "bad finger \"4\" (0 to 3)"},
    {"FractionalFinger", "touch-up 0.5\n", 1, "bad finger \"0.5\""},
    {"TouchUpExtraWord", "touch-down 1 2\ntouch-up 0 1\n", 2, "unexpected \"1\"; usage: touch-up [ID]"},
    {"ExpectVisibleWithoutPath", "expect visible\n", 1, "missing object path"},
    {"CheckScreenExtraWord", "check-screen /Canvas\n", 1, "unexpected \"/Canvas\""},
    {"WatchScreenAlone", "watch-screen\n", 1, "watch-screen needs on or off"},
    {"WatchScreenUnknownWord", "watch-screen yes\n", 1, "unknown watch-screen \"yes\" (on or off)"},
    {"WatchScreenExtraWord", "watch-screen on now\n", 1, "unexpected \"now\"; usage: watch-screen on|off"},
    {"DumpTwoPaths", "dump /A /B\n", 1, "unexpected \"/B\""},
    {"WaitLongerThanADay", "wait 86401\n", 1, "at most 86400 seconds"},
    {"WaitABillionSeconds", "wait 1e9\n", 1, "bad seconds \"1e9\": at most 86400 seconds"},
    {"TimeoutTooLong", "wait-until log x 1e9\n", 1, "bad timeout \"1e9\": at most 86400"},
    {"DragTooLong", "drag /A /B 1e9\n", 1, "at most 86400"},
    {"PlayLevelWithoutKey", "play-level\n", 1, "missing level content key"},
    {"PlayLevelEmptyKey", "play-level \"\"\n", 1, "the level content key is empty"},
    {"PlayLevelExtraWord", "play-level a 1 2\n", 1, "unexpected \"2\""},
    {"ScreenshotWithoutFile", "screenshot\n", 1, "missing PNG file"},
    {"ScreenshotEmptyFile", "screenshot \"\"\n", 1, "the PNG file name is empty"},
    {"ScreenshotExtraWord", "screenshot a.png b\n", 1, "unexpected \"b\""},
    {"BadPick", "tap /A/B[first]\n", 1, "unknown pick [first]"},
};

// These names follow the same gtest rule as the Commands suite: unique, with no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Errors, BadScriptTest, ::testing::ValuesIn(kBadScripts),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(DriverScript, EveryBadLineIsReported) {
  Script s = ParseScript("wait 1\nwait x\nexpect\ntap /ok\nfly\n", "t.script");
  ASSERT_EQ(s.errors.size(), 3u);
  EXPECT_EQ(s.errors[0].line, 2);
  EXPECT_EQ(s.errors[1].line, 3);
  EXPECT_EQ(s.errors[2].line, 5);
}

TEST(DriverScript, UnreadableFileIsAnError) {
  // A file that cannot be read comes back as a Script holding an error, in the same form as a
  // parse error. Its line is 0, which no real line can have, since they count from 1.
  Script s = engine::driver::LoadScript("/nonexistent/driver.script");
  ASSERT_FALSE(s.ok());
  EXPECT_NE(s.errors.front().Describe().find("/nonexistent/driver.script:0: cannot read"), std::string::npos);
}

// A path text and the names it must give. An empty list means refusal, which differs from {""}:
// that is one accepted name with no characters, as in QuotedEmptyName.
struct PathCase {
  const char* name;
  const char* text;
  std::vector<std::string> names;  // empty: must be refused
};

class ObjectPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(ObjectPathTest, ParsesOrRefuses) {
  const PathCase& p = GetParam();
  std::string error;
  auto parsed = ParseObjectPath(p.text, &error);
  // Refusals end here. Besides the missing result, the parser must have written a reason into
  // error, since callers have nothing else to show.
  if (p.names.empty()) {
    EXPECT_FALSE(parsed.has_value());
    EXPECT_FALSE(error.empty());
    return;
  }
  ASSERT_TRUE(parsed.has_value()) << error;
  EXPECT_EQ(parsed->names, p.names);
  // Formatting gives a path that parses back to the same names.
  auto again = ParseObjectPath(FormatObjectPath(p.names));
  // Only names take part in the round trip, not the text or the picks. "/Level\" 2\"/x" may come
  // back quoted differently, and "/List/Row[3]/Top" is formatted from List, Row and Top with no
  // index at all.
  ASSERT_TRUE(again.has_value()) << FormatObjectPath(p.names);
  EXPECT_EQ(again->names, p.names);
}

// A quote may open in the middle of a name, so Level" 2" reads as "Level 2", but nothing except a
// pick or a slash may follow the closing quote. Brackets inside quotes belong to the name; outside
// they are a pick, which needs a name before it, a closing bracket, and nothing after it up to the
// next slash. An empty or negative pick is refused.
const PathCase kPaths[] = {
    {"Root", "/Demo", {"Demo"}},
    {"Nested", "/Demo/Target/Reward", {"Demo", "Target", "Reward"}},
    {"QuotedSpace", "/Demo/\"Goal Flag\"", {"Demo", "Goal Flag"}},
    {"QuotedSlash", "/\"a/b\"/c", {"a/b", "c"}},
    {"QuotedRoot", "/\"Main Camera\"", {"Main Camera"}},
    {"EscapedQuote", R"(/"say \"hi\""/x)", {"say \"hi\"", "x"}},
    {"PartlyQuoted", "/Level\" 2\"/x", {"Level 2", "x"}},
    {"QuotedEmptyName", "/\"\"", {""}},
    {"Clone", "/Board/Piece(Clone)", {"Board", "Piece(Clone)"}},
    {"NoLeadingSlash", "Demo/Target", {}},
    {"OnlySlash", "/", {}},
    {"Empty", "", {}},
    {"TrailingSlash", "/Demo/", {}},
    {"DoubleSlash", "//Demo", {}},
    {"Unterminated", "/\"Demo", {}},
    {"TextAfterQuote", "/\"a\"b", {}},
    {"IndexPick", "/List/Row[3]/Top", {"List", "Row", "Top"}},
    {"PickAfterQuote", "/List/\"Row(Clone)\"[0]", {"List", "Row(Clone)"}},
    {"QuotedBracket", "/\"a[1]\"", {"a[1]"}},
    {"PickWithoutName", "/List/[2]", {}},
    {"UnterminatedPick", "/List/Row[2", {}},
    {"TextAfterPick", "/List/Row[2]x", {}},
    {"NegativePick", "/List/Row[-1]", {}},
    {"EmptyPick", "/List/Row[]", {}},
};

INSTANTIATE_TEST_SUITE_P(Paths, ObjectPathTest, ::testing::ValuesIn(kPaths),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(DriverObjectPath, PicksAreReadPerName) {
  using Kind = engine::driver::SiblingPick::Kind;
  // Four names, each with a different pick. Canvas has no brackets and falls back to First.
  auto parsed = ParseObjectPath("/Canvas/\"LevelRow(Clone)\"[12]/Top[on-screen]/Icon[active]");
  ASSERT_TRUE(parsed.has_value());
  // There is one pick per name, at the same index, also for names without brackets. The ASSERT
  // guards the four index reads below.
  ASSERT_EQ(parsed->picks.size(), 4u);
  EXPECT_EQ(parsed->picks[0].kind, Kind::First);
  EXPECT_EQ(parsed->picks[1].kind, Kind::Index);
  EXPECT_EQ(parsed->picks[1].index, 12u);
  EXPECT_EQ(parsed->picks[2].kind, Kind::OnScreen);
  EXPECT_EQ(parsed->picks[3].kind, Kind::Active);
}

TEST(DriverObjectPath, FormatQuotesOnlyWhatNeedsIt) {
  // Without quotes this would read back as the name "a" with pick 1.
  EXPECT_EQ(FormatObjectPath({"a[1]"}), "/\"a[1]\"");
  // A space, a slash and a # each force quotes, because a script would otherwise split the word,
  // split the path or start a comment there. Demo needs none and stays bare, as do the parentheses
  // of the next line.
  EXPECT_EQ(FormatObjectPath({"Demo", "Goal Flag", "a/b", "x#1"}), "/Demo/\"Goal Flag\"/\"a/b\"/\"x#1\"");
  EXPECT_EQ(FormatObjectPath({"Piece(Clone)"}), "/Piece(Clone)");
}

}  // namespace
