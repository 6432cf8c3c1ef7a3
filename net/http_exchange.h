#pragma once
// net::HttpExchange: one HTTP request of the net layer, as an operation a routine waits for:
//
//   net::HttpExchange exchange(std::move(request), net::HttpExchange::Scheme::kHttpsOnly);
//   co_await exchange.Send();
//   const platform::HttpResponse& answer = exchange.response();
//
// It is sent on an HTTP client of the current world's net::NetHttpService, which keeps one client per scheme rule
// and pumps them in the PlatformPump phase, so the completion is seen in the routines phase of that frame. The
// rules of platform::HttpClient hold: TLS verification on, redirects not followed, nothing logged.
//
// Destroying the exchange while it runs aborts the request: no completion is ever delivered to it (a routine of a
// destroyed host is destroyed with its exchange). Sending with no current world completes at once as a transport
// failure ("no world to send the request from"). Main thread only; not copyable.

#include <memory>

#include "engine/async_operation.h"
#include "engine/world.h"
#include "platform/http_client.h"
#include "platform/http_types.h"

namespace net {

class HttpExchange : public engine::AsyncOperation {
 public:
  enum class Scheme {
    kHttpsOnly,        // the REST server in production
    kAllowPlainHttp,  // loopback servers (allowLoopbackHttp) and the plain-http geolocation service
  };

  HttpExchange(platform::HttpRequest request, Scheme scheme);
  ~HttpExchange() override;
  HttpExchange(const HttpExchange&) = delete;
  HttpExchange& operator=(const HttpExchange&) = delete;

  // Sends once (later calls do nothing) and returns the exchange, to be awaited.
  HttpExchange& Send();

  bool isDone() const override;
  const platform::HttpRequest& request() const { return request_; }
  // The outcome; meaningful once isDone().
  const platform::HttpResponse& response() const;

 private:
  struct State;
  platform::HttpRequest request_;
  Scheme scheme_;
  std::shared_ptr<State> state_;
};

// The net layer's HTTP clients of one world, made on first use, pumped once per frame in PlatformPump. Ends with
// the world; requests still under way are dropped without a callback.
class NetHttpService : public engine::WorldService {
 public:
  explicit NetHttpService(engine::World& world);
  ~NetHttpService() override;
  NetHttpService(const NetHttpService&) = delete;
  NetHttpService& operator=(const NetHttpService&) = delete;

  std::weak_ptr<platform::HttpClient> Client(HttpExchange::Scheme scheme);

 private:
  engine::World& world_;
  engine::World::HookId hook_;
  std::shared_ptr<platform::HttpClient> httpsOnly_;
  std::shared_ptr<platform::HttpClient> plainAllowed_;
};

}  // namespace net
