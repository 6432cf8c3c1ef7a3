#include "net/server_settings.h"

#include <string>
#include <utility>

#include "engine/log.h"

namespace net {
namespace {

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

bool IsHostChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// "host" or "host:port": host made of letters, digits, '.', '-' (not empty), port 1 to 5 digits.
bool IsHostAndPort(std::string_view authority) {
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

std::vector<std::string> ReadBaseUrls(platform::JsonView list, std::string_view listName, bool allowLoopbackHttp) {
  std::vector<std::string> urls;
  int index = 0;
  for (platform::JsonView entry : list.Elements()) {
    if (entry.IsString() && ServerSettings::IsAcceptableBaseUrl(entry.AsText(), allowLoopbackHttp)) {
      urls.push_back(entry.AsText());
    } else {
      engine::Debug::LogWarning("server settings: entry " + std::to_string(index) + " of server." +
                                std::string(listName) +
                                " is not an https base URL (scheme and host only); it is left out");
    }
    ++index;
  }
  if (!list.IsMissing() && !list.IsArray()) {
    engine::Debug::LogWarning("server settings: server." + std::string(listName) + " is not a list");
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
  platform::JsonView root(settings);
  platform::JsonView server = root["server"];
  result.allowLoopbackHttp = server["allowLoopbackHttp"].AsBool(false);
  result.developBaseUrls = ReadBaseUrls(server["developBaseUrls"], "developBaseUrls", result.allowLoopbackHttp);
  result.productionBaseUrls =
      ReadBaseUrls(server["productionBaseUrls"], "productionBaseUrls", result.allowLoopbackHttp);
  if (server["secretKey"].IsString()) result.secretKey = server["secretKey"].AsText();
  if (server["accessKey"].IsString()) result.accessKey = server["accessKey"].AsText();
  if (root["geolocationHost"].IsString()) {
    std::string host = root["geolocationHost"].AsText();
    if (IsHostAndPort(host)) {
      result.geolocationHost = std::move(host);
    } else {
      engine::Debug::LogWarning("server settings: geolocationHost is not a host name; it is left out");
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

const ServerSettings& ServerSettings::Current() { return CurrentStore(); }

void ServerSettings::SetCurrent(ServerSettings settings) {
  CurrentStore() = std::move(settings);
  ++GenerationStore();
}

std::uint64_t ServerSettings::Generation() { return GenerationStore(); }

}  // namespace net
