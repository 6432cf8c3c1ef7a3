/*
 * Owns a world's three SDK objects and pumps them from a frame hook. They start as local ones
 * sharing one log file, and each can be replaced later; generation_ counts the replacements, so a
 * holder of listener ids can tell that its ids may be out of date. The default file is
 * process-wide and read only in the constructor, so it must be set before a world's services are
 * made.
 */
#include "analytics/sdk_services.h"

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/log.h"

namespace analytics {
namespace {

std::filesystem::path& DefaultEventLogFileStore() {
  static std::filesystem::path file;
  return file;
}

// One SDK's pump; a failure of its callbacks is reported and does not stop the other SDKs' pumps.
template <class Sdk>
void PumpOne(Sdk& sdk, std::string_view name) {
  try {
    sdk.Pump();
  } catch (const std::exception& error) {
    engine::Debug::LogException(name, error.what());
  } catch (...) {
    engine::Debug::LogException(name, "unknown exception");
  }
}

}  // namespace

SdkServices::SdkServices(engine::World& world)
    : world_(world),
      analytics_(std::make_unique<platform::sdk::LocalAnalyticsSdk>(DefaultEventLogFileStore())),
      push_(std::make_unique<platform::sdk::LocalPushSdk>(DefaultEventLogFileStore())),
      ads_(std::make_unique<platform::sdk::LocalAdsSdk>(DefaultEventLogFileStore())) {
  // The three stand-ins share one file: its failure is logged once for all of them.
  auto reported = std::make_shared<bool>(false);
  // Handed to three logs; the shared pointer gives all copies one flag, where a bool captured by
  // value would be separate in each.
  auto report = [reported](const std::string& message) {
    if (*reported) return;
    *reported = true;
    engine::Debug::LogWarning(message);
  };
  // The three accessors cannot give null here, as the members were just made with the local types.
  localAnalytics()->Log().OnFileFailure(report);
  localPush()->Log().OnFileFailure(report);
  localAds()->Log().OnFileFailure(report);
  hook_ = world_.AddHook(engine::FramePhase::PlatformPump, [this] { PumpAll(); });
}

// The hook captures `this`, so it has to go before the SDK members it pumps are destroyed.
SdkServices::~SdkServices() { world_.RemoveHook(hook_); }

void SdkServices::PumpAll() {
  PumpOne(*analytics_, "analytics SDK pump");
  PumpOne(*push_, "push SDK pump");
  PumpOne(*ads_, "ads SDK pump");
}

// Null once an SDK of another type has been put in, so later callers must test it; the same holds
// for the two below.
platform::sdk::LocalAnalyticsSdk* SdkServices::localAnalytics() {
  return dynamic_cast<platform::sdk::LocalAnalyticsSdk*>(analytics_.get());
}
platform::sdk::LocalPushSdk* SdkServices::localPush() {
  return dynamic_cast<platform::sdk::LocalPushSdk*>(push_.get());
}
platform::sdk::LocalAdsSdk* SdkServices::localAds() { return dynamic_cast<platform::sdk::LocalAdsSdk*>(ads_.get()); }

void SdkServices::ReplaceAnalytics(std::unique_ptr<platform::sdk::AnalyticsSdk> sdk) {
  // Ignoring null keeps the pointer valid for PumpAll, which does not test it. The assignment
  // destroys the old SDK, so references to it must not be kept across a replacement.
  if (sdk == nullptr) return;
  analytics_ = std::move(sdk);
  ++generation_;
}
void SdkServices::ReplacePush(std::unique_ptr<platform::sdk::PushSdk> sdk) {
  if (sdk == nullptr) return;
  push_ = std::move(sdk);
  ++generation_;
}
void SdkServices::ReplaceAds(std::unique_ptr<platform::sdk::AdsSdk> sdk) {
  if (sdk == nullptr) return;
  ads_ = std::move(sdk);
  ++generation_;
}

void SdkServices::SetDefaultEventLogFile(std::filesystem::path file) { DefaultEventLogFileStore() = std::move(file); }
std::filesystem::path SdkServices::DefaultEventLogFile() { return DefaultEventLogFileStore(); }

SdkServices* SdkServices::Current() {
  engine::World* world = engine::World::Current();
  return world != nullptr ? &world->GetService<SdkServices>() : nullptr;
}

}  // namespace analytics
