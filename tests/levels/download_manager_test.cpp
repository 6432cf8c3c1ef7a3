// The level download manager: the record file (first start, round trip, damaged files rebuilt, duplicates, a save
// that fails), the progress entry of a download on every way out, what a row's download widgets show frame by
// frame, the reachability probe against loopback addresses, and the probe address from the settings.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/application.h"
#include "engine/content/package.h"
#include "engine/content/scripted_content_system.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "engine/web/web_service.h"
#include "levels/download/download_record_file.h"
#include "levels/download/level_download_manager.h"
#include "levels/download/probe_address.h"
#include "levels/list/list_item.h"
#include "platform/nrbf_levels_file.h"
#include "tests/support/content_dir.h"

namespace {

// Length of one simulated frame. World time moves only by this step, so a wait in seconds turns
// into frames by division: 3.5 / kFrame is about 210 frames, however long they take in real time.
constexpr double kFrame = 1.0 / 60.0;

// Reads the file unchanged in binary mode. A file that cannot be opened gives an empty vector,
// because the iterator is at its end from the start.
std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed when the statement ends. A manager made
// on the next line therefore reads the complete file.
void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// What the record file on disk holds, read with the strict reader.
std::optional<platform::LevelsDownloadRecord> FileRecord() {
  // Goes to the disk on each call instead of looking at the manager's static record, so a test can
  // tell what was saved from what is only in memory. The result is empty when the reader refuses
  // the bytes.
  const std::vector<std::uint8_t> bytes = ReadBytes(DownloadRecordFilePath());
  return platform::ReadLevelsDownloadData(bytes).record;
}

// Compares whole messages. A search for a fragment would also count other lines that contain
// "Download", such as those naming the DownloadData.gd path.
int LinesExactly(const engine::LogCapture& log, const std::string& text) {
  int count = 0;
  for (const engine::LogEntry& entry : log.Entries()) count += entry.message == text ? 1 : 0;
  return count;
}

// Each call makes a separate asset, even for a key used before. Tests that look a level up in
// levelsProggress must keep the pointer they passed to Download.
std::shared_ptr<LevelAsset> Level(const std::string& key) {
  auto level = std::make_shared<LevelAsset>();
  level->assetReferences = engine::ContentReference(key);
  return level;
}

// Gives each test its own data folder, world and scripted content system. The manager's instance,
// record and probe address are static, so tests simulate a new run by calling StartWorld and
// clearing the record themselves.
class DownloadManagerTest : public ::testing::Test {
 protected:
  // The process id and test name keep tests that run in parallel out of each other's folders.
  // Names of parameterised tests contain a slash, so the path can be nested and needs
  // create_directories. The data path is set before any manager exists, because a manager reads
  // the record file as it wakes.
  DownloadManagerTest() {
    folder_ = std::filesystem::temp_directory_path() /
              ("kidlearn-downloads-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    engine::Application::SetPersistentDataPath(folder_.string());
    StartWorld();
  }
  // The world goes first, while the script, the data path and the folder still exist for whatever
  // its objects do as they end. The probe address and data path are process-wide and would
  // otherwise reach the next test.
  ~DownloadManagerTest() override {
    world_.reset();
    LevelDownloadManager::SetProbeAddress("");
    engine::Application::Reset();
    // Selects the remove_all overload that reports errors instead of throwing; an exception
    // leaving a destructor would end the test program.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // A fresh world with a scripted content system (no catalogue; scripted packages only).
  void StartWorld() {
    // Ends the old world before the new one is built, so two worlds never exist side by side.
    world_.reset();
    world_ = std::make_unique<engine::World>();
    script_ = std::make_unique<engine::ScriptedContentSystem>(*world_);
    engine::ContentSettings settings;
    settings.catalogueFile.clear();
    script_->system().Configure(settings);
  }

  // The start scene's manager with its designer list of shipped levels (set before its Awake, as loading would).
  LevelDownloadManager* MakeManager(std::vector<std::string> offline = {}) {
    engine::GameObject* go = engine::GameObject::Create("LevelDownloadManager");
    // Adding a component to an active object would wake it at once, with offlineLevels still
    // empty. Activation at the end runs the start-up, so on return the record has already been
    // loaded or rebuilt.
    go->SetActive(false);
    auto* manager = go->AddComponent<LevelDownloadManager>();
    for (std::string& key : offline) manager->offlineLevels.emplace_back(std::move(key));
    go->SetActive(true);
    return manager;
  }

  // Runs frames back to back without sleeping. That suits scripted content, which needs no real
  // time; anything that waits for a socket goes through StepUntil.
  void Step(int frames = 1) { world_->StepFrames(frames, kFrame); }

  // Steps frames until `done` holds (at most `frames`); a millisecond's sleep between frames lets sockets move.
  bool StepUntil(const std::function<bool()>& done, int frames = 3000) {
    // The condition is tested before each frame, so one that already holds costs no frame. The
    // default 3000 frames make 50 seconds of world time and at least 3 seconds of real time, which
    // bounds a test that would otherwise hang.
    for (int i = 0; i < frames && !done(); ++i) {
      world_->Step(kFrame);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  // Lists the top level only, in no particular order, so callers compare against a single name or
  // check each name by itself.
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  // Declared first, so it is built before the constructor body runs and destroyed after the other
  // members. Messages from start-up and from the world's end are both captured.
  engine::LogCapture log_;
  std::filesystem::path folder_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::ScriptedContentSystem> script_;
};

// ---- the record file -----------------------------------------------------------------------------------------

TEST_F(DownloadManagerTest, FirstStartWritesExactlyTheShippedLevels) {
  // Four entries go in and two come out: the second "level/a" is a duplicate and "not valid" is
  // refused as a key. The order of the remaining keys is kept.
  LevelDownloadManager* manager = MakeManager({"level/a", "level/b", "level/a", "not valid"});
  EXPECT_EQ(LevelDownloadManager::Instance(), manager);
  EXPECT_TRUE(log_.Contains("MainData Created!"));
  const auto record = FileRecord();
  ASSERT_TRUE(record.has_value()) << "the file is written in the record format";
  EXPECT_EQ(record->downloadedLevels, (std::vector<std::string>{"level/a", "level/b"}));
  EXPECT_TRUE(record->levelsForUpdate.empty());
  EXPECT_EQ(LevelDownloadManager::downloadData.downloadedLevels, record->downloadedLevels);

  // The mask 0777 strips the file type bits from the mode, leaving the permissions; 0600 is read
  // and write for the owner and nothing for others.
  struct stat info {};
  ASSERT_EQ(::stat(DownloadRecordFilePath().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u) << "owner-only";
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"DownloadData.gd"})) << "no temporary file is left";

  // A second manager destroys its own object; the first stays the instance.
  engine::Ref<engine::GameObject> copy(&MakeManager()->gameObject());
  // The Ref turns false once its object is gone, so the check can be made without touching a dead
  // pointer. It is made after a frame has run.
  Step();
  EXPECT_FALSE(copy);
  EXPECT_EQ(LevelDownloadManager::Instance(), manager);
}

TEST_F(DownloadManagerTest, TheShippedLevelsComeFromTheSceneData) {
  // The manager is built from scene text through the real package parser, which ties the component
  // name, the field name offlineLevels and the {"key": ...} shape to existing scene data. Renaming
  // one of them in code alone makes this test fail.
  const std::string scene = R"({"format": 1, "objects": [{"name": "Downloads", "components": [
      {"type": "LevelDownloadManager", "fields": {"offlineLevels": [{"key": "letters/alef"}, {"key": "letters/beh"}]}}]}]})";
  std::string error;
  auto package = engine::content::ParsePackage(scene, "start.scene.json", {}, &error);
  ASSERT_NE(package, nullptr) << error;
  // Instantiating already wakes the manager: the record file is read two lines below without a
  // frame having been stepped.
  ASSERT_NE(engine::content::InstantiatePackage(*package), nullptr);
  ASSERT_NE(LevelDownloadManager::Instance(), nullptr);
  EXPECT_EQ(FileRecord()->downloadedLevels, (std::vector<std::string>{"letters/alef", "letters/beh"}));
}

TEST_F(DownloadManagerTest, TheRecordRoundTripsThroughTheFileAcrossRuns) {
  MakeManager({"shipped"});
  // The lists are filled directly to cover what a first start cannot give: a key outside ASCII,
  // whose byte length differs from its letter count, and an entry waiting for an update.
  LevelDownloadManager::downloadData.downloadedLevels = {"shipped", "حروف/الف", "level/7"};
  LevelDownloadManager::downloadData.levelsForUpdate = {"level/9"};
  ASSERT_TRUE(LevelDownloadManager::Instance()->SaveData());
  const LevelsDownloadData saved = LevelDownloadManager::downloadData;

  StartWorld();  // the next run
  // The record is static and outlives the world. Without this reset the comparison at the end
  // could pass even if the file were never read.
  LevelDownloadManager::downloadData = {};
  log_.Clear();
  // "other" is not in the saved record. Equality with the saved data thus also shows that shipped
  // keys are not merged into a record that could be read.
  MakeManager({"shipped", "other"});
  EXPECT_FALSE(log_.Contains("MainData Created!")) << "a readable file is kept as it is";
  EXPECT_EQ(LevelDownloadManager::downloadData, saved);
}

// The bytes come from a function, so they are built when the test runs, not while the suite is
// being registered. The name becomes part of the test's name and may hold only letters, digits and
// underscores.
struct DamagedFileCase {
  const char* name;
  std::function<std::vector<std::uint8_t>()> bytes;
};

class DamagedRecordFile : public DownloadManagerTest, public ::testing::WithParamInterface<DamagedFileCase> {};

TEST_P(DamagedRecordFile, IsRebuiltFromTheShippedLevels) {
  // Must come before MakeManager, since waking the manager is what reads the file.
  WriteBytes(DownloadRecordFilePath(), GetParam().bytes());
  MakeManager({"level/a"});
  EXPECT_TRUE(log_.Contains("MainData Created!"));
  EXPECT_TRUE(log_.Contains("the download record file " + DownloadRecordFilePath() + " is unreadable"))
      << log_.Joined();
  EXPECT_EQ(LevelDownloadManager::downloadData.downloadedLevels, (std::vector<std::string>{"level/a"}));
  // The rebuilt list has to be on disk too; otherwise the next start would meet the same damaged
  // file again.
  const auto record = FileRecord();
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->downloadedLevels, (std::vector<std::string>{"level/a"}));
}

// A small record with two downloaded keys and no updates. The damage cases change a fresh copy of
// its encoding.
std::vector<std::uint8_t> ValidFile() { return platform::WriteLevelsDownloadData({{"x", "y"}, {}}); }

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedRecordFile,
    ::testing::Values(DamagedFileCase{"Empty", [] { return std::vector<std::uint8_t>{}; }},
                      DamagedFileCase{"Text", [] { return std::vector<std::uint8_t>{'{', '}', '\n'}; }},
                      DamagedFileCase{"Truncated",
                                      [] {
                                        auto bytes = ValidFile();
                                        bytes.resize(bytes.size() / 2);
                                        return bytes;
                                      }},
                      DamagedFileCase{"TrailingByte",
                                      [] {
                                        auto bytes = ValidFile();
                                        // The record before the extra byte is complete, so this
                                        // case passes only if the reader insists that nothing
                                        // follows the end.
                                        bytes.push_back(0);
                                        return bytes;
                                      }},
                      DamagedFileCase{"OneByteFlippedInAKey",
                                      [] {
                                        auto bytes = ValidFile();
                                        // The byte 0xFF cannot occur in UTF-8 text. The offset
                                        // counts from the end of the encoding, so changing the
                                        // keys in ValidFile or the layout behind them moves the
                                        // place that is hit.
                                        bytes[bytes.size() - 20] = 0xFF;
                                        return bytes;
                                      }}),
    [](const ::testing::TestParamInfo<DamagedFileCase>& param) { return std::string(param.param.name); });

TEST_F(DownloadManagerTest, ASaveThatFailsIsLoggedAndTheRecordInMemoryStays) {
  std::filesystem::create_directories(DownloadRecordFilePath());  // a folder where the file belongs
  // A child makes the folder non-empty, so a plain remove cannot clear it out of the way and both
  // the read and the save have to fail.
  std::filesystem::create_directories(DownloadRecordFilePath() + "/keep");
  MakeManager({"level/a"});
  EXPECT_TRUE(log_.Contains("the download record file " + DownloadRecordFilePath() +
                            " is unreadable: not a regular file"))
      << log_.Joined();
  EXPECT_TRUE(log_.Contains("cannot save the download record file " + DownloadRecordFilePath() + ": "))
      << log_.Joined();
  // Rebuilding fills the record in memory whether or not the save succeeds, so the shipped level
  // counts as downloaded for this run.
  EXPECT_EQ(LevelDownloadManager::downloadData.downloadedLevels, (std::vector<std::string>{"level/a"}));
  EXPECT_TRUE(std::filesystem::is_directory(DownloadRecordFilePath()));
  for (const std::string& name : FolderEntries()) EXPECT_EQ(name, "DownloadData.gd") << "no temporary file is left";
}

// A record the reader would refuse (here: more key text than it reads) must never replace a readable file: the
// next start would find it unreadable and rebuild the record, losing the downloaded list.
TEST_F(DownloadManagerTest, ARecordPastTheReadersCapIsNotSavedAndTheOldFileStays) {
  MakeManager({"level/a"});
  // Saves a second key so the file differs from what a first start writes. If the file were lost
  // later, a rebuild from {"level/a"} would give one key and the last check would notice.
  LevelDownloadManager::downloadData.downloadedLevels = {"level/a", "level/b"};
  ASSERT_TRUE(LevelDownloadManager::Instance()->SaveData());
  const std::vector<std::uint8_t> before = ReadBytes(DownloadRecordFilePath());
  log_.Clear();

  // Each long key takes half the cap, so neither is too long alone; together they exceed it. With
  // a cap of 1000 the sum is 7 + 500 + 501 = 1008 bytes. The added "x" keeps the keys distinct.
  const std::string longKey(platform::kMaxLevelsKeyTextBytes / 2, 'k');
  LevelDownloadManager::downloadData.downloadedLevels = {"level/a", longKey, longKey + "x"};
  EXPECT_FALSE(LevelDownloadManager::Instance()->SaveData());
  EXPECT_TRUE(log_.Contains("cannot save the download record file " + DownloadRecordFilePath() +
                            ": cannot encode the record: "))
      << log_.Joined();
  // Comparing bytes shows that the refusal came before the old file was touched, not that an equal
  // record was written again.
  EXPECT_EQ(ReadBytes(DownloadRecordFilePath()), before);
  for (const std::string& name : FolderEntries()) EXPECT_EQ(name, "DownloadData.gd") << "no temporary file is left";

  StartWorld();  // the next run still reads the last good record
  LevelDownloadManager::downloadData = {};
  log_.Clear();
  MakeManager({"level/a"});
  EXPECT_FALSE(log_.Contains("MainData Created!")) << log_.Joined();
  EXPECT_EQ(LevelDownloadManager::downloadData.downloadedLevels, (std::vector<std::string>{"level/a", "level/b"}));
}

TEST_F(DownloadManagerTest, DuplicatesInTheFileAreReadAndNoKeyIsAddedTwice) {
  // The duplicate is put in the file on purpose: reading must neither refuse it nor tidy it up, so
  // the list later still begins with "level/a" twice.
  WriteBytes(DownloadRecordFilePath(), platform::WriteLevelsDownloadData({{"level/a", "level/a", "level/b"}, {}}));
  LevelDownloadManager* manager = MakeManager();
  EXPECT_FALSE(log_.Contains("MainData Created!")) << log_.Joined();
  EXPECT_EQ(LevelDownloadManager::downloadData.downloadedLevels,
            (std::vector<std::string>{"level/a", "level/a", "level/b"}));

  // Downloading levels that are on the device already (size 0) records each key once, however often it runs.
  script_->AddPackage("level/a", [] { return engine::GameObject::Create("A"); });
  script_->AddPackage("level/c", [] { return engine::GameObject::Create("C"); });
  const auto a = Level("level/a");
  const auto c = Level("level/c");
  // The first round adds "level/c" and leaves "level/a" alone; the second adds nothing. Two levels
  // tapped in two rounds give the four "Download" lines checked below.
  for (int round = 0; round < 2; ++round) {
    manager->Download(a);
    manager->Download(c);
    // Gives both downloads time to end, so the second round meets recorded keys and not downloads
    // still running.
    Step(5);
  }
  EXPECT_EQ(LevelDownloadManager::downloadData.downloadedLevels,
            (std::vector<std::string>{"level/a", "level/a", "level/b", "level/c"}));
  EXPECT_EQ(FileRecord()->downloadedLevels, LevelDownloadManager::downloadData.downloadedLevels);
  EXPECT_EQ(LinesExactly(log_, "Download"), 4) << "every tap is logged";
}

// ---- downloads -----------------------------------------------------------------------------------------------

enum class Ending { Success, FetchFails, SizeUnknown, ManagerDestroyed, ManagerDeactivated };

// One way a download can end. The flag recorded states whether the key must then be in the
// downloaded list, and equally whether it must have left the update list.
struct DownloadCase {
  const char* name;
  Ending ending;
  bool recorded;
};

class DownloadLifecycle : public DownloadManagerTest, public ::testing::WithParamInterface<DownloadCase> {};

// Each case takes the same route: tap, let the queries through, stop at the fetch, apply the
// ending, run two frames and check. The checks at the end are shared, so a new ending needs a row
// in the table and a branch in the switch.
TEST_P(DownloadLifecycle, TheProgressEntryGoesOnEveryWayOut) {
  const DownloadCase& c = GetParam();
  LevelDownloadManager* manager = MakeManager();
  // Seeds the update list with the key about to be downloaded. Success has to remove it, while the
  // other endings have to leave it there.
  LevelDownloadManager::downloadData.levelsForUpdate = {"level/big"};
  // With no package registered under the key, the size query has nothing to find, which produces
  // the SizeUnknown ending.
  if (c.ending != Ending::SizeUnknown) {
    // The size must not be zero: a level of size 0 counts as being on the device and would be
    // recorded without a fetch to hold.
    script_->AddPackage("level/big", [] { return engine::GameObject::Create("Big"); }, 50'000);
  }
  const auto level = Level("level/big");
  // Has to come before Download. Otherwise operations could finish on their own and the entry
  // might be gone before it is checked.
  script_->HoldAll();
  manager->Download(level);
  EXPECT_EQ(LinesExactly(log_, "Download"), 1);
  ASSERT_EQ(manager->levelsProggress.count(level), 1u) << "the entry exists from the start";
  EXPECT_TRUE(level->itsDownloading);

  // Let the start-up and the size queries through; hold the fetch.
  std::shared_ptr<engine::ContentOperationBase> fetch;
  // Finishing one operation can lead to the next only in a later frame, so pending ones are
  // completed frame by frame until a fetch shows up. For SizeUnknown none does, and the loop runs
  // all its 20 frames.
  for (int frame = 0; frame < 20; ++frame) {
    for (const engine::PendingContentOperation& op : script_->Pending()) {
      if (op.kind != engine::ContentOperationKind::DownloadDependencies) script_->Complete(op.id);
    }
    Step();
    if (!script_->PendingIds(engine::ContentOperationKind::DownloadDependencies).empty()) break;
  }
  const auto fetches = script_->PendingIds(engine::ContentOperationKind::DownloadDependencies);
  if (c.ending == Ending::SizeUnknown) {
    EXPECT_TRUE(fetches.empty()) << "an unknown key is never fetched";
  } else {
    ASSERT_EQ(fetches.size(), 1u);
    // Three more frames with the fetch held show that the entry lasts as long as the fetch does,
    // not just for the first frame.
    Step(3);
    EXPECT_EQ(manager->levelsProggress.count(level), 1u) << "still downloading";
  }

  // Taken before the ending is applied. In the ManagerDestroyed case the raw pointer dangles
  // afterwards, and the Ref is what tells whether the manager may still be read.
  engine::Ref<LevelDownloadManager> ref(manager);
  switch (c.ending) {
    case Ending::Success: script_->Complete(fetches[0]); break;
    case Ending::FetchFails: script_->Fail(fetches[0], "no network"); break;
    case Ending::SizeUnknown: break;
    case Ending::ManagerDestroyed: engine::Object::Destroy(&manager->gameObject()); break;
    case Ending::ManagerDeactivated: manager->gameObject().SetActive(false); break;
  }
  Step(2);
  if (ref) {
    EXPECT_TRUE(manager->levelsProggress.empty()) << log_.Joined();
  }
  // The test's own shared pointer keeps the level alive, so the flag can be checked even when the
  // manager is gone. A flag left set would show the level as downloading with nothing running.
  EXPECT_FALSE(level->itsDownloading);
  EXPECT_EQ(LevelDownloadManager::downloadData.IsDownloaded("level/big"), c.recorded);
  // The list held just "level/big", so it is empty exactly when the success path has removed that
  // key.
  EXPECT_EQ(LevelDownloadManager::downloadData.levelsForUpdate.empty(), c.recorded);
  if (c.ending == Ending::FetchFails) {
    EXPECT_TRUE(log_.Contains("download of level/big failed: no network"));
  }
  if (c.ending == Ending::SizeUnknown) {
    EXPECT_TRUE(log_.Contains("cannot download level/big")) << log_.Joined();
  }
  if (c.recorded) {
    EXPECT_EQ(FileRecord()->downloadedLevels, LevelDownloadManager::downloadData.downloadedLevels);
  }
}

INSTANTIATE_TEST_SUITE_P(Endings, DownloadLifecycle,
                         ::testing::Values(DownloadCase{"Success", Ending::Success, true},
                                           DownloadCase{"FetchFails", Ending::FetchFails, false},
                                           DownloadCase{"SizeUnknown", Ending::SizeUnknown, false},
                                           DownloadCase{"ManagerDestroyed", Ending::ManagerDestroyed, false},
                                           DownloadCase{"ManagerDeactivated", Ending::ManagerDeactivated, false}),
                         [](const ::testing::TestParamInfo<DownloadCase>& param) {
                           return std::string(param.param.name);
                         });

// The held download stays open throughout, so the second tap and the two unusable levels are all
// tried beside a running one, and the entry count has to stay at 1.
TEST_F(DownloadManagerTest, ASecondTapWhileDownloadingStartsNothingAndEndingTheWorldIsSafe) {
  LevelDownloadManager* manager = MakeManager();
  script_->AddPackage("level/big", [] { return engine::GameObject::Create("Big"); }, 50'000);
  const auto level = Level("level/big");
  script_->HoldAll();
  manager->Download(level);
  manager->Download(level);
  EXPECT_TRUE(log_.Contains("level/big is downloading already"));
  // An empty key and a null level take the same refusal, which is why the message is counted twice
  // below.
  manager->Download(Level(""));
  manager->Download(nullptr);
  EXPECT_EQ(log_.Count("has no content to download"), 2);
  EXPECT_EQ(manager->levelsProggress.size(), 1u);
  Step(3);
  // Ending the world has to release the level and clear the static instance. A stale instance
  // pointer would be picked up by the next world's manager.
  world_.reset();  // the world ends with the download held
  EXPECT_FALSE(level->itsDownloading);
  EXPECT_EQ(LevelDownloadManager::Instance(), nullptr);
}

// ---- what a row's widgets show --------------------------------------------------------------------------------

struct WidgetRow {
  ListItem* row;
  GameLevelDownloadItem* top;
  GameLevelDownloadItem* bot;
};

// Builds the tree widget, root, then bar and button under the root. Switching the root off
// therefore hides both with one flag, while the widget object itself stays active.
GameLevelDownloadItem* Widget(engine::GameObject& parent, const std::string& name) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform().SetParent(&parent.transform(), false);
  auto* widget = go->AddComponent<GameLevelDownloadItem>();
  engine::GameObject* root = engine::GameObject::Create(name + "Root");
  root->transform().SetParent(&go->transform(), false);
  widget->dowloaderRoot = engine::Ref<engine::GameObject>(root);
  engine::GameObject* bar = engine::GameObject::Create(name + "Bar");
  bar->transform().SetParent(&root->transform(), false);
  widget->downloadSlider = engine::Ref<engine::Image>(bar->AddComponent<engine::Image>());
  engine::GameObject* button = engine::GameObject::Create(name + "Button");
  button->transform().SetParent(&root->transform(), false);
  widget->downloadButton = engine::Ref<engine::Button>(button->AddComponent<engine::Button>());
  return widget;
}

// The row is kept inactive until both widget references are set, so it never wakes half wired. The
// data follows after activation, and a null bottom level also clears isshow, as for the last row
// of an odd-length list.
WidgetRow MakeWidgetRow(std::shared_ptr<LevelAsset> top, std::shared_ptr<LevelAsset> bottom) {
  engine::GameObject* go = engine::GameObject::Create("Row");
  go->SetActive(false);
  auto* row = go->AddComponent<ListItem>();
  WidgetRow out{row, Widget(*go, "Top"), Widget(*go, "Bot")};
  row->levelDownloadTop = engine::Ref<GameLevelDownloadItem>(out.top);
  row->levelDownloadBot = engine::Ref<GameLevelDownloadItem>(out.bot);
  go->SetActive(true);
  auto data = std::make_shared<ItemData>();
  data->levelAsset1 = std::move(top);
  data->levelAsset2 = std::move(bottom);
  data->isshow = data->levelAsset2 != nullptr;
  row->SetItemData(data, 0);
  return out;
}

// Reads the root's own flag, not whether it is visible. It therefore still gives a useful answer
// when the row above it has been switched off.
bool RootShown(const GameLevelDownloadItem* widget) { return widget->dowloaderRoot->activeSelf(); }
float Fill(const GameLevelDownloadItem* widget) { return widget->downloadSlider->fillAmount(); }

// No download runs here. The test writes progress and record itself, so each step isolates how the
// manager turns those two into what the widget shows.
TEST_F(DownloadManagerTest, WidgetsFollowTheRecordAndTheProgressEveryFrame) {
  LevelDownloadManager* manager = MakeManager({"level/shipped"});
  const auto shipped = Level("level/shipped");
  const auto fresh = Level("level/fresh");
  WidgetRow row = MakeWidgetRow(fresh, shipped);
  // The bar starts hidden in the template and half full from an earlier use of the row object.
  row.top->downloadSlider->gameObject().SetActive(false);
  row.top->downloadSlider->SetFillAmount(0.5f);

  // One step of the sequence. Changes build on each other, so the order of the table matters:
  // "recorded" expects a fill of 0 because the step before it cleared the progress.
  struct Frame {
    const char* name;
    std::function<void()> change;
    bool topShown;
    float topFill;
  };
  const std::vector<Frame> frames = {
      {"not downloaded", [] {}, true, 0.0f},
      {"download at half", [&] { manager->levelsProggress[fresh] = 0.5f; }, true, 0.5f},
      {"at 0.99 still shown", [&] { manager->levelsProggress[fresh] = 0.99f; }, true, 0.99f},
      {"above 0.99 hidden before the record is saved", [&] { manager->levelsProggress[fresh] = 0.995f; }, false,
       0.995f},
      {"failed: back to the start", [&] { manager->levelsProggress.clear(); }, true, 0.0f},
      {"recorded", [&] { LevelDownloadManager::downloadData.AddDownloaded("level/fresh"); }, false, 0.0f},
  };
  // The hiding limit is strict: 0.99 still shows the widget and 0.995 hides it. The fill keeps
  // following the progress while hidden, and falls back to 0 once there is no entry.
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.name);
    f.change();
    Step();
    // The bar was switched off before the loop, so this holds only if the manager switches it on
    // itself.
    EXPECT_TRUE(row.top->downloadSlider->gameObject().activeSelf());
    EXPECT_EQ(RootShown(row.top), f.topShown);
    EXPECT_FLOAT_EQ(Fill(row.top), f.topFill);
    EXPECT_FALSE(RootShown(row.bot)) << "a shipped level shows no download widget";
  }
}

TEST_F(DownloadManagerTest, ARowWithoutABottomLevelStillShowsItsTopWidget) {
  MakeManager();
  // The two rows mirror each other: one lacks a bottom level, the other has a top level without a
  // key. Each slot must be judged by itself, so an empty one hides without affecting its
  // neighbour.
  WidgetRow lastRow = MakeWidgetRow(Level("level/odd"), nullptr);
  WidgetRow noKey = MakeWidgetRow(Level(""), Level("level/even"));
  lastRow.bot->dowloaderRoot->SetActive(true);  // left over from the row object's previous use
  Step();
  EXPECT_TRUE(RootShown(lastRow.top)) << "the top level is not downloaded";
  EXPECT_FALSE(RootShown(lastRow.bot)) << "nothing to download in an absent slot";
  EXPECT_FALSE(RootShown(noKey.top));
  EXPECT_TRUE(RootShown(noKey.bot));

  // Inactive (pooled) rows are left alone.
  noKey.row->gameObject().SetActive(false);
  // "level/even" is not downloaded, so an update of this row would switch the root on again.
  // Finding it still off proves that the inactive row was skipped.
  noKey.bot->dowloaderRoot->SetActive(false);
  Step();
  EXPECT_FALSE(RootShown(noKey.bot));
}

TEST_F(DownloadManagerTest, TappingDownloadOnACachedLevelRecordsItAtOnceWithoutProgress) {
  MakeManager();
  script_->AddPackage("level/cached", [] { return engine::GameObject::Create("Cached"); }, 0);
  WidgetRow row = MakeWidgetRow(Level("level/cached"), Level("level/other"));
  row.top->downloadButton->Press();
  EXPECT_EQ(LinesExactly(log_, "Download"), 1) << "the row's button reaches the manager";
  // Ten frames are the limit: with size 0 there is no fetch, only the queries to get through.
  EXPECT_TRUE(StepUntil([] { return LevelDownloadManager::downloadData.IsDownloaded("level/cached"); }, 10));
  // One more frame lets the widgets pick up a record that may have changed after they were last
  // updated.
  Step();
  EXPECT_TRUE(LevelDownloadManager::Instance()->levelsProggress.empty());
  EXPECT_FALSE(RootShown(row.top));
  EXPECT_TRUE(RootShown(row.bot));
  EXPECT_EQ(FileRecord()->downloadedLevels, (std::vector<std::string>{"level/cached"}));
}

// ---- the reachability probe -----------------------------------------------------------------------------------

// A loopback port that refuses connections: bound, never listening.
class RefusingPort {
 public:
  RefusingPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address has port 0, which makes the system choose a free port at bind.
    // getsockname then reads the chosen one back, in network byte order.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~RefusingPort() { ::close(fd_); }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// A plain-HTTP loopback server that answers every request with 200 and counts them.
class OkServer {
 public:
  OkServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd_, 8);
    socklen_t length = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, once the socket is listening and the port is known. A client that connects
    // before the thread gets going simply waits in the backlog.
    thread_ = std::thread([this] { Serve(); });
  }
  // The order matters: the thread has to be joined before the socket is closed, or it could poll a
  // closed descriptor, or one that has since been reused.
  ~OkServer() {
    stop_ = true;
    thread_.join();
    ::close(fd_);
  }
  int port() const { return port_; }
  int requests() const { return requests_; }

 private:
  void Serve() {
    while (!stop_) {
      pollfd waiting{fd_, POLLIN, 0};
      // The 20 ms limit brings the loop back to the stop flag regularly, so the destructor does
      // not wait for a connection that never comes.
      if (::poll(&waiting, 1, 20) <= 0) continue;
      const int client = ::accept(fd_, nullptr, nullptr);
      if (client < 0) continue;
      std::string head;
      char buffer[1024];
      // The blank line ending the headers can be split between two reads, so the search covers all
      // the text so far, not just the last piece. A closed or failed connection leaves the loop as
      // well.
      while (head.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        head.append(buffer, static_cast<std::size_t>(n));
      }
      // The length 2 matches the body "ok". Closing after each answer means a client needs a new
      // connection for each request, so counting connections counts requests.
      const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
      ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
      ::close(client);
      // Counted after the answer is sent, so the client may see the reply slightly before the
      // number rises. Tests therefore wait for the count instead of reading it once.
      ++requests_;
    }
  }
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::thread thread_;
};

// The connection is refused before any TLS exchange, so an https address needs no certificate
// here.
TEST_F(DownloadManagerTest, WithNoNetworkEveryProbeFailsAndTheProbeKeepsRunning) {
  RefusingPort refusing;
  LevelDownloadManager::SetProbeAddress("https://127.0.0.1:" + std::to_string(refusing.port()) + "/");
  LevelDownloadManager* manager = MakeManager();
  int calls = 0;
  // The callback counts its calls: a failed probe must still let start-up go on, and later probes
  // must not call it again.
  manager->Init([&calls] { ++calls; });
  ASSERT_TRUE(StepUntil([&] { return manager->itsOffline; })) << log_.Joined();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(log_.Count("reachability probe failed"), 1);
  // The next probe goes out 4 seconds later and fails the same way.
  Step(static_cast<int>(3.5 / kFrame));
  EXPECT_EQ(log_.Count("reachability probe failed"), 1);
  ASSERT_TRUE(StepUntil([&] { return log_.Count("reachability probe failed") == 2; })) << log_.Joined();
  EXPECT_TRUE(manager->itsOffline);

  // Levels still download from what is on the device.
  script_->AddPackage("level/cached", [] { return engine::GameObject::Create("Cached"); });
  manager->Download(Level("level/cached"));
  EXPECT_TRUE(StepUntil([] { return LevelDownloadManager::downloadData.IsDownloaded("level/cached"); }, 10));
}

TEST_F(DownloadManagerTest, AnAnsweringProbeClearsTheOfflineFlag) {
  // The defaults are process-wide, so they are kept here and put back at the end; later tests
  // would otherwise run with plain HTTP allowed.
  const platform::HttpClient::Options previous = engine::WebService::DefaultOptions();
  platform::HttpClient::Options plain = previous;
  plain.allowPlainHttp = true;  // the loopback stand-in speaks plain HTTP
  engine::WebService::SetDefaultOptions(plain);
  // The fixture has already built a world under the old defaults. This one is built after the
  // change.
  StartWorld();
  OkServer server;
  LevelDownloadManager::SetProbeAddress("http://127.0.0.1:" + std::to_string(server.port()) + "/");
  LevelDownloadManager* manager = MakeManager();
  // Starts from the opposite state, because the flag is false by default and the wait below would
  // otherwise end at once without an answer.
  manager->itsOffline = true;
  manager->Init();
  manager->Init([] {});  // a second start-up request does not start a second probe
  EXPECT_TRUE(StepUntil([&] { return !manager->itsOffline; })) << log_.Joined();
  EXPECT_TRUE(StepUntil([&] { return server.requests() == 2; })) << "the next probe, 4 seconds later";
  // Ten frames are a sixth of a second, far less than the wait between probes, so a further
  // request in this time would be one too many.
  Step(10);
  EXPECT_EQ(server.requests(), 2);
  engine::WebService::SetDefaultOptions(previous);
}

// Having no address is a valid setup: the callback must still run, and the flag must not claim to
// be offline when nothing was probed.
TEST_F(DownloadManagerTest, WithoutAProbeAddressTheProbeStaysOff) {
  LevelDownloadManager* manager = MakeManager();
  bool called = false;
  manager->Init([&called] { called = true; });
  Step(3);
  EXPECT_TRUE(called);
  EXPECT_TRUE(log_.Contains("no probe address is set"));
  EXPECT_FALSE(manager->itsOffline);
}

// Needs no world, since the address is worked out from parsed settings alone. An empty address in
// a case means the setting is refused.
TEST(ProbeAddress, ComesFromTheSettingsAndMustBeHttps) {
  engine::LogCapture log;
  struct Case {
    const char* settings;
    std::optional<std::string> address;
  };
  // An accepted address comes back exactly as written, capitals in the scheme included. The
  // refused loopback cases show that the switch must be the boolean true, and that the host must
  // match in full, not just begin with 127.0.0.1.
  for (const Case& c : {Case{R"({"probeUrl": "https://www.example.invalid/"})", "https://www.example.invalid/"},
                        Case{R"({"probeUrl": "HTTPS://www.example.invalid/"})", "HTTPS://www.example.invalid/"},
                        Case{R"({"probeUrl": "http://www.example.invalid/"})", std::nullopt},
                        // Plain http to this machine only, and only with the loopback switch of the server settings.
                        Case{R"({"probeUrl": "http://127.0.0.1:8080/", "server": {"allowLoopbackHttp": true}})",
                             "http://127.0.0.1:8080/"},
                        Case{R"({"probeUrl": "http://localhost/", "server": {"allowLoopbackHttp": true}})",
                             "http://localhost/"},
                        Case{R"({"probeUrl": "http://127.0.0.1:8080/"})", std::nullopt},
                        Case{R"({"probeUrl": "http://127.0.0.1:8080/", "server": {"allowLoopbackHttp": "yes"}})",
                             std::nullopt},
                        Case{R"({"probeUrl": "http://www.example.invalid/", "server": {"allowLoopbackHttp": true}})",
                             std::nullopt},
                        Case{R"({"probeUrl": "http://127.0.0.1.example.invalid/", "server": {"allowLoopbackHttp": true}})",
                             std::nullopt},
                        Case{R"({"probeUrl": "https://"})", std::nullopt},
                        Case{R"({"probeUrl": "https://bad host/"})", std::nullopt},
                        Case{R"({"probeUrl": "ftp://www.example.invalid/"})", std::nullopt},
                        Case{R"({"probeUrl": 7})", std::nullopt},
                        Case{R"({"probeUrl": null})", std::nullopt},
                        Case{R"({})", std::nullopt},
                        Case{R"([])", std::nullopt}}) {
    SCOPED_TRACE(c.settings);
    const std::optional<platform::Json> settings = platform::ParseJson(c.settings);
    // Separates a mistake in the test's own JSON from a refused setting, as both would otherwise
    // end in an empty optional. An array as the whole document parses and is then refused by the
    // function.
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(ProbeAddressFromSettings(*settings), c.address);
  }
  // Checked once after the loop, so it covers the messages of accepted and refused cases alike.
  EXPECT_FALSE(log.Contains("example.invalid")) << "the value is never logged";
}

// Checks the settings file that is really bundled, so an edit that breaks it fails here and does
// not silently leave the probe off.
TEST(ProbeAddress, TheBundledSettingsHoldAnHttpsAddress) {
  const std::filesystem::path file = testsupport::ContentDir() / "settings.json";
  ASSERT_TRUE(std::filesystem::is_regular_file(file)) << file;
  std::ifstream in(file);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::optional<platform::Json> settings = platform::ParseJsonObject(text);
  ASSERT_TRUE(settings.has_value());
  const std::optional<std::string> address = ProbeAddressFromSettings(*settings);
  ASSERT_TRUE(address.has_value());
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test. It is stricter than the function, which also accepts capitals and, with the switch,
  // plain http to loopback.
  EXPECT_EQ(address->rfind("https://", 0), 0u);
}

}  // namespace
