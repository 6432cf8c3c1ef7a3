/*
 * Redraws a row from scratch on each call: both bars are reset first, then each slot decides alone
 * whether its widget shows. It keeps no state between calls, so a row given another level is right
 * after the next call.
 */
#include "levels/download/row_download_display.h"

#include "levels/list/game_level_download_item.h"
#include "levels/list/list_item.h"

namespace {

void SetRootShown(GameLevelDownloadItem& widget, bool shown) {
  if (engine::GameObject* root = widget.dowloaderRoot.Get()) root->SetActive(shown);
}

void ShowSlot(GameLevelDownloadItem& widget, const std::shared_ptr<LevelAsset>& level,
              const LevelsDownloadData& record, const LevelProgressMap& progress) {
  if (level == nullptr || !level->assetReferences.RuntimeKeyIsValid()) {
    SetRootShown(widget, false);
    return;
  }
  if (record.IsDownloaded(level->assetReferences.RuntimeKey())) {
    SetRootShown(widget, false);
    return;
  }
  SetRootShown(widget, true);
  engine::Image* bar = widget.downloadSlider.Get();
  const auto running = progress.find(level);
  if (running == progress.end()) {
    if (bar != nullptr) bar->SetFillAmount(0.0f);
    return;
  }
  if (bar != nullptr) bar->SetFillAmount(running->second);
  // Comes after the general SetRootShown(true), so it has the last word: 0.995 hides the widget,
  // 0.5 leaves it shown.
  if (running->second > 0.99f) SetRootShown(widget, false);
}

}  // namespace

void ShowRowDownloadState(ListItem& row, const LevelsDownloadData& record, const LevelProgressMap& progress) {
  GameLevelDownloadItem* top = row.levelDownloadTop.Get();
  GameLevelDownloadItem* bot = row.levelDownloadBot.Get();
  if (top == nullptr || bot == nullptr) return;
  // ShowSlot returns early for hidden slots without touching the bar, so the old fill is cleared
  // here.
  for (GameLevelDownloadItem* widget : {top, bot}) {
    if (engine::Image* bar = widget->downloadSlider.Get()) {
      bar->gameObject().SetActive(true);
      bar->SetFillAmount(0.0f);
    }
  }
  ShowSlot(*top, row.levelAsset1, record, progress);
  ShowSlot(*bot, row.levelAsset2, record, progress);
}
