/*
 * Turns account, ad and level reports into SDK events and takes in the SDK's later answers. The
 * constructor only starts the dependency check; a good answer leads through OnDependencyCheck to
 * the two set-ups, and the listeners added there feed OnTokenReceived. All events leave through
 * LogEvent. services_ is a plain reference, so the SDK services must outlive this object, which
 * uses them once more in its destructor when it has listeners to remove.
 */
#include "analytics/fire_base_data.h"

#include <chrono>
#include <string>

#include "analytics/fcm_token_registration.h"
#include "analytics/sdk_guard.h"
#include "analytics/user_facts.h"
#include "app/shared_preferences_keys.h"
#include "engine/fields.h"
#include "engine/prefs.h"
#include "levels/game_manager.h"

namespace {

namespace names = platform::sdk::analytics_names;

// A value without an entry in the enum's name table becomes its number as text, so the property
// still gets a value.
std::string StoreName(StoreId store) {
  for (const auto& entry : engine::EnumNames<StoreId>::Entries()) {
    if (entry.value == store) return entry.name;
  }
  return std::to_string(static_cast<int>(store));
}

}  // namespace

FireBaseData::FireBaseData(engine::Behaviour& host)
    : mono(&host), services_(host.world().GetService<analytics::SdkServices>()),
      self_(std::make_shared<FireBaseData*>(this)) {
  // Set before the check starts: an answer given within the call is not overwritten, and a check
  // that throws leaves "unavailable".
  dependencyStatus = platform::sdk::DependencyStatus::kUnavailableOther;
  // self_ is a heap cell holding `this`. Copying is deleted, so the address in it stays right for
  // as long as the cell is reachable through lock().
  std::weak_ptr<FireBaseData*> weak = self_;
  analytics::GuardSdkCall("CheckDependencies", [&] {
    services_.analytics().CheckDependencies([weak](platform::sdk::DependencyStatus status) {
      if (auto self = weak.lock()) (*self)->OnDependencyCheck(status);
    });
  });
}

FireBaseData::~FireBaseData() { OnDestroy(); }

void FireBaseData::OnDependencyCheck(platform::sdk::DependencyStatus status) {
  dependencyStatus = status;
  if (status != platform::sdk::DependencyStatus::kAvailable) return;
  // Each set-up has its own guard, so a failure in messaging does not keep the analytics set-up
  // from running.
  InitializeFirebaseMessaging();
  InitializeFirebaseAnalytics();
}

void FireBaseData::InitializeFirebaseMessaging() {
  std::weak_ptr<FireBaseData*> weak = self_;
  analytics::GuardSdkCall("InitializeFirebaseMessaging", [&] {
    platform::sdk::AnalyticsSdk& sdk = services_.analytics();
    // The listener ids belong to the SDK that is in place now, so the generation is noted before
    // the first one is taken. Noted as 3, it no longer matches after one replacement makes it 4,
    // and OnDestroy then keeps the old ids to itself. If the second add throws, the first id is
    // already stored and can still be removed.
    listenerGeneration_ = services_.generation();
    tokenListener_ = sdk.AddTokenListener([weak](const std::string& token) {
      if (auto self = weak.lock()) (*self)->OnTokenReceived(token);
    });
    messageListener_ = sdk.AddMessageListener([weak](const platform::sdk::PushMessage& message) {
      if (auto self = weak.lock()) (*self)->OnMessageReceived(message);
    });
    sdk.RequestNotificationPermission([](bool /*granted*/) {});
  });
}

void FireBaseData::InitializeFirebaseAnalytics() {
  // One guard spans all these calls, so their order decides what a failure costs: a throw at
  // SetUserId leaves collection on and the properties set, but skips the session time-out.
  analytics::GuardSdkCall("InitializeFirebaseAnalytics", [&] {
    platform::sdk::AnalyticsSdk& sdk = services_.analytics();
    sdk.SetAnalyticsCollectionEnabled(true);
    sdk.SetUserProperty(names::kUserPropertySignUpMethod, "PhoneNumber");
    if (GameManager* manager = GameManager::Instance()) sdk.SetUserProperty("StoreName", StoreName(manager->storeId));
    // Only the presence of the key counts; the token itself is not read here.
    sdk.SetUserProperty("UserType", engine::PlayerPrefs::HasKey(SharedPreferencesKeys::JwtKey) ? "Member" : "Guest");
    // Plain joining: "98" and "9121234567" give "989121234567". The push service knows the same
    // parent as "09121234567" (PushSignInId), so the two ids must not be compared directly.
    sdk.SetUserId(engine::PlayerPrefs::GetString(SharedPreferencesKeys::prefixKey) +
                  engine::PlayerPrefs::GetString(SharedPreferencesKeys::phoneNumberKey));
    sdk.SetSessionTimeout(std::chrono::minutes(30));
  });
}

void FireBaseData::OnTokenReceived(const std::string& token) {
  if (token.empty()) return;
  // Stored before sending, so the device configuration has the token even when there is no live
  // host or the request fails.
  if (GameManager* manager = GameManager::Instance()) manager->deviceConfig.fcmToken = token;
  if (engine::Behaviour* host = mono.Get()) analytics::SendFcmToken(*host, token);
}

void FireBaseData::OnMessageReceived(const platform::sdk::PushMessage& /*message*/) {}

void FireBaseData::OnDestroy() {
  // Makes a second call harmless, such as the destructor's after an explicit OnDestroy().
  if (tokenListener_ == 0 && messageListener_ == 0) return;
  if (services_.generation() == listenerGeneration_) {
    // Two guards, so that a failure to remove the token listener does not leave the message
    // listener in place.
    analytics::GuardSdkCall("RemoveListener", [&] {
      if (tokenListener_ != 0) services_.analytics().RemoveListener(tokenListener_);
    });
    analytics::GuardSdkCall("RemoveListener", [&] {
      if (messageListener_ != 0) services_.analytics().RemoveListener(messageListener_);
    });
  }
  // Cleared whether or not the removal worked or was tried, so no id is handed back twice.
  tokenListener_ = 0;
  messageListener_ = 0;
}

// The guard's result is not passed on: a report that fails is lost and the caller cannot tell.
void FireBaseData::LogEvent(std::string_view name, const platform::sdk::TextPairs& parameters) {
  analytics::GuardSdkCall("LogEvent", [&] { services_.analytics().LogEvent(name, parameters); });
}

void FireBaseData::AnalyticsConfig() { LogEvent("Config"); }
void FireBaseData::AnalyticsUserCheck() { LogEvent("UserCheck"); }
void FireBaseData::AnalyticsReqOtp() { LogEvent("RequestOtp"); }
void FireBaseData::AnalyticsCheckConfirm(std::string_view result) {
  LogEvent("CheckConfirmCode", {{"checkConfirmCode_result", std::string(result)}});
}

void FireBaseData::AnalyticsRegister() {
  // Set ahead of the event and in a guard of its own, so the sign-up event still goes out when the
  // property fails.
  analytics::GuardSdkCall("SetUserProperty", [&] {
    if (const Data::User::Player* child = analytics::FirstChildOfCurrentUser()) {
      services_.analytics().SetUserProperty("Sex", analytics::GenderName(child->gender));
    }
  });
  LogEvent(names::kEventSignUp);
}

void FireBaseData::AnalyticsLogin() { LogEvent(names::kEventLogin); }
void FireBaseData::AnalyticsOpenApp() { LogEvent(names::kEventAppOpen); }
void FireBaseData::AnalyticsForget() { LogEvent("ClickForget"); }
void FireBaseData::AnalyticsPasswordReq(std::string_view result) {
  LogEvent("PasswordReq", {{"passwordReq_result", std::string(result)}});
}
void FireBaseData::AnalyticsPasswordCheckConfirm(std::string_view result) {
  LogEvent("PasswordCheckConfirm", {{"passwordCheckConfirm_result", std::string(result)}});
}
void FireBaseData::AnalyticsPasswordUpdate(std::string_view result) {
  LogEvent("PasswordPasswordUpdate", {{"passwordPasswordUpdate_result", std::string(result)}});
}

void FireBaseData::OnAdLoadedInterstitial() { LogEvent("AdLoadedInterstitial"); }
void FireBaseData::OnAdFailedToLoadInterstitial() { LogEvent("AdFailedToLoadInterstitial"); }
void FireBaseData::OnAdOpeningInterstitial() { LogEvent("AdOpeningInterstitial"); }
void FireBaseData::OnAdClosedInterstitial() { LogEvent("AdClosedInterstitial"); }
void FireBaseData::OnAdLeavingApplicationInterstitial() { LogEvent("AdLeavingApplicationInterstitial"); }

void FireBaseData::LogLevelEvent(std::string_view event, std::string_view className, std::string_view termName,
                                 std::string_view itemName, std::string_view levelName) {
  // The event name ends every key: "LevelEnd" gives "CourseName_LevelEnd", "TermName_LevelEnd" and
  // so on. The class name travels under "CourseName".
  const std::string suffix = "_" + std::string(event);
  LogEvent(event, {{"CourseName" + suffix, std::string(className)},
                   {"TermName" + suffix, std::string(termName)},
                   {"ItemName" + suffix, std::string(itemName)},
                   {"LevelName" + suffix, std::string(levelName)}});
}

void FireBaseData::LevelStart(std::string_view className, std::string_view termName, std::string_view itemName,
                              std::string_view levelName) {
  LogLevelEvent("LevelStart", className, termName, itemName, levelName);
}
void FireBaseData::LevelEnd(std::string_view className, std::string_view termName, std::string_view itemName,
                            std::string_view levelName) {
  LogLevelEvent("LevelEnd", className, termName, itemName, levelName);
}
void FireBaseData::LevelExit(std::string_view className, std::string_view termName, std::string_view itemName,
                             std::string_view levelName) {
  LogLevelEvent("LevelExit", className, termName, itemName, levelName);
}
