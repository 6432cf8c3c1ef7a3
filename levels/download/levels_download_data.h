#pragma once
// LevelsDownloadData: the record of downloaded levels that the download manager keeps in memory and in the download
// record file (download_record_file.h). Keys are the text form of a level's content reference
// (ContentReference::RuntimeKey), compared as exact text. Plain data, main thread.

#include <string>
#include <string_view>
#include <vector>

#include "platform/nrbf_levels_file.h"

struct LevelsDownloadData {
  std::vector<std::string> downloadedLevels;  // levels whose content is on the device
  std::vector<std::string> levelsForUpdate;   // levels with a newer version to fetch (nothing in the app adds any)

  bool IsDownloaded(std::string_view key) const;
  // Appends `key` to downloadedLevels unless it is there already; true when it was added. A file may still hold
  // repeats (they are read and kept as they are).
  bool AddDownloaded(std::string_view key);
  // Removes every copy of `key` from levelsForUpdate; true when one was there.
  bool RemoveForUpdate(std::string_view key);

  platform::LevelsDownloadRecord ToRecord() const { return {downloadedLevels, levelsForUpdate}; }
  static LevelsDownloadData FromRecord(platform::LevelsDownloadRecord record);

  friend bool operator==(const LevelsDownloadData&, const LevelsDownloadData&) = default;
};
