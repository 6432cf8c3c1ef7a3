/*
 * Carries one HTTP request from its setup to a single final state. SendWebRequest hands it to the
 * client of the current world's WebService, and the completion comes back through Finish, which
 * stores the response and runs the callback. Finish and Abort both check done_ first, so whichever
 * comes first decides the result. The client is held weakly, so a request may outlive its world.
 */
#include "engine/web/web_request.h"

#include <utility>

#include "engine/log.h"
#include "engine/web/web_service.h"
#include "engine/world.h"

namespace engine {

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
  // Creation through make_shared is what lets weak_from_this work in SendWebRequest.
  return std::make_shared<WebRequest>(platform::HttpRequest::Get(std::move(url)));
}

std::shared_ptr<WebRequest> WebRequest::PostForm(std::string url, const std::vector<platform::FormField>& fields) {
  return std::make_shared<WebRequest>(platform::HttpRequest::PostForm(std::move(url), fields));
}

std::shared_ptr<WebRequest> WebRequest::PostRaw(std::string url, std::string bytes, std::string contentType) {
  return std::make_shared<WebRequest>(
      platform::HttpRequest::PostRaw(std::move(url), std::move(bytes), std::move(contentType)));
}

std::shared_ptr<WebRequest> WebRequest::PutRaw(std::string url, std::string bytes, std::string contentType) {
  return std::make_shared<WebRequest>(
      platform::HttpRequest::PutRaw(std::move(url), std::move(bytes), std::move(contentType)));
}

WebRequest::WebRequest(platform::HttpRequest request) : request_(std::move(request)) {}

WebRequest::~WebRequest() {
  // Only a request in flight has something to abort; lock() gives null once the client is gone.
  if (sent_ && !done_) {
    if (auto client = client_.lock()) client->Abort(id_);
  }
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
  if (!sent_) request_.AddHeader(std::move(name), std::move(value));
}

void WebRequest::SetTimeout(int seconds) {
  if (!sent_) request_.timeoutSeconds = seconds;
}

WebRequest& WebRequest::SendWebRequest() {
  if (sent_) return *this;
  sent_ = true;
  World* world = World::Current();
  // Without a world the request completes inside this call, callback included.
  if (world == nullptr) {
    platform::HttpResponse failed;
    failed.transportError = true;
    failed.errorText = "no world to send the request from";
    failed.url = request_.url;
    Finish(failed);
    return *this;
  }
  WebService& service = world->GetService<WebService>();
  client_ = service.weakClient();
  // The client's callback holds only a weak pointer; a shared one would keep the request alive,
  // and dropping the last outside reference would no longer abort it.
  std::weak_ptr<WebRequest> self = weak_from_this();
  // Tells a request that never had a shared owner from one whose owner has gone, as both give an
  // empty lock later.
  const bool owned = !self.expired();
  WebRequest* raw = this;
  // Requests made on the stack (not through a shared_ptr) are kept as raw pointers; their destructor aborts.
  id_ = service.client().Send(request_, [self, owned, raw](const platform::HttpResponse& response) {
    if (owned) {
      if (auto alive = self.lock()) alive->Finish(response);
    } else {
      raw->Finish(response);
    }
  });
  return *this;
}

void WebRequest::Abort() {
  if (done_) return;
  if (sent_) {
    if (auto client = client_.lock()) client->Abort(id_);
  }
  // With done_ set, a completion that still arrives is ignored by Finish.
  done_ = true;
  result_ = Result::ConnectionError;
  response_ = {};
  response_.transportError = true;
  response_.errorText = "aborted";
  response_.url = request_.url;
}

void WebRequest::Finish(const platform::HttpResponse& response) {
  if (done_) return;
  response_ = response;
  done_ = true;
  // A transport error takes precedence when both flags are set.
  result_ = response.transportError ? Result::ConnectionError
            : response.httpError    ? Result::ProtocolError
                                    : Result::Success;
  if (onCompleted_) {
    // Running from a local lets the callback set a new OnCompleted without destroying the function
    // being executed.
    auto callback = std::move(onCompleted_);
    callback(*this);
  }
}

}  // namespace engine
