/*
 * Keeps at most one interstitial, loads and shows it on request, and passes its events on to the
 * live dispatcher. Requests come in from the dispatcher; outcomes come back through handlers that
 * capture this component. The state is split: interstitialAd says whether an ad object exists,
 * loading_ is set when a load starts and cleared by either outcome, and whether the ad is loaded
 * is asked of the SDK each time. An object that is neither loading nor loaded is spent and waits
 * to be replaced.
 */
#include "analytics/google_ads.h"

#include <chrono>
#include <exception>
#include <optional>
#include <utility>

#include "analytics/event_manager.h"
#include "analytics/sdk_guard.h"
#include "analytics/sdk_services.h"
#include "engine/log.h"
#include "engine/settings_reader.h"

engine::Ref<GoogleAds> GoogleAds::instance_;

namespace {

// Made on first use, so the id can be set before any component exists, whatever the order of
// static initialisation.
std::string& InterstitialUnitIdStore() {
  static std::string adUnitId;
  return adUnitId;
}

// Reports an ad event to the live dispatcher, guarded like every other report.
template <class Report>
void ReportToDispatcher(Report report) {
  // Looked up at each event and not kept, because the dispatcher is a separate component and may
  // be gone by then.
  if (EventSender::EventManager* manager = EventSender::EventManager::Instance()) {
    analytics::GuardSdkCall("ad event report", [&] { report(*manager); });
  }
}

}  // namespace

void GoogleAds::Describe(engine::TypeBuilder<GoogleAds>& t) {
  t.Method("RequestAndLoadInterstitialAd", &GoogleAds::RequestAndLoadInterstitialAd);
  t.Method("ShowInterstitial", &GoogleAds::ShowInterstitial);
}

GoogleAds* GoogleAds::Instance() { return instance_.Get(); }

void GoogleAds::SetInterstitialUnitId(std::string adUnitId) { InterstitialUnitIdStore() = std::move(adUnitId); }
const std::string& GoogleAds::InterstitialUnitId() { return InterstitialUnitIdStore(); }

bool GoogleAds::ApplySettings(platform::JsonView settings) {
  // Tested first because the reader below is given a reference, which a null value cannot supply.
  if (settings.Raw() == nullptr) return false;
  engine::SettingsReader read(*settings.Raw(), "ads settings");
  if (!read.Object("ads")) return false;
  std::optional<std::string> id = read.Text("ads.interstitialUnitId");
  if (!id) return false;
  SetInterstitialUnitId(std::move(*id));
  return true;
}

void GoogleAds::Awake() {
  if (!instance_) {
    instance_ = engine::Ref<GoogleAds>(this);
    DontDestroyOnLoad(&gameObject());
  } else if (instance_.Get() != this) {
    Destroy(&gameObject());
  }
}

void GoogleAds::Start() {
  // A duplicate is destroyed only at the end of the frame, so its Start may still run; without
  // this test it could initialise the SDK a second time.
  if (instance_.Get() != this) return;
  analytics::GuardSdkCall("Initialize", [&] { world().GetService<analytics::SdkServices>().ads().Initialize({}); });
}

void GoogleAds::OnDestroy() {
  // The handlers hold a bare `this`, so the ad must not outlive the component. The guard drops a
  // throw from Destroy(), and the reset still follows.
  if (interstitialAd != nullptr) {
    analytics::GuardSdkCall("Destroy", [&] { interstitialAd->Destroy(); });
    interstitialAd.reset();
  }
  loading_ = false;
}

bool GoogleAds::IsAdLoaded() const {
  if (interstitialAd == nullptr) return false;
  // A test that throws counts as "not loaded": ShowInterstitial then shows nothing, and a request
  // replaces the ad unless a load is pending.
  try {
    return interstitialAd->IsLoaded();
  } catch (const std::exception& error) {
    engine::Debug::Log(error.what());
  } catch (...) {
    engine::Debug::Log("the interstitial's loaded test failed");
  }
  return false;
}

// None of the values is read from the user record, so every request is the same.
platform::sdk::AdRequest GoogleAds::CreateAdRequest() {
  platform::sdk::AdRequest request;
  request.keywords = {"game"};
  request.gender = platform::sdk::AdGender::kMale;
  request.birthday = std::chrono::year_month_day{std::chrono::year{2010}, std::chrono::January, std::chrono::day{1}};
  request.tagForChildDirectedTreatment = true;
  request.extras = {{"color_bg", "9B30FF"}};
  return request;
}

void GoogleAds::RequestAndLoadInterstitialAd() {
  // While a load is pending, loading_ is true and the call ends here. After a failed load both
  // tests are false, and the call goes on to replace the ad.
  if (IsAdLoaded() || (interstitialAd != nullptr && loading_)) return;
  analytics::GuardSdkCall("RequestAndLoadInterstitialAd", [&] {
    if (interstitialAd != nullptr) {
      // Moved out and loading_ cleared before Destroy(): if that throws, the members already say
      // "no ad", the local still frees the object, and the next request starts afresh.
      std::unique_ptr<platform::sdk::Interstitial> previous = std::move(interstitialAd);
      loading_ = false;
      previous->Destroy();
    }
    interstitialAd = world().GetService<analytics::SdkServices>().ads().CreateInterstitial(InterstitialUnitId());
    // Leaves only the lambda. loading_ is still false here, so the next request tries again.
    if (interstitialAd == nullptr) return;
    // The interstitial is owned by this component, which destroys it before it goes: `this` outlives every
    // handler call.
    platform::sdk::InterstitialHandlers handlers;
    handlers.onLoaded = [this] { OnAdLoadedInterstitial(); };
    handlers.onFailedToLoad = [this](const platform::sdk::AdError& error) { OnAdFailedToLoadInterstitial(error); };
    handlers.onOpening = [this] { OnAdOpeningInterstitial(); };
    handlers.onClosed = [this] { OnAdClosedInterstitial(); };
    handlers.onLeavingApplication = [this] { OnAdLeavingApplicationInterstitial(); };
    // Handlers go in before Load(), so that no outcome can arrive without a receiver.
    interstitialAd->SetHandlers(std::move(handlers));
    loading_ = true;
    interstitialAd->Load(CreateAdRequest());
  });
}

bool GoogleAds::ShowInterstitial() {
  if (!IsAdLoaded()) return false;
  // Becomes true only through a Show() that returns true; one that throws is dropped and leaves
  // false.
  bool shown = false;
  analytics::GuardSdkCall("Show", [&] { shown = interstitialAd->Show(); });
  return shown;
}

void GoogleAds::OnAdLoadedInterstitial() {
  // Cleared before the report goes out, so code reached from the dispatcher sees the load as
  // finished.
  loading_ = false;
  engine::Debug::Log("OnAdLoadedInterstitial");
  ReportToDispatcher([](EventSender::EventManager& manager) { manager.OnAdLoadedInterstitial(); });
}

void GoogleAds::OnAdFailedToLoadInterstitial(const platform::sdk::AdError& /*error*/) {
  // The failed object stays in interstitialAd; with loading_ false, the next request destroys and
  // replaces it. The error's details are neither logged nor reported.
  loading_ = false;
  engine::Debug::Log("OnAdFailedToLoadInterstitial");
  ReportToDispatcher([](EventSender::EventManager& manager) { manager.OnAdFailedToLoadInterstitial(); });
}

// The load is over by the time an ad opens, so this handler and the two below leave loading_
// alone.
void GoogleAds::OnAdOpeningInterstitial() {
  engine::Debug::Log("OnAdOpeningInterstitial");
  ReportToDispatcher([](EventSender::EventManager& manager) { manager.OnAdOpeningInterstitial(); });
}

void GoogleAds::OnAdClosedInterstitial() {
  engine::Debug::Log("OnAdClosedInterstitial");
  ReportToDispatcher([](EventSender::EventManager& manager) { manager.OnAdClosedInterstitial(); });
}

void GoogleAds::OnAdLeavingApplicationInterstitial() {
  engine::Debug::Log("OnAdLeavingApplicationInterstitial");
  ReportToDispatcher([](EventSender::EventManager& manager) { manager.OnAdLeavingApplicationInterstitial(); });
}
