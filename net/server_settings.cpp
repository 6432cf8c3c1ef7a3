/*
 * Turns the settings JSON into a ServerSettings record and keeps the process-wide current one with
 * its generation counter. FromText parses the text and passes it to FromJson, which reads through
 * a SettingsReader and drops what fails the URL or host tests, so a bad entry costs only itself.
 * Loading does not make a record current; that takes a separate SetCurrent call, whose new
 * generation tells users of the old record to rebuild.
 */
#include "net/server_settings.h"

#include <string>
#include <utility>

#include "engine/log.h"
#include "engine/settings_reader.h"

namespace net {
namespace {

using Need = engine::SettingsReader::Need;

// A function-local static is built on first use, so a call made during another file's static
// initialisation still finds a constructed record.
ServerSettings& CurrentStore() {
  static ServerSettings settings;
  return settings;
}

std::uint64_t& GenerationStore() {
  static std::uint64_t generation = 0;
  return generation;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

// The ranges are spelled out so that the locale has no say. '/', '@', '?' and brackets fall
// outside, which is what keeps paths, user names and bracketed IPv6 addresses out of a host.
bool IsHostChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// "host" or "host:port": host made of letters, digits, '.', '-' (not empty), port 1 to 5 digits.
bool IsHostAndPort(std::string_view authority) {
  // Splits at the first colon; with none, npos makes substr take the whole text. "a.org:8080"
  // gives "a.org" and "8080", while "a.org:80:1" fails because the port "80:1" holds a colon.
  const std::size_t colon = authority.find(':');
  std::string_view host = authority.substr(0, colon);
  if (host.empty()) return false;
  for (char c : host) {
    if (!IsHostChar(c)) return false;
  }
  if (colon == std::string_view::npos) return true;
  std::string_view port = authority.substr(colon + 1);
  if (port.empty() || port.size() > 5) return false;
  for (char c : port) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::string_view HostOf(std::string_view authority) { return authority.substr(0, authority.find(':')); }

std::vector<std::string> ReadBaseUrls(engine::SettingsReader& read, const std::string& key, bool allowLoopbackHttp) {
  std::vector<std::string> urls;
  std::optional<platform::JsonView> list = read.List(key);
  if (!list) return urls;
  int index = 0;
  for (platform::JsonView entry : list->Elements()) {
    // The index grows for dropped entries too, so "server.developBaseUrls[2]" in a warning is the
    // entry's place in the file, not in the resulting list.
    const std::string entryKey = key + "[" + std::to_string(index++) + "]";
    if (!entry.IsString()) {
      read.Warn(entryKey, "not text (expected an https base URL); it is left out");
    } else if (ServerSettings::IsAcceptableBaseUrl(entry.AsText(), allowLoopbackHttp)) {
      urls.push_back(entry.AsText());
    } else if (ServerSettings::IsAcceptableBaseUrl(entry.AsText(), true)) {
      read.Warn(entryKey, "a loopback http base URL, taken only with server.allowLoopbackHttp true; it is left out");
    } else {
      read.Warn(entryKey, "not an https base URL (scheme and host only); it is left out");
    }
  }
  return urls;
}

}  // namespace

bool ServerSettings::IsAcceptableBaseUrl(std::string_view baseUrl, bool allowLoopbackHttp) {
  std::string_view authority;
  if (StartsWith(baseUrl, "https://")) {
    authority = baseUrl.substr(8);
  } else if (StartsWith(baseUrl, "http://") && allowLoopbackHttp) {
    authority = baseUrl.substr(7);
    const std::string_view host = HostOf(authority);
    // The whole host is compared, so "localhost.example.org" is refused although it begins with
    // "localhost".
    if (host != "127.0.0.1" && host != "localhost") return false;
  } else {
    return false;
  }
  return IsHostAndPort(authority);
}

bool ServerSettings::IsLoopbackHttp(std::string_view url) {
  for (std::string_view prefix : {std::string_view("http://127.0.0.1"), std::string_view("http://localhost")}) {
    if (!StartsWith(url, prefix)) continue;
    if (url.size() == prefix.size()) return true;
    const char next = url[prefix.size()];
    if (next == ':' || next == '/') return true;
  }
  return false;
}

ServerSettings ServerSettings::FromJson(const platform::Json& settings) {
  ServerSettings result;
  engine::SettingsReader read(settings, "server settings");
  if (read.Object("server")) {
    // Must be read before the two lists, because their entries are judged by it.
    result.allowLoopbackHttp = read.Flag("server.allowLoopbackHttp", Need::Optional).value_or(false);
    result.developBaseUrls = ReadBaseUrls(read, "server.developBaseUrls", result.allowLoopbackHttp);
    result.productionBaseUrls = ReadBaseUrls(read, "server.productionBaseUrls", result.allowLoopbackHttp);
    result.secretKey = read.Text("server.secretKey").value_or("");
    result.accessKey = read.Text("server.accessKey").value_or("");
  }
  // Stands outside the "server" block because the key is at the top level; it is read even when
  // "server" is missing.
  if (std::optional<std::string> host = read.Text("geolocationHost")) {
    if (IsHostAndPort(*host)) {
      result.geolocationHost = std::move(*host);
    } else {
      read.Warn("geolocationHost", "not a host name (expected a host and an optional port); it is left out");
    }
  }
  return result;
}

ServerSettings ServerSettings::FromText(std::string_view text) {
  std::optional<platform::Json> parsed = platform::ParseJsonObject(text);
  if (!parsed) {
    engine::Debug::LogWarning("server settings: the settings text is not a JSON object");
    return {};
  }
  return FromJson(*parsed);
}

// Refers to the store itself, which SetCurrent assigns over. Copy a string or list that has to
// outlast a replacement.
const ServerSettings& ServerSettings::Current() { return CurrentStore(); }

void ServerSettings::SetCurrent(ServerSettings settings) {
  CurrentStore() = std::move(settings);
  // Counts on every call, even when the new record equals the old one, so URL then goes back to
  // its first address as well.
  ++GenerationStore();
}

std::uint64_t ServerSettings::Generation() { return GenerationStore(); }

}  // namespace net
