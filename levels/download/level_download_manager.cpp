/*
 * Keeps the list of level keys whose content is on the device and runs the fetches that extend it.
 * Init and Download only start routines; the work happens there, spread over frames. A running
 * download reports through levelsProggress, and a successful one ends in RecordDownloaded, which
 * changes the static downloadData and saves it. LateUpdate hands both to the row display, so no
 * routine touches a row itself. The probe address has to be set before the first Init, because a
 * probe that finds none is not started again by that manager.
 */
#include "levels/download/level_download_manager.h"

#include <algorithm>
#include <utility>

#include "engine/content/content_system.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/web/web_request.h"
#include "levels/download/download_record_file.h"
#include "levels/list/list_item.h"

LevelsDownloadData LevelDownloadManager::downloadData;
engine::Ref<LevelDownloadManager> LevelDownloadManager::instance_;

namespace {

constexpr int kProbeTimeoutSeconds = 3;
constexpr float kProbeIntervalSeconds = 4.0f;
constexpr float kAlreadyOnDeviceKb = 0.1f;

// Built on the first call, so it is ready even for code that runs during static initialisation.
std::string& ProbeAddressStore() {
  static std::string address;
  return address;
}

// The progress entry of one running download: made when the download starts, removed by the destructor on every
// way out of the routine (its end, a fault, the routine stopped with its owner).
class ProgressEntry {
 public:
  ProgressEntry(LevelProgressMap& map, std::shared_ptr<LevelAsset> level) : map_(map), level_(std::move(level)) {
    map_[level_] = 0.0f;
    level_->itsDownloading = true;
    level_->downloadUpdateTime = engine::Time::time();
  }
  // The map's reference goes first; level_ still owns the level, so clearing its flag afterwards
  // is valid even if nobody else kept it.
  ~ProgressEntry() {
    map_.erase(level_);
    level_->itsDownloading = false;
  }
  // A copy's destructor would erase the entry while the original's download still runs.
  ProgressEntry(const ProgressEntry&) = delete;
  ProgressEntry& operator=(const ProgressEntry&) = delete;

  void Set(float value) {
    map_[level_] = std::clamp(value, 0.0f, 1.0f);
    level_->downloadUpdateTime = engine::Time::time();
  }

 private:
  // Held by reference, so the map must outlive this entry.
  LevelProgressMap& map_;
  std::shared_ptr<LevelAsset> level_;
};

bool Succeeded(const engine::ContentOperationBase& op) { return op.Status() == engine::AsyncOperationStatus::Succeeded; }

}  // namespace

void LevelDownloadManager::Describe(engine::TypeBuilder<LevelDownloadManager>& t) {
  t.Field("offlineLevels", &LevelDownloadManager::offlineLevels);
  // Init is overloaded; the cast picks the one without arguments, as its bare address would be
  // ambiguous.
  t.Method("Init", static_cast<void (LevelDownloadManager::*)()>(&LevelDownloadManager::Init))
      .Method("SaveData", &LevelDownloadManager::SaveData)
      .Method("LoadData", &LevelDownloadManager::LoadData);
}

LevelDownloadManager* LevelDownloadManager::Instance() { return instance_.Get(); }

void LevelDownloadManager::SetProbeAddress(std::string url) { ProbeAddressStore() = std::move(url); }

const std::string& LevelDownloadManager::ProbeAddress() { return ProbeAddressStore(); }

void LevelDownloadManager::Awake() {
  if (!instance_) {
    instance_ = engine::Ref<LevelDownloadManager>(this);
    DontDestroyOnLoad(&gameObject());
  } else if (instance_.Get() != this) {
    Destroy(&gameObject());
  }
  LoadData();
}

void LevelDownloadManager::LoadData() {
  const std::string path = DownloadRecordFilePath();
  DownloadRecordRead read = ReadDownloadRecordFile(path);
  if (read.outcome == DownloadRecordRead::Outcome::Read) {
    downloadData = std::move(read.data);
    return;
  }
  // A missing file gets no warning; both outcomes go on to the rebuild.
  if (read.outcome == DownloadRecordRead::Outcome::Unreadable) {
    engine::Debug::LogWarning("LevelDownloadManager: the download record file " + path + " is " + read.problem);
  }
  engine::Debug::Log("MainData Created!");
  downloadData = LevelsDownloadData();
  for (const engine::ContentReference& level : offlineLevels) {
    if (level.RuntimeKeyIsValid()) downloadData.AddDownloaded(level.RuntimeKey());
  }
  // Leaves a file for the next start to read instead of rebuilding again.
  SaveData();
}

bool LevelDownloadManager::SaveData() {
  std::string problem;
  const std::string path = DownloadRecordFilePath();
  if (WriteDownloadRecordFile(path, downloadData, problem)) return true;
  engine::Debug::LogError("LevelDownloadManager: cannot save the download record file " + path + ": " + problem);
  return false;
}

// Both lists change before the single save, so one write covers them. It saves even when the key
// was listed already, since the update list may still have changed.
void LevelDownloadManager::RecordDownloaded(const std::string& key) {
  downloadData.AddDownloaded(key);
  downloadData.RemoveForUpdate(key);
  SaveData();
}

void LevelDownloadManager::Init(std::function<void()> callback) { StartCoroutine(InitRoutine(std::move(callback))); }

engine::Routine LevelDownloadManager::InitRoutine(std::function<void()> callback) {
  engine::ContentHandle<bool> start = world().GetService<engine::ContentSystem>().InitializeAsync();
  while (!start->isDone()) co_await engine::NextFrame{};
  // A failure does not return: the caller still gets its callback and is not left waiting.
  if (!Succeeded(*start)) {
    engine::Debug::LogWarning("LevelDownloadManager: the content system did not start: " + start->error());
  }
  if (!probeStarted_) {
    // Each probe starts its successor, so a second Init without this flag would add a second
    // endless chain of requests.
    probeStarted_ = true;
    StartCoroutine(ProbeRoutine());
  }
  // Init without arguments passes an empty function, and calling that would throw.
  if (callback) callback();
}

engine::Routine LevelDownloadManager::ProbeRoutine() {
  // A copy, read afresh by each probe: a changed address takes effect from the next one.
  const std::string address = ProbeAddress();
  if (address.empty()) {
    engine::Debug::LogWarning("LevelDownloadManager: no probe address is set; the reachability probe is off");
    co_return;
  }
  std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(address);
  request->SetTimeout(kProbeTimeoutSeconds);
  co_await request->SendWebRequest();
  if (request->result() == engine::WebRequest::Result::Success) {
    itsOffline = false;
  } else {
    itsOffline = true;
    engine::Debug::LogWarning("LevelDownloadManager: reachability probe failed: " + request->error());
  }
  // The pause counts from the answer, so a probe that times out after 3 seconds is followed by the
  // next about 7 seconds after it began.
  co_await engine::WaitForSecondsRealtime(kProbeIntervalSeconds);
  StartCoroutine(ProbeRoutine());
}

void LevelDownloadManager::Download(std::shared_ptr<LevelAsset> level) {
  engine::Debug::Log("Download");
  if (level == nullptr || !level->assetReferences.RuntimeKeyIsValid()) {
    engine::Debug::LogWarning("LevelDownloadManager: this level has no content to download");
    return;
  }
  // The map compares pointers, not keys, so this recognises a running download only when the
  // caller passes the shared level record itself.
  if (levelsProggress.find(level) != levelsProggress.end()) {
    engine::Debug::LogWarning("LevelDownloadManager: " + level->assetReferences.RuntimeKey() +
                              " is downloading already");
    return;
  }
  StartCoroutine(DownloadRoutine(std::move(level)));
}

engine::Routine LevelDownloadManager::DownloadRoutine(std::shared_ptr<LevelAsset> level) {
  // Declared first so that it lives as long as the routine and each co_return below removes the
  // entry. It takes its own reference, as level is still read on the next line.
  ProgressEntry entry(levelsProggress, level);
  const engine::ContentReference reference = level->assetReferences;
  const std::string key = reference.RuntimeKey();
  engine::ContentSystem& content = world().GetService<engine::ContentSystem>();

  engine::ContentHandle<bool> start = content.InitializeAsync();
  co_await start;
  if (!Succeeded(*start)) {
    engine::Debug::LogWarning("LevelDownloadManager: cannot download " + key + ": the content system did not start");
    co_return;
  }

  engine::ContentHandle<std::int64_t> size = content.GetDownloadSizeAsync(reference);
  co_await size;
  if (!Succeeded(*size)) {
    engine::Debug::LogWarning("LevelDownloadManager: cannot download " + key + ": " + size->error());
    co_return;
  }
  // For example, 80 bytes give 0.08 and count as already on the device, while 2000 bytes give 2.0.
  // Getting past this check also means totalKb is above zero, which the division in the progress
  // step relies on.
  const float totalKb = BToKb(size->Result());
  if (totalKb <= kAlreadyOnDeviceKb) {
    RecordDownloaded(key);
    co_return;
  }

  engine::ContentHandle<std::int64_t> again = content.GetDownloadSizeAsync(reference);
  co_await again;
  if (!Succeeded(*again)) {
    engine::Debug::LogWarning("LevelDownloadManager: cannot download " + key + ": " + again->error());
    co_return;
  }
  const float neededKb = BToKb(again->Result());
  if (neededKb <= kAlreadyOnDeviceKb) {  // it arrived in the meantime
    RecordDownloaded(key);
    co_return;
  }

  engine::ContentHandle<bool> fetch = content.DownloadDependenciesAsync(reference);
  while (!fetch->isDone()) {
    // With totalKb 200 and neededKb 150, a fetch at 0.5 shows 0.375 and the bar tops out at 0.75.
    // If neededKb is the larger one, Set cuts the value at 1.
    entry.Set(fetch->PercentComplete() * neededKb / totalKb);
    co_await engine::NextFrame{};
  }
  if (Succeeded(*fetch)) {
    RecordDownloaded(key);
  } else {
    engine::Debug::LogWarning("LevelDownloadManager: download of " + key + " failed: " + fetch->error());
  }
}

void LevelDownloadManager::LateUpdate() {
  // A duplicate waiting for its destruction must not draw the rows a second time.
  if (instance_.Get() != this) return;
  for (ListItem* row : FindObjectsOfType<ListItem>()) ShowRowDownloadState(*row, downloadData, levelsProggress);
}
