/*
 * Checks the local ads SDK, which queues its callbacks and delivers them only when the app calls
 * Pump. The fixture gives each test its own SDK and log file, and the handlers it installs append
 * a word per event to a shared trace. Tests load, show or destroy interstitials, pump step by step
 * and compare the trace, so they pin down which pump an event arrives in as well as its order.
 * Calls and delivered events are also recorded, in memory and as JSON lines in the file. The last
 * tests destroy interstitials or the SDK while events are still queued or being delivered.
 */
#include "platform/sdk/ads.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using platform::sdk::AdError;
using platform::sdk::AdGender;
using platform::sdk::AdRequest;
using platform::sdk::Interstitial;
using platform::sdk::InterstitialHandlers;
using platform::sdk::LocalAdsSdk;
namespace codes = platform::sdk::ad_error_codes;

// The request the app sends with every load.
AdRequest ChildDirectedRequest() {
  AdRequest request;
  // The logging test compares the JSON of a Load with these exact values, so a change here needs
  // the same change there.
  request.tagForChildDirectedTreatment = true;
  request.keywords = {"game"};
  request.gender = AdGender::kMale;
  request.birthday = std::chrono::year_month_day{2010y, std::chrono::January, 1d};
  request.extras = {{"color_bg", "9B30FF"}};
  return request;
}

// The running test's name with anything but letters and digits as '_' (parameterised names hold '/').
std::string FileSafeTestName() {
  // current_test_info() is null when no test is running, so this may be called only from a test or
  // its fixture; the fixture's constructor already counts as inside the test.
  std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  for (char& c : name) {
    // isalnum is undefined for negative values, which a plain char can hold, hence the cast. A
    // parameterised name such as "GivesFalseAndRaisesNothing/NeverLoaded" would otherwise put a
    // directory separator in the file name.
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

class LocalAdsTest : public ::testing::Test {
 protected:
  LocalAdsTest()
      : file_(fs::temp_directory_path() / ("sdk_ads_" + std::to_string(::getpid()) + "_" + FileSafeTestName() +
                                           ".jsonl")) {
    // The process id and test name keep parallel runs apart, but ids get reused, so a leftover
    // file is removed before the SDK is given the path.
    fs::remove(file_);
    sdk_ = std::make_unique<LocalAdsSdk>(file_);
  }
  ~LocalAdsTest() override {
    // Members would be destroyed in reverse order, trace_ first, while the handlers still point at
    // it. Releasing the interstitial and the SDK here keeps trace_ alive until both are gone, and
    // the file is removed last. Either pointer may already be null.
    ad_.reset();
    sdk_.reset();
    fs::remove(file_);
  }

  // A new interstitial whose events append to `trace_` ("loaded", "failed:<code>", "opening", "closed",
  // "leaving").
  std::unique_ptr<Interstitial> TracedInterstitial(std::string_view adUnitId = "unit-test") {
    // Creation and SetHandlers each add a record to the log. The default unit id must not be
    // empty, since a load with an empty id fails as an invalid request.
    std::unique_ptr<Interstitial> ad = sdk_->CreateInterstitial(adUnitId);
    InterstitialHandlers handlers;
    handlers.onLoaded = [this] { trace_.push_back("loaded"); };
    handlers.onFailedToLoad = [this](const AdError& error) {
      trace_.push_back("failed:" + std::to_string(error.code));
    };
    handlers.onOpening = [this] { trace_.push_back("opening"); };
    handlers.onClosed = [this] { trace_.push_back("closed"); };
    handlers.onLeavingApplication = [this] { trace_.push_back("leaving"); };
    ad->SetHandlers(std::move(handlers));
    return ad;
  }
  // Pumps once and gives what the pump delivered.
  std::vector<std::string> PumpOnce() {
    // Events that arrived before this call are discarded, so a test that cares about early
    // delivery has to check trace_ before pumping.
    trace_.clear();
    sdk_->Pump();
    return trace_;
  }
  std::vector<nlohmann::json> FileLines() const {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file_);
    // The SDK is usually still alive here, so a record is seen only if it has already reached the
    // file. A line that is not complete JSON makes parse throw, which fails the test.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }

  using Trace = std::vector<std::string>;
  fs::path file_;
  std::unique_ptr<LocalAdsSdk> sdk_;
  std::unique_ptr<Interstitial> ad_;
  Trace trace_;
};

TEST_F(LocalAdsTest, LoadThenShowDeliversLoadedOpeningAndClosedOnSuccessivePumps) {
  bool initialized = false;
  sdk_->Initialize([&] { initialized = true; });
  ad_ = TracedInterstitial();
  ad_->Load(ChildDirectedRequest());
  // Neither callback may run inside the call that asked for it; the first pump then delivers both.
  EXPECT_FALSE(initialized);
  EXPECT_TRUE(trace_.empty());
  EXPECT_FALSE(ad_->IsLoaded());

  EXPECT_EQ(PumpOnce(), Trace{"loaded"});
  EXPECT_TRUE(initialized);
  EXPECT_TRUE(ad_->IsLoaded());

  trace_.clear();
  EXPECT_TRUE(ad_->Show());
  EXPECT_TRUE(trace_.empty());
  // Show uses up the loaded ad at once, before the opening event has been delivered.
  EXPECT_FALSE(ad_->IsLoaded());
  EXPECT_EQ(PumpOnce(), Trace{"opening"});
  EXPECT_EQ(PumpOnce(), Trace{"closed"});
  EXPECT_EQ(PumpOnce(), Trace{});

  // A closed interstitial loads again.
  ad_->Load(ChildDirectedRequest());
  EXPECT_EQ(PumpOnce(), Trace{"loaded"});
}

TEST_F(LocalAdsTest, RecordsEveryCallAndDeliveredEventAsOneJsonLineInOrder) {
  // A null callback is accepted, and OnInitialized is still recorded when its turn comes.
  sdk_->Initialize(nullptr);
  ad_ = TracedInterstitial("unit-7");
  ad_->Load(ChildDirectedRequest());
  sdk_->Pump();
  ad_->IsLoaded();
  ad_->Show();
  sdk_->Pump();
  sdk_->Pump();
  ad_->Destroy();

  std::vector<std::string> ops;
  for (const auto& record : sdk_->Log().Records()) ops.push_back(record.op);
  EXPECT_EQ(ops, (std::vector<std::string>{"Initialize", "CreateInterstitial", "SetHandlers", "Load",
                                           "OnInitialized", "OnAdLoaded", "IsLoaded", "Show", "OnAdOpening",
                                           "OnAdClosed", "Destroy"}));
  std::vector<nlohmann::json> lines = FileLines();
  ASSERT_EQ(lines.size(), ops.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lines[i], nlohmann::json(sdk_->Log().Records()[i].Line()));
  }
  // Index 3 is the Load, after Initialize, CreateInterstitial and SetHandlers. The comparison is
  // by value, so key order and white space do not matter.
  EXPECT_EQ(lines[3], nlohmann::json::parse(R"({"sdk":"ads","op":"Load","interstitial":1,"adUnitId":"unit-7",
      "request":{"childDirected":true,"keywords":["game"],"gender":"Male","birthday":"2010-01-01",
                 "extras":{"color_bg":"9B30FF"}}})"));
  EXPECT_EQ(lines[6]["loaded"], true);
  EXPECT_EQ(lines[7]["shown"], true);
}

struct ShowCase {
  const char* name;
  // Brings the interstitial into the state under test (it may pump).
  std::function<void(LocalAdsSdk&, Interstitial&)> prepare;
};

class ShowWithoutALoadedAd : public LocalAdsTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ShowWithoutALoadedAd, GivesFalseAndRaisesNothing) {
  ad_ = TracedInterstitial();
  GetParam().prepare(*sdk_, *ad_);
  trace_.clear();
  EXPECT_FALSE(ad_->IsLoaded());
  EXPECT_FALSE(ad_->Show());
  // The last record is the Show just made; the IsLoaded check before it left a record of its own.
  EXPECT_EQ(sdk_->Log().Records().back().fields["shown"], false);
  for (int i = 0; i < 3; ++i) sdk_->Pump();
  // The trace need not be empty: in StillLoading the load finishes during these pumps and delivers
  // "loaded". Only the events of a show are ruled out.
  for (const std::string& event : trace_) {
    EXPECT_NE(event, "opening");
    EXPECT_NE(event, "closed");
  }
}

INSTANTIATE_TEST_SUITE_P(
    States, ShowWithoutALoadedAd,
    ::testing::Values(
        ShowCase{"NeverLoaded", [](LocalAdsSdk&, Interstitial&) {}},
        ShowCase{"StillLoading", [](LocalAdsSdk&, Interstitial& ad) { ad.Load(ChildDirectedRequest()); }},
        ShowCase{"LoadFailed",
                 [](LocalAdsSdk& sdk, Interstitial& ad) {
                   sdk.FailNextLoad();
                   ad.Load(ChildDirectedRequest());
                   sdk.Pump();
                 }},
        ShowCase{"AlreadyShowing",
                 [](LocalAdsSdk& sdk, Interstitial& ad) {
                   // The two pumps after Show deliver opening and then closed, so this case covers
                   // an ad that has been shown and closed and not loaded again.
                   ad.Load(ChildDirectedRequest());
                   sdk.Pump();
                   ad.Show();
                   sdk.Pump();
                   sdk.Pump();  // closed
                 }},
        ShowCase{"Destroyed",
                 [](LocalAdsSdk& sdk, Interstitial& ad) {
                   ad.Load(ChildDirectedRequest());
                   sdk.Pump();
                   ad.Destroy();
                 }}),
    [](const ::testing::TestParamInfo<ShowCase>& param) { return std::string(param.param.name); });

struct LoadFailureCase {
  const char* name;
  const char* adUnitId;
  // Runs after the interstitial is created and before Load, so it can arm a failure in the SDK or
  // spoil the request.
  std::function<void(LocalAdsSdk&, AdRequest&)> prepare;
  int expectedCode;
  // What the next load with the app's request delivers.
  const char* nextLoad;
};

class LoadFailure : public LocalAdsTest, public ::testing::WithParamInterface<LoadFailureCase> {};

TEST_P(LoadFailure, IsReportedAtTheNextPumpWithItsCode) {
  const LoadFailureCase& test = GetParam();
  ad_ = TracedInterstitial(test.adUnitId);
  AdRequest request = ChildDirectedRequest();
  test.prepare(*sdk_, request);
  ad_->Load(request);
  EXPECT_TRUE(trace_.empty());
  EXPECT_EQ(PumpOnce(), Trace{"failed:" + std::to_string(test.expectedCode)});
  EXPECT_FALSE(ad_->IsLoaded());
  // The IsLoaded check above logged itself, so the failure is the second line from the end. The
  // size check below keeps that unsigned subtraction from wrapping.
  EXPECT_EQ(sdk_->Log().Records().back().op, "IsLoaded");
  std::vector<nlohmann::json> lines = FileLines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2]["op"], "OnAdFailedToLoad");
  EXPECT_EQ(lines[lines.size() - 2]["code"], test.expectedCode);

  // The request is valid again but the ad unit is the same, which is why EmptyAdUnitId fails a
  // second time.
  ad_->Load(ChildDirectedRequest());
  EXPECT_EQ(PumpOnce(), Trace{test.nextLoad});
}

INSTANTIATE_TEST_SUITE_P(
    Causes, LoadFailure,
    ::testing::Values(
        LoadFailureCase{"ForcedNoFill", "unit-1", [](LocalAdsSdk& sdk, AdRequest&) { sdk.FailNextLoad(); },
                        codes::kNoFill, "loaded"},
        LoadFailureCase{"ForcedNetworkError", "unit-1",
                        [](LocalAdsSdk& sdk, AdRequest&) { sdk.FailNextLoad({codes::kNetwork, "offline"}); },
                        codes::kNetwork, "loaded"},
        LoadFailureCase{"EmptyAdUnitId", "", [](LocalAdsSdk&, AdRequest&) {}, codes::kInvalidRequest, "failed:1"},
        LoadFailureCase{"InvalidBirthday", "unit-1",
                        [](LocalAdsSdk&, AdRequest& request) {
                          // year_month_day stores an impossible date without complaint and reports
                          // it only through ok(), so the bad value gets as far as Load.
                          request.birthday = std::chrono::year_month_day{2010y, std::chrono::February, 30d};
                        },
                        codes::kInvalidRequest, "loaded"},
        // A refused request does not use up the forced failure: the next valid load takes it.
        LoadFailureCase{"InvalidRequestKeepsTheForcedFailure", "unit-1",
                        [](LocalAdsSdk& sdk, AdRequest& request) {
                          sdk.FailNextLoad();
                          request.birthday = std::chrono::year_month_day{2010y, std::chrono::April, 31d};
                        },
                        codes::kInvalidRequest, "failed:3"}),
    [](const ::testing::TestParamInfo<LoadFailureCase>& param) { return std::string(param.param.name); });

TEST_F(LocalAdsTest, AClickedAdRaisesLeavingApplicationBetweenOpeningAndClosed) {
  ad_ = TracedInterstitial();
  ad_->Load(ChildDirectedRequest());
  sdk_->Pump();
  sdk_->ClickNextShow();
  ASSERT_TRUE(ad_->Show());
  EXPECT_EQ(PumpOnce(), Trace{"opening"});
  EXPECT_EQ(PumpOnce(), Trace{"leaving"});
  EXPECT_EQ(PumpOnce(), Trace{"closed"});

  // Only that one show was clicked.
  ad_->Load(ChildDirectedRequest());
  sdk_->Pump();
  ad_->Show();
  EXPECT_EQ(PumpOnce(), Trace{"opening"});
  EXPECT_EQ(PumpOnce(), Trace{"closed"});
}

TEST_F(LocalAdsTest, ANewerLoadReplacesOneUnderWayAndALoadWhileShowingFails) {
  ad_ = TracedInterstitial();
  // The first Load takes the forced failure when it is called, and the second then replaces its
  // outcome. Were the failure taken at delivery, the newer load would fail instead.
  sdk_->FailNextLoad();
  ad_->Load(ChildDirectedRequest());
  ad_->Load(ChildDirectedRequest());
  EXPECT_EQ(PumpOnce(), Trace{"loaded"});  // only the newer outcome

  ad_->Show();
  ad_->Load(ChildDirectedRequest());
  // The refused load is queued behind the opening event, so one pump delivers both, and the show
  // still runs on to its close.
  EXPECT_EQ(PumpOnce(), (Trace{"opening", "failed:" + std::to_string(codes::kInternal)}));
  EXPECT_EQ(PumpOnce(), Trace{"closed"});
  EXPECT_FALSE(ad_->IsLoaded());
}

TEST_F(LocalAdsTest, DestroyingAnInterstitialDropsItsPendingEvents) {
  struct Step {
    const char* name;
    std::function<void(Interstitial&)> act;
  };
  const std::vector<Step> steps = {
      {"Destroy while loading", [](Interstitial& ad) { ad.Destroy(); }},
      {"Destroy while showing",
       [this](Interstitial& ad) {
         sdk_->Pump();
         ad.Show();
         ad.Destroy();
       }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    std::unique_ptr<Interstitial> ad = TracedInterstitial();
    ad->Load(ChildDirectedRequest());
    step.act(*ad);
    // The second step has already traced "loaded" from its own pump, so the trace is cleared
    // before looking for events after Destroy.
    trace_.clear();
    for (int i = 0; i < 3; ++i) sdk_->Pump();
    EXPECT_EQ(trace_, Trace{});
    // Destroy is final: a later Load neither succeeds nor reports a failure. Each step therefore
    // creates its own interstitial.
    ad->Load(ChildDirectedRequest());
    EXPECT_FALSE(ad->Show());
    sdk_->Pump();
    EXPECT_EQ(trace_, Trace{});
  }

  // Releasing the object drops its events as well.
  ad_ = TracedInterstitial();
  ad_->Load(ChildDirectedRequest());
  ad_.reset();
  EXPECT_EQ(PumpOnce(), Trace{});
}

TEST_F(LocalAdsTest, HandlersMayDestroyTheInterstitialOrTheSdk) {
  // The closed handler replaces the interstitial, as a wrapper that requests the next ad would.
  ad_ = TracedInterstitial();
  InterstitialHandlers handlers;
  handlers.onLoaded = [this] { trace_.push_back("loaded"); };
  handlers.onClosed = [this] {
    // This destroys the interstitial whose handler is running, and the lambda goes on to use its
    // captured pointer. The SDK must therefore keep the handler alive until it returns.
    ad_.reset();
    ad_ = TracedInterstitial();
    ad_->Load(ChildDirectedRequest());
  };
  ad_->SetHandlers(handlers);
  ad_->Load(ChildDirectedRequest());
  sdk_->Pump();
  ad_->Show();
  sdk_->Pump();
  sdk_->Pump();
  // The load made inside the closed handler waits for the following pump. The onOpening left unset
  // above is simply skipped.
  EXPECT_EQ(PumpOnce(), Trace{"loaded"});

  // A handler that destroys the SDK ends that pump; what else was due is dropped.
  bool initialized = false;
  std::unique_ptr<Interstitial> other = sdk_->CreateInterstitial("unit-1");
  InterstitialHandlers destroyer;
  destroyer.onLoaded = [this] { sdk_.reset(); };
  other->SetHandlers(destroyer);
  // Queue order matters: this load comes first, so its handler destroys the SDK while the
  // initialization callback and the opening event of ad_ are still waiting.
  other->Load(ChildDirectedRequest());
  sdk_->Initialize([&] { initialized = true; });
  ad_->Show();
  LocalAdsSdk* raw = sdk_.get();
  // Pump runs on an object that its own handler deletes, so after that handler returns it must not
  // touch its members.
  raw->Pump();
  EXPECT_EQ(sdk_, nullptr);
  EXPECT_FALSE(initialized);
  // This "loaded" is left from the earlier PumpOnce; a delivered opening event would have added a
  // second entry.
  EXPECT_EQ(trace_, Trace{"loaded"});

  // Interstitials that outlive their SDK stay safe to call and deliver nothing more.
  EXPECT_TRUE(other->IsLoaded());
  // The ad was loaded before the SDK went away, so Show still returns true although no event can
  // follow.
  EXPECT_TRUE(other->Show());
  ad_->Load(ChildDirectedRequest());
  other->Destroy();
}

TEST_F(LocalAdsTest, DestroyedWithWorkQueuedItCallsNothingBack) {
  bool initialized = false;
  sdk_->Initialize([&] { initialized = true; });
  ad_ = TracedInterstitial();
  ad_->Load(ChildDirectedRequest());
  // The two are the initialization callback and the load's outcome; creating an interstitial and
  // setting handlers queue nothing.
  EXPECT_EQ(sdk_->Pending(), 2u);
  sdk_.reset();
  EXPECT_FALSE(initialized);
  EXPECT_EQ(trace_, Trace{});
  // Loading and then releasing an interstitial must not reach back into the destroyed SDK.
  ad_->Load(ChildDirectedRequest());
  ad_.reset();
}

}  // namespace
