/*
 * Turns a rebuild request into row records for one list wheel and hands them to that wheel's list
 * code, and reads a picked row's number back. The three rebuild calls differ in where the row
 * count or ages come from; they all end in Show, which stores the rows before it starts or
 * restarts the list driver.
 */
#include "account/birthday/birthday_wheels.h"

#include <utility>

#include "engine/log.h"
#include "levels/game_manager.h"
#include "levels/list/horizontal_gallery_demo_script.h"
#include "levels/list/list_item.h"
#include "levels/list/picker_rows.h"

DataSourceWheels::DataSourceWheels(engine::Ref<DataSourceMgr> days, engine::Ref<DataSourceMgr> months,
                                   engine::Ref<DataSourceMgr> years, engine::Ref<engine::LoopListView> dayView)
    : days_(std::move(days)), months_(std::move(months)), years_(std::move(years)), dayView_(std::move(dayView)) {}

void DataSourceWheels::Show(DataSourceMgr& source, picker_rows::Rows rows) {
  source.mItemDataList = std::move(rows);
  // Init runs only while isInit is false; later calls restart just the driver, and without a
  // driver the new rows are merely stored.
  if (!source.isInit) {
    source.Init();
  } else if (HorizontalGalleryDemoScript* driver = source.horizontalGallery.Get()) {
    driver->Init();
  }
}

void DataSourceWheels::RebuildDays(int totalDataCount) {
  DataSourceMgr* source = days_.Get();
  if (source == nullptr) {
    engine::Debug::LogWarning("Birthday picker: no day list data source");
    return;
  }
  source->mTotalDataCount = totalDataCount;
  Show(*source, picker_rows::DayRows(totalDataCount));
}

void DataSourceWheels::ScrollDaysTo(int row) {
  engine::LoopListView* view = dayView_.Get();
  if (view == nullptr) {
    engine::Debug::LogWarning("Birthday picker: no day list view");
    return;
  }
  view->MovePanelToItemIndex(row, 0.0f);
}

void DataSourceWheels::RebuildMonths() {
  DataSourceMgr* source = months_.Get();
  if (source == nullptr) {
    engine::Debug::LogWarning("Birthday picker: no month list data source");
    return;
  }
  Show(*source, picker_rows::MonthRows(source->mTotalDataCount));
}

void DataSourceWheels::RebuildYears() {
  DataSourceMgr* source = years_.Get();
  if (source == nullptr) {
    engine::Debug::LogWarning("Birthday picker: no year list data source");
    return;
  }
  // The ages must be in the data source before YearRows reads them below.
  if (const GameManager* manager = GameManager::Instance()) {
    source->maxAgeValue = manager->appConfig.maxAgeValue;
    source->minAgeValue = manager->appConfig.minAgeValue;
  }
  picker_rows::YearRowsResult wheel =
      picker_rows::YearRows(picker_rows::kBaseSolarYear, source->minAgeValue, source->maxAgeValue);
  // firstYear is read before the rows are moved out of the result.
  source->nowtime = wheel.firstYear;
  Show(*source, std::move(wheel.rows));
}

std::optional<int> WheelRowValue(const engine::GameObject* row) {
  if (row == nullptr) return std::nullopt;
  const ListItem* item = row->GetComponent<ListItem>();
  if (item == nullptr) return std::nullopt;
  // The row record wins over the counter: a hidden record gives no value, and does not fall back
  // to the counter.
  if (const std::shared_ptr<ItemData>& data = item->itemData()) {
    if (!data->isViible) return std::nullopt;
    return data->mId;
  }
  return item->counter;
}
