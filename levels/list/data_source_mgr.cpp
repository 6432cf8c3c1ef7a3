/*
 * Builds and holds the rows that the list driver reads by index. Picker modes go through Init,
 * which rebuilds the rows and then starts the driver; level rows come in through UiLevelMaker,
 * which fills the same vector and starts the driver itself. Both paths share isInit: while it is
 * false, a rebuild changes just the data, and once it is true, a picker rebuild also passes the
 * new row count to the view. Rows must therefore be in place before the driver is initialised,
 * because it takes its count from them.
 */
#include "levels/list/data_source_mgr.h"

#include <utility>

#include "engine/log.h"
#include "levels/game_manager.h"
#include "levels/list/horizontal_gallery_demo_script.h"
#include "levels/list/level_rows.h"
#include "levels/list/picker_rows.h"
#include "levels/list/scrooll_to_word.h"

namespace {
constexpr float kRequestDelay = 1.0f;  // seconds before a refresh or load-more request is served
}  // namespace

void DataSourceMgr::Describe(engine::TypeBuilder<DataSourceMgr>& t) {
  t.Field("scroolMode", &DataSourceMgr::scroolMode)
      .Field("scroollToWord", &DataSourceMgr::scroollToWord)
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
  t.Method("Init", &DataSourceMgr::Init)
      .Method("DoRefreshDataSource", &DataSourceMgr::DoRefreshDataSource)
      .Method("SetDataTotalCount", &DataSourceMgr::SetDataTotalCount);
}

void DataSourceMgr::Start() {
  if (hasStartInit) Init();
}

// Can be called repeatedly: later calls reread the age limits and rebuild the rows, but leave the
// driver's setup alone.
void DataSourceMgr::Init() {
  if (const GameManager* manager = GameManager::Instance()) {
    maxAgeValue = manager->appConfig.maxAgeValue;
    minAgeValue = manager->appConfig.minAgeValue;
  }
  nowtime = kBaseSolarYear;
  // Must come after the age limits are copied, since Year rows are computed from them, and before
  // gallery->Init(), which reads the row count.
  DoRefreshDataSource();
  if (isInit) return;
  HorizontalGalleryDemoScript* gallery = horizontalGallery.Get();
  if (gallery == nullptr) {
    engine::Debug::LogWarning("DataSourceMgr: " + gameObject().Path() + " has no list driver (horizontalGallery)");
    // isInit stays false here, so a later Init can still start the driver once one is linked.
    return;
  }
  gallery->Init();
  isInit = true;
}

// Swaps in the new rows first and then updates the view, so the count it receives matches the data
// it will ask for.
void DataSourceMgr::DoRefreshDataSource() {
  switch (scroolMode) {
    case ScroolMode::Game:
    case ScroolMode::Game1:
    case ScroolMode::Test:
      return;  // level rows come from UiLevelMaker; nothing to build here
    default:
      break;
  }
  BuildModeRows();
  ShowNewRowCount();
}

void DataSourceMgr::BuildModeRows() {
  switch (scroolMode) {
    case ScroolMode::Course:
      mItemDataList = picker_rows::CourseRows();
      // Overwrites whatever count was set before, so SetDataTotalCount has no lasting effect in
      // this mode.
      mTotalDataCount = picker_rows::kCourseRowCount;
      break;
    case ScroolMode::Country:
      mItemDataList = picker_rows::CountryRows(getUiData, mTotalDataCount);
      break;
    case ScroolMode::Day:
      mItemDataList = picker_rows::DayRows(mTotalDataCount);
      break;
    case ScroolMode::Month:
      mItemDataList = picker_rows::MonthRows(mTotalDataCount);
      break;
    case ScroolMode::Year: {
      // Passes the constant rather than nowtime, because nowtime is overwritten with the result
      // just below; feeding it back in would shift the years on each rebuild.
      picker_rows::YearRowsResult years = picker_rows::YearRows(kBaseSolarYear, minAgeValue, maxAgeValue);
      nowtime = years.firstYear;
      mItemDataList = std::move(years.rows);
      break;
    }
    case ScroolMode::Game:
    case ScroolMode::Game1:
    case ScroolMode::Test:
      break;
  }
}

void DataSourceMgr::ShowNewRowCount() {
  // Before the driver has been started there is no count to correct; gallery->Init() will read the
  // current one.
  if (!isInit) return;
  HorizontalGalleryDemoScript* gallery = horizontalGallery.Get();
  engine::LoopListView* view = gallery != nullptr ? gallery->mLoopListView.Get() : nullptr;
  // The driver can have been called without its view being set up, so the view's own state is
  // checked as well as isInit.
  if (view != nullptr && view->listViewInited()) view->SetListItemCount(TotalItemCount(), false);
}

// In the Game, Game1 and Test modes this just stores the number, as the rebuild returns early.
void DataSourceMgr::SetDataTotalCount(int count) {
  mTotalDataCount = count;
  DoRefreshDataSource();
}

void DataSourceMgr::SetCountryTable(CountryListTable table) {
  getUiData = std::move(table);
  // A table that arrives before initialisation is just stored; the rebuild inside Init picks it
  // up.
  if (scroolMode == ScroolMode::Country && isInit) DoRefreshDataSource();
}

void DataSourceMgr::RequestRefreshDataList(std::function<void()> onRefreshed) {
  StartCoroutine(RefreshLater(std::move(onRefreshed)));
}

void DataSourceMgr::RequestLoadMoreDataList(int count, std::function<void()> onLoaded) {
  StartCoroutine(LoadMoreLater(count, std::move(onLoaded)));
}

// The callback is taken by value so that the routine owns it across the wait; a reference could
// dangle by the time it resumes.
engine::Routine DataSourceMgr::RefreshLater(std::function<void()> onRefreshed) {
  co_await engine::WaitForSeconds(kRequestDelay);
  DoRefreshDataSource();
  if (onRefreshed) onRefreshed();
}

engine::Routine DataSourceMgr::LoadMoreLater(int count, std::function<void()> onLoaded) {
  co_await engine::WaitForSeconds(kRequestDelay);
  // The row count is read after the wait, so rows rebuilt in the meantime are counted. With 20
  // rows by then and a count of 5, numbering starts from 20 and the list is meant to grow to 25.
  picker_rows::Rows more = picker_rows::DemonstrationRows(TotalItemCount(), count);
  mItemDataList.insert(mItemDataList.end(), more.begin(), more.end());
  ShowNewRowCount();
  if (onLoaded) onLoaded();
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
  // The sprite tables must be chosen before this call, because the rows are built from them.
  mItemDataList = BuildLevelRows(termAssets, courseName, {backGrounds, LevelLogoes, symbolIcons});

  HorizontalGalleryDemoScript* gallery = horizontalGallery.Get();
  if (gallery == nullptr) {
    engine::Debug::LogWarning("DataSourceMgr: " + gameObject().Path() + " has no list driver (horizontalGallery)");
    return;
  }
  // Unlike Init, this is not guarded by isInit: another term can have a different number of rows,
  // so the driver is initialised on each call.
  gallery->Init();
  isInit = true;
  if (scroolMode == ScroolMode::Course) {
    // Comes after gallery->Init(), so the move applies to a view that already knows the new rows.
    if (engine::LoopListView* view = gallery->mLoopListView.Get()) view->MovePanelToItemIndex(5, 0.0f);
  }
}

// The pointer is borrowed from mItemDataList. A rebuild replaces that list and may destroy the
// row, so don't keep the pointer; GetItemDataByIndex shares ownership instead.
ItemData* DataSourceMgr::GetItemDataById(int itemId) const {
  for (const auto& row : mItemDataList) {
    if (row != nullptr && row->mId == itemId) return row.get();
  }
  return nullptr;
}

std::shared_ptr<ItemData> DataSourceMgr::GetItemDataByIndex(int index) const {
  // With 3 rows, index 2 gives the last row, while 3 and -1 give nullptr. The driver relies on
  // this to answer requests outside the list.
  if (index < 0 || static_cast<std::size_t>(index) >= mItemDataList.size()) return nullptr;
  return mItemDataList[static_cast<std::size_t>(index)];
}
