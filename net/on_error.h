#pragma once
// NetworkConnection::OnError: the record every error callback of a server request receives.
//
// Two forms:
// - failure form (no usable answer: transport failure or HTTP status 400 or more, or the configuration request's
//   unreadable answer): httpStatus (0 when no answer arrived), HttpErrorMessage (the HTTP client's description,
//   e.g. "HTTP/1.1 401 Unauthorized" or a curl text), url; hasData false, data empty. The body is never read.
// - body form (an answer below 400 whose body is not a JSON object): httpStatus, url, hasData true, data the body
//   as UTF-8 text (empty when the bytes were not valid UTF-8 or the body was empty); HttpErrorMessage empty.
//
// `url` is the request URL. Server routes carry no secrets in their URLs except the sign-in code request's query
// (phone number and prefix); callers that log an OnError log the status (and at most the path), never `data`.
// A plain value.

#include <string>

#include "platform/http_types.h"

namespace NetworkConnection {

class OnError {
 public:
  OnError() = default;
  // Failure form from a finished request.
  explicit OnError(const platform::HttpResponse& response);
  // Body form from the body text and the finished request.
  OnError(std::string bodyText, const platform::HttpResponse& response);
  // Failure form built by hand, for a request that was refused before it was sent (no route, no address).
  static OnError Failure(long status, std::string message, std::string url);

  int httpStatus = 0;
  std::string HttpErrorMessage;
  std::string url;
  bool hasData = false;
  std::string data;
};

}  // namespace NetworkConnection
