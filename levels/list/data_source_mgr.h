#pragma once
// DataSourceMgr: the data source beside each scrolling list view. It keeps the rows (mItemDataList) that the list
// driver (HorizontalGalleryDemoScript) hands to the row widgets (ListItem). Its mode (scroolMode, designer-set)
// says which rows it builds. Main thread only.
//
// Level rows: UiLevelMaker(termAssets, courseName), called by the level controller when the child picks a term,
// whatever the data source's mode:
// 1. Literature takes LevelLogoesLiterature / symbolIconsLiterature as LevelLogoes / symbolIcons, Mathematics the
//    Math tables; any other course clears the rows and builds none.
// 2. The rows are rebuilt from the tree (levels/list/level_rows.h has the row rules and what bad content gives)
//    and termAssets is kept.
// 3. The list driver is initialised again so the view shows the new rows; in mode Course the view then moves to
//    row 5.
//
// The other lists (rules in levels/list/picker_rows.h):
// - Init(): Start calls it when hasStartInit is set; the birthday picker calls it too. Copies maxAgeValue and
//   minAgeValue from the game manager's configuration (without a game manager the data source's own values
//   stay), sets nowtime to the base year 1399, rebuilds the rows (DoRefreshDataSource) and initialises the list
//   driver the first time only (isInit). Without a driver it logs a warning and the rows are still built.
// - DoRefreshDataSource(): rebuilds the rows of the mode. Course: three rows, mTotalDataCount 3. Country: the
//   country table's rows (SetCountryTable), at most mTotalDataCount. Day, Month: rows 0..mTotalDataCount with
//   blank ends. Year: nowtime = 1399 + 1 - minAgeValue, worked out from the base year on every rebuild (a
//   rebuild never shifts the years again), and the years below it. Game, Game1, Test: the rows are left as they
//   are (level rows come from UiLevelMaker). When the driver was initialised already, the view is told the new
//   row count (its position kept, clamped) so it shows the new rows.
// - SetDataTotalCount(count): mTotalDataCount = count, then DoRefreshDataSource().
// - SetCountryTable(table): the start screen hands in its country table (flags and Persian names); in mode
//   Country an initialised list is rebuilt at once.
// - RequestRefreshDataList(callback) / RequestLoadMoreDataList(count, callback): one second of game time later
//   rebuild (or append `count` demonstration rows), then call back. Nothing happens while the object is inactive
//   (the routine cannot start; logged by the engine). Nothing in the app uses them.
// Look-ups return nullptr for ids and positions no row has.

#include <functional>
#include <memory>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/behaviour.h"
#include "engine/math/color.h"
#include "engine/routine.h"
#include "levels/catalogue_tree.h"
#include "levels/level_enums.h"
#include "levels/list/country_list_table.h"
#include "levels/list/item_data.h"
#include "levels/list/scrool_mode.h"

class HorizontalGalleryDemoScript;
namespace Game::Asset {
class ScroollToWord;
}

class DataSourceMgr : public engine::Behaviour {
  ENGINE_COMPONENT(DataSourceMgr, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<DataSourceMgr>& t);

  // The solar year Init starts the year list from.
  static constexpr int kBaseSolarYear = 1399;

  void UiLevelMaker(const std::vector<std::shared_ptr<TermAsset>>& termAssets, CourseName courseName);
  void Init();
  void DoRefreshDataSource();
  void SetDataTotalCount(int count);
  void SetCountryTable(CountryListTable table);
  void RequestRefreshDataList(std::function<void()> onRefreshed);
  void RequestLoadMoreDataList(int count, std::function<void()> onLoaded);

  // The first row whose mId is itemId, or nullptr.
  ItemData* GetItemDataById(int itemId) const;
  // The row at `index`, or nullptr outside the list.
  std::shared_ptr<ItemData> GetItemDataByIndex(int index) const;
  int TotalItemCount() const { return static_cast<int>(mItemDataList.size()); }

  ScroolMode scroolMode = ScroolMode::Game1;
  CountryListTable getUiData;  // the start screen's country table (SetCountryTable)
  engine::Ref<Game::Asset::ScroollToWord> scroollToWord;  // the letter index; the level list does not use it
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

 private:
  void BuildModeRows();
  void ShowNewRowCount();
  engine::Routine RefreshLater(std::function<void()> onRefreshed);
  engine::Routine LoadMoreLater(int count, std::function<void()> onLoaded);
};
