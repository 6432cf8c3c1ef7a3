#include "account/start/start_settings.h"

#include <utility>

namespace account {

namespace {

std::string TextOf(platform::JsonView value) {
  if (!value.IsString()) return {};
  return value.AsText();
}

StartScreenSettings& CurrentSettings() {
  static StartScreenSettings settings;
  return settings;
}

}  // namespace

StartScreenSettings StartScreenSettings::FromJson(const platform::Json& settings) {
  const platform::JsonView root(settings);
  StartScreenSettings out;
  out.socialUrl = TextOf(root["socialUrl"]);
  out.privacyUrl = TextOf(root["privacyUrl"]);
  out.serverPanelPrefix = TextOf(root["serverPanel"]["prefix"]);
  out.serverPanelPhoneStart = TextOf(root["serverPanel"]["phoneStart"]);
  return out;
}

const StartScreenSettings& StartScreenSettings::Current() { return CurrentSettings(); }

void StartScreenSettings::SetCurrent(StartScreenSettings settings) { CurrentSettings() = std::move(settings); }

bool StartScreenSettings::OpensServerPanel(const std::string& storedPrefix,
                                           const std::string& storedPhoneNumber) const {
  if (serverPanelPrefix.empty() || serverPanelPhoneStart.empty()) return false;
  if (storedPrefix != serverPanelPrefix) return false;
  if (storedPhoneNumber.size() < serverPanelPhoneStart.size()) return false;
  return storedPhoneNumber.compare(0, serverPanelPhoneStart.size(), serverPanelPhoneStart) == 0;
}

}  // namespace account
