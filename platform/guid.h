#pragma once
// Random GUIDs (version 4, RFC 4122 variant) for ids that must differ between installations, such as the device id.
//
// Text form: 36 characters, lower-case hexadecimal digits in groups of 8-4-4-4-12 joined by "-", e.g.
// "3f2b8c1e-9d4a-4c7e-b1f0-6a5d2e8c9b70"; the first digit of the third group is always 4 (the version) and the
// first digit of the fourth group is one of 8, 9, a, b (the variant). Bytes are written in their stored order.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct Guid {
  std::array<std::uint8_t, 16> bytes{};

  // The 36-character text form described above.
  std::string ToString() const;
  bool operator==(const Guid&) const = default;

  // `randomBytes` with the version and variant bits set; the other 122 bits are kept as given.
  static Guid FromRandomBytes(const std::array<std::uint8_t, 16>& randomBytes);
};

// Fills `out` with `size` bytes from the system's secure random source: getrandom(2), and /dev/urandom where that
// call is unavailable. Returns false, with `out` in an unspecified state, when neither can deliver.
bool FillSecureRandom(void* out, std::size_t size);

// A GUID from the secure random source; nothing when that source fails. For callers that build an id of their own
// when the system has no random source.
std::optional<Guid> TryNewSecureGuid();

// A GUID that is not from a secure source: the process id, the clocks, an address and a per-process counter mixed
// through splitmix64. Distinct within a process and, in practice, between processes; not unpredictable. What
// NewGuid falls back on.
Guid NewFallbackGuid();

// A GUID from the secure source, or from NewFallbackGuid when that source fails. Never fails, never throws
// (beyond std::bad_alloc for the text).
Guid NewGuidBytes();
// NewGuidBytes() in its text form.
std::string NewGuid();

}  // namespace platform
