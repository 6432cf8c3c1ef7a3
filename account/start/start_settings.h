#pragma once
// The start screen's settings of the build: the social-media and privacy-policy pages its link buttons open, and
// the two trigger values of the hidden server panel. They come from the settings file (content/settings.json):
//
//   {"socialUrl": "https://...", "privacyUrl": "https://...",
//    "serverPanel": {"prefix": "98", "phoneStart": "91"}}
//
// ApplySettings reads what it finds and keeps the rest: a missing or non-text member leaves its value empty, with
// one warning naming the key (engine::SettingsReader; never a value). "serverPanel" may be left out silently: an
// empty trigger never matches, so without it the hidden panel never shows. The link addresses are checked only
// when opened (engine::Application::OpenURL takes only absolute http and https addresses). Main thread only.

#include <string>

#include "platform/json.h"

namespace account {

struct StartScreenSettings {
  std::string socialUrl;         // "socialUrl"
  std::string privacyUrl;        // "privacyUrl"
  std::string serverPanelPrefix;  // "serverPanel"."prefix": the stored dialling prefix that shows the panel
  std::string serverPanelPhoneStart;  // "serverPanel"."phoneStart": the first two digits of the stored number

  static StartScreenSettings FromJson(const platform::Json& settings);
  static const StartScreenSettings& Current();
  static void SetCurrent(StartScreenSettings settings);
  // SetCurrent(FromJson(settings)).
  static void ApplySettings(const platform::Json& settings) { SetCurrent(FromJson(settings)); }

  // True when the stored prefix equals serverPanelPrefix and the stored number's first two characters equal
  // serverPanelPhoneStart (both triggers non-empty).
  bool OpensServerPanel(const std::string& storedPrefix, const std::string& storedPhoneNumber) const;
};

}  // namespace account
