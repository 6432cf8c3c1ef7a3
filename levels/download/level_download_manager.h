#pragma once
// LevelDownloadManager: the single persistent object (start scene) that fetches level content ahead of play, keeps
// the download record file and shows each visible level-list row's download widgets. Playing a level never waits
// for it: the level controller's own loading fetches whatever is missing. Main thread only.
//
// Creation (Awake): the first manager (or the first after the last one was destroyed) becomes Instance() and its
// object survives scene loads; a later copy destroys its own object. Either way the record file is loaded into
// downloadData (download_record_file.h): when it is missing or unreadable "MainData Created!" is logged (an
// unreadable file's reason too, as a warning), the record is rebuilt with the valid keys of offlineLevels (each once)
// and saved.
//
// Init(callback), from the start screen's start button: a routine starts the content system's initialisation and
// checks every frame, from this one on, whether it is done; then (success or not: a failure is logged) it calls the
// callback and starts the reachability probe, once per manager.
//
// Reachability probe (a routine for the life of the manager): a GET of ProbeAddress() with a 3-second time-out; an
// answer other than success sets itsOffline and logs the error text, success clears it; then, 4 seconds of unscaled
// time later, a fresh probe. Without an address the probe does not run (logged once). Nothing in the app reads
// itsOffline.
//
// Download(level), from a row's download button, returns at once; a routine then:
// 1. logs "Download"; ignores a null level, one whose key is not valid, and one whose download already runs;
// 2. adds the level to levelsProggress at 0 (the entry is removed on every way out: success, failure, a fault, the
//    manager destroyed or deactivated) and marks the level itsDownloading;
// 3. waits for the content system's start-up (a failed start-up ends the download, logged);
// 4. asks the bytes the level still needs (BToKb): a failed answer ends the download, logged, recording nothing;
//    at most 0.1 kB: the content is on the device and is recorded at once;
// 5. otherwise fetches the level with all its dependencies, setting the progress every frame to the fetch's
//    fraction scaled by the bytes measured just before it over the first total (at most 1); success records the
//    level, failure logs and records nothing.
// Recording adds the key to downloadedLevels when it is not there yet, removes it from levelsForUpdate and saves.
// A save writes the whole file (atomically); a failure is logged and the record in memory stays valid.
//
// Row display (LateUpdate of the live instance, every frame, in every scene): ShowRowDownloadState
// (row_download_display.h) for every active ListItem.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/content/content_reference.h"
#include "engine/routine.h"
#include "levels/download/levels_download_data.h"
#include "levels/download/row_download_display.h"
#include "levels/level_asset.h"

class GameLevelDownloadItem;

class LevelDownloadManager : public engine::Behaviour {
  ENGINE_COMPONENT(LevelDownloadManager, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<LevelDownloadManager>& t);

  // The live manager, or nullptr (none yet, destroyed, or its world ended).
  static LevelDownloadManager* Instance();
  // Decimal kilobytes: bytes / 1000.
  static float BToKb(long long bytes) { return static_cast<float>(bytes) / 1000.0f; }
  // The probe's address. The app sets it at start from the settings (probe_address.h); empty: no probe.
  static void SetProbeAddress(std::string url);
  static const std::string& ProbeAddress();

  // The record of downloaded levels, loaded at creation and saved after every change.
  static LevelsDownloadData downloadData;

  void Init(std::function<void()> callback);
  void Init() { Init(std::function<void()>()); }  // the entry point for scene wiring: no callback
  void Download(std::shared_ptr<LevelAsset> level);
  // Does nothing (kept for content that calls it).
  void CheckThisLevel(GameLevelDownloadItem* /*uiItem*/, LevelAsset* /*levelAsset*/) {}
  // Writes downloadData to the record file; false (logged) when it could not.
  bool SaveData();
  // Loads the record file into downloadData, rebuilding it from offlineLevels when missing or unreadable.
  void LoadData();

  std::vector<engine::ContentReference> offlineLevels;  // designer-set: levels shipped with the app
  LevelProgressMap levelsProggress;                     // running downloads
  bool itsOffline = false;                              // the last probe failed

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  engine::Routine InitRoutine(std::function<void()> callback);
  engine::Routine ProbeRoutine();
  engine::Routine DownloadRoutine(std::shared_ptr<LevelAsset> level);
  void RecordDownloaded(const std::string& key);

  bool probeStarted_ = false;
  static engine::Ref<LevelDownloadManager> instance_;
};
