/*
 * Decides whether a request may go out. The URL is tested first, then the headers in order, then
 * the content type, and each test returns a text for the first fault it meets or nothing. That
 * first text ends the run, so a request with several faults reports just one. URLs are split by
 * libcurl's own URL parser, and no state is kept between calls.
 */
#include "platform/http_request_check.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string_view>

namespace platform {

namespace {

struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

struct CurlTextDeleter {
  void operator()(char* text) const { curl_free(text); }
};

// Takes an unsigned char because std::isalnum has undefined behaviour for negative values, which a
// plain char above 0x7F can be; callers cast first.
bool IsTokenCharacter(unsigned char c) {
  if (std::isalnum(c)) return true;
  constexpr std::string_view kSymbols = "!#$%&'*+-.^_`|~";
  return kSymbols.find(static_cast<char>(c)) != std::string_view::npos;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::optional<std::string> FindUrlProblem(const std::string& url, bool allowPlainHttp, bool allowLoopbackPlainHttp) {
  std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
  if (!parsed) return "out of memory";
  // With flags 0 libcurl neither guesses nor defaults a scheme, so "example.com/a" is refused here
  // instead of being read as http.
  if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return "malformed URL";
  char* rawScheme = nullptr;
  if (curl_url_get(parsed.get(), CURLUPART_SCHEME, &rawScheme, 0) != CURLUE_OK) return "URL without a scheme";
  // curl_url_get hands over an allocated string, so it is owned at once and freed on every return
  // below.
  std::unique_ptr<char, CurlTextDeleter> scheme(rawScheme);
  char* rawHost = nullptr;
  if (curl_url_get(parsed.get(), CURLUPART_HOST, &rawHost, 0) != CURLUE_OK) return "URL without a host";
  std::unique_ptr<char, CurlTextDeleter> host(rawHost);
  const std::string_view schemeText = scheme.get();
  if (EqualsIgnoringCase(schemeText, "https")) return std::nullopt;
  if (EqualsIgnoringCase(schemeText, "http")) {
    if (allowPlainHttp) return std::nullopt;
    const std::string_view hostText = host.get();
    if (allowLoopbackPlainHttp && (hostText == "127.0.0.1" || EqualsIgnoringCase(hostText, "localhost") ||
                                   hostText == "[::1]")) {
      return std::nullopt;
    }
    return allowLoopbackPlainHttp ? "plain http is allowed to this machine only; use https"
                                  : "plain http is not allowed; use https";
  }
  return "URL scheme not allowed: only http and https";
}

std::optional<std::string> FindHeaderProblem(const HttpHeader& header) {
  if (header.name.empty()) return "header without a name";
  if (!std::all_of(header.name.begin(), header.name.end(),
                   [](char c) { return IsTokenCharacter(static_cast<unsigned char>(c)); })) {
    return "header name with characters not allowed in a name";
  }
  if (EqualsIgnoringCase(header.name, "Content-Length") || EqualsIgnoringCase(header.name, "Transfer-Encoding")) {
    return "header " + header.name + " is set by the client itself";
  }
  // The explicit length 3 keeps the NUL in the search set; built from the bare literal, the view
  // would end before it and only CR and LF would be found.
  if (header.value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) {
    return "header " + header.name + " has a line break or NUL in its value";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> FindRequestProblem(const HttpRequest& request, bool allowPlainHttp,
                                              bool allowLoopbackPlainHttp) {
  if (auto problem = FindUrlProblem(request.url, allowPlainHttp, allowLoopbackPlainHttp)) return problem;
  for (const HttpHeader& header : request.headers) {
    if (auto problem = FindHeaderProblem(header)) return problem;
  }
  // The content type travels as a header line of its own but is not in the header list, so the
  // loop above has not covered it.
  if (request.contentType.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) {
    return "content type has a line break or NUL";
  }
  return std::nullopt;
}

}  // namespace platform
