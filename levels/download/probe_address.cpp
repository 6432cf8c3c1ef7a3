#include "levels/download/probe_address.h"

#include <string_view>

#include "engine/application.h"
#include "engine/log.h"
#include "engine/settings_reader.h"

namespace {
bool StartsWithHttpsScheme(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  if (url.size() < kScheme.size()) return false;
  for (std::size_t i = 0; i < kScheme.size(); ++i) {
    char c = url[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kScheme[i]) return false;
  }
  return true;
}
}  // namespace

std::optional<std::string> ProbeAddressFromSettings(const platform::Json& settings) {
  engine::SettingsReader read(settings, "probe settings");
  std::optional<std::string> url = read.Text("probeUrl");
  if (!url) return std::nullopt;
  if (!StartsWithHttpsScheme(*url) || !engine::Application::IsOpenableUrl(*url)) {
    read.Warn("probeUrl", "not an https address; the reachability probe stays off");
    return std::nullopt;
  }
  return url;
}
