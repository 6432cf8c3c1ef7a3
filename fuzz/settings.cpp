// The settings file: read as the host reads it (one JSON object), then the readers of the services below the
// game layers take what they need of it: the server addresses and keys, the geolocation host, the probe address.
// (The ad unit and the start screen's settings are read by the same settings reader, in libraries the fuzz build
// leaves out to stay small.)
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_input.h"
#include "levels/download/probe_address.h"
#include "net/server_settings.h"
#include "platform/json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<platform::Json> settings = platform::ParseJsonObject(fuzz::AsText(data, size));
  if (!settings) return 0;
  net::ServerSettings read = net::ServerSettings::FromJson(*settings);
  for (const std::string& url : read.developBaseUrls) {
    if (!net::ServerSettings::IsAcceptableBaseUrl(url, read.allowLoopbackHttp)) fuzz::Fail("a refused URL kept");
  }
  for (const std::string& url : read.productionBaseUrls) {
    if (!net::ServerSettings::IsAcceptableBaseUrl(url, read.allowLoopbackHttp)) fuzz::Fail("a refused URL kept");
  }
  net::ServerSettings::SetCurrent(std::move(read));
  (void)ProbeAddressFromSettings(*settings);
  return 0;
}
