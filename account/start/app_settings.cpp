/*
 * Passes one settings object to four readers in a fixed order. The probe address is set on every
 * call, even when the settings give none.
 */
#include "account/start/app_settings.h"

#include "account/start/start_settings.h"
#include "analytics/google_ads.h"
#include "levels/download/level_download_manager.h"
#include "levels/download/probe_address.h"
#include "net/server_settings.h"

namespace account {

void ApplyAppSettings(const platform::Json& settings) {
  net::ServerSettings::SetCurrent(net::ServerSettings::FromJson(settings));
  GoogleAds::ApplySettings(platform::JsonView(settings));
  LevelDownloadManager::SetProbeAddress(ProbeAddressFromSettings(settings).value_or(""));
  StartScreenSettings::ApplySettings(settings);
}

}  // namespace account
