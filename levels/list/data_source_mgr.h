#pragma once
// DataSourceMgr: the data source beside each scrolling list view. It keeps the rows (mItemDataList) that the list
// driver (HorizontalGalleryDemoScript) hands to the row widgets. Main thread only.
//
// Level rows: UiLevelMaker(termAssets, courseName), called by the level controller when the child picks a term,
// whatever the data source's mode:
// 1. Literature takes LevelLogoesLiterature / symbolIconsLiterature as LevelLogoes / symbolIcons, Mathematics the
//    Math tables; any other course clears the rows and builds none.
// 2. The rows are rebuilt from the tree (levels/list/level_rows.h has the row rules and what bad content gives)
//    and termAssets is kept.
// 3. The list driver is initialised again so the view shows the new rows; in mode Course the view then moves to
//    row 5.
// Init(): initialises the list driver once (isInit). Start calls it when hasStartInit is set. The rows of the
// picker modes (Country, Day, Month, Year, Course, Game) are built by their own code, not here.
// Look-ups return nullptr for ids and positions no row has.

#include <memory>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/behaviour.h"
#include "engine/math/color.h"
#include "levels/catalogue_tree.h"
#include "levels/level_enums.h"
#include "levels/list/item_data.h"
#include "levels/list/scrool_mode.h"

class HorizontalGalleryDemoScript;

class DataSourceMgr : public engine::Behaviour {
  ENGINE_COMPONENT(DataSourceMgr, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<DataSourceMgr>& t);

  void UiLevelMaker(const std::vector<std::shared_ptr<TermAsset>>& termAssets, CourseName courseName);
  void Init();

  // The first row whose mId is itemId, or nullptr.
  ItemData* GetItemDataById(int itemId) const;
  // The row at `index`, or nullptr outside the list.
  std::shared_ptr<ItemData> GetItemDataByIndex(int index) const;
  int TotalItemCount() const { return static_cast<int>(mItemDataList.size()); }

  ScroolMode scroolMode = ScroolMode::Game1;
  std::vector<std::shared_ptr<ItemData>> mItemDataList;
  int mLoadMoreCount = 20;
  int mTotalDataCount = 10000;
  engine::Color coleerFontLock = engine::Color::white;
  engine::Ref<HorizontalGalleryDemoScript> horizontalGallery;
  int maxAgeValue = 0, minAgeValue = 0, nowtime = 0;
  bool isInit = false;
  bool hasStartInit = true;
  std::vector<engine::SpriteRef> backGrounds;  // at least 8
  std::vector<engine::SpriteRef> LevelLogoes, symbolIcons;  // the course's tables, set by UiLevelMaker
  std::vector<engine::SpriteRef> LevelLogoesLiterature, symbolIconsLiterature, LevelLogoesMath, symbolIconsMath;
  std::vector<std::shared_ptr<TermAsset>> termAssets;

 protected:
  void Start() override;
};
