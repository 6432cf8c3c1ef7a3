#pragma once
// The world's one HTTP client, made on first use and pumped once per frame in the PlatformPump phase, so every
// web completion runs on the main thread right after the clock. Ends with the world: requests still running are
// dropped without a callback.

#include <memory>

#include "engine/world.h"
#include "platform/http_client.h"

namespace engine {

class WebService : public WorldService {
 public:
  explicit WebService(World& world);
  ~WebService() override;

  platform::HttpClient& client() { return *client_; }
  std::weak_ptr<platform::HttpClient> weakClient() const { return client_; }

  // Options of the clients made from now on (e.g. plain http for a loopback server). The app sets them from
  // its settings before the first request.
  static void SetDefaultOptions(const platform::HttpClient::Options& options);
  static platform::HttpClient::Options DefaultOptions();

 private:
  World& world_;
  World::HookId hook_;
  std::shared_ptr<platform::HttpClient> client_;
};

}  // namespace engine
