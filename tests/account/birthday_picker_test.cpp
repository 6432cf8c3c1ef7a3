// The birthday and gender picker over stand-in wheels: one list open at a time, the day list sized by the month
// shown (leap and common last months), the day fitted after a month or year pick, rows that are no value refused,
// the timestamp only with every list shut, and the gender icons.
#include "account/birthday/calendar_handler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/engine.h"
#include "levels/list/list_item.h"

namespace {

// Stands in for the real lists and records what the picker asks of them. Day calls keep their
// arguments in order, so a test can compare the whole vector and catch an extra call as well as a
// wrong number; month and year rebuilds carry no argument and are only counted.
struct RecordingWheels : IBirthdayWheels {
  void RebuildDays(int totalDataCount) override { dayCounts.push_back(totalDataCount); }
  void ScrollDaysTo(int row) override { dayScrolls.push_back(row); }
  void RebuildMonths() override { ++monthRebuilds; }
  void RebuildYears() override { ++yearRebuilds; }
  std::vector<int> dayCounts, dayScrolls;
  int monthRebuilds = 0, yearRebuilds = 0;
};

using State = CalendarHandler::CalendarState;

// Builds a picker with its labels, panels and icons, shown once and reading 31/1/1399. The tests
// then press its buttons, hand it rows and read back the labels, the state and the recorded wheel
// calls.
class PickerTest : public ::testing::Test {
 protected:
  PickerTest() {
    engine::GameObject* object = engine::GameObject::Create("Registration");
    // Kept inactive until the fields and wheels are set, because activation shuts the panels and
    // rebuilds the month and year wheels, which needs them in place.
    object->SetActive(false);
    picker = object->AddComponent<CalendarHandler>();
    picker->dayText = Label("Day", "31");
    picker->monthText = Label("Month", "1");
    picker->yearText = Label("Year", "1399");
    picker->dayObj = Panel("DayList");
    picker->monthObj = Panel("MonthList");
    picker->yearObj = Panel("YearList");
    picker->BoyIcon = Child("Boy")->AddComponent<engine::Image>();
    picker->girlicon = Child("Girl")->AddComponent<engine::Image>();
    // Each state gets a Sprite of its own, since the gender test compares the shared pointers; one
    // shared sprite would make every icon look right.
    for (engine::SpriteRef* sprite : {&picker->boyActceSprite, &picker->boyDeActceSprite, &picker->girlActceSprite,
                                      &picker->girlDeActceSprite}) {
      *sprite = std::make_shared<engine::Sprite>();
    }
    picker->SetWheels(wheels);
    object->SetActive(true);
    world.Step(kFrame);
  }

  engine::GameObject* Child(const char* name) {
    engine::GameObject* child = engine::GameObject::Create(name);
    child->transform().SetParent(&picker->gameObject().transform());
    return child;
  }
  engine::Text* Label(const char* name, const char* text) {
    auto* label = Child(name)->AddComponent<engine::Text>();
    label->SetText(text);
    return label;
  }
  engine::GameObject* Panel(const char* name) {
    engine::GameObject* panel = Child(name);
    panel->SetActive(true);  // the show handler must shut it
    return panel;
  }
  // A wheel row object showing `value`.
  engine::GameObject* Row(int value, bool real = true) {
    // The row carries its value in an ItemData record, as a real list row does. With real set to
    // false it is one of the blank rows at a wheel's ends, which must not be taken as a choice.
    auto* item = engine::GameObject::Create("Row" + std::to_string(value))->AddComponent<ListItem>();
    auto data = std::make_shared<ItemData>();
    data->mId = value;
    data->isViible = real;
    item->SetItemData(data, value);
    return &item->gameObject();
  }
  std::string Date() const {
    return picker->dayText->text() + "/" + picker->monthText->text() + "/" + picker->yearText->text();
  }
  bool Shown(const engine::Ref<engine::GameObject>& o) const { return o->activeSelf(); }
  bool Shown(const engine::Ref<engine::Text>& t) const { return t->gameObject().activeSelf(); }

  static constexpr double kFrame = 1.0 / 60;
  // Members are destroyed in reverse order, so the log capture outlives the world and still stands
  // while the world's objects are torn down.
  engine::LogCapture log;
  engine::World world;
  std::shared_ptr<RecordingWheels> wheels = std::make_shared<RecordingWheels>();
  CalendarHandler* picker = nullptr;
};

TEST_F(PickerTest, ShowingShutsEveryListAndRebuildsTheMonthAndYearWheels) {
  EXPECT_EQ(picker->calendarState, State::None);
  EXPECT_FALSE(Shown(picker->dayObj));
  EXPECT_FALSE(Shown(picker->monthObj));
  EXPECT_FALSE(Shown(picker->yearObj));
  EXPECT_TRUE(Shown(picker->dayText));
  // The fixture has already shown the picker once, so the counts start at 1, and hiding and
  // showing it again below brings the year count to 2.
  EXPECT_EQ(wheels->monthRebuilds, 1);
  EXPECT_EQ(wheels->yearRebuilds, 1);

  // Left open on purpose: hiding the picker with a list open must not bring that list back when it
  // is shown again.
  picker->OnclickYearBtn();
  picker->gameObject().SetActive(false);
  picker->gameObject().SetActive(true);
  EXPECT_EQ(picker->calendarState, State::None);
  EXPECT_FALSE(Shown(picker->yearObj));
  EXPECT_EQ(wheels->yearRebuilds, 2);
}

// A month of 31 days asks for a total of 32, from which the wheel makes 33 rows: the days and a
// blank at each end. Day 15 scrolls to row 14, which puts the blank or the day before it at the
// top.
struct DayList {
  const char* name;
  const char* month;
  const char* year;
  const char* day;
  int rowCount;   // the day wheel's total count: days + 1
  int scrollRow;  // the row at the top: current day - 1
};

// PickerTest is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DayListTest : public PickerTest, public ::testing::WithParamInterface<DayList> {};

TEST_P(DayListTest, IsSizedByTheMonthShown) {
  const DayList& c = GetParam();
  picker->monthText->SetText(c.month);
  picker->yearText->SetText(c.year);
  picker->dayText->SetText(c.day);
  picker->OnclickDayBtn();
  EXPECT_EQ(picker->calendarState, State::Day);
  EXPECT_TRUE(Shown(picker->dayObj));
  EXPECT_FALSE(Shown(picker->dayText));
  // Comparing whole vectors also proves that showing the picker did not build the day list: it is
  // built once, when its button is pressed and the month is known.
  EXPECT_EQ(wheels->dayCounts, std::vector<int>{c.rowCount});
  EXPECT_EQ(wheels->dayScrolls, std::vector<int>{c.scrollRow});
}

// A day label that is no number does not keep the list shut; it opens at row 0, as for day 1. A
// bad month label does, since without a month there is no row count.
INSTANTIATE_TEST_SUITE_P(Picker, DayListTest,
                         ::testing::Values(DayList{"Farvardin", "1", "1402", "15", 32, 14},
                                           DayList{"Mehr", "7", "1402", "1", 31, 0},
                                           DayList{"EsfandLeap", "12", "1403", "30", 31, 29},
                                           DayList{"EsfandCommon", "12", "1402", "29", 30, 28},
                                           DayList{"DayLabelNotANumber", "6", "1402", "?", 32, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(PickerTest, AMonthLabelThatIsNoMonthKeepsTheDayListShut) {
  // The picker's month label holds a number, so a month's name is refused here although Calendar
  // looks months up by name.
  for (const char* month : {"0", "13", "Mehr", ""}) {
    SCOPED_TRACE(month);
    picker->monthText->SetText(month);
    picker->OnclickDayBtn();
    EXPECT_EQ(picker->calendarState, State::None);
    EXPECT_FALSE(Shown(picker->dayObj));
    EXPECT_TRUE(wheels->dayCounts.empty());
  }
}

// While the day list is open, the other buttons and a second press of its own do nothing: no panel
// opens, no label hides and the day wheel is not rebuilt. Picking a row shuts the list, and only
// then does the month button work.
TEST_F(PickerTest, OneListAtATime) {
  picker->OnclickDayBtn();
  picker->OnclickMonthBtn();
  picker->OnclickYearBtn();
  picker->OnclickDayBtn();
  EXPECT_EQ(picker->calendarState, State::Day);
  EXPECT_FALSE(Shown(picker->monthObj));
  EXPECT_FALSE(Shown(picker->yearObj));
  EXPECT_TRUE(Shown(picker->monthText));
  EXPECT_EQ(wheels->dayCounts.size(), 1u);

  picker->SetDay(Row(12));
  EXPECT_EQ(picker->calendarState, State::None);
  EXPECT_EQ(picker->dayText->text(), "12");
  EXPECT_TRUE(Shown(picker->dayText));
  EXPECT_FALSE(Shown(picker->dayObj));
  picker->OnclickMonthBtn();
  EXPECT_EQ(picker->calendarState, State::Month);
}

TEST_F(PickerTest, TheDayIsFittedAfterAMonthOrYearPick) {
  // 31/1/1399, then month 8: 30; then month 12 of the leap 1399: 30; then the common 1400: 29.
  picker->OnclickMonthBtn();
  // Each pick starts from the day the last one left and shuts its list, which is what lets the
  // next button open another.
  picker->SetMonth(Row(8));
  EXPECT_EQ(Date(), "30/8/1399");
  picker->OnclickMonthBtn();
  picker->SetMonth(Row(12));
  EXPECT_EQ(Date(), "30/12/1399");
  picker->OnclickYearBtn();
  picker->SetYear(Row(1400));
  EXPECT_EQ(Date(), "29/12/1400");
  EXPECT_EQ(picker->calendarState, State::None);
  EXPECT_FALSE(Shown(picker->yearObj));
  EXPECT_TRUE(Shown(picker->yearText));
  picker->OnclickMonthBtn();
  picker->SetMonth(Row(2));
  EXPECT_EQ(Date(), "29/2/1400");  // a shorter day is never lengthened
}

TEST_F(PickerTest, RowsThatAreNoValueChangeNothing) {
  // Month 7 makes the first case bite: 31 is a day in other months, but this one ends at 30.
  picker->monthText->SetText("7");
  picker->dayText->SetText("5");
  struct Case {
    const char* name;
    char wheel;
    engine::GameObject* row;
  };
  engine::GameObject* noItem = engine::GameObject::Create("Plain");
  const std::vector<Case> cases = {
      {"day past the month", 'd', Row(31)}, {"blank day row", 'd', Row(0, false)}, {"no row", 'd', nullptr},
      {"no list item", 'd', noItem},        {"month 13", 'm', Row(13)},            {"month 0", 'm', Row(0)},
      {"year 0", 'y', Row(0)},              {"year 10000", 'y', Row(10000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.wheel == 'd') picker->OnclickDayBtn();
    if (c.wheel == 'm') picker->OnclickMonthBtn();
    if (c.wheel == 'y') picker->OnclickYearBtn();
    // Noted after the button press, because a refused row must leave its list open for another
    // choice, not shut it as a good pick does.
    const State open = picker->calendarState;
    if (c.wheel == 'd') picker->SetDay(c.row);
    if (c.wheel == 'm') picker->SetMonth(c.row);
    if (c.wheel == 'y') picker->SetYear(c.row);
    EXPECT_EQ(Date(), "5/7/1399");
    EXPECT_EQ(picker->calendarState, open);
    picker->gameObject().SetActive(false);  // shut it again for the next case
    picker->gameObject().SetActive(true);
  }
}

TEST_F(PickerTest, TheTimestampNeedsEveryListShut) {
  picker->dayText->SetText("1");
  picker->monthText->SetText("1");
  picker->yearText->SetText("1403");
  EXPECT_EQ(picker->GetTimeStam(), 1710892800);  // 2024-03-20 UTC
  for (const char* button : {"OnclickDayBtn", "OnclickMonthBtn", "OnclickYearBtn"}) {
    SCOPED_TRACE(button);
    // Asserted, so that a button name that cannot be called ends the test here and is not mistaken
    // for a picker with every list shut.
    ASSERT_TRUE(engine::CallMethod(*picker, button));
    EXPECT_NE(picker->calendarState, State::None);
    EXPECT_EQ(picker->GetTimeStam(), -1);
    picker->gameObject().SetActive(false);
    picker->gameObject().SetActive(true);
  }
  // Every list is shut again by now, so this -1 comes from the date alone: the same answer stands
  // for an open list and for a day that does not exist.
  picker->dayText->SetText("30");
  picker->monthText->SetText("12");
  picker->yearText->SetText("1402");  // no 30 Esfand in 1402
  EXPECT_EQ(picker->GetTimeStam(), -1);
}

TEST_F(PickerTest, GenderChoiceSwapsTheIcons) {
  const engine::SpriteRef before = picker->BoyIcon->sprite();
  // Only 1 and 2 are choices. Before either is made, gender stays 0 and the icon keeps its sprite;
  // after one, a bad index such as 3 leaves that choice standing.
  for (int index : {0, 3, -1}) {
    picker->SelectGender(index);
    EXPECT_EQ(picker->GetGender(), 0) << index;
    EXPECT_EQ(picker->BoyIcon->sprite(), before) << index;
  }
  picker->SelectGender(2);
  EXPECT_EQ(picker->GetGender(), 2);
  EXPECT_EQ(picker->BoyIcon->sprite(), picker->boyDeActceSprite);
  EXPECT_EQ(picker->girlicon->sprite(), picker->girlActceSprite);
  picker->SelectGender(3);
  EXPECT_EQ(picker->gender, 2);
  EXPECT_EQ(picker->girlicon->sprite(), picker->girlActceSprite);
  // Switching back must change both icons, the chosen one to its active sprite and the other to
  // its inactive one.
  picker->SelectGender(1);
  EXPECT_EQ(picker->gender, 1);
  EXPECT_EQ(picker->BoyIcon->sprite(), picker->boyActceSprite);
  EXPECT_EQ(picker->girlicon->sprite(), picker->girlDeActceSprite);
}

// These methods are found by text at run time, so renaming one would still compile and fail only
// here. The row is passed as a reference to the base Object, and SetMonth must still find the list
// item on it.
TEST_F(PickerTest, EntryPointsAreReachableByName) {
  EXPECT_TRUE(engine::CallMethod(*picker, "SelectGender", 2));
  EXPECT_EQ(picker->gender, 2);
  EXPECT_TRUE(engine::CallMethod(*picker, "OnclickMonthBtn"));
  EXPECT_TRUE(engine::CallMethod(*picker, "SetMonth", engine::Ref<engine::Object>(Row(4))));
  EXPECT_EQ(picker->monthText->text(), "4");
}

}  // namespace
