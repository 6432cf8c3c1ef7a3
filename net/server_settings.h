#pragma once
// net::ServerSettings: what the REST client layer reads of the app's settings file (content/settings.json, or the
// file given with --settings): the two lists of server base URLs, the two fixed header values, whether loopback
// plain http is allowed (tests and the local stand-in) and the IP-geolocation host.
//
//   {"server": {"developBaseUrls": ["https://..."], "productionBaseUrls": ["https://..."],
//               "secretKey": "...", "accessKey": "...", "allowLoopbackHttp": false},
//    "geolocationHost": "geo.example.org"}
//
// A base URL is a scheme and a host (with an optional port), no path, no query, no trailing slash. It must be
// "https://"; "http://" is accepted only when allowLoopbackHttp is set and the host is 127.0.0.1 or localhost.
// Any other entry is dropped with a warning that gives the list and the entry's index (never the keys). A list
// may therefore end empty: every request made against an empty list fails (see net/url.h). Settings that are
// missing or of the wrong kind are warned about once each through engine::SettingsReader (key and what was
// expected, never the value); only allowLoopbackHttp may be left out silently.
//
// The settings are never compiled in and never logged. The process holds one current record (Current()); the
// app sets it from the settings file at start, tests set their own. Until it is set, Current() is the empty
// record: no addresses, empty keys. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json.h"

namespace net {

struct ServerSettings {
  std::vector<std::string> developBaseUrls;     // "server"."developBaseUrls"
  std::vector<std::string> productionBaseUrls;  // "server"."productionBaseUrls"
  std::string secretKey;                        // "server"."secretKey": the "secret-key" header value
  std::string accessKey;                        // "server"."accessKey": the "access-key" header value
  bool allowLoopbackHttp = false;               // "server"."allowLoopbackHttp" (strict boolean)
  std::string geolocationHost;                  // "geolocationHost": a bare host name or address, optional port

  // Reads the record from the whole settings object. Missing or wrongly typed values keep their defaults
  // (empty, false) with one warning each; bad base URLs are dropped as described above; a geolocation host with a
  // scheme, a path or characters outside [A-Za-z0-9.-:] is dropped (warning). Never throws.
  static ServerSettings FromJson(const platform::Json& settings);
  // The same from the settings text; text that is not a JSON object gives the empty record (one warning).
  static ServerSettings FromText(std::string_view text);

  // True when `baseUrl` is acceptable as a server base URL under `allowLoopbackHttp` (rule above).
  static bool IsAcceptableBaseUrl(std::string_view baseUrl, bool allowLoopbackHttp);
  // True when `url` (a whole request URL) begins with "http://127.0.0.1" or "http://localhost" followed by ':',
  // '/' or the end.
  static bool IsLoopbackHttp(std::string_view url);

  // The process-wide record. SetCurrent replaces it (a copy) and counts a new generation, so that URL starts again
  // from the first address of the new lists.
  static const ServerSettings& Current();
  static void SetCurrent(ServerSettings settings);
  static std::uint64_t Generation();
};

}  // namespace net
