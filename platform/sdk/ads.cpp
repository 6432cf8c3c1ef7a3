/*
 * Simulates interstitial ads without showing any: calls append to an event log, and outcomes are
 * queued as closures that run from Pump(). The SDK object and its interstitials share one Core,
 * which holds the log, the queue and the two one-shot test switches. An interstitial keeps its
 * phase and handlers in a shared State; queued closures hold only a weak pointer to it and check
 * the phase again on delivery, so a destroyed interstitial gets no late events.
 */
#include "platform/sdk/ads.h"

#include <cstdio>
#include <utility>

#include "platform/sdk/callback_queue.h"

namespace platform::sdk {

namespace {
constexpr const char* kAds = "ads";
}  // namespace

// Owned jointly by the SDK object and each interstitial's State, so it can outlive the SDK object.
struct LocalAdsSdk::Core {
  explicit Core(std::filesystem::path file) : log(std::move(file)) {}

  EventLog log;
  std::optional<AdError> failNextLoad;
  bool clickNextShow = false;
  int lastInterstitial = 0;
  // Last member: destroyed first.
  CallbackQueue queue;
};

namespace {

// Also has to format invalid dates, because Load records the request before checking it. For
// example 5 March 2001 gives "2001-03-05", and 30 February comes out as "02-30".
std::string DateText(const std::chrono::year_month_day& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

nlohmann::ordered_json RequestToJson(const AdRequest& request) {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["childDirected"] = request.tagForChildDirectedTreatment;
  json["keywords"] = request.keywords;
  json["gender"] = AdGenderName(request.gender);
  // The explicit json wrap makes both branches json, so a missing birthday becomes null; with a
  // bare std::string the nullptr would be converted to a string.
  json["birthday"] = request.birthday ? nlohmann::ordered_json(DateText(*request.birthday)) : nullptr;
  json["extras"] = PairsToJson(request.extras);
  return json;
}

class LocalInterstitial final : public Interstitial {
 public:
  LocalInterstitial(std::shared_ptr<LocalAdsSdk::Core> core, int number, std::string adUnitId)
      : state_(std::make_shared<State>()) {
    state_->core = std::move(core);
    state_->number = number;
    state_->adUnitId = std::move(adUnitId);
  }

  void SetHandlers(InterstitialHandlers handlers) override {
    Record(*state_, "SetHandlers");
    state_->handlers = std::move(handlers);
  }

  void Load(const AdRequest& request) override {
    State& state = *state_;
    Record(state, "Load", {{"request", RequestToJson(request)}});
    // The call is already in the log here, so calls after Destroy are still recorded.
    if (state.phase == Phase::kDestroyed) return;
    if (state.phase == Phase::kShowing) {
      PostFailure(AdError{ad_error_codes::kInternal, "an ad is showing"}, 0);
      return;
    }
    std::optional<AdError> failure;
    // Validity is checked before the injected failure, so an invalid load does not use up
    // FailNextLoad.
    if (state.adUnitId.empty()) {
      failure = AdError{ad_error_codes::kInvalidRequest, "the ad unit id is empty"};
    } else if (request.birthday && !request.birthday->ok()) {
      failure = AdError{ad_error_codes::kInvalidRequest, "the birthday is not a valid date"};
    } else if (state.core->failNextLoad) {
      failure = std::exchange(state.core->failNextLoad, std::nullopt);
    }
    // Loading again over a loaded ad gives that ad up: Show refuses until the new outcome arrives.
    state.phase = Phase::kLoading;
    // Two loads before one Pump() post generations 1 and 2; the first closure then finds
    // loadGeneration at 2 and drops out. Incrementing first keeps real loads off 0, the value for
    // refusals.
    PostFailure(failure, ++state.loadGeneration);
  }

  bool IsLoaded() const override {
    bool loaded = state_->phase == Phase::kLoaded;
    Record(*state_, "IsLoaded", {{"loaded", loaded}});
    return loaded;
  }

  bool Show() override {
    State& state = *state_;
    bool shown = state.phase == Phase::kLoaded;
    Record(state, "Show", {{"shown", shown}});
    if (!shown) return false;
    // Set at once rather than on delivery: a second Show before the next Pump() is refused, and
    // the queued events require this phase.
    state.phase = Phase::kShowing;
    // Taken only after the refusal check, so a refused Show leaves the click armed for the next
    // one.
    bool click = std::exchange(state.core->clickNextShow, false);
    // Delays count from the next Pump(): opening 0 and closed 1, or with a click opening 0,
    // leaving 1 and closed 2.
    PostEvent("OnAdOpening", &InterstitialHandlers::onOpening, 0, false);
    if (click) PostEvent("OnAdLeavingApplication", &InterstitialHandlers::onLeavingApplication, 1, false);
    PostEvent("OnAdClosed", &InterstitialHandlers::onClosed, click ? 2 : 1, true);
    return true;
  }

  void Destroy() override {
    Record(*state_, "Destroy");
    // Nothing is removed from the queue; closures already posted see this phase and return.
    state_->phase = Phase::kDestroyed;
  }

 private:
  // Idle, failed and closed behave alike: Load may start and Show is refused.
  enum class Phase { kIdle, kLoading, kLoaded, kFailed, kShowing, kClosed, kDestroyed };

  struct State {
    std::shared_ptr<LocalAdsSdk::Core> core;
    int number = 0;
    std::string adUnitId;
    InterstitialHandlers handlers;
    Phase phase = Phase::kIdle;
    int loadGeneration = 0;
  };

  // Puts the identifying fields first, then the call's own. Static, so that queued closures can
  // record through the State without touching the interstitial object.
  static void Record(const State& state, const char* op,
                     nlohmann::ordered_json extra = nlohmann::ordered_json::object()) {
    nlohmann::ordered_json fields = {{"interstitial", state.number}, {"adUnitId", state.adUnitId}};
    for (auto& [key, value] : extra.items()) fields[key] = std::move(value);
    state.core->log.Append(kAds, op, std::move(fields));
  }

  // The outcome of a load: loaded when `failure` is empty. `generation` 0: the outcome changes no phase (a load
  // refused while showing); otherwise it is dropped when a newer load has started.
  void PostFailure(std::optional<AdError> failure, int generation) {
    // A strong pointer would form a cycle while queued (core, queue, closure, State, core) and
    // keep a destroyed interstitial's events alive.
    std::weak_ptr<State> weak = state_;
    state_->core->queue.Post([weak, failure = std::move(failure), generation] {
      std::shared_ptr<State> state = weak.lock();
      if (!state || state->phase == Phase::kDestroyed) return;
      // A refusal skips this block and is delivered even if the showing ad has closed meanwhile.
      if (generation != 0) {
        if (generation != state->loadGeneration || state->phase != Phase::kLoading) return;
        state->phase = failure ? Phase::kFailed : Phase::kLoaded;
      }
      if (failure) {
        Record(*state, "OnAdFailedToLoad", {{"code", failure->code}, {"message", failure->message}});
        if (auto handler = state->handlers.onFailedToLoad) handler(*failure);
      } else {
        Record(*state, "OnAdLoaded");
        if (auto handler = state->handlers.onLoaded) handler();
      }
    });
  }

  // Takes a pointer to the handler member, not the handler, so the one set at delivery time is
  // called. `op` is kept as a bare pointer and must outlive the queue entry; callers pass
  // literals.
  void PostEvent(const char* op, std::function<void()> InterstitialHandlers::*member, int framesLater,
                 bool closes) {
    std::weak_ptr<State> weak = state_;
    state_->core->queue.Post(
        [weak, op, member, closes] {
          std::shared_ptr<State> state = weak.lock();
          if (!state || state->phase != Phase::kShowing) return;
          // Changed before the handler runs, so onClosed can call Load directly without being
          // refused as still showing.
          if (closes) state->phase = Phase::kClosed;
          Record(*state, op);
          // A copy: the handler may replace the handlers or destroy the interstitial.
          if (std::function<void()> handler = state->handlers.*member) handler();
        },
        framesLater);
  }

  std::shared_ptr<State> state_;
};

}  // namespace

std::string_view AdGenderName(AdGender gender) {
  switch (gender) {
    case AdGender::kMale: return "Male";
    case AdGender::kFemale: return "Female";
    case AdGender::kUnknown: return "Unknown";
  }
  return "Unknown";
}

LocalAdsSdk::LocalAdsSdk(std::filesystem::path eventLogFile)
    : core_(std::make_shared<Core>(std::move(eventLogFile))) {}

// Interstitials may keep the core and its queue alive, so the queue is closed here rather than
// left to the core's destruction.
LocalAdsSdk::~LocalAdsSdk() { core_->queue.Close(); }

void LocalAdsSdk::Initialize(std::function<void()> done) {
  core_->log.Append(kAds, "Initialize");
  // A raw pointer is enough because the queue is part of the core; a shared one would make the
  // queued closure keep its own owner alive.
  Core* core = core_.get();
  core_->queue.Post([core, done = std::move(done)] {
    core->log.Append(kAds, "OnInitialized");
    if (done) done();
  });
}

// An empty id is accepted here and fails only at Load.
std::unique_ptr<Interstitial> LocalAdsSdk::CreateInterstitial(std::string_view adUnitId) {
  int number = ++core_->lastInterstitial;
  core_->log.Append(kAds, "CreateInterstitial", {{"interstitial", number}, {"adUnitId", adUnitId}});
  return std::make_unique<LocalInterstitial>(core_, number, std::string(adUnitId));
}

void LocalAdsSdk::Pump() {
  // Keeps the core alive while the pump runs, even when a handler destroys this stand-in.
  std::shared_ptr<Core> core = core_;
  core->queue.Pump();
}

// A second call before a valid load replaces the first error; failures do not add up.
void LocalAdsSdk::FailNextLoad(AdError error) { core_->failNextLoad = std::move(error); }

void LocalAdsSdk::ClickNextShow() { core_->clickNextShow = true; }

const EventLog& LocalAdsSdk::Log() const { return core_->log; }

EventLog& LocalAdsSdk::Log() { return core_->log; }

std::size_t LocalAdsSdk::Pending() const { return core_->queue.Pending(); }

}  // namespace platform::sdk
