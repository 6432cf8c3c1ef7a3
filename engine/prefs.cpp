/*
 * Keeps the preferences in one in-memory store that every PlayerPrefs method shares through
 * State(). Getters go through Find(), setters check their input and go through Put(), and each of
 * them calls EnsureLoaded() before touching the values. Changes stay in memory until Save() writes
 * the whole store. What loading learned about a damaged file is carried to Save() in
 * keepFileAside.
 */
#include "engine/prefs.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <variant>

#include "engine/application.h"
#include "engine/log.h"
#include "engine/prefs_file.h"
#include "platform/atomic_file.h"

namespace engine {
namespace {

using prefs_file::Store;
using prefs_file::Value;

constexpr const char* kFileName = "prefs.json";
constexpr std::size_t kMaxNamedDrops = 20;

struct PrefsState {
  bool loaded = false;
  bool keepFileAside = false;  // the file did not read whole: the next Save keeps it beside the new one
  Store values;
};

PrefsState& State() {
  static PrefsState state;
  return state;
}

// The JSON library's dump() throws on text that is not valid UTF-8. Trying it here applies the
// same rule as the later write, so an accepted key or string cannot make Serialise() throw.
bool IsValidUtf8(std::string_view text) {
  try {
    (void)nlohmann::json(std::string(text)).dump();
    return true;
  } catch (const nlohmann::json::exception&) {
    return false;
  }
}

void EnsureLoaded() {
  PrefsState& state = State();
  if (state.loaded) return;
  // Set before reading, so a file that fails to read is tried and logged once, not on every call.
  state.loaded = true;
  const std::string path = PlayerPrefs::FilePath();
  prefs_file::ReadResult read = prefs_file::Read(path);
  state.values = std::move(read.values);
  state.keepFileAside = read.damaged;
  if (!read.damaged) return;
  for (std::size_t i = 0; i < read.dropped.size() && i < kMaxNamedDrops; ++i) {
    Debug::LogWarning("PlayerPrefs: dropped " + read.dropped[i] + " of " + path);
  }
  // With 25 dropped entries, 20 are named and this line reports the other 5.
  if (read.dropped.size() > kMaxNamedDrops) {
    Debug::LogWarning("PlayerPrefs: dropped " + std::to_string(read.dropped.size() - kMaxNamedDrops) +
                      " more entries of " + path);
  }
  Debug::LogWarning("PlayerPrefs: " + path + " did not read whole" +
                    (read.problem.empty() ? std::string() : " (" + read.problem + ")") + "; kept " +
                    std::to_string(state.values.size()) + " entries; the next Save keeps the file beside the "
                    "new one as " + kFileName + ".unreadable-<time>");
}

bool CheckedKey(std::string_view key, const char* operation) {
  if (IsValidUtf8(key)) return true;
  Debug::LogWarning(std::string("PlayerPrefs.") + operation + ": key is not valid UTF-8; ignored");
  return false;
}

template <typename T>
std::optional<T> Find(std::string_view key) {
  EnsureLoaded();
  auto& values = State().values;
  auto it = values.find(key);
  if (it == values.end()) return std::nullopt;
  // The stored type must match exactly: an int is not converted for GetFloat.
  if (const T* v = std::get_if<T>(&it->second)) return *v;
  return std::nullopt;
}

void Put(std::string_view key, Value value) {
  // Loading replaces the whole map, so it has to happen before the new value goes in.
  EnsureLoaded();
  auto& values = State().values;
  auto it = values.find(key);
  if (it == values.end()) {
    values.emplace(std::string(key), std::move(value));
  } else {
    // The new value may have another type; the old one is gone, as a key has a single slot for all
    // types.
    it->second = std::move(value);
  }
}

}  // namespace

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  std::optional<std::string> v = Find<std::string>(key);
  return v ? *v : std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  if (!CheckedKey(key, "SetString")) return;
  // The key was checked first, so it can be quoted in this warning.
  if (!IsValidUtf8(value)) {
    Debug::LogWarning("PlayerPrefs.SetString: the value for key \"" + std::string(key) +
                      "\" is not valid UTF-8; ignored");
    return;
  }
  Put(key, std::string(value));
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Find<int>(key).value_or(defaultValue); }

void PlayerPrefs::SetInt(std::string_view key, int value) {
  if (!CheckedKey(key, "SetInt")) return;
  Put(key, value);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  return Find<float>(key).value_or(defaultValue);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  if (!CheckedKey(key, "SetFloat")) return;
  // JSON has no NaN or infinity; the library would write null, which the next read would drop.
  if (!std::isfinite(value)) {
    Debug::LogWarning("PlayerPrefs.SetFloat: the value for key \"" + std::string(key) +
                      "\" is not a finite number; ignored");
    return;
  }
  Put(key, value);
}

// Ignores the type, so it can be true for a key whose GetInt returns the default.
bool PlayerPrefs::HasKey(std::string_view key) {
  EnsureLoaded();
  return State().values.find(key) != State().values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  EnsureLoaded();
  auto& values = State().values;
  auto it = values.find(key);
  if (it != values.end()) values.erase(it);
}

void PlayerPrefs::DeleteAll() {
  EnsureLoaded();
  State().values.clear();
}

bool PlayerPrefs::Save() {
  // If Save() is the first call, the existing values must be read first, or an empty store would
  // replace the file.
  EnsureLoaded();
  PrefsState& state = State();
  const std::string path = FilePath();
  std::string problem;
  std::string kept;
  if (state.keepFileAside) {
    // An empty result with no problem means there was no file left to move; the write then goes on
    // as usual.
    kept = prefs_file::KeepAside(path, problem);
    if (!problem.empty()) {
      Debug::LogError("PlayerPrefs.Save: could not keep the unreadable " + path + " aside (" + problem +
                      "); nothing written");
      return false;
    }
  }
  if (!platform::WriteFileAtomically(path, prefs_file::Serialise(state.values), problem)) {
    // keepFileAside stays true on this path, so the next Save() moves the file aside again.
    if (!kept.empty()) ::rename(kept.c_str(), path.c_str());  // put the old file back where the next start reads
    Debug::LogError("PlayerPrefs.Save: could not write " + path + " (" + problem + ")");
    return false;
  }
  if (!kept.empty()) Debug::LogWarning("PlayerPrefs.Save: kept the unreadable preferences file as " + kept);
  state.keepFileAside = false;
  return true;
}

void PlayerPrefs::Reload() {
  PrefsState& state = State();
  state.loaded = false;
  state.keepFileAside = false;
  state.values.clear();
}

// Worked out on each call. After the data folder changes, Save() writes the store already in
// memory to the new folder unless Reload() is called first.
std::string PlayerPrefs::FilePath() { return Application::persistentDataPath() + "/" + kFileName; }

}  // namespace engine
