// Interstitial ads between levels: the policy table (child state x flag x threshold x the dispatcher's activity
// time) applied through the dispatcher to the ads stand-in, and the life of the one interstitial: loaded once,
// kept across level picks, replaced after it was shown or failed.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/ad_policy.h"
#include "support/analytics_world.h"

namespace {

using Data::User::PlayerState;

// Counts exact operation names, so "Load" does not also count "OnAdLoaded". The cast to int lets
// the result be compared with plain literals without a signedness warning.
int CountOf(const std::vector<std::string>& ops, const std::string& op) {
  return static_cast<int>(std::count(ops.begin(), ops.end(), op));
}

bool WasShown(const nlohmann::json& adsLines) {
  for (const nlohmann::json& line : adsLines) {
    // A "Show" record alone is not enough, since it can carry shown as false. The op is tested
    // first because records of other operations need not have a shown field, and reading a missing
    // key of a const json value is not allowed.
    if (line["op"] == "Show" && line["shown"] == true) return true;
  }
  return false;
}

class AdsTest : public analytics_test::AnalyticsWorldTest {
 protected:
  // A guest child (a user without children) with guest ads on, shown from an activity time of `threshold`.
  void GuestWithAds(int threshold, int activity) {
    // The empty child list makes the user a guest. The helper writes through manager and events,
    // so the scene must be started before it is called.
    SetUser(analytics_test::UserWithChildren("98", "9121234567", {}));
    manager->appConfig.isActiveGuestAd = true;
    manager->appConfig.adsGuestConfig = threshold;
    events->activityTimeInGame = activity;
  }
};

// Requested and shown are separate results because an ad may be loaded at the pick and still be
// held back at the level's end.
struct PolicyCase {
  const char* name;
  PlayerState state;
  bool guestAd;
  int guestThreshold;
  bool customerAd;
  int customerThreshold;
  int activity;
  bool requested;
  bool shown;
};

// A request depends on the child's state and that state's flag. Showing also needs a threshold
// above zero and an activity time that has reached it: 3 against 3 shows, 5 against 6 does not,
// and thresholds 0 and -1 never show although 5 is larger.
const PolicyCase kPolicyCases[] = {
    {"GuestShownAboveThreshold", PlayerState::Guest, true, 3, false, 0, 5, true, true},
    {"GuestShownAtThreshold", PlayerState::Guest, true, 3, false, 0, 3, true, true},
    {"GuestBelowThresholdLoadsButNeverShows", PlayerState::Guest, true, 6, false, 0, 5, true, false},
    {"GuestThresholdZeroLoadsButNeverShows", PlayerState::Guest, true, 0, false, 0, 5, true, false},
    {"GuestNegativeThresholdNeverShows", PlayerState::Guest, true, -1, false, 0, 5, true, false},
    {"GuestFlagOffNothing", PlayerState::Guest, false, 1, true, 1, 5, false, false},
    {"CustomerShown", PlayerState::Customer, false, 0, true, 2, 2, true, true},
    {"CustomerUsesItsOwnThreshold", PlayerState::Customer, true, 1, true, 0, 5, true, false},
    {"CustomerFlagOffNothing", PlayerState::Customer, true, 1, false, 1, 5, false, false},
    {"OtherStateNever", PlayerState::None, true, 1, true, 1, 5, false, false},
};

class AdPolicyTable : public AdsTest, public ::testing::WithParamInterface<PolicyCase> {};

TEST_P(AdPolicyTable, RequestsAtThePickAndShowsAtTheEnd) {
  const PolicyCase& c = GetParam();
  StartScene();
  // The user needs one child so that players[0] exists; its state is then overwritten with the
  // state of the case.
  SetUser(analytics_test::UserWithChildren("98", "9121234567", {R"({"id": 1})"}));
  manager->userdata.players[0].playerState = c.state;
  manager->appConfig.isActiveGuestAd = c.guestAd;
  manager->appConfig.adsGuestConfig = c.guestThreshold;
  manager->appConfig.isActiveCustomerAd = c.customerAd;
  manager->appConfig.adsCustomerConfig = c.customerThreshold;
  events->activityTimeInGame = c.activity;

  // The two policy functions are checked on their own first, so a failure tells a wrong rule apart
  // from a dispatcher that applies the rule wrongly.
  EXPECT_EQ(analytics::ShouldRequestAd(c.state, manager->appConfig), c.requested);
  EXPECT_EQ(analytics::ShouldShowAd(c.state, manager->appConfig, c.activity), c.shown);

  events->RequestAd();
  // The load finishes during a frame. Without this step the show below would find no loaded ad,
  // and the cases that expect one would fail.
  Frames(1);
  events->ShoAd();
  Frames(2);
  const std::vector<std::string> ops = Ops("ads");
  EXPECT_EQ(CountOf(ops, "Load"), c.requested ? 1 : 0);
  EXPECT_EQ(CountOf(ops, "OnAdLoaded"), c.requested ? 1 : 0);
  EXPECT_EQ(WasShown(Lines("ads")), c.shown);
  EXPECT_EQ(CountOf(ops, "OnAdClosed"), c.shown ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(States, AdPolicyTable, ::testing::ValuesIn(kPolicyCases),
                         [](const ::testing::TestParamInfo<PolicyCase>& param) { return param.param.name; });

TEST_F(AdsTest, ALoadedAdIsKeptAcrossPicksUntilALevelEndShowsIt) {
  StartScene();
  GuestWithAds(1, 1);
  events->RequestAd();
  Frames(1);
  // These picks come after the load has finished and must reuse the ad: still one interstitial,
  // one load and nothing destroyed.
  events->RequestAd();
  events->RequestAd();
  Frames(1);
  std::vector<std::string> ops = Ops("ads");
  EXPECT_EQ(CountOf(ops, "CreateInterstitial"), 1);
  EXPECT_EQ(CountOf(ops, "Load"), 1);
  EXPECT_EQ(CountOf(ops, "Destroy"), 0);

  events->ShoAd();
  Frames(2);
  // The whole list is compared, so the order loaded, opening, closed is checked, and also that no
  // further event was sent.
  EXPECT_EQ(Lines("analytics"), nlohmann::json::parse(R"([
      {"sdk":"analytics","op":"LogEvent","name":"AdLoadedInterstitial","params":{}},
      {"sdk":"analytics","op":"LogEvent","name":"AdOpeningInterstitial","params":{}},
      {"sdk":"analytics","op":"LogEvent","name":"AdClosedInterstitial","params":{}}])"));
  for (const char* name : {"OnAdLoadedInterstitial", "OnAdOpeningInterstitial", "OnAdClosedInterstitial"}) {
    EXPECT_EQ(log.Count(name), 1) << name << "\n" << log.Joined();
  }

  // A shown ad is replaced at the next pick; a level end without a loaded ad shows nothing.
  events->ShoAd();
  events->RequestAd();
  Frames(1);
  ops = Ops("ads");
  EXPECT_EQ(CountOf(ops, "CreateInterstitial"), 2);
  EXPECT_EQ(CountOf(ops, "Load"), 2);
  EXPECT_EQ(CountOf(ops, "Show"), 1) << "ShoAd without a loaded ad asks the SDK for nothing";
}

TEST_F(AdsTest, ASecondPickWhileTheAdLoadsKeepsThatLoad) {
  StartScene();
  GuestWithAds(1, 1);
  events->RequestAd();
  // No frame runs between the two picks, so the first load is still under way when the second
  // arrives. Replacing it would show up as a second load.
  events->RequestAd();
  Frames(1);
  const std::vector<std::string> ops = Ops("ads");
  EXPECT_EQ(CountOf(ops, "Load"), 1);
  EXPECT_EQ(CountOf(ops, "OnAdLoaded"), 1);
  EXPECT_TRUE(ads->interstitialAd->IsLoaded());
}

TEST_F(AdsTest, EveryLoadAsksForTheChildDirectedRequestOfTheConfiguredUnit) {
  const platform::Json settings = platform::Json::parse(R"({"ads": {"interstitialUnitId": "unit-from-settings"}})");
  // The settings are applied before the scene starts, so the wrapper already finds the new unit id
  // when it loads.
  ASSERT_TRUE(GoogleAds::ApplySettings(platform::JsonView(settings)));
  StartScene();
  GuestWithAds(1, 1);
  events->RequestAd();
  const nlohmann::json lines = Lines("ads");
  // No frame has run since the request, so the load is still the newest record; after a frame, its
  // loaded callback would be the last one.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), nlohmann::json::parse(R"({"sdk":"ads","op":"Load","interstitial":1,
      "adUnitId":"unit-from-settings","request":{"childDirected":true,"keywords":["game"],"gender":"Male",
      "birthday":"2010-01-01","extras":{"color_bg":"9B30FF"}}})"));
}

TEST_F(AdsTest, SettingsWithoutATextUnitIdChangeNothing) {
  // The texts cover a missing ads object, a missing id, an id that is a number and a root that is
  // not an object. Each must be refused and leave the earlier id in place, and the number 5 is not
  // turned into text.
  for (const char* text : {R"({})", R"({"ads": {}})", R"({"ads": {"interstitialUnitId": 5}})", R"([1])"}) {
    SCOPED_TRACE(text);
    const platform::Json settings = platform::Json::parse(text);
    EXPECT_FALSE(GoogleAds::ApplySettings(platform::JsonView(settings)));
    EXPECT_EQ(GoogleAds::InterstitialUnitId(), "test-interstitial-unit");
  }
}

TEST_F(AdsTest, AFailedLoadIsReportedAndReplacedOnlyAtTheNextPick) {
  StartScene();
  GuestWithAds(1, 1);
  // The failure is armed before the pick, because it applies to the next load that is started.
  sdks().localAds()->FailNextLoad();
  events->RequestAd();
  Frames(2);
  EXPECT_EQ(Lines("analytics"), nlohmann::json::parse(
                                    R"([{"sdk":"analytics","op":"LogEvent","name":"AdFailedToLoadInterstitial","params":{}}])"));
  EXPECT_EQ(CountOf(Ops("ads"), "Load"), 1) << "nothing retries by itself";
  // A failed ad counts as not loaded, so the level's end shows nothing.
  events->ShoAd();
  EXPECT_FALSE(WasShown(Lines("ads")));
  events->RequestAd();
  Frames(1);
  const std::vector<std::string> ops = Ops("ads");
  // Two interstitials but a single loaded callback: the first belongs to the failed load, the
  // second to its replacement.
  EXPECT_EQ(CountOf(ops, "CreateInterstitial"), 2);
  EXPECT_EQ(CountOf(ops, "OnAdLoaded"), 1);
}

TEST_F(AdsTest, ASignedInChildWithAdsOffGetsNoShowEvenWithAnAdLoaded) {
  StartScene();
  GuestWithAds(1, 1);
  events->RequestAd();
  Frames(1);
  ASSERT_TRUE(ads->interstitialAd->IsLoaded());
  // The player changes while the guest's ad is still loaded. Threshold 1 and activity 1 would
  // allow a show, so the customer flag alone must stop it.
  SetUser(analytics_test::UserWithChildren("98", "9121234567", {R"({"id": 9})"}));
  manager->appConfig.isActiveCustomerAd = false;
  manager->appConfig.adsCustomerConfig = 1;
  // The records of the guest's load are dropped here, so the empty list below speaks only of the
  // calls after the change.
  ClearRecords();
  events->RequestAd();
  events->ShoAd();
  Frames(2);
  EXPECT_EQ(Ops("ads"), std::vector<std::string>{});
  EXPECT_TRUE(ads->interstitialAd->IsLoaded());
}

TEST_F(AdsTest, WithoutASelectedChildOrAnAdsWrapperNothingHappens) {
  StartScene();
  GuestWithAds(1, 1);
  struct Setting {
    const char* name;
    int selectedPlayerIndex;
  };
  // The guest settings allow ads, so the bad index alone must stop both calls, on either side of
  // the list.
  for (Setting setting : {Setting{"IndexPastTheList", 1}, Setting{"NegativeIndex", -1}}) {
    SCOPED_TRACE(setting.name);
    manager->userdata.selectedPlayerIndex = setting.selectedPlayerIndex;
    events->RequestAd();
    events->ShoAd();
    Frames(1);
    EXPECT_EQ(Ops("ads"), std::vector<std::string>{});
  }
  manager->userdata = Data::User::UserData();  // no user at all
  events->RequestAd();
  events->ShoAd();
  EXPECT_EQ(Ops("ads"), std::vector<std::string>{});

  // The valid guest is put back, so that the missing wrapper is the one thing left that can keep
  // the ads quiet.
  GuestWithAds(1, 1);
  // The immediate form is used because the instance must be gone on the next line, before another
  // frame runs.
  engine::Object::DestroyImmediate(&ads->gameObject());
  ASSERT_EQ(GoogleAds::Instance(), nullptr);
  events->RequestAd();
  events->ShoAd();
  Frames(1);
  EXPECT_EQ(Ops("ads"), std::vector<std::string>{});
}

TEST_F(AdsTest, WithoutAGameManagerNothingHappens) {
  // The two components are created by hand instead of through StartScene, which leaves the world
  // without a GameManager.
  events = world.CreateGameObject("EventManager")->AddComponent<EventSender::EventManager>();
  ads = world.CreateGameObject("GoogleAds")->AddComponent<GoogleAds>();
  Frames(2);
  // The frames before this let the wrapper start up; its records are cleared so that they do not
  // count against the calls below.
  ClearRecords();
  ASSERT_EQ(GameManager::Instance(), nullptr);
  events->RequestAd();
  events->ShoAd();
  events->ChabokLogin();
  events->AnalyticsRegister();
  events->AnalyticsUserCheck();
  Frames(1);
  EXPECT_EQ(Ops("ads"), std::vector<std::string>{});
  // Of the five calls, AnalyticsRegister and AnalyticsUserCheck each leave one analytics event and
  // one push record. The ad calls and ChabokLogin leave none.
  EXPECT_EQ(Ops("analytics"), (std::vector<std::string>{"LogEvent", "LogEvent"})) << "sign-up and user check only";
  EXPECT_EQ(Ops("push"), (std::vector<std::string>{"Track", "Track"})) << "no attributes, no sign-in";
}

TEST_F(AdsTest, TheFirstWrapperStaysAndInitialisesTheSdkOnce) {
  ads = world.CreateGameObject("GoogleAds")->AddComponent<GoogleAds>();
  GoogleAds* second = world.CreateGameObject("GoogleAds copy")->AddComponent<GoogleAds>();
  // The reference turns false once its object is destroyed, so the copy's removal can be checked
  // without touching a dead pointer.
  engine::Ref<engine::GameObject> secondObject(&second->gameObject());
  Frames(2);
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(GoogleAds::Instance(), ads);
  // Both wrappers were created before the first frame, yet one Initialize is recorded, so the copy
  // must be turned away before it reaches the SDK.
  EXPECT_EQ(Ops("ads"), (std::vector<std::string>{"Initialize", "OnInitialized"}));
}

}  // namespace
