#pragma once
// Small value types shared by the SDK interfaces (platform/sdk/analytics.h, push.h, ads.h).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform::sdk {

// An ordered list of text names and values: event parameters, data maps, user attributes, ad extras. Order is
// kept as given; a name given twice is passed on twice (a service that keeps a map keeps the last value).
using TextPairs = std::vector<std::pair<std::string, std::string>>;

// Names one listener registration, for removing it again. 0 never names a listener.
using ListenerId = std::uint64_t;

}  // namespace platform::sdk
