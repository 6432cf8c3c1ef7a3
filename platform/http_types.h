#pragma once
// The plain records of an HTTP exchange: what to send (HttpRequest, with builders for the usual shapes) and what
// came back (HttpResponse). HttpClient (platform/http_client.h) sends them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

enum class HttpMethod { kGet, kPost, kPut };

// One request header. Headers go out in the order of HttpRequest::headers. A name must be a non-empty HTTP token
// and a value must not hold CR, LF or NUL; a request that breaks this is never sent (it completes with a
// transport error), so a value taken from outside input cannot smuggle in a header of its own.
struct HttpHeader {
  std::string name;
  std::string value;
};

// A named field of a form post, sent in the order given.
struct FormField {
  std::string name;
  std::string value;
};

struct HttpRequest {
  HttpMethod method = HttpMethod::kGet;
  std::string url;
  std::vector<HttpHeader> headers;
  // The bytes sent as the body of a POST or PUT (may be empty). A GET sends no body; this is then ignored.
  std::string body;
  // Sent as "Content-Type" after `headers` when not empty, unless `headers` already names a Content-Type.
  std::string contentType;
  // Whole seconds for the whole exchange (connect, send, answer); 0 or less: no limit.
  int timeoutSeconds = 0;

  // The request with `header` added after the ones it has.
  HttpRequest& AddHeader(std::string name, std::string value);

  static HttpRequest Get(std::string url);
  // POST of `fields` as "application/x-www-form-urlencoded" (UTF-8), encoded as platform/form_encoding.h says.
  static HttpRequest PostForm(std::string url, const std::vector<FormField>& fields);
  static HttpRequest PostRaw(std::string url, std::string bytes, std::string contentType);
  static HttpRequest PutRaw(std::string url, std::string bytes, std::string contentType);
};

// The outcome of one request. Exactly one of three shapes:
// - transport failure: transportError true, status 0 unless an answer head had arrived before the failure, body
//   empty, errorText says what failed (refused connection, name look-up, time-out, TLS, scheme not allowed,
//   malformed URL or header, answer too large, ...);
// - HTTP failure: httpError true (status 400 or more), errorText the answer's status line, body as answered;
// - answer: both flags false, status below 400 (a 3xx is reported as it is, never followed), errorText empty.
struct HttpResponse {
  bool transportError = false;
  bool httpError = false;
  long status = 0;
  std::string errorText;
  // The URL the request was sent to, as given.
  std::string url;
  // The answer body, raw bytes as received (after any transfer decoding).
  std::string body;

  // The body as UTF-8 text (a leading byte-order mark dropped); nothing when the bytes are not well-formed UTF-8.
  // An empty body gives the empty text.
  std::optional<std::string> BodyText() const;
  // Neither flag set.
  bool Succeeded() const { return !transportError && !httpError; }
};

}  // namespace platform
