#pragma once
// The device id: a text stored once per installation under the preference "UUID" and sent with every server
// request as "device-uuid". Normally a random GUID in its 36-character lower-case text form.
//
// When the system's random source fails, the candidate is built from the device instead (FallbackDeviceId):
//   <system language>-<device model>-<S>-<R>-<N>
// where S is the seconds from 1970-01-01 08:00:00 UTC to now, R the app's running time in microseconds (both
// rounded half to even, in 64-bit, so neither wraps in 2038 or after 35 minutes of running), N a random number
// below 1,000,000,000 of a time-seeded generator; the three numbers in upper-case hexadecimal without leading
// zeros (a negative S, for a clock before the base, as "-" and the hex of its magnitude). Every blank of the
// joined text then becomes "-". Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/guid.h"

namespace net {

struct DeviceIdParts {
  std::string systemLanguage;  // an English word, e.g. "English", "Persian"; "Unknown" when not known
  std::string deviceModel;
  std::int64_t secondsSinceBase = 0;
  std::int64_t runMicroseconds = 0;
  std::int64_t randomNumber = 0;
};

// The parts as of now: the language from the locale environment (LC_ALL, LC_MESSAGES, LANG), the model from
// engine::SystemInfo, the clocks, and a fresh time-seeded random number.
DeviceIdParts CurrentDeviceIdParts();

// The fallback text of `parts` (format above).
std::string FallbackDeviceId(const DeviceIdParts& parts);

// Where the candidate's GUID comes from; the default is platform::TryNewSecureGuid. Tests install a failing source
// to reach the fallback; an empty function restores the default.
using GuidSource = std::function<std::optional<platform::Guid>()>;
void SetGuidSource(GuidSource source);

// A new candidate: the GUID text, or FallbackDeviceId(CurrentDeviceIdParts()) when the source gives nothing.
std::string NewDeviceIdCandidate();

// Stores `candidate` under "UUID" and writes the preference store out at once, unless "UUID" exists already (the
// stored id always wins and is never changed). Returns the id in use. Never logs the id.
std::string AssureDeviceId(const std::string& candidate);

}  // namespace net
