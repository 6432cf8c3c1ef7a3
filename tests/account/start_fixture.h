#pragma once
// The world the start-screen tests run in: a temporary data folder (stored preferences), the REST stand-in on
// 127.0.0.1 with the app's server settings pointing at it, the persistent start-scene objects (game manager,
// event dispatcher, level download manager over a scripted content system) and the start screen with every
// designer link it uses, built in code. A trivial "Games" scene stands for the games scene.
//
// StepUntil runs frames (1/60 s of game time each) until a condition holds or a frame cap is reached; a
// fraction of a millisecond between frames lets the loopback sockets move.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "account/birthday/calendar_handler.h"
#include "account/start/get_ui_data.h"
#include "account/start/timer.h"
#include "analytics/event_manager.h"
#include "analytics/sdk_services.h"
#include "engine/application.h"
#include "engine/content/content_system.h"
#include "engine/content/scripted_content_system.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/scene_manager.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "levels/download/level_download_manager.h"
#include "levels/game_manager.h"
#include "net/api_route.h"
#include "net/device_id.h"
#include "net/server_settings.h"
#include "net/url.h"
#include "tools/rest_standin/rest_standin.h"

namespace starttest {

inline constexpr const char* kSecretKey = "start-test-secret-key-0123456789-0123456789-0123456789-012345";
inline constexpr const char* kAccessKey = "1f1c2a7e-3b9d-4e55-8a21-c0ffee654321";

class StartScreenFixture : public ::testing::Test {
 public:
  StartScreenFixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "start-test-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) dataDir_ = made;
    engine::Application::Reset();
    engine::Application::SetPersistentDataPath(dataDir_);
    engine::PlayerPrefs::Reload();
    net::SetGuidSource({});
    URL::SetTimeoutSeconds(URL::kDefaultTimeoutSeconds);
    ApiRoute::SetPlayerProgress("");

    standin::RestStandInOptions options;
    options.secretKey = kSecretKey;
    options.accessKey = kAccessKey;
    options.printLine = [](const std::string&) {};
    server = std::make_unique<standin::RestStandIn>(options);
    if (server->Start() == 0) ADD_FAILURE() << "stand-in: " << server->LastError();
    UseServer();

    world = std::make_unique<engine::World>();
    content = std::make_unique<engine::ScriptedContentSystem>(*world);
    engine::ContentSettings settings;
    settings.catalogueFile.clear();
    content->system().Configure(settings);
    engine::SceneManager::RegisterScene("Games", [] { engine::GameObject::Create("GamesRoot"); });

    engine::GameObject* managerObject = engine::GameObject::Create("GameManager");
    managerObject->SetActive(false);
    manager = managerObject->AddComponent<GameManager>();
    manager->storeId = StoreId::CafeBazar;
    manager->serverSelector = ServerSelector::Develop;
    managerObject->SetActive(true);
    events = engine::GameObject::Create("EventManager")->AddComponent<EventSender::EventManager>();
    downloads = engine::GameObject::Create("LevelDownloadManager")->AddComponent<LevelDownloadManager>();
  }

  ~StartScreenFixture() override {
    world.reset();
    content.reset();
    server.reset();
    LevelDownloadManager::SetProbeAddress("");
    net::ServerSettings::SetCurrent({});
    net::SetGuidSource({});
    URL::SetTimeoutSeconds(URL::kDefaultTimeoutSeconds);
    ApiRoute::SetPlayerProgress("");
    engine::Application::Reset();
    engine::PlayerPrefs::Reload();
    std::error_code ec;
    if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
  }

  // Both server lists hold the stand-in (loopback http allowed).
  void UseServer() {
    net::ServerSettings settings;
    settings.developBaseUrls = {server->BaseUrl()};
    settings.productionBaseUrls = {server->BaseUrl()};
    settings.secretKey = kSecretKey;
    settings.accessKey = kAccessKey;
    settings.allowLoopbackHttp = true;
    net::ServerSettings::SetCurrent(std::move(settings));
  }

  engine::GameObject* Child(engine::GameObject* parent, const char* name, bool active = true) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetParent(&parent->transform(), false);
    go->SetActive(active);
    return go;
  }
  engine::Ref<engine::GameObject> Obj(engine::GameObject* parent, const char* name, bool active = true) {
    return engine::Ref<engine::GameObject>(Child(parent, name, active));
  }
  engine::Ref<engine::Text> Label(engine::GameObject* parent, const char* name, std::string text = {}) {
    engine::Text* label = Child(parent, name)->AddComponent<engine::Text>();
    label->SetText(std::move(text));
    return engine::Ref<engine::Text>(label);
  }
  engine::Ref<engine::Button> Btn(engine::GameObject* parent, const char* name) {
    return engine::Ref<engine::Button>(Child(parent, name)->AddComponent<engine::Button>());
  }
  engine::Ref<engine::Image> Img(engine::GameObject* parent, const char* name) {
    return engine::Ref<engine::Image>(Child(parent, name)->AddComponent<engine::Image>());
  }

  // The start screen with its links, made the way a scene load makes it: fields first, then Awake.
  Main::Data::GetUiData* MakeScreen() {
    engine::GameObject* root = engine::GameObject::Create("StartScreen");
    root->SetActive(false);
    Main::Data::GetUiData* s = root->AddComponent<Main::Data::GetUiData>();
    s->loadingObj = Obj(root, "Loading", false);
    engine::GameObject* toast = Child(root, "Toast", false);
    Label(toast, "Main");
    Label(toast, "Register");
    s->toastObj = engine::Ref<engine::GameObject>(toast);
    engine::GameObject* down = Child(root, "ServerDown", false);
    s->serverDownObj = engine::Ref<engine::GameObject>(down);
    s->serverdownNoticeObj = Obj(down, "Notice");
    s->serverdownTryText = Label(down, "RetryCaption");
    s->configErr = Label(down, "ConfigError");
    engine::GameObject* update = Child(root, "ForceUpdate", false);
    s->fourceUpdateObj = engine::Ref<engine::GameObject>(update);
    s->fourceUpdateText = Label(update, "Text");
    s->fourceUpdatebtn = Btn(update, "Button");
    engine::GameObject* ui = Child(root, "RootUi", false);
    s->rootUi = engine::Ref<engine::GameObject>(ui);
    s->backBtn = Obj(ui, "Back", false);
    engine::GameObject* phone = Child(ui, "PhoneBox", false);
    s->phoneBox = engine::Ref<engine::GameObject>(phone);
    s->phonBox_selectedflag = Img(phone, "Flag");
    s->phonBox_prefix = Label(phone, "Prefix", "+ 98");
    s->phonBox_phoneNumber = Label(phone, "Number");
    s->phonBox_msgText = Label(phone, "Hint");
    s->countryImagebtn = Obj(phone, "CountryImage");
    s->countryBtn = Btn(phone, "CountryButton");
    s->listView = Obj(phone, "CountryList", false);
    engine::GameObject* splash = Child(root, "Splash");
    s->splashObj = engine::Ref<engine::GameObject>(splash);
    s->startBtnText = Label(splash, "StartCaption");
    s->versionTxt = Label(splash, "Version");
    engine::GameObject* otpBox = Child(ui, "OtpBox", false);
    s->otpBox = engine::Ref<engine::GameObject>(otpBox);
    for (int i = 0; i < 5; ++i) {
      s->otpBox_otpText.push_back(Label(otpBox, "Cell"));
      s->otpBox_PlaceHolder.push_back(Label(otpBox, "Placeholder", "-"));
    }
    s->ruleboxObj = Obj(otpBox, "Rules", false);
    s->ruleTikeObj = Obj(otpBox, "RulesTick", false);
    engine::GameObject* timerObject = Child(otpBox, "Timer");
    Main::Data::Timer* countdown = timerObject->AddComponent<Main::Data::Timer>();
    countdown->TimerText = Label(timerObject, "Countdown");
    countdown->tryAgainText = Label(timerObject, "ResendCaption");
    countdown->tryAgainBtn = Btn(timerObject, "Resend");
    countdown->tryColor = engine::Color(0.2f, 0.4f, 0.6f, 1.0f);
    countdown->getUiData = engine::Ref<Main::Data::GetUiData>(s);
    s->timer = engine::Ref<Main::Data::Timer>(countdown);
    countdown->tryAgainBtn->onClick().AddListener([countdown] { countdown->OnclickTryAgainBtn(); });
    engine::GameObject* passwordBox = Child(ui, "PasswordBox", false);
    s->paswordBox = engine::Ref<engine::GameObject>(passwordBox);
    s->paswordBox_forgetObj = Obj(passwordBox, "Forget", false);
    engine::GameObject* registerBox = Child(ui, "RegisterBox", false);
    s->registerBox = engine::Ref<engine::GameObject>(registerBox);
    s->paswordBox_birthdayObj = Obj(registerBox, "Birthday", false);
    engine::GameObject* genderObject = Child(registerBox, "Gender", false);
    s->paswordBox_genderobj = engine::Ref<engine::GameObject>(genderObject);
    picker = genderObject->AddComponent<CalendarHandler>();
    s->calendarHandler = engine::Ref<CalendarHandler>(picker);
    for (int i = 0; i < 4; ++i) {
      s->passwordBox_Stars.push_back(Img(passwordBox, "Star"));
      s->passwordBox_registerStars.push_back(Img(registerBox, "Star"));
    }
    s->developimg = Obj(root, "DevelopMarker", false);
    s->productimg = Obj(root, "ProductMarker", false);
    s->panelSelectServer = Obj(root, "ServerPanel", false);
    s->enterBtn = Btn(ui, "Enter");
    s->enterBtn->onClick().AddListener([s] { s->OnclickEnterBtn(); });
    root->SetActive(true);
    screen = engine::Ref<Main::Data::GetUiData>(s);
    return s;
  }

  // Runs frames until `done` or `maxFrames`; true when `done` held.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 20000) {
    for (int frame = 0; frame < maxFrames; ++frame) {
      if (done()) return true;
      world->Step(1.0 / 60.0);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
  }
  void StepFrames(int frames) { world->StepFrames(frames, 1.0 / 60.0); }

  // ---- reading the screen -------------------------------------------------------------------------------------
  static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }
  std::string MainLine() const { return screen->toastClass.toastText->text(); }
  std::string RegisterLine() const { return screen->toastClass.registerToastText->text(); }
  bool ToastShown() const { return Shown(screen->toastObj); }
  bool EnterInteractable() const { return screen->enterBtn->interactable(); }
  bool Waiting() const { return Shown(screen->loadingObj); }
  // Requests the stand-in got for `path`.
  int RequestsTo(const std::string& path) const {
    int count = 0;
    for (const auto& request : server->Requests()) count += request.path == path ? 1 : 0;
    return count;
  }
  int AnalyticsEvents(const std::string& name) {
    int count = 0;
    for (const auto& record : world->GetService<analytics::SdkServices>().localAnalytics()->Log().Records()) {
      if (record.op == "LogEvent" && record.fields.value("name", "") == name) ++count;
    }
    return count;
  }
  bool GamesLoaded() const { return engine::SceneManager::activeSceneName() == "Games"; }

  // ---- driving the screen -------------------------------------------------------------------------------------
  void Type(const std::string& digits) {
    for (char c : digits) screen->GetNumber(c - '0');
  }
  // The start button, then frames until the configuration answer was handled (loading hidden or user check sent).
  void PressStartAndWaitForConfig() {
    screen->OnclickStartBtn();
    ASSERT_TRUE(StepUntil([&] { return RequestsTo("/api/v1/apps/config") > 0 && !Waiting(); }))
        << log.Joined();
  }
  // Frames until no request of the screen is under way (the loading overlay hidden) or the games scene loaded
  // (the screen is gone then: `screen` must not be used any more).
  bool SettleAnswer() {
    StepFrames(1);
    return StepUntil([&] { return GamesLoaded() || !Waiting(); });
  }
  // First run to the phone entry: start button, catalogue, configuration.
  void ToPhoneEntry() {
    MakeScreen();
    StepFrames(1);  // Start: the REST clients and the device id
    PressStartAndWaitForConfig();
    ASSERT_EQ(screen->uiState, Main::Data::GetUiData::UiState::ImportPhoneNumber);
  }

  // ---- the sign-in flows, each step asserted ---------------------------------------------------------------
  // A new number to the code box (registration code sent). The stand-in's next code is kCode.
  static constexpr const char* kNewNumber = "9121234567";
  static constexpr const char* kCode = "24680";
  void ToRegisterCodeStep() {
    ToPhoneEntry();
    server->SetNextCode(kCode);
    Type(kNewNumber);
    screen->OnclickEnterBtn();
    ASSERT_TRUE(SettleAnswer()) << log.Joined();
    ASSERT_EQ(screen->uiState, Main::Data::GetUiData::UiState::ImportOtp);
  }
  // ... on to the registration box (code confirmed with the rules ticked).
  void ToRegisterPasswordStep() {
    ToRegisterCodeStep();
    screen->OnclicAcceptRules();
    Type(kCode);
    screen->OnclickEnterBtn();
    ASSERT_TRUE(SettleAnswer()) << log.Joined();
    ASSERT_EQ(screen->uiState, Main::Data::GetUiData::UiState::ImportPassword);
    ASSERT_EQ(screen->userState, Main::Data::GetUiData::UserState::Register);
  }
  // A registered number (the sample parent) to the sign-in password box.
  void ToLoginPasswordStep() {
    server->AddSampleUser();
    ToPhoneEntry();
    Type(standin::kSamplePhoneNumber);
    screen->OnclickEnterBtn();
    ASSERT_TRUE(SettleAnswer()) << log.Joined();
    ASSERT_EQ(screen->userState, Main::Data::GetUiData::UserState::Login);
    ASSERT_EQ(screen->uiState, Main::Data::GetUiData::UiState::ImportPassword);
  }
  // ... the forgotten-password link: the reset code box.
  void ToForgetCodeStep() {
    ToLoginPasswordStep();
    server->SetNextCode(kCode);
    screen->OnClickForgetPassword();
    ASSERT_TRUE(SettleAnswer()) << log.Joined();
    ASSERT_EQ(screen->userState, Main::Data::GetUiData::UserState::Forget);
    ASSERT_EQ(screen->uiState, Main::Data::GetUiData::UiState::ImportOtp);
  }
  // ... the reset code accepted: the new-password box.
  void ToForgetPasswordStep() {
    ToForgetCodeStep();
    Type(kCode);
    screen->OnclickEnterBtn();
    ASSERT_TRUE(SettleAnswer()) << log.Joined();
    ASSERT_EQ(screen->userState, Main::Data::GetUiData::UserState::Forget);
    ASSERT_EQ(screen->uiState, Main::Data::GetUiData::UiState::ImportPassword);
  }
  // A stored token the stand-in accepts (the sample parent signed in).
  void StoreValidToken() {
    const int user = server->AddSampleUser();
    engine::PlayerPrefs::SetString("JwtKey", server->IssueToken(user));
  }

  engine::LogCapture log;
  std::unique_ptr<standin::RestStandIn> server;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<engine::ScriptedContentSystem> content;
  GameManager* manager = nullptr;
  EventSender::EventManager* events = nullptr;
  LevelDownloadManager* downloads = nullptr;
  // The screen under test; reads as empty once the games scene replaced the start scene (a use then fails the
  // test with MissingReferenceError instead of touching freed memory).
  engine::Ref<Main::Data::GetUiData> screen;
  CalendarHandler* picker = nullptr;  // the registration box's birthday and gender picker

 private:
  std::string dataDir_;
};

}  // namespace starttest
