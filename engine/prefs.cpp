#include "engine/prefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <variant>

#include "engine/application.h"
#include "engine/log.h"
#include "platform/atomic_file.h"

namespace engine {
namespace {

using Json = nlohmann::json;
using Value = std::variant<std::string, int, float>;
using Store = std::map<std::string, Value, std::less<>>;

constexpr const char* kFileName = "prefs.json";
constexpr int kFormat = 1;
constexpr off_t kMaxFileBytes = 4 * 1024 * 1024;

struct PrefsState {
  bool loaded = false;
  Store values;
};

PrefsState& State() {
  static PrefsState state;
  return state;
}

bool IsValidUtf8(std::string_view text) {
  try {
    (void)Json(std::string(text)).dump();
    return true;
  } catch (const Json::exception&) {
    return false;
  }
}

// Reads the whole file; nullopt with a reason when it cannot be read (`missing` when there is no file).
std::optional<std::string> ReadFile(const std::string& path, std::string& problem, bool& missing) {
  missing = false;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    missing = errno == ENOENT;
    problem = std::strerror(errno);
    return std::nullopt;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    problem = "not a regular file";
    ::close(fd);
    return std::nullopt;
  }
  if (info.st_size > kMaxFileBytes) {
    problem = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
    ::close(fd);
    return std::nullopt;
  }
  std::string text;
  char buffer[8192];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      problem = std::strerror(errno);
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    if (static_cast<off_t>(text.size()) > kMaxFileBytes) {
      problem = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
      ::close(fd);
      return std::nullopt;
    }
  }
  ::close(fd);
  return text;
}

// Fills `store` from the file text; false with a short reason (never a value) when the layout is wrong.
bool ParseStore(const std::string& text, Store& store, std::string& problem) {
  Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) {
    problem = "not valid JSON";
    return false;
  }
  if (!root.is_object()) {
    problem = "the top level is not an object";
    return false;
  }
  auto format = root.find("format");
  if (format == root.end() || !format->is_number_integer() || *format != kFormat) {
    problem = "missing or unknown \"format\"";
    return false;
  }
  auto table = [&](const char* name) -> const Json* {
    auto it = root.find(name);
    if (it == root.end()) return nullptr;
    return &*it;
  };
  auto addValue = [&](const std::string& key, Value value, const char* tableName) {
    if (!store.emplace(key, std::move(value)).second) {
      problem = "key \"" + key + "\" appears twice (in \"" + tableName + "\")";
      return false;
    }
    return true;
  };
  for (const char* name : {"strings", "ints", "floats"}) {
    const Json* entries = table(name);
    if (entries == nullptr) continue;
    if (!entries->is_object()) {
      problem = std::string("\"") + name + "\" is not an object";
      return false;
    }
    for (auto it = entries->begin(); it != entries->end(); ++it) {
      const Json& v = it.value();
      const std::string where = std::string("\"") + name + "\" entry \"" + it.key() + "\"";
      if (std::strcmp(name, "strings") == 0) {
        if (!v.is_string()) {
          problem = where + " is not a string";
          return false;
        }
        if (!addValue(it.key(), v.get<std::string>(), name)) return false;
      } else if (std::strcmp(name, "ints") == 0) {
        bool fits = false;
        long long number = 0;
        if (v.is_number_unsigned()) {
          auto u = v.get<unsigned long long>();
          fits = u <= static_cast<unsigned long long>(std::numeric_limits<int>::max());
          number = static_cast<long long>(fits ? u : 0);
        } else if (v.is_number_integer()) {
          number = v.get<long long>();
          fits = number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
        }
        if (!fits) {
          problem = where + " is not a 32-bit whole number";
          return false;
        }
        if (!addValue(it.key(), static_cast<int>(number), name)) return false;
      } else {
        double number = v.is_number() ? v.get<double>() : std::numeric_limits<double>::infinity();
        if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
          problem = where + " is not a finite number";
          return false;
        }
        if (!addValue(it.key(), static_cast<float>(number), name)) return false;
      }
    }
  }
  return true;
}

// The float written as the shortest decimal that reads back as the same float (0.1f is stored as 0.1).
double ShortestDouble(float value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  double parsed = value;
  std::from_chars(buffer, result.ptr, parsed);
  return parsed;
}

std::string Serialise(const Store& store) {
  Json strings = Json::object();
  Json ints = Json::object();
  Json floats = Json::object();
  for (const auto& [key, value] : store) {
    if (const auto* s = std::get_if<std::string>(&value)) {
      strings[key] = *s;
    } else if (const auto* i = std::get_if<int>(&value)) {
      ints[key] = *i;
    } else {
      floats[key] = ShortestDouble(std::get<float>(value));
    }
  }
  Json root = Json::object();
  root["format"] = kFormat;
  root["strings"] = std::move(strings);
  root["ints"] = std::move(ints);
  root["floats"] = std::move(floats);
  return root.dump(2) + "\n";
}

void EnsureLoaded() {
  PrefsState& state = State();
  if (state.loaded) return;
  state.loaded = true;
  state.values.clear();
  const std::string path = PlayerPrefs::FilePath();
  std::string problem;
  bool missing = false;
  std::optional<std::string> text = ReadFile(path, problem, missing);
  if (!text) {
    if (!missing) {
      Debug::LogWarning("PlayerPrefs: could not read " + path + " (" + problem +
                        "); starting empty, the file is replaced at the next Save");
    }
    return;
  }
  Store loaded;
  if (!ParseStore(*text, loaded, problem)) {
    Debug::LogWarning("PlayerPrefs: ignored corrupt preferences file " + path + " (" + problem +
                      "); starting empty, the file is replaced at the next Save");
    return;
  }
  state.values = std::move(loaded);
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
  if (const T* v = std::get_if<T>(&it->second)) return *v;
  return std::nullopt;
}

void Put(std::string_view key, Value value) {
  EnsureLoaded();
  auto& values = State().values;
  auto it = values.find(key);
  if (it == values.end()) {
    values.emplace(std::string(key), std::move(value));
  } else {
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
  if (!std::isfinite(value)) {
    Debug::LogWarning("PlayerPrefs.SetFloat: the value for key \"" + std::string(key) +
                      "\" is not a finite number; ignored");
    return;
  }
  Put(key, value);
}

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
  EnsureLoaded();
  const std::string folder = Application::persistentDataPath();
  const std::string path = folder + "/" + kFileName;
  std::string problem;
  if (!platform::WriteFileAtomically(path, Serialise(State().values), problem)) {
    Debug::LogError("PlayerPrefs.Save: could not write " + path + " (" + problem + ")");
    return false;
  }
  return true;
}

void PlayerPrefs::Reload() {
  PrefsState& state = State();
  state.loaded = false;
  state.values.clear();
}

std::string PlayerPrefs::FilePath() { return Application::persistentDataPath() + "/" + kFileName; }

}  // namespace engine
