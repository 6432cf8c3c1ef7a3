// The start scene on the common screens (content/scenes/start.scene.json, laid out by its canvas scaler): at each
// size every key, box and button of the phone, code, registration and password steps lies on the screen and a
// tap at its centre reaches it, and each flow is walked to the games with such taps.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/screen.h"
#include "engine/ui/loop_list_view.h"
#include "levels/list/data_source_mgr.h"
#include "levels/list/horizontal_gallery_demo_script.h"
#include "tests/account/start_scene_fixture.h"

namespace {

using Main::Data::GetUiData;

struct ScreenSize {
  int width;
  int height;
};

class StartSceneScreens : public starttest::StartSceneFixture, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  void SetUp() override {
    engine::Screen::SetResolution(GetParam().width, GetParam().height);
    StartSceneFixture::SetUp();
  }
  void TearDown() override { engine::Screen::Reset(); }

  void ExpectOnScreen(std::initializer_list<const char*> paths) {
    for (const char* path : paths) EXPECT_TRUE(OnScreen(std::string("Canvas/") + path));
  }
  void ExpectTappable(std::initializer_list<const char*> paths) {
    for (const char* path : paths) EXPECT_TRUE(Tappable(std::string("Canvas/") + path));
  }
  // The keypad, and the confirm and back buttons where the step shows them.
  enum class Confirm { Shown, Hidden };
  enum class Back { Shown, Hidden };
  void ExpectKeypadTappable(Confirm confirm, Back back) {
    ExpectTappable({"RootUi/Keypad/Key1", "RootUi/Keypad/Key2", "RootUi/Keypad/Key3", "RootUi/Keypad/Key4",
                    "RootUi/Keypad/Key5", "RootUi/Keypad/Key6", "RootUi/Keypad/Key7", "RootUi/Keypad/Key8",
                    "RootUi/Keypad/Key9", "RootUi/Keypad/Key0", "RootUi/Keypad/Delete"});
    if (confirm == Confirm::Shown) ExpectTappable({"RootUi/Enter"});
    if (back == Back::Shown) ExpectTappable({"RootUi/Back"});
  }
  // Opens a wheel of the birthday picker with its label, checks it is on the screen, and picks its row `index`
  // with a tap (which closes it).
  void PickFromWheel(const char* label, const engine::Ref<engine::GameObject>& wheel, int index) {
    Tap(std::string("Canvas/RootUi/RegisterBox/Birthday/") + label);
    ASSERT_TRUE(Shown(wheel));
    StepFrames(1);
    EXPECT_TRUE(OnScreen(*wheel));
    auto* view = wheel->GetComponent<engine::LoopListView>();
    ASSERT_NE(view, nullptr);
    view->MovePanelToItemIndex(index, 0.0f);
    engine::LoopListViewItem* row = view->GetShownItemByItemIndex(index);
    ASSERT_NE(row, nullptr);
    Tap(row->gameObject());
    EXPECT_FALSE(Shown(wheel)) << label << ": the picked row closes the wheel";
  }
};

TEST_P(StartSceneScreens, ARegistrationIsOnTheScreenAndTappableAtEveryStep) {
  ExpectTappable({"Splash/StartButton", "Splash/Instagram"});
  ExpectOnScreen({"Splash/Version"});

  // Phone step, with the country list opened and a country picked from it.
  ReachPhoneEntry();
  ExpectOnScreen({"RootUi/PhoneBox", "RootUi/PhoneBox/Number", "RootUi/PhoneBox/Prefix", "RootUi/PhoneBox/SelectedFlag",
                  "RootUi/Hint"});
  ExpectTappable({"RootUi/PhoneBox/CountryButton"});
  ExpectKeypadTappable(Confirm::Shown, Back::Hidden);
  Tap("Canvas/RootUi/PhoneBox/CountryButton");
  ASSERT_TRUE(Shown(screen->listView));
  StepFrames(1);
  EXPECT_TRUE(OnScreen(*screen->listView));
  engine::LoopListView& countries = *screen->countryList->horizontalGallery->mLoopListView;
  engine::LoopListViewItem* iran = countries.GetShownItemByItemIndex(0);
  ASSERT_NE(iran, nullptr);
  Tap(iran->gameObject());
  EXPECT_FALSE(Shown(screen->listView));
  EXPECT_EQ(screen->prefix, "98");

  // Code step.
  EnterNewNumber("97531");
  ExpectOnScreen({"RootUi/OtpBox/Cell1", "RootUi/OtpBox/Cell2", "RootUi/OtpBox/Cell3", "RootUi/OtpBox/Cell4",
                  "RootUi/OtpBox/Cell5", "RootUi/OtpBox/Timer/Countdown"});
  ExpectTappable({"RootUi/OtpBox/Rules/RulesToggle", "RootUi/OtpBox/Rules/RulesLink", "RootUi/OtpBox/Timer/Resend"});
  ExpectKeypadTappable(Confirm::Shown, Back::Shown);

  // Registration box: stars, birthday wheels, gender, its own confirm button.
  ConfirmCode("97531");
  ExpectOnScreen({"RootUi/RegisterBox", "RootUi/RegisterBox/Star1", "RootUi/RegisterBox/Star2",
                  "RootUi/RegisterBox/Star3", "RootUi/RegisterBox/Star4", "RootUi/RegisterBox/Birthday"});
  ExpectTappable({"RootUi/RegisterBox/Birthday/Day", "RootUi/RegisterBox/Birthday/Month",
                  "RootUi/RegisterBox/Birthday/Year", "RootUi/RegisterBox/Gender/Boy",
                  "RootUi/RegisterBox/Gender/Girl", "RootUi/RegisterBox/RegisterConfirm"});
  ExpectKeypadTappable(Confirm::Hidden, Back::Shown);
  ASSERT_TRUE(screen->calendarHandler);
  CalendarHandler& picker = *screen->calendarHandler;
  PickFromWheel("Month", picker.monthObj, 7);
  EXPECT_EQ(picker.monthText->text(), "7");
  PickFromWheel("Year", picker.yearObj, 2);
  PickFromWheel("Day", picker.dayObj, 30);
  EXPECT_EQ(picker.dayText->text(), "30");

  Tap("Canvas/RootUi/RegisterBox/Gender/Girl");
  TapKeys({"Key2", "Key4", "Key6", "Key8"});
  Tap("Canvas/RootUi/RegisterBox/RegisterConfirm");
  ASSERT_TRUE(StepUntil([&] { return GamesLoaded(); })) << log.Joined();
  EXPECT_TRUE(server->PasswordIs("98", "9121234567", "2468"));
}

TEST_P(StartSceneScreens, TheSignInPasswordStepIsOnTheScreenAndTappable) {
  ReachSignInPassword();
  ExpectOnScreen({"RootUi/PasswordBox", "RootUi/PasswordBox/Star1", "RootUi/PasswordBox/Star2",
                  "RootUi/PasswordBox/Star3", "RootUi/PasswordBox/Star4"});
  ExpectTappable({"RootUi/PasswordBox/Forget"});
  ExpectKeypadTappable(Confirm::Shown, Back::Shown);
  for (const char* digit = standin::kSamplePassword; *digit != '\0'; ++digit) {
    Tap(std::string("Canvas/RootUi/Keypad/Key") + *digit);
  }
  Tap("Canvas/RootUi/Enter");
  ASSERT_TRUE(StepUntil([&] { return GamesLoaded(); })) << log.Joined();
}

INSTANTIATE_TEST_SUITE_P(CommonScreens, StartSceneScreens,
                         ::testing::Values(ScreenSize{1920, 1080}, ScreenSize{2340, 1080}, ScreenSize{2400, 1080},
                                           ScreenSize{2048, 1536}, ScreenSize{2732, 2048}, ScreenSize{1280, 720}),
                         [](const ::testing::TestParamInfo<ScreenSize>& param) {
                           return std::to_string(param.param.width) + "x" + std::to_string(param.param.height);
                         });

}  // namespace
