/*
 * Builds the usual request shapes and turns an answer's body into text. The POST and PUT builders
 * share one helper that moves the URL, body and content type into the record and leaves headers
 * and time-out at their defaults for the caller to set. Builders check nothing.
 */
#include "platform/http_types.h"

#include <unicode/utf8.h>

#include <cstdint>

#include "platform/form_encoding.h"

namespace platform {

namespace {

HttpRequest WithBody(HttpMethod method, std::string url, std::string bytes, std::string contentType) {
  HttpRequest request;
  request.method = method;
  request.url = std::move(url);
  request.body = std::move(bytes);
  request.contentType = std::move(contentType);
  return request;
}

// U8_NEXT moves the offset past one sequence and gives a negative code point for an ill-formed
// one, including a sequence cut short by the end. For 41 C3 A9 the offset goes 0, 1, 3 and the
// text passes; 41 C3 alone fails.
bool IsWellFormedUtf8(std::string_view bytes) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const auto length = static_cast<std::int64_t>(bytes.size());
  std::int64_t offset = 0;
  while (offset < length) {
    UChar32 codePoint = 0;
    U8_NEXT(data, offset, length, codePoint);
    if (codePoint < 0) return false;
  }
  return true;
}

}  // namespace

HttpRequest& HttpRequest::AddHeader(std::string name, std::string value) {
  headers.push_back({std::move(name), std::move(value)});
  return *this;
}

HttpRequest HttpRequest::Get(std::string url) {
  HttpRequest request;
  request.method = HttpMethod::kGet;
  request.url = std::move(url);
  return request;
}

HttpRequest HttpRequest::PostForm(std::string url, const std::vector<FormField>& fields) {
  return WithBody(HttpMethod::kPost, std::move(url), FormEncode(fields), "application/x-www-form-urlencoded");
}

HttpRequest HttpRequest::PostRaw(std::string url, std::string bytes, std::string contentType) {
  return WithBody(HttpMethod::kPost, std::move(url), std::move(bytes), std::move(contentType));
}

HttpRequest HttpRequest::PutRaw(std::string url, std::string bytes, std::string contentType) {
  return WithBody(HttpMethod::kPut, std::move(url), std::move(bytes), std::move(contentType));
}

std::optional<std::string> HttpResponse::BodyText() const {
  std::string_view text = body;
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // substr clamps to the length, so bodies under three bytes are fine here. One mark is dropped; a
  // second one stays as text.
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  if (!IsWellFormedUtf8(text)) return std::nullopt;
  return std::string(text);
}

}  // namespace platform
