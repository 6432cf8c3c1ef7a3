#pragma once
// net::RestCall: the one request routine every REST client of the app runs (configuration, user check, push token,
// account requests, progress upload). A client's public operation calls StartRestCall on its host component and
// returns at once; its routine builder returns RestCallRoutine unstarted.
//
// The routine, step by step:
// 1. The URL is URL::GetUrl() + request.route + request.query, taken when the routine starts. With no base URL in
//    use (an empty address list) it ends at once with the error callback, failure form, status 0, message
//    "no server address".
// 2. The request is built with its method and body (form fields in order, form-encoded as
//    "application/x-www-form-urlencoded" in UTF-8; or raw bytes; or nothing), then URL::SetHeader (the time-out
//    and the common headers) unless request.commonHeaders is false, then request.headers in order.
// 3. It is sent over https only; plain http only when ServerSettings::Current().allowLoopbackHttp is set and the
//    URL is a loopback address. TLS is verified and redirects are not followed. The routine waits for the answer.
// 4. A transport failure (no connection, time-out, refused scheme, ...) or a status of 400 or more: when
//    request.tryOtherAddresses is set and URL::ChangeLink() gives true, the same request is started again as a new
//    routine on the same host (it goes to the next base URL) and this routine calls nothing; otherwise the error
//    callback gets the failure form of OnError. Such a body is never read.
// 5. An answer below 400: the body is decoded as UTF-8 and parsed as a JSON object. When either fails (invalid
//    UTF-8, an empty body, HTML, a JSON value that is not an object) the error callback gets the body form (with
//    the text, or empty for undecodable bytes), or the failure form when request.unreadableAnswerAsFailure is set.
// 6. Otherwise onAnswer gets the object (the client builds its record from it and calls its success callback),
//    whatever "success" says.
// So each routine ends with at most one callback. Routines of a destroyed (or deactivated) host end without any
// callback, and their request is aborted. An exception thrown by onAnswer or onError ends the routine at the
// engine's fault boundary (logged there with the host's path); it never becomes an error callback. The routine
// itself logs nothing: URLs, headers and bodies may carry codes and tokens. Main thread only.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "net/on_error.h"
#include "platform/http_types.h"
#include "platform/json.h"

namespace net {

struct RestRequest {
  enum class Body { kNone, kForm, kRaw };

  platform::HttpMethod method = platform::HttpMethod::kGet;
  std::string route;  // the path appended to the base URL, e.g. ApiRoute::Login
  std::string query;  // appended after the route exactly as given ("?a=1&b=2"); "" for none
  Body body = Body::kNone;
  std::vector<platform::FormField> form;      // Body::kForm: the fields in the order sent
  std::string rawBody;                        // Body::kRaw: the bytes sent
  std::vector<platform::HttpHeader> headers;  // the operation's own headers, after the common ones
  bool commonHeaders = true;                  // URL::SetHeader (time-out and common headers)
  bool tryOtherAddresses = true;              // step 4's restart on the next base URL
  bool unreadableAnswerAsFailure = false;     // step 5's failure form (the configuration request)

  static RestRequest Get(std::string route, std::string query = {});
  static RestRequest PostForm(std::string route, std::vector<platform::FormField> fields);
  // A raw body; its "Content-Type" (if any) goes into `headers` by the caller.
  static RestRequest Raw(platform::HttpMethod method, std::string route, std::string bytes);

  // The platform request of steps 1 and 2 for `baseUrl`.
  platform::HttpRequest Build(const std::string& baseUrl) const;
};

using AnswerHandler = std::function<void(const platform::Json& answer)>;  // answer: always a JSON object
using ErrorHandler = std::function<void(const NetworkConnection::OnError& error)>;

// The routine above, not started. `host` is where a restart runs. Empty handlers are allowed (nothing is called).
engine::Routine RestCallRoutine(engine::Ref<engine::Behaviour> host, RestRequest request, AnswerHandler onAnswer,
                                ErrorHandler onError);

// Starts RestCallRoutine on `host` and returns its handle. A null host, or one that cannot run routines now
// (destroyed, inactive object), starts nothing and calls nothing; the handle is then null.
engine::Coroutine StartRestCall(engine::Behaviour* host, RestRequest request, AnswerHandler onAnswer,
                                ErrorHandler onError);

// An AnswerHandler that builds Record from the answer object with `build` and hands it to `onSuccess`.
template <class Record>
AnswerHandler RecordHandler(std::function<Record(const platform::Json&)> build,
                            std::function<void(const Record&)> onSuccess) {
  return [build = std::move(build), onSuccess = std::move(onSuccess)](const platform::Json& answer) {
    Record record = build(answer);
    if (onSuccess) onSuccess(record);
  };
}

// The same for records constructed as Record(answer) (AuthData and the records derived from it).
template <class Record>
AnswerHandler RecordHandler(std::function<void(const Record&)> onSuccess) {
  return RecordHandler<Record>([](const platform::Json& answer) { return Record(answer); }, std::move(onSuccess));
}

}  // namespace net
