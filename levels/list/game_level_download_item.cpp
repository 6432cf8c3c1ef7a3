/*
 * Publishes the widget's content reference and its interface links to the engine by name. There is
 * no behaviour here; the links are read and driven from outside.
 */
#include "levels/list/game_level_download_item.h"

void GameLevelDownloadItem::Describe(engine::TypeBuilder<GameLevelDownloadItem>& t) {
  t.Field("levelAssetReference", &GameLevelDownloadItem::levelAssetReference);
  t.Field("dowloaderRoot", &GameLevelDownloadItem::dowloaderRoot);
  t.Field("downloadButton", &GameLevelDownloadItem::downloadButton);
  t.Field("updateButton", &GameLevelDownloadItem::updateButton);
  t.Field("progressText", &GameLevelDownloadItem::progressText);
  t.Field("downloadSlider", &GameLevelDownloadItem::downloadSlider);
}
