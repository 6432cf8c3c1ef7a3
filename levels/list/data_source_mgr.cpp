#include "levels/list/data_source_mgr.h"

#include "engine/log.h"
#include "levels/list/horizontal_gallery_demo_script.h"
#include "levels/list/level_rows.h"

void DataSourceMgr::Describe(engine::TypeBuilder<DataSourceMgr>& t) {
  t.Field("scroolMode", &DataSourceMgr::scroolMode)
      .Field("mLoadMoreCount", &DataSourceMgr::mLoadMoreCount)
      .Field("mTotalDataCount", &DataSourceMgr::mTotalDataCount)
      .Field("coleerFontLock", &DataSourceMgr::coleerFontLock)
      .Field("horizontalGallery", &DataSourceMgr::horizontalGallery)
      .Field("maxAgeValue", &DataSourceMgr::maxAgeValue)
      .Field("minAgeValue", &DataSourceMgr::minAgeValue)
      .Field("nowtime", &DataSourceMgr::nowtime)
      .Field("hasStartInit", &DataSourceMgr::hasStartInit)
      .Field("backGrounds", &DataSourceMgr::backGrounds)
      .Field("LevelLogoes", &DataSourceMgr::LevelLogoes)
      .Field("symbolIcons", &DataSourceMgr::symbolIcons)
      .Field("LevelLogoesLiterature", &DataSourceMgr::LevelLogoesLiterature)
      .Field("symbolIconsLiterature", &DataSourceMgr::symbolIconsLiterature)
      .Field("LevelLogoesMath", &DataSourceMgr::LevelLogoesMath)
      .Field("symbolIconsMath", &DataSourceMgr::symbolIconsMath);
  t.Method("Init", &DataSourceMgr::Init);
}

void DataSourceMgr::Start() {
  if (hasStartInit) Init();
}

void DataSourceMgr::Init() {
  if (isInit) return;
  HorizontalGalleryDemoScript* gallery = horizontalGallery.Get();
  if (gallery == nullptr) {
    engine::Debug::LogWarning("DataSourceMgr: " + gameObject().Path() + " has no list driver (horizontalGallery)");
    return;
  }
  gallery->Init();
  isInit = true;
}

void DataSourceMgr::UiLevelMaker(const std::vector<std::shared_ptr<TermAsset>>& terms, CourseName courseName) {
  if (courseName == CourseName::Literature) {
    LevelLogoes = LevelLogoesLiterature;
    symbolIcons = symbolIconsLiterature;
  } else if (courseName == CourseName::Mathematics) {
    LevelLogoes = LevelLogoesMath;
    symbolIcons = symbolIconsMath;
  }
  termAssets = terms;
  mItemDataList = BuildLevelRows(termAssets, courseName, {backGrounds, LevelLogoes, symbolIcons});

  HorizontalGalleryDemoScript* gallery = horizontalGallery.Get();
  if (gallery == nullptr) {
    engine::Debug::LogWarning("DataSourceMgr: " + gameObject().Path() + " has no list driver (horizontalGallery)");
    return;
  }
  gallery->Init();
  isInit = true;
  if (scroolMode == ScroolMode::Course) {
    if (engine::LoopListView* view = gallery->mLoopListView.Get()) view->MovePanelToItemIndex(5, 0.0f);
  }
}

ItemData* DataSourceMgr::GetItemDataById(int itemId) const {
  for (const auto& row : mItemDataList) {
    if (row != nullptr && row->mId == itemId) return row.get();
  }
  return nullptr;
}

std::shared_ptr<ItemData> DataSourceMgr::GetItemDataByIndex(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= mItemDataList.size()) return nullptr;
  return mItemDataList[static_cast<std::size_t>(index)];
}
