#pragma once
// GameLevelDownloadItem: the download widget of one level slot of a level-list row (two per row). The row sets
// levelAssetReference when it renders; the download manager (levels/download/level_download_manager.h) shows or
// hides dowloaderRoot and fills downloadSlider every frame. The row binds downloadButton to its download operation
// (ListItem). Designer fields only; it does nothing by itself. A missing field is skipped by whoever uses it.

#include "engine/behaviour.h"
#include "engine/content/content_reference.h"
#include "engine/ui/ui.h"  // the UI headers need each other; this one brings them in order

class GameLevelDownloadItem : public engine::Behaviour {
  ENGINE_COMPONENT(GameLevelDownloadItem, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<GameLevelDownloadItem>& t);

  engine::ContentReference levelAssetReference;  // the slot's level content (set by the row)
  engine::Ref<engine::GameObject> dowloaderRoot;  // the widget's root: shown while the level is not downloaded
  engine::Ref<engine::Button> downloadButton;
  engine::Ref<engine::Button> updateButton;
  engine::Ref<engine::Text> progressText;
  engine::Ref<engine::Image> downloadSlider;  // a filled image: the progress bar
};
