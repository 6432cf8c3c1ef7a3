/*
 * Builds an HTTP request from a RestRequest, sends it and turns the outcome into at most one
 * answer or error callback. StartRestCall starts RestCallRoutine on a host; the routine joins the
 * request to the current server address, waits on an HttpExchange and sorts the result. A failed
 * attempt may hand request and callbacks to a new routine, which reads the address again.
 */
#include "net/rest_call.h"

#include <optional>
#include <utility>

#include "net/http_exchange.h"
#include "net/server_settings.h"
#include "net/url.h"
#include "platform/form_encoding.h"

namespace net {

RestRequest RestRequest::Get(std::string route, std::string query) {
  RestRequest request;
  request.method = platform::HttpMethod::kGet;
  request.route = std::move(route);
  request.query = std::move(query);
  return request;
}

RestRequest RestRequest::PostForm(std::string route, std::vector<platform::FormField> fields) {
  RestRequest request;
  request.method = platform::HttpMethod::kPost;
  request.route = std::move(route);
  request.body = Body::kForm;
  request.form = std::move(fields);
  return request;
}

RestRequest RestRequest::Raw(platform::HttpMethod method, std::string route, std::string bytes) {
  RestRequest request;
  request.method = method;
  request.route = std::move(route);
  request.body = Body::kRaw;
  request.rawBody = std::move(bytes);
  return request;
}

platform::HttpRequest RestRequest::Build(const std::string& baseUrl) const {
  platform::HttpRequest built;
  built.method = method;
  built.url = baseUrl + route + query;
  switch (body) {
    case Body::kNone:
      break;
    case Body::kForm:
      built.body = platform::FormEncode(form);
      built.contentType = "application/x-www-form-urlencoded";
      break;
    case Body::kRaw:
      built.body = rawBody;
      break;
  }
  if (commonHeaders) URL::SetHeader(built);
  for (const platform::HttpHeader& header : headers) built.AddHeader(header.name, header.value);
  return built;
}

engine::Routine RestCallRoutine(engine::Ref<engine::Behaviour> host, RestRequest request, AnswerHandler onAnswer,
                                ErrorHandler onError) {
  const std::string baseUrl = URL::GetUrl();
  if (baseUrl.empty()) {
    if (onError) onError(NetworkConnection::OnError::Failure(0, "no server address", request.route));
    co_return;
  }
  platform::HttpRequest built = request.Build(baseUrl);
  // Must be worked out before built is moved into the exchange. Plain http needs both the setting
  // and a loopback URL; one alone leaves https only.
  const bool plainAllowed =
      ServerSettings::Current().allowLoopbackHttp && ServerSettings::IsLoopbackHttp(built.url);
  HttpExchange exchange(std::move(built),
                        plainAllowed ? HttpExchange::Scheme::kAllowPlainHttp : HttpExchange::Scheme::kHttpsOnly);
  co_await exchange.Send();
  const platform::HttpResponse& answer = exchange.response();

  if (!answer.Succeeded()) {
    // Order matters: ChangeLink runs only if the request allows other addresses. When it returns
    // true this routine ends without calling onError, and the retry reports through the callbacks,
    // so an awaiting caller resumes before the final result.
    if (request.tryOtherAddresses && URL::ChangeLink()) {
      if (engine::Behaviour* alive = host.Get()) {
        alive->StartCoroutine(RestCallRoutine(host, std::move(request), std::move(onAnswer), std::move(onError)));
      }
      co_return;
    }
    if (onError) onError(NetworkConnection::OnError(answer));
    co_return;
  }

  std::optional<std::string> text = answer.BodyText();
  std::optional<platform::Json> object;
  if (text) object = platform::ParseJsonObject(*text);
  if (!object) {
    if (onError) {
      // With unreadableAnswerAsFailure false, a body "[1]" reaches onError as data "[1]", and
      // bytes that are not valid UTF-8 as empty data.
      onError(request.unreadableAnswerAsFailure ? NetworkConnection::OnError(answer)
                                                : NetworkConnection::OnError(text.value_or(std::string()), answer));
    }
    co_return;
  }
  if (onAnswer) onAnswer(*object);
}

engine::Coroutine StartRestCall(engine::Behaviour* host, RestRequest request, AnswerHandler onAnswer,
                                ErrorHandler onError) {
  // No coroutine is started and neither callback is called; the caller gets an empty handle.
  if (host == nullptr) return {};
  engine::Ref<engine::Behaviour> ref(host);
  return host->StartCoroutine(RestCallRoutine(ref, std::move(request), std::move(onAnswer), std::move(onError)));
}

}  // namespace net
