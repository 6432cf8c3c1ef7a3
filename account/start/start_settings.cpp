/*
 * Holds one process-wide set of start screen settings, parsed from JSON and replaced as a whole.
 * FromJson() builds a value without touching the shared one, SetCurrent() installs it, and
 * Current() and OpensServerPanel() serve the start screen. Until something is installed, the texts
 * are empty.
 */
#include "account/start/start_settings.h"

#include <utility>

#include "engine/settings_reader.h"

namespace account {

namespace {

StartScreenSettings& CurrentSettings() {
  // Made on first use, so callers don't depend on the order in which globals are built.
  static StartScreenSettings settings;
  return settings;
}

}  // namespace

StartScreenSettings StartScreenSettings::FromJson(const platform::Json& settings) {
  engine::SettingsReader read(settings, "start screen settings");
  StartScreenSettings out;
  out.socialUrl = read.Text("socialUrl").value_or("");
  out.privacyUrl = read.Text("privacyUrl").value_or("");
  if (read.Object("serverPanel", engine::SettingsReader::Need::Optional)) {
    out.serverPanelPrefix = read.Text("serverPanel.prefix").value_or("");
    out.serverPanelPhoneStart = read.Text("serverPanel.phoneStart").value_or("");
  }
  return out;
}

const StartScreenSettings& StartScreenSettings::Current() { return CurrentSettings(); }

void StartScreenSettings::SetCurrent(StartScreenSettings settings) { CurrentSettings() = std::move(settings); }

bool StartScreenSettings::OpensServerPanel(const std::string& storedPrefix,
                                           const std::string& storedPhoneNumber) const {
  if (serverPanelPrefix.empty() || serverPanelPhoneStart.empty()) return false;
  if (storedPrefix != serverPanelPrefix) return false;
  if (storedPhoneNumber.size() < serverPanelPhoneStart.size()) return false;
  // The trigger's own length decides how much is compared: with "91", "9123" matches and "9213"
  // doesn't.
  return storedPhoneNumber.compare(0, serverPanelPhoneStart.size(), serverPanelPhoneStart) == 0;
}

}  // namespace account
