#pragma once
// The birthday picker's seam to its three list wheels (day, month, year). The picker only asks for rebuilds and
// for the day wheel's scroll; what a wheel is (a list data source with a recycling view, or a test stand-in) is
// behind IBirthdayWheels. Main thread only.
//
// DataSourceWheels is the wheels of a scene: three list data sources (levels/list/data_source_mgr.h) and the day
// wheel's view. A rebuild puts the rows of levels/list/picker_rows.h into the data source and then lets the
// data source initialise its list driver (first time) or initialises the driver again so the view shows the new
// rows. A missing data source or view is logged and skipped.

#include <optional>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/ui.h"  // the UI headers need each other; this one brings them in order
#include "levels/list/picker_rows.h"
#include "levels/list/data_source_mgr.h"

class IBirthdayWheels {
 public:
  virtual ~IBirthdayWheels() = default;
  // The day wheel gets rows 0..totalDataCount (the first and last blank) and is rebuilt now.
  virtual void RebuildDays(int totalDataCount) = 0;
  // The day wheel's view scrolls so that `row` is at its top edge (offset 0).
  virtual void ScrollDaysTo(int row) = 0;
  // The month wheel is rebuilt from its own row count.
  virtual void RebuildMonths() = 0;
  // The year wheel is rebuilt from the base year and the configuration's ages: the same years however often.
  virtual void RebuildYears() = 0;
};

class DataSourceWheels final : public IBirthdayWheels {
 public:
  DataSourceWheels(engine::Ref<DataSourceMgr> days, engine::Ref<DataSourceMgr> months,
                   engine::Ref<DataSourceMgr> years, engine::Ref<engine::LoopListView> dayView);

  // Sets mTotalDataCount and the day rows.
  void RebuildDays(int totalDataCount) override;
  // MovePanelToItemIndex(row, 0) on the day view (the view clamps the row).
  void ScrollDaysTo(int row) override;
  // Month rows for the data source's mTotalDataCount.
  void RebuildMonths() override;
  // Copies maxAgeValue / minAgeValue from the game manager's configuration (the data source's own values without a
  // game manager); nowtime = the first year of the wheel, worked out from the base year each time.
  void RebuildYears() override;

 private:
  static void Show(DataSourceMgr& source, picker_rows::Rows rows);

  engine::Ref<DataSourceMgr> days_, months_, years_;
  engine::Ref<engine::LoopListView> dayView_;
};

// The value of a wheel row object: its ListItem's row record (mId; none for a blank row), or its counter when it
// has no record yet. None without an object or a ListItem.
std::optional<int> WheelRowValue(const engine::GameObject* row);
