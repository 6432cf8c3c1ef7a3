// The wheels behind the birthday picker: the rows of the day, month and year lists, the year list rebuilt again
// (by showing the picker twice) without shifting its years, and counts from designer data or the server checked.
#include "account/birthday/birthday_wheels.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "account/birthday/calendar_handler.h"
#include "engine/engine.h"
#include "levels/game_manager.h"
#include "levels/list/list_item.h"
#include "levels/list/picker_rows.h"

namespace {

// The rows as "value" for a real row and "-" for a blank one.
std::vector<std::string> Shape(const picker_rows::Rows& rows) {
  std::vector<std::string> out;
  for (const auto& row : rows) out.push_back(row->isViible ? std::to_string(row->mId) : "-");
  return out;
}

TEST(WheelRowsTest, EveryWheelHasABlankRowAtEachEnd) {
  EXPECT_EQ(Shape(picker_rows::DayRows(4)), (std::vector<std::string>{"-", "1", "2", "3", "-"}));
  EXPECT_EQ(picker_rows::DayRows(32).size(), 33u);

  const picker_rows::Rows months = picker_rows::MonthRows(13);
  ASSERT_EQ(months.size(), 14u);
  EXPECT_FALSE(months.front()->isViible);
  EXPECT_FALSE(months.back()->isViible);
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(months[static_cast<std::size_t>(m)]->mId, m);

  // Ages 3 to 10: ten rows for 1397 down to 1388, the visible years 1396 to 1389.
  const picker_rows::YearRowsResult years = picker_rows::YearRows(picker_rows::kBaseSolarYear, 3, 10);
  EXPECT_EQ(years.firstYear, 1397);
  EXPECT_EQ(Shape(years.rows), (std::vector<std::string>{"-", "1396", "1395", "1394", "1393", "1392", "1391",
                                                          "1390", "1389", "-"}));
}

TEST(WheelRowsTest, CountsFromDataAreChecked) {
  engine::LogCapture log;
  EXPECT_TRUE(picker_rows::DayRows(-1).empty());
  EXPECT_EQ(picker_rows::DayRows(INT_MAX).size(), static_cast<std::size_t>(picker_rows::kMaxListRows));
  // The designer default count of 10000 never gives a month row without a name.
  const picker_rows::Rows months = picker_rows::MonthRows(10000);
  for (const auto& row : months) EXPECT_EQ(row->isViible, row->mId >= 1 && row->mId <= 12) << row->mId;
  EXPECT_TRUE(picker_rows::YearRows(picker_rows::kBaseSolarYear, 10, 3).rows.empty());  // R < 0
  EXPECT_TRUE(picker_rows::YearRows(picker_rows::kBaseSolarYear, INT_MIN, INT_MAX).rows.empty());
  EXPECT_EQ(picker_rows::YearRows(picker_rows::kBaseSolarYear, 0, INT_MAX).rows.size(),
            static_cast<std::size_t>(picker_rows::kMaxListRows));
}

// The year list of a scene: a data source in year mode behind a picker shown twice.
class YearWheelTest : public ::testing::Test {
 protected:
  YearWheelTest() {
    manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    manager->appConfig.minAgeValue = 3;
    manager->appConfig.maxAgeValue = 10;
    years = engine::GameObject::Create("YearList")->AddComponent<DataSourceMgr>();
    years->scroolMode = ScroolMode::Year;
    years->hasStartInit = false;
  }

  std::vector<std::string> Years() const { return Shape(years->mItemDataList); }

  engine::LogCapture log;
  engine::World world;
  GameManager* manager = nullptr;
  DataSourceMgr* years = nullptr;
};

TEST_F(YearWheelTest, RebuildingStartsFromTheBaseYearEveryTime) {
  engine::GameObject* object = engine::GameObject::Create("Registration");
  object->SetActive(false);
  auto* picker = object->AddComponent<CalendarHandler>();
  picker->yeardataSourceMgr = years;
  object->SetActive(true);
  world.Step(1.0 / 60);
  const std::vector<std::string> first = Years();
  ASSERT_EQ(first.size(), 10u);
  EXPECT_EQ(first[1], "1396");
  EXPECT_EQ(years->nowtime, 1397);

  object->SetActive(false);
  object->SetActive(true);
  DataSourceWheels({}, {}, years, {}).RebuildYears();
  EXPECT_EQ(Years(), first);
  EXPECT_EQ(years->nowtime, 1397);

  // New ages from the server move the years once, from the base year.
  manager->appConfig.minAgeValue = 0;
  manager->appConfig.maxAgeValue = 99;
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_EQ(years->nowtime, 1400);
  EXPECT_EQ(Years()[1], "1399");
  EXPECT_EQ(Years()[Years().size() - 2], "1300");
}

TEST_F(YearWheelTest, TheDayWheelTakesTheCountAndMissingSourcesAreSkipped) {
  auto* days = engine::GameObject::Create("DayList")->AddComponent<DataSourceMgr>();
  days->scroolMode = ScroolMode::Day;
  DataSourceWheels wheels(days, {}, {}, {});
  wheels.RebuildDays(30);
  EXPECT_EQ(days->mTotalDataCount, 30);
  EXPECT_EQ(days->mItemDataList.size(), 31u);
  wheels.RebuildMonths();  // no month list, no view: logged, nothing else
  wheels.ScrollDaysTo(3);
  EXPECT_EQ(days->mItemDataList.size(), 31u);
}

TEST(WheelRowValueTest, ReadsTheRowRecordOrTheCounter) {
  engine::LogCapture log;
  engine::World world;
  auto* item = engine::GameObject::Create("Row")->AddComponent<ListItem>();
  item->counter = 7;
  EXPECT_EQ(WheelRowValue(&item->gameObject()), std::optional<int>(7));
  auto data = std::make_shared<ItemData>();
  data->mId = 9;
  data->isViible = true;
  item->SetItemData(data, 9);
  EXPECT_EQ(WheelRowValue(&item->gameObject()), std::optional<int>(9));
  data->isViible = false;
  EXPECT_EQ(WheelRowValue(&item->gameObject()), std::nullopt);
  EXPECT_EQ(WheelRowValue(nullptr), std::nullopt);
  EXPECT_EQ(WheelRowValue(engine::GameObject::Create("Plain")), std::nullopt);
}

}  // namespace
