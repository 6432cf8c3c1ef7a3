// Addresses and percent-encoding: the request check on any URL and header text, the base-URL and geolocation-host
// rules of the server settings, and percent-encoding (whose output must be plain and decode to the input).
// Input: one byte of switches, then the URL, then after the first newline a header value.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_input.h"
#include "net/server_settings.h"
#include "platform/form_encoding.h"
#include "platform/http_request_check.h"
#include "platform/http_types.h"
#include "platform/json.h"

namespace {

// Tests the unreserved set of RFC 3986, the characters a URL may carry unescaped. Explicit ASCII
// ranges keep the answer independent of the locale.
bool IsUnreserved(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

// Gives 0 to 15 for a digit or upper-case letter and -1 for anything else, so the caller can spot
// a malformed escape by its sign.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;  // lower-case hex is never written
}

// Decodes with its own small decoder rather than a platform one, so a mistake shared by the
// platform's encoder and decoder could not hide here.
void CheckPercentEncoding(std::string_view text) {
  const std::string encoded = platform::PercentEncode(text);
  std::string decoded;
  for (size_t i = 0; i < encoded.size(); ++i) {
    if (IsUnreserved(encoded[i])) {
      decoded += encoded[i];
      continue;
    }
    // An escape needs two characters after the percent sign: "%41" passes with i + 2 = 2 below
    // size 3, while a trailing "%4" is refused before it is read past the end.
    if (encoded[i] != '%' || i + 2 >= encoded.size() || HexValue(encoded[i + 1]) < 0 ||
        HexValue(encoded[i + 2]) < 0) {
      fuzz::Fail("percent-encoding wrote a character that is not plain");
    }
    // "%2F" becomes 2 * 16 + 15 = 47, the slash.
    decoded += static_cast<char>(HexValue(encoded[i + 1]) * 16 + HexValue(encoded[i + 2]));
    i += 2;
  }
  if (decoded != text) fuzz::Fail("percent-encoding does not decode to its input");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t switches = data[0];
  const std::string_view rest = fuzz::AsText(data + 1, size - 1);
  const size_t newline = rest.find('\n');
  const std::string_view url = rest.substr(0, newline);
  // The npos test is needed because npos + 1 wraps to 0, which would make the whole text the
  // header value as well as the URL.
  const std::string_view headerValue = newline == std::string_view::npos ? "" : rest.substr(newline + 1);

  platform::HttpRequest request = platform::HttpRequest::Get(std::string(url));
  // The name is cut from the first 16 bytes of the value, so arbitrary bytes reach both sides of
  // the header.
  request.AddHeader(std::string(headerValue.substr(0, 16)), std::string(headerValue));
  (void)platform::FindRequestProblem(request, (switches & 1) != 0, (switches & 2) != 0);

  const bool loopback = (switches & 4) != 0;
  const bool acceptable = net::ServerSettings::IsAcceptableBaseUrl(url, loopback);
  (void)net::ServerSettings::IsLoopbackHttp(url);
  {
    const platform::Json settings = {{"server",
                                {{"developBaseUrls", {std::string(url)}},
                                 {"productionBaseUrls", {std::string(url), std::string(headerValue)}},
                                 {"secretKey", "s"},
                                 {"accessKey", "a"},
                                 {"allowLoopbackHttp", loopback}}},
                               {"geolocationHost", std::string(headerValue)}};
    const net::ServerSettings read = net::ServerSettings::FromJson(settings);
    // The list was given one URL, so it must hold one entry when the rule accepts it and none when
    // it refuses.
    if (acceptable != (read.developBaseUrls.size() == 1)) fuzz::Fail("a base URL kept against its own rule");
  }
  // Takes the whole text, newline included, so bytes that the split removes are encoded too.
  CheckPercentEncoding(rest);
  (void)platform::FormEncode({{std::string(url), std::string(headerValue)}});
  return 0;
}
