/*
 * Wraps one HTTP request in an object whose owner polls for completion. Sending hands the request
 * to one of two clients kept by a per-world service, chosen by scheme; the service pumps both in
 * the platform phase of the frame, and the answer is copied into state that the exchange owns.
 */
#include "net/http_exchange.h"

#include <utility>

namespace net {

// The client's callback sees this only through a weak pointer. The id has meaning only while sent
// is true and done is false.
struct HttpExchange::State {
  bool sent = false;
  bool done = false;
  platform::HttpResponse response;
  std::weak_ptr<platform::HttpClient> client;
  platform::RequestId id = 0;
};

HttpExchange::HttpExchange(platform::HttpRequest request, Scheme scheme)
    : request_(std::move(request)), scheme_(scheme), state_(std::make_shared<State>()) {}

HttpExchange::~HttpExchange() {
  // Only a request still in flight is aborted; if its client has already gone, there is nothing to
  // cancel.
  if (state_->sent && !state_->done) {
    if (auto client = state_->client.lock()) client->Abort(state_->id);
  }
}

HttpExchange& HttpExchange::Send() {
  // An exchange sends at most once; later calls leave the first request and its answer untouched.
  if (state_->sent) return *this;
  state_->sent = true;
  engine::World* world = engine::World::Current();
  std::shared_ptr<platform::HttpClient> client;
  if (world != nullptr) {
    state_->client = world->GetService<NetHttpService>().Client(scheme_);
    client = state_->client.lock();
  }
  // Completing at once with a transport error keeps a caller that waits for isDone() from waiting
  // forever.
  if (!client) {
    state_->done = true;
    state_->response.transportError = true;
    state_->response.errorText = "no world to send the request from";
    state_->response.url = request_.url;
    return *this;
  }
  // Destroying the exchange frees the state, so a late answer finds the pointer expired and is
  // dropped.
  std::weak_ptr<State> weak = state_;
  state_->id = client->Send(request_, [weak](const platform::HttpResponse& response) {
    if (auto state = weak.lock()) {
      state->response = response;
      state->done = true;
    }
  });
  return *this;
}

bool HttpExchange::isDone() const { return state_->done; }

const platform::HttpResponse& HttpExchange::response() const { return state_->response; }

NetHttpService::NetHttpService(engine::World& world)
    : world_(world),
      httpsOnly_(std::make_shared<platform::HttpClient>(platform::HttpClient::Options{})),
      plainAllowed_(std::make_shared<platform::HttpClient>([] {
        platform::HttpClient::Options options;
        options.allowPlainHttp = true;
        return options;
      }())) {
  hook_ = world_.AddHook(engine::FramePhase::PlatformPump, [this] {
    // Keep each client alive through its own pump: a callback may end the world's use of it.
    std::shared_ptr<platform::HttpClient> https = httpsOnly_;
    https->Pump();
    std::shared_ptr<platform::HttpClient> plain = plainAllowed_;
    plain->Pump();
  });
}

// The hook captures this service by raw pointer, so it must be removed before the clients are
// destroyed.
NetHttpService::~NetHttpService() { world_.RemoveHook(hook_); }

// Handed out weakly, so an exchange does not prolong a client's life beyond the service.
std::weak_ptr<platform::HttpClient> NetHttpService::Client(HttpExchange::Scheme scheme) {
  return scheme == HttpExchange::Scheme::kHttpsOnly ? httpsOnly_ : plainAllowed_;
}

}  // namespace net
