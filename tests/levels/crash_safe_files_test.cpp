// The files the app writes survive a crash at any moment: a child process saves two contents in turn, over and
// over, and is killed (SIGKILL) after a delay that moves through the length of a save, many times. After every
// kill the file must be whole: exactly one of the two contents, never torn, empty or missing. Covered: the stored
// preferences (PlayerPrefs::Save) and the download record (WriteDownloadRecordFile).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/application.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/prefs_file.h"
#include "levels/download/download_record_file.h"
#include "platform/nrbf_levels_file.h"

namespace {

constexpr int kKills = 100;

std::optional<std::string> ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One writer under test: `save(second)` writes the first or the second content to `path`; `bytes(second)` is what
// that content looks like on disk.
struct CrashCase {
  const char* name;
  std::function<void(const std::string& folder)> setUp;
  std::function<bool(bool second)> save;
  std::function<std::string(bool second)> bytes;
  std::string fileName;
};

// Saves the two contents in turn until killed. Never returns.
[[noreturn]] void SaveForever(const CrashCase& c, int ready) {
  const char byte = 1;
  if (::write(ready, &byte, 1) != 1) ::_exit(3);
  for (int i = 0; i < 1000000; ++i) {
    if (!c.save(i % 2 == 1)) ::_exit(2);
  }
  ::_exit(0);
}

class CrashSafeFile : public ::testing::TestWithParam<CrashCase> {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kidlearn-crash-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
    GetParam().setUp(folder_);
  }
  void TearDown() override {
    engine::Application::SetPersistentDataPath("");
    engine::PlayerPrefs::Reload();
    std::filesystem::remove_all(folder_);
  }
  std::string folder_;
  engine::LogCapture log_;
};

TEST_P(CrashSafeFile, IsAlwaysTheOldOrTheNewContentAfterAKill) {
  const CrashCase& c = GetParam();
  const std::string path = folder_ + "/" + c.fileName;
  const std::string first = c.bytes(false);
  const std::string second = c.bytes(true);
  ASSERT_NE(first, second);

  // The first content is on disk before any kill; a save's length sets how far the kill delays reach.
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(c.save(i % 2 == 0)) << log_.Joined();  // ends on the first
  const auto saveTime = (std::chrono::steady_clock::now() - start) / 4;
  ASSERT_EQ(ReadWhole(path), first);
  const auto reach = std::max<std::chrono::nanoseconds>(saveTime * 3, std::chrono::milliseconds(2));

  int sawFirst = 0;
  int sawSecond = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeEnds[0]);
      SaveForever(c, pipeEnds[1]);
    }
    ::close(pipeEnds[1]);
    char byte = 0;
    ASSERT_EQ(::read(pipeEnds[0], &byte, 1), 1) << "the child did not start";
    ::close(pipeEnds[0]);
    std::this_thread::sleep_for(reach * kill / kKills);
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with " << status;

    const std::optional<std::string> onDisk = ReadWhole(path);
    ASSERT_TRUE(onDisk.has_value()) << "the file is gone after kill " << kill;
    ASSERT_TRUE(*onDisk == first || *onDisk == second)
        << "kill " << kill << " left a torn file of " << onDisk->size() << " bytes";
    (*onDisk == first ? sawFirst : sawSecond) += 1;
    // A kill between creating and renaming the temporary file leaves it behind; it never stands in for the file.
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      if (entry.path().filename() != c.fileName) std::filesystem::remove(entry.path());
    }
  }
  // Both contents were met, so the kills fell in different saves, not all before the first one.
  EXPECT_GT(sawFirst, 0);
  EXPECT_GT(sawSecond, 0) << "no kill came after a save of the second content";
}

// Large enough that writing it takes a while, so that kills land inside the write as well as around it.
std::string Filler(char c) { return std::string(32 * 1024, c); }

engine::prefs_file::Store PrefsContent(bool second) {
  return {{"JwtKey", Filler(second ? 'b' : 'a')}, {"level", second ? 7 : 3}};
}

platform::LevelsDownloadRecord RecordContent(bool second) {
  platform::LevelsDownloadRecord record;
  for (int i = 0; i < 4000; ++i) record.downloadedLevels.push_back("level/" + std::to_string(i));
  record.levelsForUpdate = {second ? "level/new" : "level/old"};
  return record;
}

const CrashCase kCases[] = {
    {"Preferences",
     [](const std::string& folder) {
       engine::Application::SetPersistentDataPath(folder);
       engine::PlayerPrefs::Reload();
     },
     [](bool second) {
       const engine::prefs_file::Store store = PrefsContent(second);
       engine::PlayerPrefs::SetString("JwtKey", std::get<std::string>(store.at("JwtKey")));
       engine::PlayerPrefs::SetInt("level", std::get<int>(store.at("level")));
       return engine::PlayerPrefs::Save();
     },
     [](bool second) { return engine::prefs_file::Serialise(PrefsContent(second)); }, "prefs.json"},
    {"DownloadRecord", [](const std::string& folder) { engine::Application::SetPersistentDataPath(folder); },
     [](bool second) {
       std::string problem;
       return WriteDownloadRecordFile(DownloadRecordFilePath(), LevelsDownloadData::FromRecord(RecordContent(second)),
                                      problem);
     },
     [](bool second) {
       const std::vector<std::uint8_t> bytes = platform::WriteLevelsDownloadData(RecordContent(second));
       return std::string(bytes.begin(), bytes.end());
     },
     "DownloadData.gd"},
};

INSTANTIATE_TEST_SUITE_P(Writers, CrashSafeFile, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CrashCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
