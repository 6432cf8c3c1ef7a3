/*
 * Looks keys up by linear search in unsorted lists, so entries keep the order in which they were
 * added.
 */
#include "levels/download/levels_download_data.h"

#include <algorithm>
#include <utility>

bool LevelsDownloadData::IsDownloaded(std::string_view key) const {
  return std::find(downloadedLevels.begin(), downloadedLevels.end(), key) != downloadedLevels.end();
}

bool LevelsDownloadData::AddDownloaded(std::string_view key) {
  if (IsDownloaded(key)) return false;
  downloadedLevels.emplace_back(key);
  return true;
}

bool LevelsDownloadData::RemoveForUpdate(std::string_view key) {
  const auto removed = std::erase(levelsForUpdate, key);
  return removed > 0;
}

// The braces fill members in declaration order, so downloadedLevels must stay declared before
// levelsForUpdate.
LevelsDownloadData LevelsDownloadData::FromRecord(platform::LevelsDownloadRecord record) {
  return {std::move(record.downloadedLevels), std::move(record.levelsForUpdate)};
}
