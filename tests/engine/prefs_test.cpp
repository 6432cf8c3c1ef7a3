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
#include <vector>

#include "engine/application.h"
#include "engine/log.h"

namespace {

using engine::Application;
using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/prefs_test.XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
    Application::SetPersistentDataPath(folder_);
    PlayerPrefs::Reload();
  }
  void TearDown() override {
    std::filesystem::remove_all(folder_);
    Application::Reset();
    PlayerPrefs::Reload();
  }

  std::string FilePath() const { return folder_ + "/prefs.json"; }

  void WriteRaw(const std::string& bytes) const {
    std::ofstream out(FilePath(), std::ios::binary);
    out << bytes;
  }

  std::string ReadRaw() const {
    std::ifstream in(FilePath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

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
  const std::string persian = "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 \"quoted\" \\ back";
  PlayerPrefs::SetString("name", persian);
  PlayerPrefs::SetString("empty", "");
  PlayerPrefs::SetInt("lowest", INT_MIN);
  PlayerPrefs::SetInt("highest", INT_MAX);
  PlayerPrefs::SetFloat("tenth", 0.1f);
  PlayerPrefs::SetFloat("tiny", 1e-38f);
  PlayerPrefs::SetInt("retyped", 4);
  PlayerPrefs::SetString("retyped", "now text");
  ASSERT_TRUE(PlayerPrefs::Save());

  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetString("name"), persian);
  EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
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
  EXPECT_EQ(PlayerPrefs::GetFloat("highest", 2.5f), 2.5f);
  EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
  EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
}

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
  WriteRaw("{\"format\":1,\"strings\":{\"a\":\"b\"}}");
  ASSERT_EQ(::chmod(FilePath().c_str(), 0644), 0);
  for (mode_t mask : {mode_t{0}, mode_t{0277}}) {  // neither a permissive nor a narrow umask changes the mode
    SCOPED_TRACE(mask);
    PlayerPrefs::SetInt("mask", static_cast<int>(mask));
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
  EXPECT_EQ(PlayerPrefs::GetInt("mask"), 0277);
}

TEST_F(PrefsTest, MissingFileReadsEmptyWithoutALogLine) {
  LogCapture capture;
  EXPECT_EQ(PlayerPrefs::GetString("JwtKey"), "");
  EXPECT_TRUE(capture.Entries().empty()) << capture.Joined();
}

struct CorruptCase {
  const char* name;
  std::string bytes;
};

class CorruptPrefsTest : public PrefsTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptPrefsTest, ReadsEmptyWithOneWarningAndIsReplacedAtTheNextSave) {
  WriteRaw(GetParam().bytes);
  LogCapture capture;
  EXPECT_FALSE(PlayerPrefs::HasKey("secretKey"));
  EXPECT_EQ(PlayerPrefs::GetString("secretKey"), "");
  EXPECT_FALSE(PlayerPrefs::HasKey("other"));
  EXPECT_EQ(WarningCount(capture), 1) << capture.Joined();
  EXPECT_EQ(capture.Entries().size(), 1u) << capture.Joined();
  EXPECT_FALSE(capture.Contains("s3cr3t")) << capture.Joined();  // stored values never reach the log

  PlayerPrefs::SetString("fresh", "yes");
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetString("fresh"), "yes");
  EXPECT_EQ(capture.Entries().size(), 1u) << capture.Joined();
}

INSTANTIATE_TEST_SUITE_P(
    Files, CorruptPrefsTest,
    ::testing::Values(
        CorruptCase{"Empty", ""},
        CorruptCase{"Truncated", "{\"format\":1,\"strings\":{\"secretKey\":\"s3cr3t"},
        CorruptCase{"NotJson", "secretKey=s3cr3t"},
        CorruptCase{"TopLevelArray", "[\"s3cr3t\"]"},
        CorruptCase{"NoFormat", "{\"strings\":{\"secretKey\":\"s3cr3t\"}}"},
        CorruptCase{"UnknownFormat", "{\"format\":2,\"strings\":{\"secretKey\":\"s3cr3t\"}}"},
        CorruptCase{"TableNotObject", "{\"format\":1,\"strings\":[\"s3cr3t\"]}"},
        CorruptCase{"StringOfWrongType", "{\"format\":1,\"strings\":{\"secretKey\":12}}"},
        CorruptCase{"IntOfWrongType", "{\"format\":1,\"ints\":{\"secretKey\":\"s3cr3t\"}}"},
        CorruptCase{"IntTooLarge", "{\"format\":1,\"ints\":{\"secretKey\":2147483648}}"},
        CorruptCase{"IntFractional", "{\"format\":1,\"ints\":{\"secretKey\":1.5}}"},
        CorruptCase{"FloatOutOfRange", "{\"format\":1,\"floats\":{\"secretKey\":1e300}}"},
        CorruptCase{"KeyInTwoTables",
                    "{\"format\":1,\"strings\":{\"secretKey\":\"s3cr3t\"},\"ints\":{\"secretKey\":1}}"},
        CorruptCase{"InvalidUtf8", "{\"format\":1,\"strings\":{\"secretKey\":\"s3cr3t\xC3\x28\"}}"}),
    [](const ::testing::TestParamInfo<CorruptCase>& p) { return std::string(p.param.name); });

TEST_F(PrefsTest, UnreadableFileReadsEmptyWithOneWarning) {
  std::filesystem::create_directory(FilePath());  // a folder where the file should be
  LogCapture capture;
  EXPECT_EQ(PlayerPrefs::GetString("a"), "");
  EXPECT_EQ(PlayerPrefs::GetInt("b"), 0);
  EXPECT_EQ(WarningCount(capture), 1) << capture.Joined();
}

TEST_F(PrefsTest, RefusedValuesKeepTheOldOneAndAreNotLogged) {
  PlayerPrefs::SetString("name", "good");
  PlayerPrefs::SetFloat("volume", 0.5f);
  LogCapture capture;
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
  std::ofstream(blocker) << "a file, not a folder";
  Application::SetPersistentDataPath(blocker + "/data");
  PlayerPrefs::Reload();
  LogCapture capture;
  PlayerPrefs::SetString("JwtKey", "s3cr3t");
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_TRUE(capture.Contains("PlayerPrefs.Save")) << capture.Joined();
  EXPECT_FALSE(capture.Contains("s3cr3t")) << capture.Joined();
  EXPECT_EQ(PlayerPrefs::GetString("JwtKey"), "s3cr3t");
}

}  // namespace
