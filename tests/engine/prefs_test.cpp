/*
 * Runs PlayerPrefs through set, save, reload and read against a real file in a temporary folder,
 * then against damaged files, refused values and a folder that cannot be written. The store and
 * the data path are static state shared by the whole process, so the fixture gives each test a new
 * folder and calls Reload to forget what is in memory. Reload does not read the file itself: the
 * first call that needs the store does, which is why tests may write raw bytes or start a log
 * capture after SetUp. A second Reload after a save shows what really reached the disk.
 */
#include "engine/prefs.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/application.h"
#include "engine/log.h"
#include "engine/prefs_file.h"

namespace {

using engine::Application;
using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the generated name into its argument, so this must be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/prefs_test.XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
    // The path has to change before Reload, so that the next load looks in the new folder.
    Application::SetPersistentDataPath(folder_);
    PlayerPrefs::Reload();
  }
  // The last Reload drops the values in memory, which would otherwise be visible to the next test
  // in the same process.
  void TearDown() override {
    std::filesystem::remove_all(folder_);
    Application::Reset();
    PlayerPrefs::Reload();
  }

  std::string FilePath() const { return folder_ + "/prefs.json"; }

  // Goes round the store, so it must run before the first read after a Reload; a store already
  // loaded would not see these bytes.
  void WriteRaw(const std::string& bytes) const {
    std::ofstream out(FilePath(), std::ios::binary);
    out << bytes;
  }

  std::string ReadRaw() const {
    std::ifstream in(FilePath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Directory order is unspecified, so callers compare the whole list only when they expect a
  // single name, and otherwise count or filter.
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  static int WarningCount(const LogCapture& capture) {
    int count = 0;
    for (const auto& e : capture.Entries()) count += e.level == LogLevel::Warning ? 1 : 0;
    return count;
  }

  std::string folder_;
};

TEST_F(PrefsTest, EveryTypeSurvivesSaveAndReloadAndKeepsItsType) {
  // Bytes outside ASCII, quotes and backslashes all need correct escaping or copying to come back
  // unchanged.
  const std::string persian = "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 \"quoted\" \\ back";
  PlayerPrefs::SetString("name", persian);
  PlayerPrefs::SetString("empty", "");
  PlayerPrefs::SetInt("lowest", INT_MIN);
  PlayerPrefs::SetInt("highest", INT_MAX);
  PlayerPrefs::SetFloat("tenth", 0.1f);
  // Below the smallest normal float, about 1.18e-38, so this is a subnormal value that a careless
  // conversion would flush to zero.
  PlayerPrefs::SetFloat("tiny", 1e-38f);
  PlayerPrefs::SetInt("retyped", 4);
  PlayerPrefs::SetString("retyped", "now text");
  ASSERT_TRUE(PlayerPrefs::Save());

  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetString("name"), persian);
  EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
  // A stored empty string is a value, so the fallback must not take its place.
  EXPECT_EQ(PlayerPrefs::GetString("empty", "fallback"), "");
  EXPECT_EQ(PlayerPrefs::GetInt("lowest"), INT_MIN);
  EXPECT_EQ(PlayerPrefs::GetInt("highest"), INT_MAX);
  EXPECT_EQ(PlayerPrefs::GetFloat("tenth"), 0.1f);  // exact: the float reads back bit for bit
  EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), 1e-38f);
  EXPECT_EQ(PlayerPrefs::GetString("retyped"), "now text");
  EXPECT_EQ(PlayerPrefs::GetInt("retyped", -1), -1);  // the int was replaced, not kept beside the text

  // A getter of another type, or a missing key, gives its default.
  EXPECT_EQ(PlayerPrefs::GetInt("name", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetString("lowest", "d"), "d");
  // No conversion between number types either: a whole number asked for as a float gives the
  // default.
  EXPECT_EQ(PlayerPrefs::GetFloat("highest", 2.5f), 2.5f);
  EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
  EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
}

// Checks both directions of an unsaved change, a set and a delete: each must vanish on Reload, and
// each must last once Save has run.
TEST_F(PrefsTest, OnlySaveWritesTheFile) {
  PlayerPrefs::SetString("token", "abc");
  EXPECT_FALSE(std::filesystem::exists(FilePath()));
  PlayerPrefs::Reload();  // unsaved changes are dropped
  EXPECT_FALSE(PlayerPrefs::HasKey("token"));

  PlayerPrefs::SetString("kept", "1");
  PlayerPrefs::SetString("gone", "2");
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::DeleteKey("gone");
  PlayerPrefs::Reload();
  EXPECT_TRUE(PlayerPrefs::HasKey("gone"));  // the delete was never saved

  PlayerPrefs::DeleteKey("gone");
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Reload();
  EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
  EXPECT_EQ(PlayerPrefs::GetString("kept"), "1");

  PlayerPrefs::DeleteAll();
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Reload();
  EXPECT_FALSE(PlayerPrefs::HasKey("kept"));
}

TEST_F(PrefsTest, SaveBeforeAnyReadKeepsTheStoredValues) {
  PlayerPrefs::SetString("old", "value");
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Reload();
  ASSERT_TRUE(PlayerPrefs::Save());  // first call after reload: must load, not write an empty store
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetString("old"), "value");
}

TEST_F(PrefsTest, SaveIsOwnerOnlyWhateverTheUmaskAndLeavesNoTemporaryFile) {
  // The file starts out readable by others, so a save that kept the mode of the file it replaces
  // would fail the check below.
  WriteRaw("{\"format\":1,\"strings\":{\"a\":\"b\"}}");
  ASSERT_EQ(::chmod(FilePath().c_str(), 0644), 0);
  // Mask 0277 would cut a requested 0600 down to 0400, so passing a mode at creation is not
  // enough; the mode has to be set regardless of the mask.
  for (mode_t mask : {mode_t{0}, mode_t{0277}}) {  // neither a permissive nor a narrow umask changes the mode
    SCOPED_TRACE(mask);
    PlayerPrefs::SetInt("mask", static_cast<int>(mask));
    // The umask belongs to the whole process. It is put back before the assertion, which may leave
    // the test early and would otherwise pass the narrow mask on to later tests.
    const mode_t previous = ::umask(mask);
    const bool saved = PlayerPrefs::Save();
    ::umask(previous);
    ASSERT_TRUE(saved);

    struct stat info {};
    ASSERT_EQ(::stat(FilePath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"prefs.json"});
  }
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetString("a"), "b");
  // The second round overwrote the first, so the last mask is the one stored.
  EXPECT_EQ(PlayerPrefs::GetInt("mask"), 0277);
}

TEST_F(PrefsTest, MissingFileReadsEmptyWithoutALogLine) {
  LogCapture capture;
  EXPECT_EQ(PlayerPrefs::GetString("JwtKey"), "");
  EXPECT_TRUE(capture.Entries().empty()) << capture.Joined();
}

// A damaged file: what still reads is kept (the sign-in token above all), each dropped key is named, no value
// is logged, and the next save keeps the damaged file beside the new one instead of overwriting it.
struct DamagedCase {
  const char* name;
  std::string bytes;
  // Typed values, because the type held here decides which getter is used. An empty list means
  // that nothing could be read, and a list with entries must include the token, as the test
  // derives the expected token from it.
  std::vector<std::pair<std::string, engine::prefs_file::Value>> kept;
  std::vector<std::string> dropped;  // keys (or tables) a warning must name
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw contents.
void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }

const std::string kToken = "s3cr3t-token";

class DamagedPrefsTest : public PrefsTest, public ::testing::WithParamInterface<DamagedCase> {
 protected:
  // Checks HasKey first, so a getter's default cannot be mistaken for a stored value. The last
  // branch takes for granted that what is neither text nor int is a float; another alternative in
  // Value would make std::get throw there.
  static void ExpectKept(const DamagedCase& c) {
    for (const auto& [key, value] : c.kept) {
      SCOPED_TRACE(key);
      ASSERT_TRUE(PlayerPrefs::HasKey(key));
      if (const auto* text = std::get_if<std::string>(&value)) {
        EXPECT_EQ(PlayerPrefs::GetString(key), *text);
      } else if (const auto* whole = std::get_if<int>(&value)) {
        EXPECT_EQ(PlayerPrefs::GetInt(key, -1), *whole);
      } else {
        EXPECT_EQ(PlayerPrefs::GetFloat(key, -1.0f), std::get<float>(value));
      }
    }
    for (const std::string& key : c.dropped) EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
  }

  std::vector<std::string> KeptAside() const {
    std::vector<std::string> names;
    for (const std::string& name : FolderEntries()) {
      // rfind with position 0 can match only at the start, so this is a prefix test; the rest of
      // the name is left open.
      if (name.rfind("prefs.json.unreadable-", 0) == 0) names.push_back(name);
    }
    return names;
  }
};

TEST_P(DamagedPrefsTest, KeepsWhatReadsNamesWhatDroppedAndKeepsTheFileAside) {
  const DamagedCase& c = GetParam();
  WriteRaw(c.bytes);
  // Opened up on purpose, so that the 0600 expected of the set-aside file proves that its mode was
  // tightened and not just carried over.
  ASSERT_EQ(::chmod(FilePath().c_str(), 0644), 0);
  LogCapture capture;
  // This first read triggers the load, so the warnings checked below come from here.
  EXPECT_EQ(PlayerPrefs::GetString("JwtKey"), c.kept.empty() ? "" : kToken);
  ExpectKept(c);
  EXPECT_GE(WarningCount(capture), 1) << capture.Joined();
  for (const std::string& key : c.dropped) EXPECT_TRUE(capture.Contains("\"" + key + "\"")) << capture.Joined();
  EXPECT_FALSE(capture.Contains("s3cr3t")) << capture.Joined();  // stored values never reach the log
  EXPECT_TRUE(KeptAside().empty()) << "nothing is renamed before a save";

  PlayerPrefs::SetString("fresh", "yes");
  ASSERT_TRUE(PlayerPrefs::Save());
  const std::vector<std::string> aside = KeptAside();
  // Exactly one: the save must neither overwrite the damaged file nor set it aside twice.
  ASSERT_EQ(aside.size(), 1u);
  const std::string asidePath = folder_ + "/" + aside[0];
  std::ifstream in(asidePath, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.bytes) << "the damaged file is kept as it was";
  struct stat info {};
  ASSERT_EQ(::stat(asidePath.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_TRUE(capture.Contains(aside[0])) << capture.Joined();

  // The new file holds what was kept and reads whole: no more warnings, and the next save renames nothing.
  const std::size_t linesBefore = capture.Entries().size();
  // Loads the file just written. Comparing the count of log entries with the one taken before
  // shows that neither this load nor the next save had anything to report.
  PlayerPrefs::Reload();
  ExpectKept(c);
  EXPECT_EQ(PlayerPrefs::GetString("fresh"), "yes");
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(KeptAside().size(), 1u);
  EXPECT_EQ(capture.Entries().size(), linesBefore) << capture.Joined();
  EXPECT_FALSE(capture.Contains("s3cr3t")) << capture.Joined();
}

// These entries copy the token when they are initialised, so they must stay below its definition:
// within one source file, such objects are initialised in order.
const std::pair<std::string, engine::prefs_file::Value> kTokenEntry{"JwtKey", kToken};
const std::pair<std::string, engine::prefs_file::Value> kDevice{"UUID", std::string("device-1")};
const std::pair<std::string, engine::prefs_file::Value> kLevel{"level", 3};

// 2147483648 is one above the largest int, and 1e300 is far beyond a float. In KeyInTwoTables the
// text wins over the int, and the key cannot be listed as dropped because it must still exist. In
// CutInANumber the 12 may be the start of a longer number, so it is dropped, while the complete
// entries before it are kept. Rows that list nothing as dropped still need at least one warning,
// and the last three rows keep nothing at all.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedPrefsTest,
    ::testing::Values(
        DamagedCase{"StringOfWrongType",
                    R"({"format":1,"strings":{"JwtKey":"s3cr3t-token","phone":12,"UUID":"device-1"},"ints":{"level":3}})",
                    {kTokenEntry, kDevice, kLevel}, {"phone"}},
        DamagedCase{"IntOfWrongType", R"({"format":1,"ints":{"level":"s3cr3t"},"strings":{"JwtKey":"s3cr3t-token"}})",
                    {kTokenEntry}, {"level"}},
        DamagedCase{"IntTooLarge", R"({"format":1,"ints":{"big":2147483648,"level":3},"strings":{"JwtKey":"s3cr3t-token"}})",
                    {kTokenEntry, kLevel}, {"big"}},
        DamagedCase{"IntFractional", R"({"format":1,"ints":{"half":1.5},"strings":{"JwtKey":"s3cr3t-token"}})",
                    {kTokenEntry}, {"half"}},
        DamagedCase{"FloatOutOfRange",
                    R"({"floats":{"huge":1e300,"volume":0.5},"format":1,"strings":{"JwtKey":"s3cr3t-token"}})",
                    {kTokenEntry, {"volume", 0.5f}}, {"huge"}},
        DamagedCase{"EntryIsAnObject",
                    R"({"format":1,"strings":{"nested":{"a":"s3cr3t","b":[1,{"c":2}]},"JwtKey":"s3cr3t-token"},"ints":{"level":3}})",
                    {kTokenEntry, kLevel}, {"nested"}},
        DamagedCase{"KeyInTwoTables", R"({"format":1,"strings":{"JwtKey":"s3cr3t-token"},"ints":{"JwtKey":1,"level":3}})",
                    {kTokenEntry, kLevel}, {}},
        DamagedCase{"TableNotObject", R"({"floats":["s3cr3t"],"format":1,"strings":{"JwtKey":"s3cr3t-token"}})",
                    {kTokenEntry}, {"floats"}},
        DamagedCase{"OtherFormat", R"({"format":2,"strings":{"JwtKey":"s3cr3t-token","UUID":"device-1"}})",
                    {kTokenEntry, kDevice}, {}},
        DamagedCase{"NoFormat", R"({"strings":{"JwtKey":"s3cr3t-token"},"ints":{"level":3}})", {kTokenEntry, kLevel}, {}},
        DamagedCase{"FormatNotANumber", R"({"format":"1","strings":{"JwtKey":"s3cr3t-token"}})", {kTokenEntry}, {}},
        DamagedCase{"CutInAString", R"({"format":1,"ints":{"level":3},"strings":{"JwtKey":"s3cr3t-token","UUID":"dev)",
                    {kTokenEntry, kLevel}, {}},
        DamagedCase{"CutInANumber", R"({"format":1,"strings":{"JwtKey":"s3cr3t-token"},"ints":{"level":3,"taps":12)",
                    {kTokenEntry, kLevel}, {"taps"}},
        DamagedCase{"InvalidUtf8", "{\"format\":1,\"strings\":{\"JwtKey\":\"s3cr3t-token\",\"name\":\"s3cr3t\xC3\x28\"}}",
                    {kTokenEntry}, {}},
        DamagedCase{"TextAfterTheEnd", R"({"format":1,"strings":{"JwtKey":"s3cr3t-token"}} s3cr3t)", {kTokenEntry}, {}},
        DamagedCase{"Empty", "", {}, {}},
        DamagedCase{"NotJson", "JwtKey=s3cr3t", {}, {}},
        DamagedCase{"TopLevelArray", R"(["s3cr3t"])", {}, {}}),
    [](const ::testing::TestParamInfo<DamagedCase>& p) { return std::string(p.param.name); });

TEST_F(PrefsTest, ManyDroppedEntriesAreNamedUpToALimit) {
  // The literal leaves the object and its strings table open. The loop adds numbers where text is
  // expected, so each is dropped, and the closing braces follow when the file is written.
  std::string bytes = R"({"format":1,"strings":{"JwtKey":"s3cr3t-token")";
  for (int i = 0; i < 30; ++i) bytes += ",\"bad" + std::to_string(i) + "\":" + std::to_string(i);
  WriteRaw(bytes + "}}");
  LogCapture capture;
  EXPECT_EQ(PlayerPrefs::GetString("JwtKey"), kToken);
  EXPECT_EQ(WarningCount(capture), 22) << capture.Joined();  // 20 by name, a count of the rest, the summary
  // The two checks pin the limit from both sides: bad0 to bad19 are the 20 that are named, and the
  // other 10 are only counted.
  EXPECT_TRUE(capture.Contains("\"bad19\"")) << capture.Joined();
  EXPECT_FALSE(capture.Contains("\"bad20\"")) << capture.Joined();
  EXPECT_TRUE(capture.Contains("dropped 10 more entries")) << capture.Joined();
}

TEST_F(PrefsTest, AFolderInPlaceOfTheFileReadsEmptyAndIsMovedAsideAtTheNextSave) {
  std::filesystem::create_directory(FilePath());  // a folder where the file should be
  LogCapture capture;
  EXPECT_EQ(PlayerPrefs::GetString("a"), "");
  EXPECT_EQ(PlayerPrefs::GetInt("b"), 0);
  // Two reads but one warning: a failed load is not tried again by each getter.
  EXPECT_EQ(WarningCount(capture), 1) << capture.Joined();
  PlayerPrefs::SetInt("b", 2);
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
  // The folder under its new name and the new prefs file; the folder was moved, not deleted.
  EXPECT_EQ(FolderEntries().size(), 2u);
}

TEST_F(PrefsTest, RefusedValuesKeepTheOldOneAndAreNotLogged) {
  PlayerPrefs::SetString("name", "good");
  PlayerPrefs::SetFloat("volume", 0.5f);
  LogCapture capture;
  // The byte FF occurs nowhere in valid UTF-8, and JSON has no form for NaN or infinity, so these
  // could not be written back. Keys are held to the same rule as text. Four refused calls give
  // four warnings.
  PlayerPrefs::SetString("name", "bad\xFF s3cr3t");
  PlayerPrefs::SetFloat("volume", std::nanf(""));
  PlayerPrefs::SetFloat("volume", INFINITY);
  PlayerPrefs::SetInt("bad\xFFkey", 1);
  EXPECT_EQ(WarningCount(capture), 4) << capture.Joined();
  EXPECT_FALSE(capture.Contains("s3cr3t")) << capture.Joined();

  ASSERT_TRUE(PlayerPrefs::Save());  // nothing unwritable got into the store
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetString("name"), "good");
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
}

TEST_F(PrefsTest, FailedSaveReportsAnErrorWithoutTheValueAndKeepsTheStore) {
  const std::string blocker = folder_ + "/blocker";
  // The temporary stream closes at the end of this statement. With a plain file as its parent, the
  // data folder cannot be created even by root, which a folder made read-only would not ensure.
  std::ofstream(blocker) << "a file, not a folder";
  Application::SetPersistentDataPath(blocker + "/data");
  PlayerPrefs::Reload();
  LogCapture capture;
  PlayerPrefs::SetString("JwtKey", "s3cr3t");
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_TRUE(capture.Contains("PlayerPrefs.Save")) << capture.Joined();
  EXPECT_FALSE(capture.Contains("s3cr3t")) << capture.Joined();
  // A failed save leaves the value in memory, so the program can go on using it and try again.
  EXPECT_EQ(PlayerPrefs::GetString("JwtKey"), "s3cr3t");
}

}  // namespace
