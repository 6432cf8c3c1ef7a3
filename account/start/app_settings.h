#pragma once
// The settings file as the app applies it at start: every service takes what it reads of the settings object
// (server addresses and keys, the ad unit, the probe address, the start screen's links and panel triggers). Each
// reader warns once per missing or wrong-typed setting (engine/settings_reader.h; docs/services.md, "Settings
// file"), so the content check runs this too and reports what would be warned. Nothing of the settings is logged.

#include "platform/json.h"

namespace account {

void ApplyAppSettings(const platform::Json& settings);

}  // namespace account
