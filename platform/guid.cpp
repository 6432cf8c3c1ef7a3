#include "platform/guid.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>

namespace platform {
namespace {

bool FillFromGetrandom(std::uint8_t* out, std::size_t size) {
  while (size > 0) {
    const ssize_t got = getrandom(out, size, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;  // ENOSYS on old kernels, EPERM under some sandboxes
    }
    out += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

bool FillFromDevUrandom(std::uint8_t* out, std::size_t size) {
  int fd = -1;
  do {
    fd = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  bool ok = true;
  while (size > 0) {
    const ssize_t got = read(fd, out, size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ok = false;
      break;
    }
    out += got;
    size -= static_cast<std::size_t>(got);
  }
  close(fd);
  return ok;
}

std::uint64_t SplitMix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint64_t TicksOf(auto timePoint) {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(timePoint.time_since_epoch()).count());
}

}  // namespace

std::string Guid::ToString() const {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
    text.push_back(kHex[bytes[i] >> 4]);
    text.push_back(kHex[bytes[i] & 0x0F]);
  }
  return text;
}

Guid Guid::FromRandomBytes(const std::array<std::uint8_t, 16>& randomBytes) {
  Guid guid{randomBytes};
  guid.bytes[6] = static_cast<std::uint8_t>((guid.bytes[6] & 0x0F) | 0x40);  // version 4
  guid.bytes[8] = static_cast<std::uint8_t>((guid.bytes[8] & 0x3F) | 0x80);  // variant 10xx
  return guid;
}

bool FillSecureRandom(void* out, std::size_t size) {
  auto* bytes = static_cast<std::uint8_t*>(out);
  return FillFromGetrandom(bytes, size) || FillFromDevUrandom(bytes, size);
}

std::optional<Guid> TryNewSecureGuid() {
  std::array<std::uint8_t, 16> random{};
  if (!FillSecureRandom(random.data(), random.size())) return std::nullopt;
  return Guid::FromRandomBytes(random);
}

Guid NewFallbackGuid() {
  // All arithmetic in 64 bits. The process seed tells processes apart (wall clock, monotonic clock, process id and
  // an address, which differs between runs under address randomisation).
  static const std::uint64_t processSeed = [] {
    static int anchor = 0;
    std::uint64_t state = TicksOf(std::chrono::system_clock::now());
    state ^= SplitMix64(state) ^ TicksOf(std::chrono::steady_clock::now());
    state ^= SplitMix64(state) ^ static_cast<std::uint64_t>(getpid());
    state ^= SplitMix64(state) ^ static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&anchor));
    return SplitMix64(state);
  }();
  static std::atomic<std::uint64_t> counter{0};

  // SplitMix64 is a bijection of its state, so `unique` differs for every draw of this process; it goes into the 8
  // bytes that the version and variant bits leave alone. `mixed` adds the time of this draw.
  std::uint64_t uniqueState = processSeed + counter.fetch_add(1, std::memory_order_relaxed);
  const std::uint64_t unique = SplitMix64(uniqueState);
  std::uint64_t mixedState = processSeed ^ TicksOf(std::chrono::steady_clock::now());
  const std::uint64_t mixed = SplitMix64(mixedState) ^ unique;

  static constexpr std::size_t kUniqueBytes[8] = {0, 1, 2, 3, 4, 5, 10, 11};
  static constexpr std::size_t kMixedBytes[8] = {6, 7, 8, 9, 12, 13, 14, 15};
  std::array<std::uint8_t, 16> random{};
  for (std::size_t i = 0; i < 8; ++i) {
    random[kUniqueBytes[i]] = static_cast<std::uint8_t>(unique >> (8 * i));
    random[kMixedBytes[i]] = static_cast<std::uint8_t>(mixed >> (8 * i));
  }
  return Guid::FromRandomBytes(random);
}

Guid NewGuidBytes() {
  if (std::optional<Guid> guid = TryNewSecureGuid()) return *guid;
  return NewFallbackGuid();
}

std::string NewGuid() { return NewGuidBytes().ToString(); }

}  // namespace platform
