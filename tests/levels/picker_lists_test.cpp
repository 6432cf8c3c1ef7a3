// The lists that are not level lists: each mode's rows (course, country, day, month, year), the year list built
// again and again, the country rows from a small table, how a row renders in each mode (recycled rows included),
// the course rows' screens and layout, and a day list over a real recycling view that learns its new row count.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "levels/game_manager.h"
#include "levels/list/data_source_mgr.h"
#include "levels/list/horizontal_gallery_demo_script.h"
#include "levels/list/list_item.h"
#include "levels/list/picker_rows.h"
#include "levels/list/solar_month_names.h"

namespace {

// One simulated frame at 60 steps a second, in seconds, as passed to World::Step.
constexpr double kFrame = 1.0 / 60.0;

// Only the name is set, because the tests tell sprites apart by name.
engine::SpriteRef Sprite(const std::string& name) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = name;
  return sprite;
}

// ---- each mode's rows ---------------------------------------------------------------------------------------

struct RowCheck {
  // Index in the built list. It differs from id in Year mode, where row 1 can carry id 1396.
  int position;
  int id;
  // Expected isViible: true for an entry that can be picked, false for a blank gap row.
  bool real;
};

// One parameter set: the inputs given to the data source and the list it must end up with.
// totalDataCount and totalAfter differ when the mode fixes its own size, as Course does (10000 in,
// 3 after).
struct ModeCase {
  const char* name;
  ScroolMode mode;
  int totalDataCount;
  int minAge, maxAge;
  int rowCount;
  std::vector<RowCheck> checks;  // besides these, every row between the first and last check is real
  int totalAfter;                // mTotalDataCount after the rebuild
};

// Members are destroyed in reverse order, so log_ is declared first to outlive world_ and still
// capture during the world's teardown.
class ModeRows : public ::testing::TestWithParam<ModeCase> {
 protected:
  engine::LogCapture log_;
  engine::World world_;
};

// Sets the mode and ages, triggers a single rebuild through the total count, then compares the
// size, the listed rows and the unlisted rows between them.
TEST_P(ModeRows, BuildsTheRowsOfTheMode) {
  const ModeCase& c = GetParam();
  auto* source = engine::GameObject::Create("List")->AddComponent<DataSourceMgr>();
  source->hasStartInit = false;
  source->scroolMode = c.mode;
  source->minAgeValue = c.minAge;
  source->maxAgeValue = c.maxAge;
  // This call builds the rows, so the mode and ages have to be in place before it. No GameManager
  // exists here, so the ages are the ones set on the component.
  source->SetDataTotalCount(c.totalDataCount);

  // Fatal on a mismatch, since the positions in checks only make sense for a list of the expected
  // length.
  ASSERT_EQ(source->TotalItemCount(), c.rowCount);
  EXPECT_EQ(source->mTotalDataCount, c.totalAfter);
  for (const RowCheck& check : c.checks) {
    SCOPED_TRACE("row " + std::to_string(check.position));
    const auto row = source->GetItemDataByIndex(check.position);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->mId, check.id);
    EXPECT_EQ(row->isViible, check.real);
    // isshow is true for blank rows too; a gap is marked by isViible alone.
    EXPECT_TRUE(row->isshow);
  }
  // With fewer than two checks there is nothing in between to examine, and front() on an empty
  // vector is undefined, as for DayNegative.
  if (c.checks.size() >= 2) {
    for (int i = c.checks.front().position + 1; i < c.checks.back().position; ++i) {
      bool listed = false;
      // Listed positions were compared above and may be blank on purpose. Month15 lists 0, 12, 13,
      // 14 and 15, so this scan demands real rows at 1 to 11 and leaves 13 and 14 alone.
      for (const RowCheck& check : c.checks) listed = listed || check.position == i;
      if (!listed) {
        EXPECT_TRUE(source->GetItemDataByIndex(i)->isViible) << "row " << i;
      }
    }
  }
}

// A Day or Month total of n gives n + 1 rows, 0 to n, with both ends blank: 32 gives 33 rows and
// days 1 to 31. A total of 0 leaves one blank row, a negative one none, and INT_MAX is cut to the
// row limit. Years count down from 1399 minus the lowest age, with a blank at each end: ages 3 to
// 10 give 1396 to 1389, so 8 real rows plus 2. Crossed or extreme ages give an empty list; the
// span from INT_MIN to INT_MAX does not fit in an int.
INSTANTIATE_TEST_SUITE_P(
    Modes, ModeRows,
    ::testing::Values(
        ModeCase{"Course", ScroolMode::Course, 10000, 0, 99, 3, {{0, 0, true}, {2, 2, true}}, 3},
        ModeCase{"DayOf31", ScroolMode::Day, 32, 0, 99, 33, {{0, 0, false}, {1, 1, true}, {31, 31, true},
                                                             {32, 32, false}}, 32},
        ModeCase{"DayZero", ScroolMode::Day, 0, 0, 99, 1, {{0, 0, false}}, 0},
        ModeCase{"DayNegative", ScroolMode::Day, -4, 0, 99, 0, {}, -4},
        ModeCase{"DayHugeIsCut", ScroolMode::Day, INT_MAX, 0, 99, picker_rows::kMaxListRows,
                 {{0, 0, false}, {10000, 10000, true}}, INT_MAX},
        ModeCase{"Month13", ScroolMode::Month, 13, 0, 99, 14, {{0, 0, false}, {1, 1, true}, {12, 12, true},
                                                               {13, 13, false}}, 13},
        ModeCase{"Month15HasNoRealRowPast12", ScroolMode::Month, 15, 0, 99, 16,
                 {{0, 0, false}, {12, 12, true}, {13, 13, false}, {14, 14, false}, {15, 15, false}}, 15},
        ModeCase{"YearAges3To10", ScroolMode::Year, 10000, 3, 10, 10,
                 {{0, 1397, false}, {1, 1396, true}, {8, 1389, true}, {9, 1388, false}}, 10000},
        ModeCase{"YearDefaultAges", ScroolMode::Year, 10000, 0, 99, 102,
                 {{0, 1400, false}, {1, 1399, true}, {100, 1300, true}, {101, 1299, false}}, 10000},
        ModeCase{"YearAgesCrossed", ScroolMode::Year, 10000, 10, 5, 0, {}, 10000},
        ModeCase{"YearHugeAges", ScroolMode::Year, 10000, INT_MIN, INT_MAX, 0, {}, 10000}),
    [](const ::testing::TestParamInfo<ModeCase>& param) { return std::string(param.param.name); });

// Game, Game1 and Test rows are supplied from outside, so neither a new total nor Init may replace
// them.
TEST(ModeRowsKept, LevelModesKeepTheirRowsOnARebuild) {
  engine::LogCapture log;
  engine::World world;
  for (ScroolMode mode : {ScroolMode::Game, ScroolMode::Game1, ScroolMode::Test}) {
    SCOPED_TRACE(static_cast<int>(mode));
    auto* source = engine::GameObject::Create("List")->AddComponent<DataSourceMgr>();
    source->hasStartInit = false;
    source->scroolMode = mode;
    // Four rows against a total of 30: a list regenerated from the total would show up as a
    // different count.
    source->mItemDataList = picker_rows::DemonstrationRows(0, 4);
    source->SetDataTotalCount(30);
    source->Init();
    EXPECT_EQ(source->TotalItemCount(), 4);
  }
}

// ---- the year list built again and again ----------------------------------------------------------------------

TEST(YearList, EveryRebuildStartsFromTheBaseYear) {
  engine::LogCapture log;
  engine::World world;
  // The manager and its configuration must exist before source->Init(), which takes the age limits
  // from them.
  auto* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
  ASSERT_EQ(GameManager::Instance(), manager);
  manager->appConfig.minAgeValue = 3;
  manager->appConfig.maxAgeValue = 10;
  auto* source = engine::GameObject::Create("Years")->AddComponent<DataSourceMgr>();
  source->hasStartInit = false;
  source->scroolMode = ScroolMode::Year;

  // Captures the pointer and reads the list at each call, returning a copy, so the ids saved in
  // first are not altered by later rebuilds.
  auto years = [source] {
    std::vector<int> ids;
    for (const auto& row : source->mItemDataList) ids.push_back(row->mId);
    return ids;
  };
  source->Init();
  EXPECT_EQ(source->minAgeValue, 3) << "the ages come from the configuration";
  EXPECT_EQ(source->maxAgeValue, 10);
  const std::vector<int> first = years();
  // Ages 3 to 10 are 8 real years, plus the blank row at each end.
  ASSERT_EQ(first.size(), 10u);
  EXPECT_EQ(first.front(), 1397);
  EXPECT_EQ(source->nowtime, 1397);

  source->DoRefreshDataSource();
  EXPECT_EQ(years(), first) << "a second rebuild gives the same years";
  // The total has no say in a year list: its length follows from the ages, so 50 must leave the
  // same 10 rows.
  source->SetDataTotalCount(50);
  source->Init();
  EXPECT_EQ(years(), first);
  EXPECT_EQ(source->nowtime, 1397);
}

// ---- country rows ------------------------------------------------------------------------------------------------

CountryListTable SmallTable() {
  // Returned by value with newly made sprites, so flags from two calls are different objects and
  // have to be compared by name.
  CountryListTable table;
  table.countriesPersianName = {"ایران", "افغانستان", "عراق"};
  table.flagCountries = {Sprite("flag-ir"), Sprite("flag-af")};  // one flag short
  return table;
}

// The number of rows is the smaller of the name count and the total, and never below zero. The
// names decide it, not the flags.
TEST(CountryRows, FromTheStartScreensTable) {
  engine::LogCapture log;
  struct Case {
    int total;
    int rows;
  };
  // With three names, 10000 and 3 both give 3 rows, 2 and 1 cut the table short, and 0 and -1 give
  // none.
  for (const Case& c : {Case{10000, 3}, Case{3, 3}, Case{2, 2}, Case{1, 1}, Case{0, 0}, Case{-1, 0}}) {
    SCOPED_TRACE("mTotalDataCount " + std::to_string(c.total));
    const auto rows = picker_rows::CountryRows(SmallTable(), c.total);
    ASSERT_EQ(static_cast<int>(rows.size()), c.rows);
    for (int i = 0; i < c.rows; ++i) {
      EXPECT_EQ(rows[static_cast<std::size_t>(i)]->mId, i);
      EXPECT_EQ(rows[static_cast<std::size_t>(i)]->countryName, SmallTable().countriesPersianName[i]);
    }
  }
  const auto rows = picker_rows::CountryRows(SmallTable(), 10000);
  EXPECT_EQ(rows[1]->flagCountries->name, "flag-af");
  EXPECT_EQ(rows[2]->flagCountries, nullptr) << "the flag column is short: no flag, no read past its end";
  // Columns of unequal length are reported in the log with both counts, while the rows are still
  // built.
  EXPECT_TRUE(log.Contains("3 names and 2 flags")) << log.Joined();
  EXPECT_TRUE(picker_rows::CountryRows(CountryListTable{}, 10000).empty());
}

// Without a table a country rebuild gives no rows. Handing one in has to rebuild by itself, as no
// refresh follows SetCountryTable here.
TEST(CountryRows, ATableHandedInLaterRebuildsAnInitialisedList) {
  engine::LogCapture log;
  engine::World world;
  auto* source = engine::GameObject::Create("Countries")->AddComponent<DataSourceMgr>();
  source->scroolMode = ScroolMode::Country;
  source->isInit = true;  // as after Start, without a view
  source->DoRefreshDataSource();
  EXPECT_EQ(source->TotalItemCount(), 0);
  source->SetCountryTable(SmallTable());
  EXPECT_EQ(source->TotalItemCount(), 3);
  // A smaller total trims the table that is already held, from 3 rows to 2; it need not be handed
  // in again.
  source->SetDataTotalCount(2);
  EXPECT_EQ(source->TotalItemCount(), 2);
}

// ---- row rendering ------------------------------------------------------------------------------------------------

// One row widget with every part of the picker modes.
struct PickerRow {
  // These are plain pointers to the same objects that the row's Ref fields refer to, so a test can
  // inspect a part directly. Copying the struct does not copy the row, and dropping it does not
  // destroy the row.
  ListItem* row;
  engine::Text *calendar, *name, *desc, *country;
  engine::Image *flag, *box, *contentImage;
  engine::GameObject *lock, *content;
};

engine::Text* AddText(engine::GameObject& parent, const char* name) {
  engine::GameObject* object = engine::GameObject::Create(name);
  object->transform().SetParent(&parent.transform(), false);
  return object->AddComponent<engine::Text>();
}

// Wires up the parts of all the picker modes whatever the mode, so the mode alone decides what
// SetItemData fills in.
PickerRow MakePickerRow(ScroolMode mode) {
  // Value-initialised, so each pointer is null until it is assigned below.
  PickerRow r{};
  engine::GameObject* object = engine::GameObject::Create("Row");
  object->AddComponent<engine::RectTransform>();
  r.row = object->AddComponent<ListItem>();
  r.row->scroolMode = mode;
  r.content = engine::GameObject::Create("Content");
  r.content->transform().SetParent(&object->transform(), false);
  r.contentImage = r.content->AddComponent<engine::Image>();
  // A translucent grey start colour, so a row that turns the content white can be seen to have
  // done it.
  r.contentImage->SetColor({0.2f, 0.2f, 0.2f, 0.5f});
  r.row->mContentRootObj = engine::Ref<engine::GameObject>(r.content);
  r.calendar = AddText(*object, "Calendar");
  r.name = AddText(*object, "Name");
  r.desc = AddText(*object, "Desc");
  r.country = AddText(*object, "Country");
  r.row->calendarText = engine::Ref<engine::Text>(r.calendar);
  r.row->mNameText = engine::Ref<engine::Text>(r.name);
  r.row->mDescText = engine::Ref<engine::Text>(r.desc);
  r.row->countryName = engine::Ref<engine::Text>(r.country);
  engine::GameObject* flag = engine::GameObject::Create("Flag");
  flag->transform().SetParent(&object->transform(), false);
  r.flag = flag->AddComponent<engine::Image>();
  engine::GameObject* box = engine::GameObject::Create("Box");
  box->transform().SetParent(&object->transform(), false);
  r.box = box->AddComponent<engine::Image>();
  r.row->flagCountries = engine::Ref<engine::Image>(r.flag);
  r.row->bgBox = engine::Ref<engine::Image>(r.box);
  r.lock = engine::GameObject::Create("Lock");
  r.lock->transform().SetParent(&object->transform(), false);
  r.row->lockObj = engine::Ref<engine::GameObject>(r.lock);
  return r;
}

class RowRendering : public ::testing::Test {
 protected:
  engine::LogCapture log_;
  engine::World world_;
};

// Real calendar rows show their own number, or the month's name, and counter takes the row's mId
// rather than its index.
TEST_F(RowRendering, CalendarRowsShowTheirNumberAndMonthNames) {
  PickerRow day = MakePickerRow(ScroolMode::Day);
  PickerRow year = MakePickerRow(ScroolMode::Year);
  PickerRow month = MakePickerRow(ScroolMode::Month);
  ASSERT_EQ(month.row->solarMonth.size(), 12u) << "filled when the row is made";
  // A total of 31 gives rows 0 to 31 with both ends blank, so days[5] is day 5 and days[31] is the
  // closing gap.
  const auto days = picker_rows::DayRows(31);
  // The first argument is the base year: real rows start at 1399 - 3 = 1396, at index 1 after the
  // leading blank.
  const auto years = picker_rows::YearRows(1399, 3, 10).rows;
  const auto months = picker_rows::MonthRows(13);

  day.row->SetItemData(days[5], 5);
  EXPECT_EQ(day.calendar->text(), "5");
  EXPECT_EQ(day.row->counter, 5);
  EXPECT_TRUE(day.row->isVisible);
  day.row->SetItemData(days[31], 31);
  EXPECT_FALSE(day.row->isVisible) << "the last day row is blank";
  year.row->SetItemData(years[1], 1);
  EXPECT_EQ(year.calendar->text(), "1396");
  EXPECT_EQ(year.row->counter, 1396) << "a year row's value is the year";

  struct Case {
    int row;
    std::string text;
    bool visible;
  };
  // One recycled row object shows them all in turn: a blank row never keeps the month shown before.
  for (const Case& c : {Case{1, std::string(kSolarMonthNames[0]), true}, Case{12, std::string(kSolarMonthNames[11]), true},
                        Case{13, "", false}, Case{7, std::string(kSolarMonthNames[6]), true}, Case{0, "", false}}) {
    SCOPED_TRACE("month row " + std::to_string(c.row));
    // Month row n shows name n - 1: row 1 takes index 0 and row 12 index 11. Rows 0 and 13 have no
    // name and show nothing, yet counter still follows the row.
    month.row->SetItemData(months[static_cast<std::size_t>(c.row)], c.row);
    EXPECT_EQ(month.calendar->text(), c.text);
    EXPECT_EQ(month.row->isVisible, c.visible);
    EXPECT_EQ(month.row->counter, c.row);
  }
  // Three names leave indexes 0 to 2, while row 7 needs index 6.
  month.row->solarMonth.resize(3);  // a designer-shortened table: no read past its end
  month.row->SetItemData(months[7], 7);
  EXPECT_EQ(month.calendar->text(), "");
}

// A wheel's first and last rows are gaps: no number (no day "0", no year before or after the wheel's years), and
// the row's face and button are off, so nothing there looks pickable or takes a tap. A recycled row that shows a
// real entry again has both back.
TEST_F(RowRendering, BlankWheelRowsAreEmptyGapsAndRecycledRowsComeBack) {
  const auto days = picker_rows::DayRows(32);
  const auto years = picker_rows::YearRows(1399, 0, 99).rows;
  const auto months = picker_rows::MonthRows(13);
  struct Case {
    ScroolMode mode;
    // Points at the lists built above, which outlive the loop, so the cases do not copy them.
    const picker_rows::Rows* rows;
    // Indexes of a gap and of the real row next to it. The year list has 102 rows, so its pair at
    // the end is 101 (blank) and 100 (the year 1300).
    std::size_t blank, real;
    std::string realText;
  };
  for (const Case& c : {Case{ScroolMode::Day, &days, 0, 1, "1"}, Case{ScroolMode::Day, &days, 32, 31, "31"},
                        Case{ScroolMode::Year, &years, 0, 1, "1399"},
                        Case{ScroolMode::Year, &years, years.size() - 1, years.size() - 2, "1300"},
                        Case{ScroolMode::Month, &months, 13, 12, std::string(kSolarMonthNames[11])}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " row " + std::to_string(c.blank));
    PickerRow wheel = MakePickerRow(c.mode);
    // The face and button sit on the row's own object and are added after the ListItem; no field
    // of the row is set to them here, yet SetItemData must switch them.
    auto* face = wheel.row->gameObject().AddComponent<engine::Image>();
    auto* button = wheel.row->gameObject().AddComponent<engine::Button>();
    // The blank goes first and the real row second on the same object, so the second half shows
    // that the switched-off state is undone.
    wheel.row->SetItemData((*c.rows)[c.blank], static_cast<int>(c.blank));
    EXPECT_EQ(wheel.calendar->text(), "");
    EXPECT_FALSE(face->enabled());
    EXPECT_FALSE(button->interactable());
    wheel.row->SetItemData((*c.rows)[c.real], static_cast<int>(c.real));
    EXPECT_EQ(wheel.calendar->text(), c.realText);
    EXPECT_TRUE(face->enabled());
    EXPECT_TRUE(button->interactable());
  }
}

// The shade follows the row index: 0 and 2 take the even colour, 1 the odd one. One row object
// shows all three, so each call must overwrite what the last one left.
TEST_F(RowRendering, CountryRowsAlternateTheirBackgroundsLighterFirst) {
  PickerRow country = MakePickerRow(ScroolMode::Country);
  const auto rows = picker_rows::CountryRows(SmallTable(), 10000);
  for (int i : {0, 1, 2}) {
    SCOPED_TRACE("country row " + std::to_string(i));
    country.row->SetItemData(rows[static_cast<std::size_t>(i)], i);
    EXPECT_EQ(country.country->text(), SmallTable().countriesPersianName[static_cast<std::size_t>(i)]);
    EXPECT_EQ(country.box->color(), i % 2 == 0 ? ListItem::kCountryEvenColor : ListItem::kCountryOddColor);
    EXPECT_EQ(country.row->counter, i);
  }
  EXPECT_EQ(country.flag->sprite(), nullptr) << "row 2 has no flag; the one shown before is not kept";
  // The loop compares the box with the constants themselves, so their values are pinned here
  // separately. Components run from 0 to 1, hence the division by 255.
  EXPECT_FLOAT_EQ(ListItem::kCountryEvenColor.r, 209.0f / 255.0f);
  EXPECT_FLOAT_EQ(ListItem::kCountryOddColor.g, 86.0f / 255.0f);
}

TEST_F(RowRendering, GameRowsShowNameAndWordWithTheLockHidden) {
  PickerRow game = MakePickerRow(ScroolMode::Game);
  const engine::Color only{0.1f, 0.6f, 0.3f, 1.0f};
  // With a single colour in the list the expected text colour is certain, however the row chooses
  // its entry.
  game.row->LevelColors = {only};
  auto data = std::make_shared<ItemData>();
  data->mId = 4;
  data->mName = "Level 4";
  data->Word = "بابا";
  data->isViible = true;
  // The index passed is 3 while mId is 4, so the checks can tell counter, taken from the id, from
  // mItemDataIndex, taken from the argument.
  game.row->SetItemData(data, 3);
  EXPECT_EQ(game.name->text(), "Level 4");
  EXPECT_EQ(game.desc->text(), "بابا");
  EXPECT_EQ(game.desc->color(), only);
  EXPECT_EQ(game.row->counter, 4);
  EXPECT_EQ(game.row->mItemDataIndex, 3);
  EXPECT_TRUE(game.row->isVisible);
  EXPECT_FALSE(game.lock->activeSelf());
  EXPECT_EQ(game.contentImage->color(), engine::Color::white);

  // An empty colour list offers nothing to choose from, so the row must leave the text colour
  // alone rather than index into it.
  game.row->LevelColors.clear();
  game.desc->SetColor(only);
  game.row->SetItemData(data, 3);
  EXPECT_EQ(game.desc->color(), only) << "no colours: the text keeps its own";
}

// ---- course rows ------------------------------------------------------------------------------------------------

class CourseRows : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
    canvas_ = canvasObject->AddComponent<engine::RectTransform>();
    canvas_->SetSizeDelta({800, 600});
    // The canvas is off centre by 10, so the side backgrounds land at unequal distances and a
    // layout that ignored the canvas position would be noticed.
    canvas_->SetAnchoredPosition({10, 0});
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* screen = engine::GameObject::Create("Screen" + std::to_string(i));
      screen->AddComponent<engine::RectTransform>();
      // The screens start as children of the canvas and move under a row's content when that row
      // shows their course.
      screen->transform().SetParent(&canvas_->transform(), false);
      screens_.push_back(screen);
    }
  }

  // A course row made inactive, filled, then activated, as a template clone is (its Awake sees the fields).
  ListItem* MakeCourseRow(const std::string& name) {
    engine::GameObject* object = engine::GameObject::Create(name);
    // The object must be inactive before the ListItem is added; otherwise Awake would run while
    // the screens, canvas and backgrounds were still unset.
    object->SetActive(false);
    object->AddComponent<engine::RectTransform>();
    object->transform().SetParent(&canvas_->transform(), false);
    auto* row = object->AddComponent<ListItem>();
    row->scroolMode = ScroolMode::Course;
    engine::GameObject* content = engine::GameObject::Create(name + "Content");
    content->AddComponent<engine::RectTransform>();
    content->transform().SetParent(&object->transform(), false);
    row->mContentRootObj = engine::Ref<engine::GameObject>(content);
    // Each row gets the same three screens in the same order. They are shared, not cloned, so a
    // screen can be under just one row at a time.
    for (engine::GameObject* screen : screens_) row->screens.emplace_back(screen);
    row->canvasTransform = engine::Ref<engine::RectTransform>(canvas_);
    // Loops over the addresses of the two fields, so the assignment at the end of the body writes
    // into the row itself.
    for (auto* side : {&row->leftBg, &row->rightBg}) {
      engine::GameObject* bg = engine::GameObject::Create("Bg");
      bg->AddComponent<engine::RectTransform>();
      bg->transform().SetParent(&canvas_->transform(), false);
      *side = engine::Ref<engine::GameObject>(bg);
    }
    // Activation comes last because it runs Awake, which lays out the screens and backgrounds from
    // the fields filled in above.
    object->SetActive(true);
    return row;
  }

  // The object must carry a RectTransform: for a plain transform the cast gives null, and
  // dereferencing it is undefined.
  static engine::RectTransform& Rect(engine::GameObject* object) {
    return *dynamic_cast<engine::RectTransform*>(&object->transform());
  }

  engine::LogCapture log_;
  engine::World world_;
  engine::RectTransform* canvas_ = nullptr;
  std::vector<engine::GameObject*> screens_;
};

// The row takes only its width from the canvas, and its height delta stays 0. Screens and
// backgrounds take the full 800 by 600.
TEST_F(CourseRows, ARowIsLaidOutToTheCanvasWhenMade) {
  ListItem* row = MakeCourseRow("Row");
  EXPECT_EQ(Rect(&row->gameObject()).sizeDelta(), engine::Vector2(800, 0));
  for (engine::GameObject* screen : screens_) {
    EXPECT_EQ(Rect(screen).anchorMin(), engine::Vector2(0.5f, 0.5f));
    EXPECT_EQ(Rect(screen).anchorMax(), engine::Vector2(0.5f, 0.5f));
    EXPECT_EQ(Rect(screen).sizeDelta(), engine::Vector2(800, 600));
  }
  // Each background sits one canvas width to its side of the canvas position: 10 - 800 = -790 and
  // 10 + 800 = 810.
  EXPECT_EQ(Rect(row->leftBg.Get()).anchoredPosition(), engine::Vector2(-790, 0));
  EXPECT_EQ(Rect(row->rightBg.Get()).anchoredPosition(), engine::Vector2(810, 0));
  EXPECT_EQ(Rect(row->rightBg.Get()).sizeDelta(), engine::Vector2(800, 600));
}

// A screen moves under the content of the row that shows its course. The row must first let go of
// the screen it held, or two courses would overlap in it.
TEST_F(CourseRows, EachRecycledRowShowsTheScreenOfItsCourse) {
  ListItem* a = MakeCourseRow("A");
  ListItem* b = MakeCourseRow("B");
  const auto rows = picker_rows::CourseRows();
  a->SetItemData(rows[0], 0);
  b->SetItemData(rows[1], 1);
  EXPECT_EQ(screens_[0]->transform().parent(), &a->mContentRootObj->transform());
  EXPECT_EQ(screens_[1]->transform().parent(), &b->mContentRootObj->transform());
  EXPECT_EQ(Rect(screens_[0]).anchoredPosition(), engine::Vector2(0, 0));

  a->SetItemData(rows[2], 2);  // row A is recycled for course 2: screen 0 leaves it
  EXPECT_EQ(screens_[2]->transform().parent(), &a->mContentRootObj->transform());
  EXPECT_EQ(a->mContentRootObj->transform().childCount(), 1);
  // The released screen is not destroyed: it is detached and put at the parked position, ready for
  // whichever row shows course 0 next.
  EXPECT_EQ(screens_[0]->transform().parent(), nullptr);
  EXPECT_EQ(screens_[0]->transform().position(), ListItem::kParkedScreenPosition);

  auto unknown = std::make_shared<ItemData>();
  // Only ids 0 to 2 have a screen. An id past the list must still clear the row, which held screen
  // 1, and log the miss instead of reading out of range.
  unknown->mId = 7;
  b->SetItemData(unknown, 7);
  EXPECT_EQ(b->mContentRootObj->transform().childCount(), 0) << "no screen 7: the row shows nothing";
  EXPECT_TRUE(log_.Contains("no course screen 7")) << log_.Joined();
}

// ---- a day list over a real recycling view ------------------------------------------------------------------------

TEST(DayListView, ARebuildTellsTheViewItsNewRowCount) {
  engine::LogCapture log;
  engine::World world;
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* listObject = engine::GameObject::Create("DayList");
  auto* viewport = listObject->AddComponent<engine::RectTransform>();
  viewport->SetParent(&canvas->transform(), false);
  // The viewport is 300 high and a row 60, so about five of the 33 rows fit and the view works
  // with a window onto the list.
  viewport->SetSizeDelta({100, 300});
  auto* view = listObject->AddComponent<engine::LoopListView>();
  view->SetInertia(false);
  auto* content = engine::GameObject::Create("Content")->AddComponent<engine::RectTransform>();
  content->SetParent(viewport, false);
  content->SetAnchors({0, 0}, {1, 1});
  auto* rowTemplate = engine::GameObject::Create("DayRow")->AddComponent<engine::RectTransform>();
  rowTemplate->SetParent(content, false);
  rowTemplate->SetSizeDelta({100, 60});
  view->SetContent(content);
  // Each call makes a new row. The temporary PickerRow dies at once, but it only held pointers, so
  // the returned object stays valid.
  view->SetTemplateFactory("DayRow", [] { return &MakePickerRow(ScroolMode::Day).row->gameObject(); });
  auto* driver = listObject->AddComponent<HorizontalGalleryDemoScript>();
  auto* source = listObject->AddComponent<DataSourceMgr>();
  // The driver refers to the view and the source, and the source back to the driver; that chain is
  // how a rebuilt list's row count gets to the view.
  driver->mLoopListView = engine::Ref<engine::LoopListView>(view);
  driver->DS = engine::Ref<DataSourceMgr>(source);
  source->horizontalGallery = engine::Ref<HorizontalGalleryDemoScript>(driver);
  source->scroolMode = ScroolMode::Day;
  // Set directly rather than through SetDataTotalCount, so the first build is left to Start, in
  // the step below.
  source->mTotalDataCount = 32;

  world.Step(kFrame);  // Start: Init builds the rows and sets up the view
  EXPECT_TRUE(source->isInit);
  // A total of 32 gives rows 0 to 32, and the view must count the two blank ones as well.
  EXPECT_EQ(view->itemTotalCount(), 33);
  // No Init or refresh follows: on a list that is already initialised this call alone must rebuild
  // the rows and pass on the count, here 30 + 1 = 31.
  source->SetDataTotalCount(30);  // a month of 29 days
  EXPECT_EQ(source->TotalItemCount(), 31);
  EXPECT_EQ(view->itemTotalCount(), 31) << "the view shows the new rows";
  world.Step(kFrame);
  // Item 0 is the leading blank, so item 1 is the first to carry a number, day 1.
  ListItem* shown = view->GetShownItemByIndex(1)->GetComponent<ListItem>();
  EXPECT_EQ(shown->calendarText->text(), "1");
}

}  // namespace
