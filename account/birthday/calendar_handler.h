#pragma once
// CalendarHandler: the birthday and gender picker of the registration box. Three labels (day, month number, year)
// each open a list wheel to pick from; two icons choose the gender, which registration requires (the start screen
// reads `gender`). The birthday lives only in the three labels; it is fitted to the month's length but sent
// nowhere. Main thread only.
//
// Frame phases: the show handler runs each time the picker's object becomes active (OnEnable); Start makes the
// calendar; everything else is a named entry point bound to a control:
// - Show: hides the three list panels (dayObj, monthObj, yearObj), calendarState = None, shows dayText; the month
//   and year wheels are rebuilt (the year wheel from the base year and the configuration's ages, so showing the
//   picker again never shifts the years).
// - OnclickDayBtn / OnclickMonthBtn / OnclickYearBtn: only in state None (otherwise nothing). The day button
//   needs a month label 1..12 and a year label the calendar knows (otherwise logged, nothing opens); it sets
//   state Day, shows the day panel, hides dayText, rebuilds the day wheel with the month's n days (row count
//   n + 1: rows 1..n are the days) and scrolls it so row (current day - 1) is at the top. The month and year
//   buttons set their state, show their panel and hide their label.
// - SetDay(row) / SetMonth(row) / SetYear(row): a row object of that wheel (its ListItem's value). The label
//   takes the value, shows again, the panel hides, state None. SetMonth and SetYear then fit the day label to the
//   month's length (31 in month 8 becomes 30). A row that is blank, has no value, or a value that is no day of
//   the shown month (1..31 when the month is unknown), no month 1..12 or no calendar year is logged and changes
//   nothing.
// - SelectGender(1) boy, (2) girl: gender and both icons' sprites; any other index changes nothing.
// - GetTimeStam(): -1 while a list is open, and -1 (logged) when the labels do not make a real date; otherwise
//   the labels' date as seconds since 1970-01-01 (account/birthday/calendar.h).
// Labels, panels, icons and sprites are designer data and optional (a missing one is skipped); the labels'
// initial texts are numbers. The wheels are the three data sources and the day view (DataSourceWheels) unless
// SetWheels gave others.

#include <cstdint>
#include <memory>
#include <optional>

#include "account/birthday/birthday_wheels.h"
#include "account/birthday/calendar.h"
#include "engine/assets/sprite.h"
#include "engine/behaviour.h"
#include "engine/fields.h"
#include "engine/ui/ui.h"  // the UI headers need each other; this one brings them in order
#include "levels/list/data_source_mgr.h"

class CalendarHandler : public engine::Behaviour {
  ENGINE_COMPONENT(CalendarHandler, engine::Behaviour)

 public:
  enum class CalendarState { None = 0, Day = 1, Month = 2, Year = 3 };
  ENGINE_ENUM_NAMES_IN_CLASS(CalendarState, {CalendarState::None, "None"}, {CalendarState::Day, "Day"},
                             {CalendarState::Month, "Month"}, {CalendarState::Year, "Year"})

  static void Describe(engine::TypeBuilder<CalendarHandler>& t);

  // calendar = a new solar Calendar (Start does the same).
  void Init();
  void OnclickDayBtn();
  void OnclickMonthBtn();
  void OnclickYearBtn();
  void SetDay(engine::GameObject* obj);
  void SetMonth(engine::GameObject* obj);
  void SetYear(engine::GameObject* obj);
  void SelectGender(int index);
  int GetGender() const { return gender; }
  std::int64_t GetTimeStam() const;

  // Replaces the wheels the picker drives (tests, other list kinds); nullptr returns to the designer's data
  // sources.
  void SetWheels(std::shared_ptr<IBirthdayWheels> wheels) { wheels_ = std::move(wheels); }

  engine::Ref<engine::Text> dayText, monthText, yearText;
  engine::Ref<engine::GameObject> dayObj, monthObj, yearObj;
  engine::Ref<DataSourceMgr> daydataSourceMgr, monthdataSourceMgr, yeardataSourceMgr;
  engine::Ref<engine::LoopListView> loplistView;
  Calendar calendar{0, 0, true};
  CalendarState calendarState = CalendarState::None;
  engine::Ref<engine::Image> BoyIcon, girlicon;
  engine::SpriteRef boyActceSprite, girlActceSprite, boyDeActceSprite, girlDeActceSprite;
  int gender = 0;  // 0 none, 1 boy, 2 girl

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  struct LabelDate {
    std::optional<int> day, month, year;
  };
  LabelDate ReadLabels() const;
  IBirthdayWheels& Wheels();
  void OpenList(CalendarState state, engine::GameObject* panel, engine::Text* label);
  void CloseList(engine::GameObject* panel, engine::Text* label);
  void FitDayToMonth(const LabelDate& date);

  std::shared_ptr<IBirthdayWheels> wheels_;
  std::unique_ptr<DataSourceWheels> sceneWheels_;
};
