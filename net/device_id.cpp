/*
 * Builds the candidate device id and settles which id the installation uses. The installed GUID
 * source, or the platform's generator when none is installed, is asked first; if it yields
 * nothing, the locale, device model, two clocks and a random number are gathered and joined into
 * one text. Storing is a separate step: a candidate counts only once it has passed through the
 * preference check at the end, which may hand back an older id instead.
 */
#include "net/device_id.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string_view>
#include <utility>

#include "app/shared_preferences_keys.h"
#include "engine/prefs.h"
#include "engine/system_info.h"

namespace net {
namespace {

// Steady rather than wall-clock time, so a clock adjustment while the app runs cannot make the
// measured running time jump or turn negative.
const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();

// 1970-01-01 08:00:00 UTC in Unix seconds.
constexpr std::int64_t kTimeBaseSeconds = 8 * 3600;

// A function-local static is built on first use, so a source can be installed even during another
// file's static initialisation.
GuidSource& GuidSourceStore() {
  static GuidSource source;
  return source;
}

// Takes the lowest four bits each round and puts the digit in front: 26 gives "A", then "1A"; -26
// gives "-1A". Zero returns early because the loop would leave an empty text.
std::string UpperHex(std::int64_t value) {
  if (value == 0) return "0";
  const bool negative = value < 0;
  // The magnitude in unsigned arithmetic, so that the smallest 64-bit value is written too.
  std::uint64_t magnitude = negative ? (~static_cast<std::uint64_t>(value) + 1u) : static_cast<std::uint64_t>(value);
  std::string digits;
  while (magnitude != 0) {
    digits.insert(digits.begin(), "0123456789ABCDEF"[magnitude & 0xFu]);
    magnitude >>= 4;
  }
  return negative ? "-" + digits : digits;
}

std::string LanguageName() {
  std::string_view code;
  // The first non-empty variable decides, even if its language is not in the table: LC_ALL "C"
  // gives "Unknown" although LANG may hold "fa_IR.UTF-8", which alone would give "Persian".
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && value[0] != '\0') {
      code = value;
      break;
    }
  }
  code = code.substr(0, 2);
  struct Entry {
    std::string_view code;
    std::string_view name;
  };
  static constexpr Entry kNames[] = {{"fa", "Persian"}, {"en", "English"}, {"ar", "Arabic"}, {"tr", "Turkish"},
                                     {"de", "German"},  {"fr", "French"},  {"es", "Spanish"}, {"ru", "Russian"}};
  for (const Entry& entry : kNames) {
    if (entry.code == code) return std::string(entry.name);
  }
  return "Unknown";
}

// Rounds half to even (the default floating-point rounding mode) into 64 bits.
std::int64_t RoundToInt64(double value) { return static_cast<std::int64_t>(std::nearbyint(value)); }

}  // namespace

DeviceIdParts CurrentDeviceIdParts() {
  DeviceIdParts parts;
  parts.systemLanguage = LanguageName();
  parts.deviceModel = engine::SystemInfo::deviceModel();
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  const double unixSeconds = std::chrono::duration<double>(sinceEpoch).count();
  parts.secondsSinceBase = RoundToInt64(unixSeconds - static_cast<double>(kTimeBaseSeconds));
  const double running = std::chrono::duration<double>(std::chrono::steady_clock::now() - kProcessStart).count();
  parts.runMicroseconds = RoundToInt64(running * 1'000'000.0);
  // The seed is the same clock reading that secondsSinceBase came from. Both bounds of the
  // distribution are inclusive.
  std::mt19937_64 generator(static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count()));
  parts.randomNumber = std::uniform_int_distribution<std::int64_t>(0, 999'999'999)(generator);
  return parts;
}

std::string FallbackDeviceId(const DeviceIdParts& parts) {
  std::string text = parts.systemLanguage + "-" + parts.deviceModel + "-" + UpperHex(parts.secondsSinceBase) + "-" +
                     UpperHex(parts.runMicroseconds) + "-" + UpperHex(parts.randomNumber);
  // Works on the joined text, so blanks inside the model change too: "English", "Model 7", 255,
  // 4096 and 10 give "English-Model-7-FF-1000-A". The parts therefore cannot be split apart again
  // at the dashes.
  for (char& c : text) {
    if (c == ' ') c = '-';
  }
  return text;
}

void SetGuidSource(GuidSource source) { GuidSourceStore() = std::move(source); }

std::string NewDeviceIdCandidate() {
  const GuidSource& source = GuidSourceStore();
  std::optional<platform::Guid> guid = source ? source() : platform::TryNewSecureGuid();
  if (guid) return guid->ToString();
  return FallbackDeviceId(CurrentDeviceIdParts());
}

std::string AssureDeviceId(const std::string& candidate) {
  // Only the key's presence is tested; the form of the stored text is not checked.
  if (engine::PlayerPrefs::HasKey(SharedPreferencesKeys::uuid)) {
    return engine::PlayerPrefs::GetString(SharedPreferencesKeys::uuid);
  }
  engine::PlayerPrefs::SetString(SharedPreferencesKeys::uuid, candidate);
  engine::PlayerPrefs::Save();
  return candidate;
}

}  // namespace net
