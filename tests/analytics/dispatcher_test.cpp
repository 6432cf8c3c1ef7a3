// The event dispatcher: every report reaches the analytics and push stand-ins with the exact names, keys and
// "True"/"False" texts; the reports that read the user record skip that part without a user.
#include <algorithm>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "app/shared_preferences_keys.h"
#include "engine/prefs.h"
#include "support/analytics_world.h"

namespace {

using analytics_test::AnalyticsWorldTest;
using EventSender::EventManager;

// One report and the full list of lines it must leave with each SDK. The texts are parsed before
// they are compared, so spacing and key order inside an object do not matter, but the order and
// number of lines do; "[]" demands that the SDK gets no call.
struct ForwardCase {
  const char* name;
  // Takes the dispatcher as an argument because the table is built before a fixture, and so a
  // dispatcher, exists.
  std::function<void(EventManager&)> report;
  const char* analyticsLines;  // JSON array of the analytics SDK's log lines
  const char* pushLines;       // JSON array of the push SDK's log lines
};

// The rows run without a user record, so UserCheck sends no gender and ChabokLogin sends nothing.
// The two SDKs are given different texts for some reports and neither list can be derived from the
// other: register is "sign_up" for analytics and "Register" for push, and the confirm-code report
// uses checkConfirmCode_result as a parameter key in one and as the event name in the other.
const ForwardCase kForwardCases[] = {
    {"Config", [](EventManager& e) { e.AnalyticsConfig(); },
     R"([{"sdk":"analytics","op":"LogEvent","name":"Config","params":{}}])",
     R"([{"sdk":"push","op":"Track","event":"Config","data":{}}])"},
    {"UserCheckWithoutUser", [](EventManager& e) { e.AnalyticsUserCheck(); },
     R"([{"sdk":"analytics","op":"LogEvent","name":"UserCheck","params":{}}])",
     R"([{"sdk":"push","op":"Track","event":"UserCheck","data":{}}])"},
    {"RequestOtp", [](EventManager& e) { e.AnalyticsReqOtp(); },
     R"([{"sdk":"analytics","op":"LogEvent","name":"RequestOtp","params":{}}])",
     R"([{"sdk":"push","op":"Track","event":"Request Otp","data":{}}])"},
    {"CheckConfirmTrue", [](EventManager& e) { e.AnalyticsCheckConfirm(true); },
     R"([{"sdk":"analytics","op":"LogEvent","name":"CheckConfirmCode","params":{"checkConfirmCode_result":"True"}}])",
     R"([{"sdk":"push","op":"Track","event":"checkConfirmCode_result","data":{"CheckConfirmCode":"True"}}])"},
    {"CheckConfirmFalse", [](EventManager& e) { e.AnalyticsCheckConfirm(false); },
     R"([{"sdk":"analytics","op":"LogEvent","name":"CheckConfirmCode","params":{"checkConfirmCode_result":"False"}}])",
     R"([{"sdk":"push","op":"Track","event":"checkConfirmCode_result","data":{"CheckConfirmCode":"False"}}])"},
    {"RegisterOnAFreshInstall", [](EventManager& e) { e.AnalyticsRegister(); },
     R"([{"sdk":"analytics","op":"LogEvent","name":"sign_up","params":{}}])",
     R"([{"sdk":"push","op":"Track","event":"Register","data":{}}])"},
    {"LoginGoesToAnalyticsOnly", [](EventManager& e) { e.AnalyticsLogin(); },
     R"([{"sdk":"analytics","op":"LogEvent","name":"login","params":{}}])", "[]"},
    {"Forget", [](EventManager& e) { e.AnalyticsForget(); },
     R"([{"sdk":"analytics","op":"LogEvent","name":"ClickForget","params":{}}])",
     R"([{"sdk":"push","op":"Track","event":"ClickForget","data":{}}])"},
    {"PasswordReqTrue", [](EventManager& e) { e.AnalyticsPasswordReq(true); },
     R"([{"sdk":"analytics","op":"LogEvent","name":"PasswordReq","params":{"passwordReq_result":"True"}}])",
     R"([{"sdk":"push","op":"Track","event":"PasswordReq","data":{"passwordReq_result":"True"}}])"},
    {"PasswordReqFalse", [](EventManager& e) { e.AnalyticsPasswordReq(false); },
     R"([{"sdk":"analytics","op":"LogEvent","name":"PasswordReq","params":{"passwordReq_result":"False"}}])",
     R"([{"sdk":"push","op":"Track","event":"PasswordReq","data":{"passwordReq_result":"False"}}])"},
    {"PasswordCheckConfirmTrue", [](EventManager& e) { e.AnalyticsPasswordCheckConfirm(true); },
     R"([{"sdk":"analytics","op":"LogEvent","name":"PasswordCheckConfirm","params":{"passwordCheckConfirm_result":"True"}}])",
     R"([{"sdk":"push","op":"Track","event":"PasswordCheckConfirm","data":{"passwordCheckConfirm_result":"True"}}])"},
    {"PasswordCheckConfirmFalse", [](EventManager& e) { e.AnalyticsPasswordCheckConfirm(false); },
     R"([{"sdk":"analytics","op":"LogEvent","name":"PasswordCheckConfirm","params":{"passwordCheckConfirm_result":"False"}}])",
     R"([{"sdk":"push","op":"Track","event":"PasswordCheckConfirm","data":{"passwordCheckConfirm_result":"False"}}])"},
    {"PasswordUpdateTrue", [](EventManager& e) { e.AnalyticsPasswordUpdate(true); },
     R"([{"sdk":"analytics","op":"LogEvent","name":"PasswordPasswordUpdate","params":{"passwordPasswordUpdate_result":"True"}}])",
     R"([{"sdk":"push","op":"Track","event":"PasswordPasswordUpdate","data":{"passwordPasswordUpdate_result":"True"}}])"},
    {"PasswordUpdateFalse", [](EventManager& e) { e.AnalyticsPasswordUpdate(false); },
     R"([{"sdk":"analytics","op":"LogEvent","name":"PasswordPasswordUpdate","params":{"passwordPasswordUpdate_result":"False"}}])",
     R"([{"sdk":"push","op":"Track","event":"PasswordPasswordUpdate","data":{"passwordPasswordUpdate_result":"False"}}])"},
    {"AdLoaded", [](EventManager& e) { e.OnAdLoadedInterstitial(); },
     R"([{"sdk":"analytics","op":"LogEvent","name":"AdLoadedInterstitial","params":{}}])", "[]"},
    {"AdFailedToLoad", [](EventManager& e) { e.OnAdFailedToLoadInterstitial(); },
     R"([{"sdk":"analytics","op":"LogEvent","name":"AdFailedToLoadInterstitial","params":{}}])", "[]"},
    {"AdOpening", [](EventManager& e) { e.OnAdOpeningInterstitial(); },
     R"([{"sdk":"analytics","op":"LogEvent","name":"AdOpeningInterstitial","params":{}}])", "[]"},
    {"AdClosed", [](EventManager& e) { e.OnAdClosedInterstitial(); },
     R"([{"sdk":"analytics","op":"LogEvent","name":"AdClosedInterstitial","params":{}}])", "[]"},
    {"AdLeavingApplication", [](EventManager& e) { e.OnAdLeavingApplicationInterstitial(); },
     R"([{"sdk":"analytics","op":"LogEvent","name":"AdLeavingApplicationInterstitial","params":{}}])", "[]"},
    {"ChabokLoginWithoutUserSignsNobodyIn", [](EventManager& e) { e.ChabokLogin(); }, "[]", "[]"},
};

// AnalyticsWorldTest already is a ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ForwardingTable : public AnalyticsWorldTest, public ::testing::WithParamInterface<ForwardCase> {};

TEST_P(ForwardingTable, ReachesEachServiceWithItsOwnNamesAndNothingElse) {
  // StartScene drops the set-up's records, so the lists below hold only what the report caused.
  StartScene();
  GetParam().report(*events);
  EXPECT_EQ(Lines("analytics"), nlohmann::json::parse(GetParam().analyticsLines));
  EXPECT_EQ(Lines("push"), nlohmann::json::parse(GetParam().pushLines));
  // The messaging lines sit in the same log as the analytics ones and are told apart by their
  // "sdk" value, so they need a check of their own.
  EXPECT_EQ(Lines("messaging"), nlohmann::json::array());
  EXPECT_EQ(Lines("ads"), nlohmann::json::array());
}

INSTANTIATE_TEST_SUITE_P(Reports, ForwardingTable, ::testing::ValuesIn(kForwardCases),
                         [](const ::testing::TestParamInfo<ForwardCase>& param) { return param.param.name; });

class DispatcherTest : public AnalyticsWorldTest {};

// Gender "2" of the first child becomes "Girl"; the second child has none and leaves no trace. The
// two reports place it differently: register sets it as an analytics property before logging
// sign_up, the user check sends it to push after its Track. Whole lists are compared, so this
// order is part of the expectation.
TEST_F(DispatcherTest, TheFirstChildsGenderGoesWithRegisterAndUserCheck) {
  StartScene();
  SetUser(analytics_test::UserWithChildren("98", "9121234567", {R"({"id": 3, "gender": "2"})", R"({"id": 4})"}));
  events->AnalyticsRegister();
  events->AnalyticsUserCheck();
  EXPECT_EQ(Lines("analytics"), nlohmann::json::parse(R"([
      {"sdk":"analytics","op":"SetUserProperty","name":"Sex","value":"Girl"},
      {"sdk":"analytics","op":"LogEvent","name":"sign_up","params":{}},
      {"sdk":"analytics","op":"LogEvent","name":"UserCheck","params":{}}])"));
  EXPECT_EQ(Lines("push"), nlohmann::json::parse(R"([
      {"sdk":"push","op":"Track","event":"Register","data":{}},
      {"sdk":"push","op":"Track","event":"UserCheck","data":{}},
      {"sdk":"push","op":"SetUserAttributes","attributes":{"Sex":"Girl"}}])"));
}

TEST_F(DispatcherTest, AUserWithoutChildrenListsOneGuestWhoseGenderIsNotSet) {
  StartScene();
  // An empty players list still yields one child entry, the guest, so the report has a first child
  // to read and sends "NotSet" rather than leaving the attribute out.
  SetUser(analytics_test::UserWithChildren("98", "9121234567", {}));
  events->AnalyticsUserCheck();
  EXPECT_EQ(Lines("push").back(),
            nlohmann::json::parse(R"({"sdk":"push","op":"SetUserAttributes","attributes":{"Sex":"NotSet"}})"));
}

TEST_F(DispatcherTest, ReportsBeforeTheDispatcherStartsReachNobodyAndDoNotFail) {
  manager = world.CreateGameObject("GameManager")->AddComponent<GameManager>();
  // No frame runs in this test: adding the component is enough to make it the instance, but its
  // wrappers are not made yet, so each report below must cope with their absence.
  events = world.CreateGameObject("EventManager")->AddComponent<EventManager>();
  ASSERT_EQ(EventManager::Instance(), events);
  events->AnalyticsConfig();
  events->AnalyticsCheckConfirm(true);
  events->ChabokLogin();
  events->StartChabok();
  EXPECT_EQ(Lines("analytics"), nlohmann::json::array());
  EXPECT_EQ(Lines("push"), nlohmann::json::array());
}

TEST_F(DispatcherTest, ASecondDispatcherDestroysItsOwnObjectAndMakesNoWrappers) {
  StartScene();
  EventManager* second = world.CreateGameObject("EventManager copy")->AddComponent<EventManager>();
  // A Ref turns false once its object is destroyed, whereas `second` must not be touched after the
  // frames below.
  engine::Ref<engine::GameObject> secondObject(&second->gameObject());
  // Two frames are what a first dispatcher needs for its dependency check and set-up, so a second
  // set-up would show by now.
  Frames(2);
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(EventManager::Instance(), events);
  EXPECT_EQ(Ops("analytics"), std::vector<std::string>{}) << "no second dependency check or set-up";
  EXPECT_EQ(Ops("push"), std::vector<std::string>{});
  events->AnalyticsConfig();
  EXPECT_EQ(Lines("analytics").size(), 1u);
}

TEST_F(DispatcherTest, AnalyticsSetUpRunsOnceAfterAnAvailableDependencyCheck) {
  // Stored before the dispatcher exists, because the set-up reads them to form the user id: "98"
  // and "9121234567" are joined to "989121234567", without the leading 0 the push sign-in uses.
  engine::PlayerPrefs::SetString(SharedPreferencesKeys::prefixKey, "98");
  engine::PlayerPrefs::SetString(SharedPreferencesKeys::phoneNumberKey, "9121234567");
  // Built by hand instead of with StartScene, which would clear the very records checked here.
  manager = world.CreateGameObject("GameManager")->AddComponent<GameManager>();
  manager->storeId = StoreId::CafeBazar;
  events = world.CreateGameObject("EventManager")->AddComponent<EventManager>();
  // After one frame only the request is recorded; its outcome arrives with the next frame, and the
  // set-up runs from there.
  Frames(1);
  EXPECT_EQ(Ops("analytics"), std::vector<std::string>{"CheckDependencies"});
  Frames(1);
  // UserType is "Guest" because no sign-in token is stored, and the session timeout is 1800
  // seconds, half an hour.
  EXPECT_EQ(Lines("analytics"), nlohmann::json::parse(R"([
      {"sdk":"analytics","op":"CheckDependencies"},
      {"sdk":"analytics","op":"OnDependencyCheck","status":"Available"},
      {"sdk":"analytics","op":"SetAnalyticsCollectionEnabled","enabled":true},
      {"sdk":"analytics","op":"SetUserProperty","name":"sign_up_method","value":"PhoneNumber"},
      {"sdk":"analytics","op":"SetUserProperty","name":"StoreName","value":"CafeBazar"},
      {"sdk":"analytics","op":"SetUserProperty","name":"UserType","value":"Guest"},
      {"sdk":"analytics","op":"SetUserId","userId":"989121234567"},
      {"sdk":"analytics","op":"SetSessionTimeout","seconds":1800}])"));
  EXPECT_EQ(Ops("messaging"), (std::vector<std::string>{"AddTokenListener", "AddMessageListener",
                                                        "RequestNotificationPermission"}));
  EXPECT_EQ(events->firebase->dependencyStatus, platform::sdk::DependencyStatus::kAvailable);

  // Signing in later in the run changes none of it.
  engine::PlayerPrefs::SetString(SharedPreferencesKeys::JwtKey, "a-sign-in-token");
  // Starts from an empty log, so that a set-up repeated within the three frames would show up
  // beside the one LogEvent.
  ClearRecords();
  Frames(3);
  events->AnalyticsLogin();
  EXPECT_EQ(Ops("analytics"), std::vector<std::string>{"LogEvent"});
}

TEST_F(DispatcherTest, AStoredSignInTokenMakesTheUserTypeMemberAndTheTokenIsNotPassedOn) {
  // Must be stored before the frames run, since the user type is settled once, during set-up.
  engine::PlayerPrefs::SetString(SharedPreferencesKeys::JwtKey, "a-sign-in-token");
  manager = world.CreateGameObject("GameManager")->AddComponent<GameManager>();
  events = world.CreateGameObject("EventManager")->AddComponent<EventManager>();
  Frames(2);
  const nlohmann::json lines = Lines("analytics");
  EXPECT_NE(std::find(lines.begin(), lines.end(), nlohmann::json::parse(
                R"({"sdk":"analytics","op":"SetUserProperty","name":"UserType","value":"Member"})")),
            lines.end())
      << lines.dump();
  // Searching the dumped array covers each name and value of the lines at once.
  EXPECT_EQ(lines.dump().find("a-sign-in-token"), std::string::npos);
}

TEST_F(DispatcherTest, AnUnavailableSdkGetsNoSetUpButStillGetsTheReports) {
  // Set before StartScene, whose frames already run the dependency check and fix the outcome.
  sdks().localAnalytics()->SetDependencyOutcome(platform::sdk::DependencyStatus::kUnavailableMissing);
  StartScene();
  EXPECT_EQ(events->firebase->dependencyStatus, platform::sdk::DependencyStatus::kUnavailableMissing);
  events->AnalyticsConfig();
  EXPECT_EQ(Lines("analytics"), nlohmann::json::parse(R"([{"sdk":"analytics","op":"LogEvent","name":"Config","params":{}}])"));
  sdks().localAnalytics()->RaiseToken("never-listened-to");
  Frames(1);
  EXPECT_TRUE(tokenSends.empty()) << "without the set-up nobody listens for tokens";
}

TEST_F(DispatcherTest, EachTokenReportIsStoredAndSentAndNeverLoggedOrRecorded) {
  StartScene();
  const std::string token = "fcm-token-AAAA:bbbb/cccc+dddd";
  sdks().localAnalytics()->RaiseToken(token);
  // The same token a second time is not filtered out: two reports give two sends, while
  // deviceConfig keeps the one value.
  sdks().localAnalytics()->RaiseToken(token);
  // Raised tokens are handed to listeners when a frame pumps the SDKs, so nothing has been sent
  // before this.
  Frames(1);
  EXPECT_EQ(tokenSends, (std::vector<std::string>{token, token}));
  EXPECT_EQ(manager->deviceConfig.fcmToken, token);
  EXPECT_FALSE(log.Contains(token)) << log.Joined();
  for (const char* sdk : {"analytics", "messaging", "push", "ads"}) {
    EXPECT_EQ(Lines(sdk).dump().find(token), std::string::npos) << sdk;
  }
}

TEST_F(DispatcherTest, AReferralIsWrittenToTheEngineLog) {
  StartScene();
  sdks().localPush()->RaiseReferral({"campaign-42", {}});
  Frames(1);
  EXPECT_TRUE(log.Contains("campaign-42 referralId")) << log.Joined();
}

TEST_F(DispatcherTest, StartChabokMarksThePushServiceStarted) {
  StartScene();
  ASSERT_NE(events->chabokManager, nullptr);
  // Cleared first, or the check below would pass on the value left by the start of the scene.
  events->chabokManager->isActiveChabok = false;
  events->StartChabok();
  EXPECT_TRUE(events->chabokManager->isActiveChabok);
  EXPECT_TRUE(events->chabokManager->isGetChabok);
  EXPECT_EQ(events->chabokManager->chabokPush, &sdks().push());
}

TEST_F(DispatcherTest, DestroyingTheDispatcherDropsItsListenersAndPendingCompletions) {
  manager = world.CreateGameObject("GameManager")->AddComponent<GameManager>();
  events = world.CreateGameObject("EventManager")->AddComponent<EventManager>();
  // Lets the set-up finish so that the token listener is in place; without it no send would happen
  // and the test would prove nothing.
  Frames(2);
  // Raised but not delivered yet, so the object is destroyed with a token still on its way; the
  // frames after that must not hand it to the dead dispatcher.
  sdks().localAnalytics()->RaiseToken("late-token");
  engine::Object::DestroyImmediate(&events->gameObject());
  Frames(2);
  EXPECT_TRUE(tokenSends.empty());
  // The instance must be cleared with its object, otherwise callers would get a dangling pointer.
  EXPECT_EQ(EventManager::Instance(), nullptr);
}

}  // namespace
