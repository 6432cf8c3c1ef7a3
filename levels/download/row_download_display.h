#pragma once
// What a level-list row's two download widgets show, given the download record and the running downloads' progress.
// The download manager calls it every frame for every active row (ListItem) of every scene. Main thread only.
//
// A row without both widgets (levelDownloadTop, levelDownloadBot) is left alone. Otherwise both progress bars
// (downloadSlider) are shown at fill 0, and then each slot on its own:
// - no level, or a level whose content reference is not a valid key: nothing to fetch, the widget's root is hidden;
// - the level's key in downloadedLevels: root hidden;
// - a download of the level runs: root shown, fill = its progress, root hidden once the progress exceeds 0.99;
// - otherwise: root shown, fill 0.
// Missing parts of a widget (root, bar) are skipped.

#include <map>
#include <memory>

#include "levels/download/levels_download_data.h"
#include "levels/level_asset.h"

class ListItem;

// Progress from 0 to 1 of each level whose download runs, by the shared level record.
using LevelProgressMap = std::map<std::shared_ptr<LevelAsset>, float>;

void ShowRowDownloadState(ListItem& row, const LevelsDownloadData& record, const LevelProgressMap& progress);
