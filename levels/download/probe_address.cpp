#include "levels/download/probe_address.h"

#include <string_view>

#include "engine/application.h"
#include "engine/log.h"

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
  const platform::JsonView value = platform::JsonView(settings)["probeUrl"];
  if (!value.IsString()) {
    engine::Debug::LogWarning("settings: \"probeUrl\" is missing or not text; the reachability probe stays off");
    return std::nullopt;
  }
  std::string url = value.AsText();
  if (!StartsWithHttpsScheme(url) || !engine::Application::IsOpenableUrl(url)) {
    engine::Debug::LogWarning("settings: \"probeUrl\" is not an https address; the reachability probe stays off");
    return std::nullopt;
  }
  return url;
}
