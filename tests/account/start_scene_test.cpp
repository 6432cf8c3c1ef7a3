// The authored start scene (content/scenes/start.scene.json): every link of the start screen resolves, taps on the
// scene's buttons drive the screen through the phone and code steps against the REST stand-in, and the country
// list and the birthday wheels are real lists whose rows pick what they show.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "account/country.h"
#include "account/country_phone.h"
#include "engine/ui/loop_list_view.h"
#include "levels/list/horizontal_gallery_demo_script.h"
#include "levels/list/list_item.h"
#include "levels/list/picker_rows.h"
#include "levels/list/solar_month_names.h"
#include "tests/account/start_scene_fixture.h"

namespace {

using Main::Data::GetUiData;

// The helpers split the work of a list test: RowAt brings a row into view and returns its object,
// ItemOf and RowText read that object, and PressRow acts on it as a tap would. The reading helpers
// accept a null row, so a list that failed to fill ends in a failed comparison rather than a null
// dereference.
class StartSceneTest : public starttest::StartSceneFixture {
 protected:
  // The shown row object of list `view` at list position `index`, after moving the list to it.
  static engine::GameObject* RowAt(engine::LoopListView& view, int index) {
    // The move has to come first, because the lookup below finds shown items only, and a row far
    // down a long list need not be shown yet. The lookup can still give null, which is passed on
    // to the caller.
    view.MovePanelToItemIndex(index, 0.0f);
    engine::LoopListViewItem* item = view.GetShownItemByItemIndex(index);
    return item != nullptr ? &item->gameObject() : nullptr;
  }
  static const ListItem* ItemOf(const engine::GameObject* row) {
    return row != nullptr ? row->GetComponent<ListItem>() : nullptr;
  }
  // The label is chosen by a pointer to member, so one helper serves both countryName and
  // calendarText. A missing row, a row without a ListItem and an unlinked label all give "<no
  // text>", which then appears as the actual value in the failed expectation.
  static std::string RowText(const engine::GameObject* row, const engine::Ref<engine::Text> ListItem::*field) {
    const ListItem* item = ItemOf(row);
    return item != nullptr && (item->*field) ? (item->*field)->text() : "<no text>";
  }
  static void PressRow(engine::GameObject* row) {
    // ASSERT_NE leaves just this helper, not the test that called it, so after a failed press the
    // caller runs on and its own checks fail too.
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->GetComponent<engine::Button>(), nullptr);
    row->GetComponent<engine::Button>()->Press();
  }
};

TEST_F(StartSceneTest, EveryLinkOfTheStartScreenResolves) {
  // The braced list needs one element type, so objects and labels go through separate loops.
  // Pointers are listed so that the links themselves are tested, not copies of them.
  for (const auto* link : {&screen->loadingObj, &screen->toastObj, &screen->serverDownObj,
                           &screen->serverdownNoticeObj, &screen->fourceUpdateObj, &screen->rootUi, &screen->backBtn,
                           &screen->phoneBox, &screen->splashObj, &screen->otpBox, &screen->ruleboxObj,
                           &screen->ruleTikeObj, &screen->paswordBox, &screen->paswordBox_forgetObj,
                           &screen->paswordBox_birthdayObj, &screen->paswordBox_genderobj, &screen->listView,
                           &screen->countryImagebtn, &screen->registerBox, &screen->developimg, &screen->productimg,
                           &screen->panelSelectServer}) {
    EXPECT_TRUE(*link);
  }
  for (const auto* label : {&screen->serverdownTryText, &screen->configErr, &screen->fourceUpdateText,
                            &screen->phonBox_prefix, &screen->phonBox_phoneNumber, &screen->phonBox_msgText,
                            &screen->startBtnText, &screen->versionTxt}) {
    EXPECT_TRUE(*label);
  }
  // These links have different types and so share one expression. A failure here says that one of
  // them is missing, but not which.
  EXPECT_TRUE(screen->enterBtn && screen->countryBtn && screen->fourceUpdatebtn && screen->timer);
  // The sizes are asserted before the loops below, since a loop over an empty vector would pass
  // without checking anything.
  ASSERT_EQ(screen->otpBox_otpText.size(), 5u);
  ASSERT_EQ(screen->otpBox_PlaceHolder.size(), 5u);
  ASSERT_EQ(screen->passwordBox_Stars.size(), 4u);
  ASSERT_EQ(screen->passwordBox_registerStars.size(), 4u);
  for (const auto& cell : screen->otpBox_otpText) EXPECT_TRUE(cell);
  for (const auto& star : screen->passwordBox_registerStars) EXPECT_TRUE(star);
  // The timer must point back at this very screen; a link to another object would satisfy a plain
  // null check.
  EXPECT_EQ(screen->timer->getUiData.Get(), screen.Get());
  EXPECT_TRUE(screen->toastClass.toastText && screen->toastClass.registerToastText);
  EXPECT_EQ(screen->prefix, "98") << "from the dialling-code label";
  EXPECT_EQ(screen->countryName, "Iran");
  EXPECT_EQ(screen->startBtnText->text(), "شروع");
}

TEST_F(StartSceneTest, TheScenesButtonsDriveARegistrationToTheGames) {
  ReachPhoneEntry();
  // The expected number has neither the leading 0 nor the 8. The 8 would be an eleventh digit
  // after 9121234567 and is not taken, so Delete removes the 7 and the last Key7 puts it back.
  TapKeys({"Key0", "Key9", "Key1", "Key2", "Key1", "Key2", "Key3", "Key4", "Key5", "Key6", "Key7", "Key8", "Delete",
           "Key7"});
  EXPECT_EQ(screen->phoneNumber, "9121234567");
  // The code is fixed before Enter sends the request that issues it, so that the keys 9, 7, 5, 3,
  // 1 tapped later match it.
  server->SetNextCode("97531");
  Tap("Canvas/RootUi/Enter");
  ASSERT_TRUE(SettleAnswer()) << log.Joined();
  ASSERT_EQ(screen->uiState, GetUiData::UiState::ImportOtp);
  EXPECT_TRUE(Shown(screen->ruleboxObj));
  Tap("Canvas/RootUi/OtpBox/Rules/RulesToggle");
  EXPECT_TRUE(screen->isAcceptRules);
  TapKeys({"Key9", "Key7", "Key5", "Key3", "Key1"});
  // The fifth cell holding the last key shows that the digits filled the cells in order without
  // skipping one.
  EXPECT_EQ(screen->otpBox_otpText[4]->text(), "1");
  Tap("Canvas/RootUi/Enter");
  ASSERT_TRUE(SettleAnswer()) << log.Joined();
  EXPECT_EQ(screen->uiState, GetUiData::UiState::ImportPassword);
  EXPECT_TRUE(Shown(screen->registerBox));
  Tap("Canvas/RootUi/RegisterBox/Gender/Girl");
  ASSERT_TRUE(screen->calendarHandler);
  EXPECT_EQ(screen->calendarHandler->GetGender(), 2);
  TapKeys({"Key2", "Key4", "Key6", "Key8"});
  Tap("Canvas/RootUi/RegisterBox/RegisterConfirm");
  ASSERT_TRUE(StepUntil([&] { return GamesLoaded(); })) << log.Joined();
  // The server files the account under the prefix and the number as separate values, so the number
  // is looked up without the typed 0.
  EXPECT_TRUE(server->PasswordIs("98", "9121234567", "2468"));
}

// The country list: a row per country of the table (flag and Persian name) as soon as the screen started, and a
// tapped row (the row object itself, also one far down the list) chooses that row's country.
TEST_F(StartSceneTest, TheCountryListShowsEveryCountryAndAPickedRowSetsThePrefix) {
  ASSERT_TRUE(screen->countryList);
  DataSourceMgr& source = *screen->countryList;
  const Country table;
  ASSERT_EQ(source.TotalItemCount(), Country::kRowCount);
  // The size is asserted rather than expected because the loop below indexes countriesFlag by row.
  ASSERT_EQ(screen->countriesFlag.size(), static_cast<std::size_t>(Country::kRowCount)) << "one flag per row";
  for (int i = 0; i < Country::kRowCount; ++i) {
    SCOPED_TRACE(i);
    const std::shared_ptr<ItemData> row = source.GetItemDataByIndex(i);
    ASSERT_NE(row, nullptr);
    // The id of a row equals its position, so the same index finds its name in the table and its
    // flag in countriesFlag.
    EXPECT_EQ(row->mId, i);
    EXPECT_EQ(row->countryName, table.countriesPersianName[static_cast<std::size_t>(i)]);
    EXPECT_NE(row->flagCountries, nullptr);
    EXPECT_EQ(row->flagCountries, screen->countriesFlag[static_cast<std::size_t>(i)]);
  }

  ReachPhoneEntry();
  ASSERT_TRUE(source.horizontalGallery && source.horizontalGallery->mLoopListView);
  engine::LoopListView& view = *source.horizontalGallery->mLoopListView;
  struct Pick {
    int row;
    const char* prefix;
  };
  // Row 0 comes last on purpose: 98 is already the prefix at start, so picking it first could not
  // show that the tap changed anything. The last row covers one that must be scrolled to.
  for (const Pick pick : {Pick{1, "93"}, Pick{Country::kRowCount - 1, "263"}, Pick{0, "98"}}) {
    SCOPED_TRACE(pick.row);
    Tap("Canvas/RootUi/PhoneBox/CountryButton");
    ASSERT_TRUE(Shown(screen->listView));
    // The list was opened by the tap just above and gets a frame before its state is read.
    StepFrames(1);
    ASSERT_TRUE(view.listViewInited());
    EXPECT_EQ(view.itemTotalCount(), Country::kRowCount);
    engine::GameObject* row = RowAt(view, pick.row);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(RowText(row, &ListItem::countryName), table.countriesPersianName[static_cast<std::size_t>(pick.row)]);
    PressRow(row);
    EXPECT_EQ(screen->prefix, pick.prefix);
    // The screen keeps the bare digits in prefix, while the label shows them as formatted by
    // PrefixLabelText, so the two are compared with different values.
    EXPECT_EQ(screen->phonBox_prefix->text(), account::PrefixLabelText(pick.prefix));
    EXPECT_EQ(screen->phonBox_selectedflag->sprite(), screen->countriesFlag[static_cast<std::size_t>(pick.row)]);
    EXPECT_FALSE(Shown(screen->listView));
    EXPECT_FALSE(screen->isCountrySelectorOpen);
  }
}

// The birthday wheels: the month and year wheels fill when the registration box shows the picker, the day wheel
// when its label is tapped (the month's days), and a tapped row of each writes its label.
TEST_F(StartSceneTest, TheBirthdayWheelsFillWhenThePickerOpensAndTheirRowsSetTheDate) {
  ReachRegistration();
  ASSERT_TRUE(screen->calendarHandler);
  CalendarHandler& picker = *screen->calendarHandler;
  ASSERT_TRUE(picker.daydataSourceMgr && picker.monthdataSourceMgr && picker.yeardataSourceMgr);
  ASSERT_TRUE(picker.dayText && picker.monthText && picker.yearText && picker.loplistView);
  // The lambda dereferences both links unchecked, so it may be used only on a source whose gallery
  // and list view are linked.
  auto viewOf = [](DataSourceMgr& source) -> engine::LoopListView& {
    return *source.horizontalGallery->mLoopListView;
  };

  DataSourceMgr& months = *picker.monthdataSourceMgr;
  EXPECT_EQ(months.TotalItemCount(), 14) << "twelve months and a blank row at each end";
  EXPECT_TRUE(viewOf(months).listViewInited());
  DataSourceMgr& years = *picker.yeardataSourceMgr;
  const GameManager* game = GameManager::Instance();
  ASSERT_NE(game, nullptr);
  // The expected years come from the same row function and the loaded age limits, so the test
  // follows a changed configuration instead of fixing year numbers.
  const picker_rows::YearRowsResult expectedYears = picker_rows::YearRows(
      picker_rows::kBaseSolarYear, game->appConfig.minAgeValue, game->appConfig.maxAgeValue);
  // Row 2 is read below, so at least three rows must exist before going on.
  ASSERT_GE(expectedYears.rows.size(), 3u) << "the configuration's ages give pickable years";
  EXPECT_EQ(years.TotalItemCount(), static_cast<int>(expectedYears.rows.size()));
  EXPECT_TRUE(viewOf(years).listViewInited());

  // Month 7 (30 days) of the shown year.
  Tap("Canvas/RootUi/RegisterBox/Birthday/Month");
  EXPECT_TRUE(Shown(picker.monthObj));
  StepFrames(1);
  for (int m : {1, 7, 12}) {
    SCOPED_TRACE(m);
    // The blank row takes position 0, so the list position equals the month number while the name
    // table counts from 0: row 7 shows kSolarMonthNames[6].
    EXPECT_EQ(RowText(RowAt(viewOf(months), m), &ListItem::calendarText),
              std::string(kSolarMonthNames[static_cast<std::size_t>(m - 1)]));
  }
  PressRow(RowAt(viewOf(months), 7));
  // The wheel lists month names, but the label receives the month's number.
  EXPECT_EQ(picker.monthText->text(), "7");
  EXPECT_FALSE(Shown(picker.monthObj));

  // The second pickable year.
  Tap("Canvas/RootUi/RegisterBox/Birthday/Year");
  EXPECT_TRUE(Shown(picker.yearObj));
  StepFrames(1);
  const std::string year = std::to_string(expectedYears.rows[2]->mId);
  engine::GameObject* yearRow = RowAt(viewOf(years), 2);
  EXPECT_EQ(RowText(yearRow, &ListItem::calendarText), year);
  PressRow(yearRow);
  EXPECT_EQ(picker.yearText->text(), year);

  // The day wheel: the month's 30 days between two blank rows; the last day is picked.
  Tap("Canvas/RootUi/RegisterBox/Birthday/Day");
  EXPECT_TRUE(Shown(picker.dayObj));
  StepFrames(1);
  DataSourceMgr& days = *picker.daydataSourceMgr;
  // The count depends on the month picked before: 30 days for month 7 plus two blank rows make 32.
  // Opening the day wheel before the month was picked would not test this.
  EXPECT_EQ(days.TotalItemCount(), 32);
  EXPECT_EQ(picker.loplistView->itemTotalCount(), 32);
  // Positions run from blank 0 through days 1 to 30 to blank 31. Pressing 31 must leave the wheel
  // open, and the pick of day 30 below relies on that.
  engine::GameObject* blank = RowAt(*picker.loplistView, 31);
  PressRow(blank);
  EXPECT_TRUE(Shown(picker.dayObj)) << "a blank row picks nothing";
  engine::GameObject* lastDay = RowAt(*picker.loplistView, 30);
  EXPECT_EQ(RowText(lastDay, &ListItem::calendarText), "30");
  PressRow(lastDay);
  EXPECT_EQ(picker.dayText->text(), "30");
  EXPECT_FALSE(Shown(picker.dayObj));
  EXPECT_EQ(picker.calendarState, CalendarHandler::CalendarState::None);
  // The chosen year depends on the configured ages, so just the sign of the time stamp is checked.
  EXPECT_GT(picker.GetTimeStam(), 0);
}

}  // namespace
