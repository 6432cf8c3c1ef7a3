/*
 * Takes the probe's address from the settings and passes it on only if its scheme is allowed and
 * the engine accepts it as openable. A refusal gives an empty optional, so the caller has one case
 * to handle for missing and unfit values.
 */
#include "levels/download/probe_address.h"

#include <string_view>

#include "engine/application.h"
#include "engine/log.h"
#include "engine/settings_reader.h"

namespace {
bool StartsWithScheme(std::string_view url, std::string_view scheme) {
  if (url.size() < scheme.size()) return false;
  // Only the address is folded to lower case, so scheme must be passed in lower case: "HTTPS" then
  // matches "https".
  for (std::size_t i = 0; i < scheme.size(); ++i) {
    char c = url[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != scheme[i]) return false;
  }
  return true;
}

// "http://127.0.0.1" or "http://localhost", then a port, a path or the end.
bool IsLoopbackHttp(std::string_view url) {
  for (std::string_view prefix : {std::string_view("http://127.0.0.1"), std::string_view("http://localhost")}) {
    if (!StartsWithScheme(url, prefix)) continue;
    // The host must end right here: "localhost:8080" and "localhost/x" pass, "localhostx" does
    // not.
    if (url.size() == prefix.size() || url[prefix.size()] == ':' || url[prefix.size()] == '/') return true;
  }
  return false;
}
}  // namespace

std::optional<std::string> ProbeAddressFromSettings(const platform::Json& settings) {
  engine::SettingsReader read(settings, "probe settings");
  std::optional<std::string> url = read.Text("probeUrl");
  if (!url) return std::nullopt;
  // The switch's own kind is warned about by the server settings.
  const bool loopbackAllowed = platform::JsonView(settings)["server"]["allowLoopbackHttp"].AsBool(false);
  const bool schemeAllowed = StartsWithScheme(*url, "https://") || (loopbackAllowed && IsLoopbackHttp(*url));
  if (!schemeAllowed || !engine::Application::IsOpenableUrl(*url)) {
    read.Warn("probeUrl", "not an https address; the reachability probe stays off");
    return std::nullopt;
  }
  return url;
}
