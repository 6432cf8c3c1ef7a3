// The authored start scene (content/scenes/start.scene.json): every link of the start screen resolves, and the
// scene's buttons drive the screen through the phone and code steps against the REST stand-in.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "analytics/google_ads.h"
#include "engine/camera.h"
#include "engine/content/scene_file.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "gamekit/audio_manager.h"
#include "tests/account/start_fixture.h"

namespace {

using Main::Data::GetUiData;

std::filesystem::path StartSceneFile() {
  for (std::filesystem::path dir = std::filesystem::read_symlink("/proc/self/exe").parent_path(); !dir.empty();
       dir = dir.parent_path()) {
    const std::filesystem::path file = dir / "content" / "scenes" / "start.scene.json";
    if (std::filesystem::is_regular_file(file)) return file;
    if (dir == dir.root_path()) break;
  }
  return {};
}

class StartSceneTest : public starttest::StartScreenFixture {
 protected:
  void SetUp() override {
    // The scene's types from static libraries this program would not otherwise pull in.
    (void)Game::Asset::AudioManager::StaticType();
    (void)GoogleAds::StaticType();
    (void)engine::Camera::StaticType();
    (void)engine::EventSystem::StaticType();
    (void)engine::Canvas::StaticType();
    (void)engine::GraphicRaycaster::StaticType();
    const std::filesystem::path file = StartSceneFile();
    ASSERT_FALSE(file.empty()) << "no content/scenes/start.scene.json above the test program";
    std::string error;
    ASSERT_TRUE(engine::content::LoadSceneFile(file, {}, &error)) << error;
    engine::GameObject* object = engine::GameObject::Find("StartScreen");
    ASSERT_NE(object, nullptr);
    screen = object->GetComponent<GetUiData>();
    ASSERT_NE(screen, nullptr);
    StepFrames(1);
  }
  void Tap(const char* path) {
    engine::GameObject* object = engine::GameObject::Find(path);
    ASSERT_NE(object, nullptr) << path;
    ASSERT_NE(object->GetComponent<engine::Button>(), nullptr) << path;
    object->GetComponent<engine::Button>()->Press();
  }
};

TEST_F(StartSceneTest, EveryLinkOfTheStartScreenResolves) {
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
  EXPECT_TRUE(screen->enterBtn && screen->countryBtn && screen->fourceUpdatebtn && screen->timer);
  ASSERT_EQ(screen->otpBox_otpText.size(), 5u);
  ASSERT_EQ(screen->otpBox_PlaceHolder.size(), 5u);
  ASSERT_EQ(screen->passwordBox_Stars.size(), 4u);
  ASSERT_EQ(screen->passwordBox_registerStars.size(), 4u);
  for (const auto& cell : screen->otpBox_otpText) EXPECT_TRUE(cell);
  for (const auto& star : screen->passwordBox_registerStars) EXPECT_TRUE(star);
  EXPECT_EQ(screen->timer->getUiData.Get(), screen.Get());
  EXPECT_TRUE(screen->toastClass.toastText && screen->toastClass.registerToastText);
  EXPECT_EQ(screen->prefix, "98") << "from the dialling-code label";
  EXPECT_EQ(screen->countryName, "Iran");
  EXPECT_EQ(screen->startBtnText->text(), "شروع");
}

TEST_F(StartSceneTest, TheScenesButtonsDriveARegistrationToTheGames) {
  Tap("Canvas/Splash/StartButton");
  ASSERT_TRUE(StepUntil([&] { return screen->uiState == GetUiData::UiState::ImportPhoneNumber; })) << log.Joined();
  for (const char* key : {"Key0", "Key9", "Key1", "Key2", "Key1", "Key2", "Key3", "Key4", "Key5", "Key6", "Key7",
                          "Key8", "Delete", "Key7"}) {
    Tap((std::string("Canvas/RootUi/Keypad/") + key).c_str());
  }
  EXPECT_EQ(screen->phoneNumber, "9121234567");
  server->SetNextCode("97531");
  Tap("Canvas/RootUi/Enter");
  ASSERT_TRUE(SettleAnswer()) << log.Joined();
  ASSERT_EQ(screen->uiState, GetUiData::UiState::ImportOtp);
  EXPECT_TRUE(Shown(screen->ruleboxObj));
  Tap("Canvas/RootUi/OtpBox/Rules/RulesToggle");
  EXPECT_TRUE(screen->isAcceptRules);
  for (const char* key : {"Key9", "Key7", "Key5", "Key3", "Key1"}) Tap((std::string("Canvas/RootUi/Keypad/") + key).c_str());
  EXPECT_EQ(screen->otpBox_otpText[4]->text(), "1");
  Tap("Canvas/RootUi/Enter");
  ASSERT_TRUE(SettleAnswer()) << log.Joined();
  EXPECT_EQ(screen->uiState, GetUiData::UiState::ImportPassword);
  EXPECT_TRUE(Shown(screen->registerBox));
  Tap("Canvas/RootUi/RegisterBox/Gender/Girl");
  ASSERT_TRUE(screen->calendarHandler);
  EXPECT_EQ(screen->calendarHandler->GetGender(), 2);
  for (const char* key : {"Key2", "Key4", "Key6", "Key8"}) Tap((std::string("Canvas/RootUi/Keypad/") + key).c_str());
  Tap("Canvas/RootUi/RegisterBox/RegisterConfirm");
  ASSERT_TRUE(StepUntil([&] { return GamesLoaded(); })) << log.Joined();
  EXPECT_TRUE(server->PasswordIs("98", "9121234567", "2468"));
}

}  // namespace
