// The start screen's start-up: configuration, user check, the server-down panel and its retry, the forced
// update, the version label and the hidden server panel, against the REST stand-in.
#include <gtest/gtest.h>

#include <string>

#include "account/start/start_settings.h"
#include "account/start/start_texts.h"
#include "levels/user_data.h"
#include "tests/account/start_fixture.h"
#include "tools/rest_standin/answers.h"

namespace {

using starttest::StartScreenFixture;
using Main::Data::GetUiData;
using ErrorMode = GetUiData::ErrorMode;

using StartUpTest = StartScreenFixture;

platform::Json ConfigAnswer(int errorCode, bool forceUpdate, const std::string& downloadLink) {
  platform::Json answer = standin::DefaultConfigAnswer(1'700'000'000);
  answer["error_code"] = errorCode;
  answer["message"] = "سرور در حال به روز رسانی است";
  answer["data"]["app_force_update"] = forceUpdate;
  // The entries are taken by reference; a copy would leave the answer unchanged. The link is
  // written both into the matching parameter and directly under data, so the two places never
  // disagree.
  for (platform::Json& entry : answer["data"]["Parameters"]) {
    if (entry["key"] == "app_download_link") entry["value"] = downloadLink;
  }
  answer["data"]["app_download_link"] = downloadLink;
  return answer;
}

TEST_F(StartUpTest, FirstRunWithoutATokenGoesToThePhoneEntryWithoutAUserCheck) {
  // No token is stored beforehand, and this alone decides that start-up skips the user check. The
  // request count below is read after the phone entry is reached, when a check would already have
  // been sent.
  ToPhoneEntry();
  EXPECT_TRUE(Shown(screen->rootUi));
  EXPECT_FALSE(Shown(screen->splashObj));
  EXPECT_FALSE(Waiting());
  EXPECT_EQ(screen->userState, GetUiData::UserState::Register);
  EXPECT_TRUE(Shown(screen->phoneBox));
  EXPECT_TRUE(EnterInteractable());
  EXPECT_EQ(RequestsTo("/api/v1/users/check"), 0);
  EXPECT_EQ(AnalyticsEvents("Config"), 1);
  EXPECT_EQ(manager->appConfig.errorCode, 0) << "the configuration is stored";
  EXPECT_EQ(screen->startBtnText->text(), account::start_texts::kStartCaption);
}

TEST_F(StartUpTest, ANonZeroErrorCodeWinsOverAForcedUpdateAndItsRetryQuits) {
  // With a valid token the next step would be a user check, so the count of zero below shows that
  // the error code stopped the start-up, not a missing token.
  StoreValidToken();
  // Error code 3 and the forced update are set together. The code must win: the server-down panel
  // shows and the update panel stays hidden.
  server->SetConfigAnswer(ConfigAnswer(3, true, "https://store.example/app"));
  MakeScreen();
  StepFrames(1);
  PressStartAndWaitForConfig();
  EXPECT_EQ(screen->errorMode, ErrorMode::InvalidConfig);
  EXPECT_TRUE(Shown(screen->serverDownObj));
  // In this mode the panel carries the server's own message and hides the usual notice, unlike the
  // failed requests in RetryTest, where the notice is shown.
  EXPECT_EQ(screen->configErr->text(), "سرور در حال به روز رسانی است");
  EXPECT_FALSE(Shown(screen->serverdownNoticeObj));
  EXPECT_FALSE(Shown(screen->fourceUpdateObj));
  EXPECT_FALSE(Shown(screen->rootUi));
  EXPECT_EQ(RequestsTo("/api/v1/users/check"), 0);
  // Retry has nothing to repeat here, because the server answered properly and refused. It asks
  // the application to quit instead, and still clears the error mode.
  screen->OnclickRetry();
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_EQ(screen->errorMode, ErrorMode::None);
}

// The name becomes the suffix of the test's name, and opens tells whether a press on the update
// button must reach Application.
struct ForcedUpdateCase {
  const char* name;
  const char* downloadLink;
  bool opens;
};

class ForcedUpdateTest : public StartScreenFixture, public ::testing::WithParamInterface<ForcedUpdateCase> {};

TEST_P(ForcedUpdateTest, StopsTheStartUpAndOpensOnlyAWebAddress) {
  StoreValidToken();
  // Error code 0 is needed to reach the update panel at all, since a non-zero code takes
  // precedence.
  server->SetConfigAnswer(ConfigAnswer(0, true, GetParam().downloadLink));
  MakeScreen();
  StepFrames(1);
  PressStartAndWaitForConfig();
  // The extra frames give a phone entry or user check that started by mistake time to appear
  // before their absence is checked.
  StepFrames(5);
  EXPECT_TRUE(Shown(screen->fourceUpdateObj));
  EXPECT_FALSE(screen->fourceUpdateText->text().empty());
  EXPECT_FALSE(Shown(screen->rootUi)) << "no phone entry";
  EXPECT_EQ(RequestsTo("/api/v1/users/check"), 0) << "no user check";

  // Pressing twice exposes a listener that was added more than once: one listener gives two opened
  // addresses, two listeners would give four.
  screen->fourceUpdatebtn->Press();
  screen->fourceUpdatebtn->Press();
  if (GetParam().opens) {
    EXPECT_EQ(engine::Application::openedUrls(),
              (std::vector<std::string>{GetParam().downloadLink, GetParam().downloadLink}))
        << "one listener, one page per press";
  } else {
    EXPECT_TRUE(engine::Application::openedUrls().empty());
  }
  EXPECT_TRUE(Shown(screen->fourceUpdateObj)) << "the panel stays";
}

// A link opens when it starts with http or https and has no blank in it. The refused cases each
// break one part of that: no text, another scheme, no scheme, or a blank inside an otherwise good
// address.
INSTANTIATE_TEST_SUITE_P(
    Links, ForcedUpdateTest,
    ::testing::Values(ForcedUpdateCase{"Https", "https://store.example/kidlearn", true},
                      ForcedUpdateCase{"Http", "http://store.example/kidlearn", true},
                      ForcedUpdateCase{"Empty", "", false},
                      ForcedUpdateCase{"Script", "javascript:alert(1)", false},
                      ForcedUpdateCase{"StoreScheme", "market://details?id=kidlearn", false},
                      ForcedUpdateCase{"Relative", "/download", false},
                      ForcedUpdateCase{"WithBlank", "https://store.example/a b", false}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(StartUpTest, AnAcceptedTokenIsCheckedReportedSignedInToPushAndLoadsTheGames) {
  StoreValidToken();
  MakeScreen();
  StepFrames(1);
  screen->OnclickStartBtn();
  // One press runs the configuration request, the user check and the change of scene in turn, so
  // the test steps until the last of them instead of counting frames.
  ASSERT_TRUE(StepUntil([&] { return GamesLoaded(); })) << log.Joined();
  EXPECT_EQ(RequestsTo("/api/v1/users/check"), 1);
  EXPECT_EQ(AnalyticsEvents("UserCheck"), 1);
  EXPECT_TRUE(manager->userdata.isCreateUser);
  // The push id is a single string with the number at its end. Here "0" stands before the sample
  // number; in the stored-user test below, prefix 44 and 7700900123 give 447700900123.
  EXPECT_EQ(world->GetService<analytics::SdkServices>().localPush()->UserId(),
            std::string("0") + standin::kSamplePhoneNumber);
}

TEST_F(StartUpTest, ARefusedTokenGoesBackToSignInAndStaysStored) {
  // The token is written directly instead of through StoreValidToken, so the server does not know
  // it and refuses the check.
  engine::PlayerPrefs::SetString("JwtKey", "stale-token");
  MakeScreen();
  StepFrames(1);
  screen->OnclickStartBtn();
  // Both conditions are needed: the request can be logged before its answer has been handled, and
  // the screen is settled only when it no longer waits.
  ASSERT_TRUE(StepUntil([&] { return RequestsTo("/api/v1/users/check") == 1 && !Waiting(); })) << log.Joined();
  EXPECT_TRUE(Shown(screen->rootUi));
  EXPECT_EQ(screen->userState, GetUiData::UserState::Register);
  EXPECT_EQ(screen->uiState, GetUiData::UiState::ImportPhoneNumber);
  EXPECT_FALSE(Shown(screen->serverDownObj));
  // A refusal leads back to sign-in without deleting the token, and the token's text must not turn
  // up in the log.
  EXPECT_EQ(engine::PlayerPrefs::GetString("JwtKey"), "stale-token");
  EXPECT_FALSE(log.Contains("stale-token"));
}

TEST_F(StartUpTest, AUserCheckWithoutAUserWhileNoneIsStoredGoesBackToThePhoneEntry) {
  MakeScreen();
  StepFrames(1);
  // No request was sent in this test, so the loading object is switched on by hand. The callback
  // then has something to clear, and the check for no waiting means something.
  screen->loadingObj->SetActive(true);
  ASSERT_FALSE(manager->userdata.isCreateUser);
  // The callback is called directly with a default UserData, which stands for an answer that
  // carries no user.
  screen->OnReciveUserCheck(::Data::User::UserData());
  StepFrames(2);
  EXPECT_FALSE(GamesLoaded());
  EXPECT_TRUE(Shown(screen->rootUi));
  EXPECT_FALSE(Waiting());
  EXPECT_EQ(screen->uiState, GetUiData::UiState::ImportPhoneNumber);
  EXPECT_EQ(AnalyticsEvents("UserCheck"), 0) << "nothing to report";
  EXPECT_TRUE(world->GetService<analytics::SdkServices>().localPush()->UserId().empty());
}

TEST_F(StartUpTest, AUserCheckWithoutAUserStillLoadsTheGamesWhenAUserWasStoredEarlierInTheRun) {
  MakeScreen();
  StepFrames(1);
  manager->userdata = ::Data::User::UserData::EmptyUser();  // a user stored by an earlier check of this run
  manager->userdata.prefix = "44";
  manager->userdata.phoneNumber = "7700900123";
  // The answer is as empty as in the test before; the difference is the user already held by the
  // manager. The id 447700900123 can therefore come only from that stored user.
  screen->OnReciveUserCheck(::Data::User::UserData());
  // The scene is read as pending, without stepping a frame, because the callback itself requests
  // the load.
  EXPECT_EQ(engine::SceneManager::pendingSceneName(), "Games");
  EXPECT_EQ(AnalyticsEvents("UserCheck"), 1);
  EXPECT_EQ(world->GetService<analytics::SdkServices>().localPush()->UserId(), "447700900123");
}

// ---- retry of each failed request ----------------------------------------------------------------------------

enum class Reach { Splash, SplashWithToken, PhoneTyped, RegisterCode, RegisterPassword, LoginPassword, ForgetCode,
                   ForgetCodeTyped };

// The path serves twice, to inject the fault and to count the requests, so it must be the path
// exactly as the server logs it.
struct RetryCase {
  const char* name;
  const char* path;     // the request that fails once with HTTP 500
  Reach reach;          // where the screen is when it is sent
  ErrorMode mode;
  bool signInUiAtRetry;  // the sign-in UI shows again when retry is pressed
};

class RetryTest : public StartScreenFixture, public ::testing::WithParamInterface<RetryCase> {
 protected:
  // Drives the screen to the case's step and sends the request (which fails).
  void ReachAndSend() {
    // Each branch ends right after sending and does not wait for the answer; the test does the
    // waiting. The fault must be injected before this runs, and being tied to one path it lets the
    // requests of earlier steps pass.
    switch (GetParam().reach) {
      case Reach::Splash:
      case Reach::SplashWithToken:
        // Both splash cases press the same button. The stored token is what makes start-up go on
        // from the configuration to the user check, so it has to be there before the screen is
        // made.
        if (GetParam().reach == Reach::SplashWithToken) StoreValidToken();
        MakeScreen();
        StepFrames(1);
        screen->OnclickStartBtn();
        return;
      case Reach::PhoneTyped:
        ToPhoneEntry();
        Type(kNewNumber);
        screen->OnclickEnterBtn();
        return;
      case Reach::RegisterCode:
        ToRegisterCodeStep();
        // The rules are accepted before the registration code is sent. The reset code in
        // ForgetCodeTyped goes out without this step.
        screen->OnclicAcceptRules();
        Type(kCode);
        screen->OnclickEnterBtn();
        return;
      case Reach::RegisterPassword:
        ToRegisterPasswordStep();
        // Registration needs a gender beside the four digits and is sent by SendPassword, whereas
        // the login password goes through the Enter button.
        picker->SelectGender(1);
        Type("1357");
        screen->SendPassword();
        return;
      case Reach::LoginPassword:
        ToLoginPasswordStep();
        Type(standin::kSamplePassword);
        screen->OnclickEnterBtn();
        return;
      case Reach::ForgetCode:
        ToLoginPasswordStep();
        screen->OnClickForgetPassword();
        return;
      case Reach::ForgetCodeTyped:
        ToForgetCodeStep();
        Type(kCode);
        screen->OnclickEnterBtn();
        return;
    }
  }
};

TEST_P(RetryTest, TheServerDownPanelRepeatsTheFailedRequestAsItWas) {
  const RetryCase& c = GetParam();
  // The fault is good for one request, so the repeat after retry meets a working server.
  server->Inject(standin::Failure::Status(500), 1, c.path);
  ReachAndSend();
  ASSERT_TRUE(StepUntil([&] { return Shown(screen->serverDownObj); })) << log.Joined();
  EXPECT_EQ(screen->errorMode, c.mode);
  EXPECT_FALSE(Shown(screen->rootUi));
  EXPECT_FALSE(Waiting());
  EXPECT_TRUE(Shown(screen->serverdownNoticeObj));
  EXPECT_EQ(screen->serverdownTryText->text(), account::start_texts::kRetryCaption);
  // Exactly one request has been sent when the panel shows, so nothing was repeated before the
  // player asked for it.
  ASSERT_EQ(RequestsTo(c.path), 1);

  screen->OnclickRetry();
  // These checks follow the press without a frame in between: retry itself has to clear the mode,
  // hide the panel and start waiting.
  EXPECT_EQ(screen->errorMode, ErrorMode::None);
  EXPECT_FALSE(Shown(screen->serverDownObj));
  EXPECT_TRUE(Waiting());
  EXPECT_EQ(Shown(screen->rootUi), c.signInUiAtRetry);
  ASSERT_TRUE(StepUntil([&] { return RequestsTo(c.path) == 2; })) << log.Joined();
  // The repeated request carries the same fields as the failed one.
  const auto requests = server->Requests();
  // Both pointers refer into the requests copy above, which must stay alive and unchanged while
  // they are used.
  const standin::LoggedRequest* first = nullptr;
  const standin::LoggedRequest* again = nullptr;
  for (const auto& r : requests) {
    // The first request with this path goes to first and a later one to again. With two matches,
    // first ends as the failed request and again as the repeat.
    if (r.path != c.path) continue;
    (first == nullptr ? first : again) = &r;
  }
  ASSERT_NE(again, nullptr);
  // Names and values are collected in the order sent, so a repeat with a missing, added or
  // reordered field fails the comparison as well as one with a changed value.
  auto fields = [](const standin::LoggedRequest& r) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& f : r.form) out.emplace_back(f.name, f.value);
    return out;
  };
  EXPECT_EQ(fields(*first), fields(*again));
  EXPECT_EQ(again->status, 200);
  ASSERT_TRUE(SettleAnswer()) << log.Joined();
  // Some cases end in the games. The panel is checked only where the flow is still on the start
  // screen.
  if (!GamesLoaded()) {
    EXPECT_FALSE(Shown(screen->serverDownObj));
  }
}

// The last value is false for Config and UserCheck, which fail before the sign-in UI has appeared,
// so retry has none to bring back. The other six requests are sent from that UI, and it must
// return with the retry.
INSTANTIATE_TEST_SUITE_P(
    EveryRequest, RetryTest,
    ::testing::Values(
        RetryCase{"Config", "/api/v1/apps/config", Reach::Splash, ErrorMode::Config, false},
        RetryCase{"UserCheck", "/api/v1/users/check", Reach::SplashWithToken, ErrorMode::UserCheck, false},
        RetryCase{"CodeRequest", "/api/v1/users/register", Reach::PhoneTyped, ErrorMode::ReqOtp, true},
        RetryCase{"CodeCheck", "/api/v1/users/register/confirm", Reach::RegisterCode, ErrorMode::CheckConfirm, true},
        RetryCase{"Registration", "/api/v1/users/register/complete", Reach::RegisterPassword, ErrorMode::Register,
                  true},
        RetryCase{"SignIn", "/api/v1/users/login", Reach::LoginPassword, ErrorMode::Login, true},
        RetryCase{"ResetRequest", "/api/v1/users/password/reset", Reach::ForgetCode, ErrorMode::Forget, true},
        RetryCase{"ResetCodeCheck", "/api/v1/users/password/reset/confirm", Reach::ForgetCodeTyped,
                  ErrorMode::PasswordCheckConfirm, true}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(StartUpTest, AFailedPasswordUpdateIsRepeatedAndThenSignsInWithTheNewPassword) {
  ToForgetPasswordStep();
  // The fault is set after the step is reached, so the reset requests that lead there are already
  // done. Status 503 must open the panel just as 500 does.
  server->Inject(standin::Failure::Status(503), 1, "/api/v1/users/password");
  Type("8642");
  screen->OnclickEnterBtn();
  ASSERT_TRUE(StepUntil([&] { return Shown(screen->serverDownObj); })) << log.Joined();
  EXPECT_EQ(screen->errorMode, ErrorMode::PasswordUpdate);
  screen->OnclickRetry();
  EXPECT_TRUE(Shown(screen->rootUi));
  // After the repeated update the screen signs in by itself; the test presses nothing more before
  // the games load.
  ASSERT_TRUE(StepUntil([&] { return GamesLoaded(); })) << log.Joined();
  EXPECT_TRUE(server->PasswordIs(standin::kSamplePrefix, standin::kSamplePhoneNumber, "8642"));
}

// ---- version label and the hidden server panel ---------------------------------------------------------------

TEST_F(StartUpTest, TheVersionLabelNamesTheDevelopmentServerUntilProductionIsChosen) {
  MakeScreen();
  StepFrames(1);
  // The expected label is put together from the manager's and the application's values, so a new
  // version number does not break the test.
  const std::string plain = manager->deviceConfig.abbreviation + " " + engine::Application::version();
  EXPECT_EQ(screen->versionTxt->text(), "Dev " + plain);
  screen->OnClickServerProduct();
  EXPECT_EQ(screen->versionTxt->text(), plain);
  EXPECT_EQ(manager->serverSelector, ServerSelector::Production);
  EXPECT_TRUE(Shown(screen->productimg));
  EXPECT_FALSE(Shown(screen->developimg));
  // Switching back shows that the choice can be undone: the "Dev " mark returns along with the
  // selector.
  screen->OnClickServerDevelop();
  EXPECT_EQ(screen->versionTxt->text(), "Dev " + plain);
  EXPECT_EQ(manager->serverSelector, ServerSelector::Develop);
}

TEST_F(StartUpTest, OnTheProductionServerTheVersionLabelIsPlain) {
  // The selector is set before the screen is made, so this covers the label written at start and
  // not the one written by the panel's buttons.
  manager->serverSelector = ServerSelector::Production;
  MakeScreen();
  StepFrames(1);
  EXPECT_EQ(screen->versionTxt->text(), manager->deviceConfig.abbreviation + " " + engine::Application::version());
}

TEST_F(StartUpTest, TheHiddenServerPanelNeedsAStoredNumberMatchingBothTriggers) {
  account::StartScreenSettings settings;
  // Two triggers are set: the stored prefix must equal 98 and the stored number must start with
  // 91. For example, 9121112233 qualifies, while 9351112233 fails on its second digit.
  settings.serverPanelPrefix = "98";
  settings.serverPanelPhoneStart = "91";
  account::StartScreenSettings::SetCurrent(settings);
  struct Case {
    const char* name;
    const char* prefix;  // nullptr: not stored
    const char* phone;
    bool panel;
  };
  for (const Case& c : {Case{"NothingStored", nullptr, nullptr, false}, Case{"PrefixOnly", "98", nullptr, false},
                        Case{"Matching", "98", "9121112233", true}, Case{"OtherPrefix", "44", "9121112233", false},
                        Case{"OtherStart", "98", "9351112233", false}}) {
    SCOPED_TRACE(c.name);
    // Stored values outlive the screen, so each case starts from an empty store; otherwise a
    // number from the case before could open the panel.
    engine::PlayerPrefs::DeleteAll();
    // A null field leaves the key absent, which is a different state from a stored empty text.
    if (c.prefix != nullptr) engine::PlayerPrefs::SetString("prefixKey", c.prefix);
    if (c.phone != nullptr) engine::PlayerPrefs::SetString("phoneNumberKey", c.phone);
    MakeScreen();
    StepFrames(1);
    EXPECT_EQ(Shown(screen->panelSelectServer), c.panel);
    // The development marker depends on a stored number alone, so it shows for OtherPrefix and
    // OtherStart too, although the panel stays hidden there.
    EXPECT_EQ(Shown(screen->developimg), c.phone != nullptr) << "the markers follow the stored number";
    // The old screen is destroyed and given a frame to go, so the next round checks a newly
    // started screen on its own.
    engine::GameObject::Destroy(&screen->gameObject());
    StepFrames(1);
  }
  // The settings are shared by the whole process; resetting them keeps the triggers from leaking
  // into later tests.
  account::StartScreenSettings::SetCurrent({});
}

}  // namespace
