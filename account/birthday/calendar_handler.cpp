/*
 * Runs the picker as a small state machine in which calendarState names the one open list. A
 * button opens its list only from None; the matching Set call checks the picked row, writes the
 * label and closes the list, which returns the state to None. The labels hold the date, so each
 * operation reads them afresh instead of keeping a copy. Calendar supplies month lengths and
 * seconds, and IBirthdayWheels fills and scrolls the lists.
 */
#include "account/birthday/calendar_handler.h"

#include <string>

#include "engine/log.h"
#include "platform/persian_calendar.h"

namespace {

void SetShown(engine::GameObject* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}

void SetShown(engine::Text* label, bool shown) {
  if (label != nullptr) label->gameObject().SetActive(shown);
}

// A missing label and a text that is no number both come back empty, so callers handle the two
// alike.
std::optional<int> ReadNumber(const engine::Text* label) {
  if (label == nullptr) return std::nullopt;
  return Calendar::ParseNumber(label->text());
}

void Write(engine::Text* label, int value) {
  if (label != nullptr) label->SetText(std::to_string(value));
}

// The same year limits that Calendar::Parse applies.
bool IsYear(int year) { return year >= platform::kMinSolarYear && year <= platform::kMaxSolarYear; }

void SetIconSprite(engine::Image* icon, const engine::SpriteRef& sprite) {
  if (icon != nullptr) icon->SetSprite(sprite);
}

}  // namespace

void CalendarHandler::Describe(engine::TypeBuilder<CalendarHandler>& t) {
  t.Field("dayText", &CalendarHandler::dayText)
      .Field("monthText", &CalendarHandler::monthText)
      .Field("yearText", &CalendarHandler::yearText)
      .Field("dayObj", &CalendarHandler::dayObj)
      .Field("monthObj", &CalendarHandler::monthObj)
      .Field("yearObj", &CalendarHandler::yearObj)
      .Field("daydataSourceMgr", &CalendarHandler::daydataSourceMgr)
      .Field("monthdataSourceMgr", &CalendarHandler::monthdataSourceMgr)
      .Field("yeardataSourceMgr", &CalendarHandler::yeardataSourceMgr)
      .Field("loplistView", &CalendarHandler::loplistView)
      .Field("calendarState", &CalendarHandler::calendarState)
      .Field("BoyIcon", &CalendarHandler::BoyIcon)
      .Field("girlicon", &CalendarHandler::girlicon)
      .Field("boyActceSprite", &CalendarHandler::boyActceSprite)
      .Field("girlActceSprite", &CalendarHandler::girlActceSprite)
      .Field("boyDeActceSprite", &CalendarHandler::boyDeActceSprite)
      .Field("girlDeActceSprite", &CalendarHandler::girlDeActceSprite)
      .Field("gender", &CalendarHandler::gender);
  // Both calls here register members by name; `calendar` and the wheel pointers are not
  // registered.
  t.Method("Init", &CalendarHandler::Init)
      .Method("OnclickDayBtn", &CalendarHandler::OnclickDayBtn)
      .Method("OnclickMonthBtn", &CalendarHandler::OnclickMonthBtn)
      .Method("OnclickYearBtn", &CalendarHandler::OnclickYearBtn)
      .Method("SetDay", &CalendarHandler::SetDay)
      .Method("SetMonth", &CalendarHandler::SetMonth)
      .Method("SetYear", &CalendarHandler::SetYear)
      .Method("SelectGender", &CalendarHandler::SelectGender);
}

// Replaces the whole object, so bounds set on the old one are lost. The picker itself uses only
// month lengths and GetBirthDayTime, neither of which needs bounds.
void CalendarHandler::Init() { calendar = Calendar(0, 0, true); }

void CalendarHandler::Start() { Init(); }

// Wheels given through SetWheels come first. Otherwise a new DataSourceWheels is built from the
// current fields on each call and the one before it is destroyed, so use the returned reference at
// once and do not store it.
IBirthdayWheels& CalendarHandler::Wheels() {
  if (wheels_ != nullptr) return *wheels_;
  sceneWheels_ = std::make_unique<DataSourceWheels>(daydataSourceMgr, monthdataSourceMgr, yeardataSourceMgr,
                                                    loplistView);
  return *sceneWheels_;
}

void CalendarHandler::OnEnable() {
  SetShown(dayObj.Get(), false);
  SetShown(monthObj.Get(), false);
  SetShown(yearObj.Get(), false);
  calendarState = CalendarState::None;
  SetShown(dayText.Get(), true);
  // The month and year wheels do not depend on the labels and can be filled now. The day wheel
  // needs the shown month's length, so OnclickDayBtn builds it on opening.
  Wheels().RebuildMonths();
  Wheels().RebuildYears();
}

CalendarHandler::LabelDate CalendarHandler::ReadLabels() const {
  return {ReadNumber(dayText.Get()), ReadNumber(monthText.Get()), ReadNumber(yearText.Get())};
}

void CalendarHandler::OpenList(CalendarState state, engine::GameObject* panel, engine::Text* label) {
  calendarState = state;
  SetShown(panel, true);
  SetShown(label, false);
}

// Setting the state back to None is what lets the three buttons and GetTimeStam work again.
void CalendarHandler::CloseList(engine::GameObject* panel, engine::Text* label) {
  SetShown(label, true);
  SetShown(panel, false);
  calendarState = CalendarState::None;
}

void CalendarHandler::OnclickDayBtn() {
  if (calendarState != CalendarState::None) return;
  const LabelDate date = ReadLabels();
  // The length is worked out before anything is opened, so when it is 0 the state stays None and
  // the other buttons still respond.
  const int days = date.month && date.year ? Calendar::DaysOfMonth(*date.month, *date.year) : 0;
  if (days == 0) {
    engine::Debug::LogWarning("CalendarHandler: the month and year labels name no month; the day list stays shut");
    return;
  }
  OpenList(CalendarState::Day, dayObj.Get(), dayText.Get());
  // A month of 31 days passes 32: rows 0 and 32 are blank and rows 1 to 31 carry the days.
  Wheels().RebuildDays(days + 1);
  const int currentDay = date.day.value_or(1);
  // The current day lands one row below the top edge: day 15 scrolls to row 14. Day 1, or a day
  // label that cannot be read, scrolls to the blank row 0.
  Wheels().ScrollDaysTo(currentDay > 1 ? currentDay - 1 : 0);
}

void CalendarHandler::OnclickMonthBtn() {
  if (calendarState != CalendarState::None) return;
  OpenList(CalendarState::Month, monthObj.Get(), monthText.Get());
}

void CalendarHandler::OnclickYearBtn() {
  if (calendarState != CalendarState::None) return;
  OpenList(CalendarState::Year, yearObj.Get(), yearText.Get());
}

// Only ever lowers the day. After 31 has become 30 for a shorter month, going back to a longer one
// leaves 30. An unknown part of the date, or a length of 0, leaves the label alone.
void CalendarHandler::FitDayToMonth(const LabelDate& date) {
  if (!date.day || !date.month || !date.year) return;
  const int days = Calendar::DaysOfMonth(*date.month, *date.year);
  if (days > 0 && *date.day > days) Write(dayText.Get(), days);
}

void CalendarHandler::SetDay(engine::GameObject* obj) {
  const std::optional<int> value = WheelRowValue(obj);
  const LabelDate date = ReadLabels();
  const int shownMonthDays = date.month && date.year ? Calendar::DaysOfMonth(*date.month, *date.year) : 0;
  // Without a readable month and year the limit falls back to 31, the longest month, so a day can
  // still be picked.
  const int lastDay = shownMonthDays > 0 ? shownMonthDays : 31;
  // Checked before any change, so a refused row leaves the list open for another pick.
  if (!value || *value < 1 || *value > lastDay) {
    engine::Debug::LogWarning("CalendarHandler: SetDay got a row that is no day of the month; nothing changed");
    return;
  }
  Write(dayText.Get(), *value);
  CloseList(dayObj.Get(), dayText.Get());
}

void CalendarHandler::SetMonth(engine::GameObject* obj) {
  const std::optional<int> value = WheelRowValue(obj);
  if (!value || *value < 1 || *value > 12) {
    engine::Debug::LogWarning("CalendarHandler: SetMonth got a row that is no month; nothing changed");
    return;
  }
  Write(monthText.Get(), *value);
  CloseList(monthObj.Get(), monthText.Get());
  LabelDate date = ReadLabels();
  // The picked value replaces the one read back, so the day is still fitted when there is no month
  // label to hold it.
  date.month = *value;
  FitDayToMonth(date);
}

void CalendarHandler::SetYear(engine::GameObject* obj) {
  const std::optional<int> value = WheelRowValue(obj);
  if (!value || !IsYear(*value)) {
    engine::Debug::LogWarning("CalendarHandler: SetYear got a row that is no year; nothing changed");
    return;
  }
  Write(yearText.Get(), *value);
  CloseList(yearObj.Get(), yearText.Get());
  LabelDate date = ReadLabels();
  date.year = *value;
  // Matters for month 12: with day 30 shown, picking the year 1404 lowers the day to 29.
  FitDayToMonth(date);
}

void CalendarHandler::SelectGender(int index) {
  if (index == 1) {
    gender = 1;
    // Both icons are set on each choice, so changing the choice also resets the icon chosen
    // before.
    SetIconSprite(BoyIcon.Get(), boyActceSprite);
    SetIconSprite(girlicon.Get(), girlDeActceSprite);
  } else if (index == 2) {
    gender = 2;
    SetIconSprite(BoyIcon.Get(), boyDeActceSprite);
    SetIconSprite(girlicon.Get(), girlActceSprite);
  }
}

std::int64_t CalendarHandler::GetTimeStam() const {
  if (calendarState != CalendarState::None) return -1;
  const LabelDate date = ReadLabels();
  std::optional<std::int64_t> seconds;
  // The three labels must all hold numbers; GetBirthDayTime then refuses a combination that is no
  // date, such as day 30 of month 12 in 1402.
  if (date.day && date.month && date.year) seconds = calendar.GetBirthDayTime(*date.day, *date.month, *date.year);
  if (!seconds) {
    engine::Debug::LogWarning("CalendarHandler: the day, month and year labels make no date");
    return -1;
  }
  return *seconds;
}
