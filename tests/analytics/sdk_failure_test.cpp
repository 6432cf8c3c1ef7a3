// An SDK call that throws is caught and dropped by its wrapper: the caller goes on, the next call of the same
// report still runs, and nothing retries.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/sdk_services.h"
#include "engine/log.h"
#include "engine/world.h"
#include "support/analytics_world.h"

namespace {

using platform::sdk::ListenerId;
using platform::sdk::TextPairs;

// Every call is counted by name, then throws.
struct CallCounter {
  std::vector<std::string> calls;
  void Fail(const std::string& call) {
    // Recorded before the throw, so an attempt counts although the call never returns.
    calls.push_back(call);
    throw std::runtime_error("sdk failure in " + call);
  }
};

class ThrowingAnalytics final : public platform::sdk::AnalyticsSdk {
 public:
  explicit ThrowingAnalytics(std::shared_ptr<CallCounter> counter) : counter_(std::move(counter)) {}
  // The event name joins the entry so that the expected list can tell one report's event from
  // another's.
  void LogEvent(std::string_view name, const TextPairs&) override { counter_->Fail("LogEvent " + std::string(name)); }
  void SetUserId(std::string_view) override { counter_->Fail("SetUserId"); }
  void SetUserProperty(std::string_view name, std::string_view) override {
    counter_->Fail("SetUserProperty " + std::string(name));
  }
  void SetAnalyticsCollectionEnabled(bool) override { counter_->Fail("SetAnalyticsCollectionEnabled"); }
  void SetSessionTimeout(std::chrono::seconds) override { counter_->Fail("SetSessionTimeout"); }
  void CheckDependencies(std::function<void(platform::sdk::DependencyStatus)>) override {
    counter_->Fail("CheckDependencies");
  }
  ListenerId AddTokenListener(TokenListener) override {
    counter_->Fail("AddTokenListener");
    // Not reached, as Fail always throws; the signature needs a value.
    return 0;
  }
  ListenerId AddMessageListener(MessageListener) override {
    counter_->Fail("AddMessageListener");
    return 0;
  }
  bool RemoveListener(ListenerId) override {
    counter_->Fail("RemoveListener");
    return false;
  }
  void RequestNotificationPermission(std::function<void(bool)>) override {
    counter_->Fail("RequestNotificationPermission");
  }
  // Does not throw or count, so frames run on and the list holds only calls the wrappers make.
  void Pump() override {}

 private:
  std::shared_ptr<CallCounter> counter_;
};

class ThrowingPush final : public platform::sdk::PushSdk {
 public:
  explicit ThrowingPush(std::shared_ptr<CallCounter> counter) : counter_(std::move(counter)) {}
  void Login(std::string_view) override { counter_->Fail("Login"); }
  void Logout() override { counter_->Fail("Logout"); }
  void SetUserAttributes(const TextPairs&) override { counter_->Fail("SetUserAttributes"); }
  void Track(std::string_view event, const TextPairs&) override { counter_->Fail("Track " + std::string(event)); }
  ListenerId AddReferralListener(ReferralListener) override {
    counter_->Fail("AddReferralListener");
    return 0;
  }
  bool RemoveListener(ListenerId) override {
    counter_->Fail("RemoveListener");
    return false;
  }
  void Pump() override {}

 private:
  std::shared_ptr<CallCounter> counter_;
};

class ThrowingAds final : public platform::sdk::AdsSdk {
 public:
  explicit ThrowingAds(std::shared_ptr<CallCounter> counter) : counter_(std::move(counter)) {}
  void Initialize(std::function<void()>) override { counter_->Fail("Initialize"); }
  std::unique_ptr<platform::sdk::Interstitial> CreateInterstitial(std::string_view) override {
    counter_->Fail("CreateInterstitial");
    return nullptr;
  }
  void Pump() override {}

 private:
  std::shared_ptr<CallCounter> counter_;
};

class SdkFailureTest : public analytics_test::AnalyticsWorldTest {
 protected:
  // Must run before the scene's objects are added, so that their set-up already meets the throwing
  // SDKs.
  void ReplaceAllWithThrowingSdks() {
    sdks().ReplaceAnalytics(std::make_unique<ThrowingAnalytics>(counter));
    sdks().ReplacePush(std::make_unique<ThrowingPush>(counter));
    sdks().ReplaceAds(std::make_unique<ThrowingAds>(counter));
  }
  // Destroyed before the base fixture's world, since it belongs to the derived class; the SDKs'
  // own shares keep the counter alive for calls made while the world is torn down.
  std::shared_ptr<CallCounter> counter = std::make_shared<CallCounter>();
};

TEST_F(SdkFailureTest, EveryReportGoesOnPastAThrowingSdkAndEachCallIsTriedOnce) {
  ReplaceAllWithThrowingSdks();
  StartScene();
  // A first child with a gender gives both user reports something to send, so SetUserProperty and
  // SetUserAttributes are tried.
  SetUser(analytics_test::UserWithChildren("44", "7700900123", {R"({"id": 2, "gender": "1"})"}));
  manager->appConfig.isActiveCustomerAd = true;
  manager->appConfig.adsCustomerConfig = 1;
  events->activityTimeInGame = 1;
  // Forgets the attempts made during the set-up, which AThrowingSetUpStepEndsOnlyThatSetUp checks.
  counter->calls.clear();

  events->AnalyticsRegister();
  events->AnalyticsUserCheck();
  events->AnalyticsCheckConfirm(false);
  events->ChabokLogin();
  events->RequestAd();
  events->RequestAd();
  // Adds no entry to the list: both creations failed, so there is nothing to show.
  events->ShoAd();
  // Gives a delayed retry the time to appear in the list.
  Frames(2);

  // Eleven entries in call order. Register shows the rule: SetUserProperty throws, yet LogEvent
  // and Track of the same report follow, each once.
  EXPECT_EQ(counter->calls, (std::vector<std::string>{
                                "SetUserProperty Sex", "LogEvent sign_up", "Track Register",
                                "LogEvent UserCheck", "Track UserCheck", "SetUserAttributes",
                                "LogEvent CheckConfirmCode", "Track checkConfirmCode_result", "Login",
                                "CreateInterstitial", "CreateInterstitial"}))
      << "one attempt per call; the second pick tries again, nothing else retries";
  EXPECT_EQ(log.Count("sdk failure"), 0) << "the SDK's message is not logged:\n" << log.Joined();
}

TEST_F(SdkFailureTest, AThrowingSetUpStepEndsOnlyThatSetUp) {
  ReplaceAllWithThrowingSdks();
  manager = world.CreateGameObject("GameManager")->AddComponent<GameManager>();
  events = world.CreateGameObject("EventManager")->AddComponent<EventSender::EventManager>();
  ads = world.CreateGameObject("GoogleAds")->AddComponent<GoogleAds>();
  Frames(3);
  // Each wrapper gets as far as its first SDK call. With CheckDependencies failing, no analytics
  // property, session or token listener call follows, but the push and ads set-ups still make
  // theirs.
  EXPECT_EQ(counter->calls,
            (std::vector<std::string>{"CheckDependencies", "AddReferralListener", "Initialize"}));
  ASSERT_NE(events->firebase, nullptr);
  ASSERT_NE(events->chabokManager, nullptr);
  EXPECT_EQ(events->firebase->dependencyStatus, platform::sdk::DependencyStatus::kUnavailableOther);
}

// A real stand-in whose pump hands a callback failure on: the other SDKs are still pumped in that frame.
TEST_F(SdkFailureTest, ACallbackThatThrowsInOnePumpDoesNotStopTheOtherPumps) {
  StartScene();
  sdks().localAnalytics()->CheckDependencies([](platform::sdk::DependencyStatus) {
    throw std::runtime_error("listener failed");
  });
  // Waits for the same frame, so the push pump has work to do when the analytics pump fails.
  sdks().localPush()->RaiseReferral({"ref-1", {}});
  Frames(1);
  EXPECT_TRUE(log.Contains("ref-1 referralId")) << log.Joined();
  EXPECT_TRUE(log.Contains("listener failed")) << log.Joined();
}

}  // namespace

// The three stand-ins write one event log: a file that cannot be opened or written is logged once, by its path,
// however many records follow, and the records go on in memory.
TEST(SdkEventLogFailure, IsLoggedOnceNamingTheFile) {
  // On Linux /dev/full opens but refuses each write, while the second path cannot be opened
  // because its folder does not exist; both must end in one message.
  for (const char* file : {"/dev/full", "/nonexistent-folder-of-kidlearn/sdk-events.jsonl"}) {
    SCOPED_TRACE(file);
    engine::LogCapture log;
    analytics::SdkServices::SetDefaultEventLogFile(file);
    {
      engine::World world;
      auto& sdks = world.GetService<analytics::SdkServices>();
      // Three rounds over three SDKs make nine calls, against one expected message about the file.
      for (int i = 0; i < 3; ++i) {
        sdks.analytics().LogEvent("Config", {});
        sdks.push().Track("Open", {});
        sdks.ads().Initialize({});
        world.Step(1.0f / 60.0f);
      }
      EXPECT_GE(sdks.localAnalytics()->Log().Records().size(), 3u);
    }
    // The default is static and would otherwise reach the worlds of later tests.
    analytics::SdkServices::SetDefaultEventLogFile({});
    EXPECT_EQ(log.Count("the event log " + std::string(file)), 1) << log.Joined();
  }
}
