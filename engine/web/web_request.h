#pragma once
// One HTTP request of game code, as an operation a routine can wait for:
//
//   auto request = engine::WebRequest::Get(url);
//   request->SetRequestHeader("Accept", "application/json");
//   request->SetTimeout(60);
//   co_await request->SendWebRequest();
//   if (request->result() == engine::WebRequest::Result::Success) Use(request->text());
//
// The request goes through the world's WebService and completes in a later frame's PlatformPump phase, never
// inside SendWebRequest. Destroying the last shared_ptr to a running request aborts it; an aborted request never
// completes and never calls back. A request still running when its world ends is dropped and never completes.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async_operation.h"
#include "platform/http_client.h"

namespace engine {

class WebRequest : public AsyncOperation, public std::enable_shared_from_this<WebRequest> {
 public:
  enum class Result { InProgress, Success, ConnectionError, ProtocolError };

  static std::shared_ptr<WebRequest> Get(std::string url);
  static std::shared_ptr<WebRequest> PostForm(std::string url, const std::vector<platform::FormField>& fields);
  static std::shared_ptr<WebRequest> PostRaw(std::string url, std::string bytes, std::string contentType);
  static std::shared_ptr<WebRequest> PutRaw(std::string url, std::string bytes, std::string contentType);

  explicit WebRequest(platform::HttpRequest request);
  ~WebRequest() override;
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // Before SendWebRequest only; later calls are ignored.
  void SetRequestHeader(std::string name, std::string value);
  void SetTimeout(int seconds);

  // Starts the request once (later calls do nothing) and returns it, to be awaited. Needs a current world.
  WebRequest& SendWebRequest();
  // Called once with the request when it completes (not when it is aborted). Set before or after sending.
  void OnCompleted(std::function<void(WebRequest&)> callback) { onCompleted_ = std::move(callback); }
  // Stops a running request: it reads as done with a connection error "aborted", and no callback runs.
  void Abort();

  bool isDone() const override { return done_; }
  Result result() const { return result_; }
  long responseCode() const { return response_.status; }
  const std::string& error() const { return response_.errorText; }
  const std::string& url() const { return request_.url; }
  const std::string& bytes() const { return response_.body; }
  // The body as UTF-8 text; nothing when it is not well-formed UTF-8.
  std::optional<std::string> text() const { return response_.BodyText(); }
  const platform::HttpResponse& response() const { return response_; }
  const platform::HttpRequest& request() const { return request_; }

 private:
  void Finish(const platform::HttpResponse& response);

  platform::HttpRequest request_;
  platform::HttpResponse response_;
  std::weak_ptr<platform::HttpClient> client_;
  platform::RequestId id_ = 0;
  bool sent_ = false;
  bool done_ = false;
  Result result_ = Result::InProgress;
  std::function<void(WebRequest&)> onCompleted_;
};

}  // namespace engine
