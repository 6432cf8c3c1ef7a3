#pragma once
// The reachability probe's address, from the app's settings object (content/settings.json, key "probeUrl").

#include <optional>
#include <string>

#include "platform/json.h"

// "probeUrl" when it is text holding an absolute https:// address that engine::Application::IsOpenableUrl accepts
// (printable ASCII, a host, no spaces); nothing (logged as a warning, without the value) when the key is missing,
// not text, or not such an address. Plain http is refused, so the probe never goes out unencrypted, except to this
// machine (host 127.0.0.1 or localhost) when "server"."allowLoopbackHttp" is true, as for the server addresses:
// the loopback stand-in answers the probe in runs and tests.
std::optional<std::string> ProbeAddressFromSettings(const platform::Json& settings);
