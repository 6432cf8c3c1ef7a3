/*
 * Gives a world its HTTP client, built from options shared by all worlds, and pumps it from a
 * PlatformPump hook until the service ends.
 */
#include "engine/web/web_service.h"

namespace engine {
namespace {

platform::HttpClient::Options& DefaultOptionsStore() {
  static platform::HttpClient::Options options;
  return options;
}

}  // namespace

WebService::WebService(World& world)
    : world_(world), client_(std::make_shared<platform::HttpClient>(DefaultOptionsStore())) {
  hook_ = world_.AddHook(FramePhase::PlatformPump, [this] { client_->Pump(); });
}

WebService::~WebService() { world_.RemoveHook(hook_); }

// Clients that already exist keep their options; the constructor reads the store once.
void WebService::SetDefaultOptions(const platform::HttpClient::Options& options) { DefaultOptionsStore() = options; }

platform::HttpClient::Options WebService::DefaultOptions() { return DefaultOptionsStore(); }

}  // namespace engine
