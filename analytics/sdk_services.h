#pragma once
// analytics::SdkServices: the world's three outside SDKs (analytics + messaging, push + attribution, mobile ads),
// one of each per world, reached as `world.GetService<analytics::SdkServices>()`.
//
// Made on first use with the local stand-ins of platform/sdk/ (recording to the event log file set with
// SetDefaultEventLogFile, memory only by default). From then on it pumps all three in the PlatformPump phase of
// every frame, so SDK completions and events reach the wrappers on the main thread right after the clock. A pump
// that throws (a callback failed) is logged with the SDK's name and the other pumps still run that frame.
//
// Replace*: puts another implementation (a real SDK, a test double) in place of one SDK. The old one is ended at
// once (its queued work and listeners are dropped) and generation() counts up, so a wrapper that registered
// listeners on the old SDK knows not to remove them from the new one. Replace SDKs before the wrappers are made.
// A null argument is ignored.
//
// The service ends with the world, after every object; main thread only.

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/world.h"
#include "platform/sdk/ads.h"
#include "platform/sdk/analytics.h"
#include "platform/sdk/push.h"

namespace analytics {

class SdkServices : public engine::WorldService {
 public:
  explicit SdkServices(engine::World& world);
  ~SdkServices() override;
  SdkServices(const SdkServices&) = delete;
  SdkServices& operator=(const SdkServices&) = delete;

  platform::sdk::AnalyticsSdk& analytics() { return *analytics_; }
  platform::sdk::PushSdk& push() { return *push_; }
  platform::sdk::AdsSdk& ads() { return *ads_; }

  // The stand-ins, for tests and the demo controls; nullptr once that SDK was replaced by something else.
  platform::sdk::LocalAnalyticsSdk* localAnalytics();
  platform::sdk::LocalPushSdk* localPush();
  platform::sdk::LocalAdsSdk* localAds();

  void ReplaceAnalytics(std::unique_ptr<platform::sdk::AnalyticsSdk> sdk);
  void ReplacePush(std::unique_ptr<platform::sdk::PushSdk> sdk);
  void ReplaceAds(std::unique_ptr<platform::sdk::AdsSdk> sdk);
  // Counts the replacements so far (0 for the stand-ins made with the service).
  std::uint64_t generation() const { return generation_; }

  // The event log file of the stand-ins made from now on (the app passes one in its data folder). Empty: the
  // records stay in memory.
  static void SetDefaultEventLogFile(std::filesystem::path file);
  static std::filesystem::path DefaultEventLogFile();

  // The current world's service (made on first use), or nullptr when there is no current world.
  static SdkServices* Current();

 private:
  void PumpAll();

  engine::World& world_;
  engine::World::HookId hook_;
  std::uint64_t generation_ = 0;
  std::unique_ptr<platform::sdk::AnalyticsSdk> analytics_;
  std::unique_ptr<platform::sdk::PushSdk> push_;
  std::unique_ptr<platform::sdk::AdsSdk> ads_;
};

}  // namespace analytics
