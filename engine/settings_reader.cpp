/*
 * Reads typed values from JSON settings by dotted key and reports problems as warnings instead of
 * failing. The typed getters go through Typed, which uses Find to walk the path and then checks
 * the kind of value; an empty optional means there is nothing usable. Warn logs each problem and
 * also hands it to the innermost live SettingsWarnings, if there is one.
 */
#include "engine/settings_reader.h"

#include <utility>

#include "engine/log.h"

namespace engine {
namespace {

// One pointer shared by all readers; null means that warnings are only logged.
SettingsWarnings*& LiveCollector() {
  static SettingsWarnings* collector = nullptr;
  return collector;
}

// A missing value would also come out as "null", so callers test IsMissing first.
const char* KindOf(platform::JsonView value) {
  if (value.IsObject()) return "an object";
  if (value.IsArray()) return "a list";
  if (value.IsString()) return "text";
  if (value.IsNumber()) return "a number";
  if (value.IsBool()) return "true or false";
  return "null";
}

}  // namespace

SettingsReader::SettingsReader(const platform::Json& settings, std::string reader)
    : settings_(settings), reader_(std::move(reader)) {}

void SettingsReader::Warn(const std::string& key, const std::string& problem) {
  // One warning per key and reader: a repeated read is neither logged nor collected again, even if
  // a new collector has been opened since.
  if (!warned_.insert(key).second) return;
  Debug::LogWarning(reader_ + ": " + key + ": " + problem);
  if (SettingsWarnings* collector = LiveCollector()) collector->warnings_.push_back({key, problem});
}

// Walks one name per pass. For "audio.volume" the first pass looks up "audio" and sets start to 6,
// the second looks up "volume" and leaves the loop.
std::optional<platform::JsonView> SettingsReader::Find(std::string_view key, const char* expected, Need need) {
  platform::JsonView value(settings_);
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = key.find('.', start);
    const std::string_view name = key.substr(start, dot == std::string_view::npos ? key.size() - start : dot - start);
    // The key up to the current name. A bad parent is reported under its own path, so
    // "audio.volume" and "audio.muted" share a single warning about "audio".
    const std::string path(key.substr(0, dot == std::string_view::npos ? key.size() : dot));
    if (!value.IsObject()) return std::nullopt;  // the settings themselves are no object: the host refuses them
    value = value[name];
    if (dot == std::string_view::npos) break;
    if (!value.IsObject()) {
      if (value.IsMissing()) {
        if (need == Need::Required) Warn(path, "missing (expected an object)");
      } else {
        // A parent of the wrong kind is reported even when the key is not required; only absence
        // can be silent.
        Warn(path, std::string(KindOf(value)) + " where an object was expected");
      }
      return std::nullopt;
    }
    start = dot + 1;
  }
  if (value.IsMissing()) {
    if (need == Need::Required) Warn(std::string(key), std::string("missing (expected ") + expected + ")");
    return std::nullopt;
  }
  return value;
}

std::optional<platform::JsonView> SettingsReader::Typed(std::string_view key, Need need, const char* expected,
                                                       bool (platform::JsonView::*is)() const) {
  std::optional<platform::JsonView> value = Find(key, expected, need);
  if (!value) return std::nullopt;
  // As with parents, a value of the wrong kind warns whatever need says, and the caller gets
  // nothing rather than a converted value.
  if (!((*value).*is)()) {
    Warn(std::string(key), std::string(KindOf(*value)) + " where " + expected + " was expected");
    return std::nullopt;
  }
  return value;
}

std::optional<platform::JsonView> SettingsReader::Object(std::string_view key, Need need) {
  return Typed(key, need, "an object", &platform::JsonView::IsObject);
}

std::optional<std::string> SettingsReader::Text(std::string_view key, Need need) {
  std::optional<platform::JsonView> value = Typed(key, need, "text", &platform::JsonView::IsString);
  if (!value) return std::nullopt;
  return value->AsText();
}

std::optional<bool> SettingsReader::Flag(std::string_view key, Need need) {
  std::optional<platform::JsonView> value = Typed(key, need, "true or false", &platform::JsonView::IsBool);
  if (!value) return std::nullopt;
  return value->AsBool(false);
}

std::optional<platform::JsonView> SettingsReader::List(std::string_view key, Need need) {
  return Typed(key, need, "a list", &platform::JsonView::IsArray);
}

// Saves the collector in force before taking its place, so scopes nest and the outer one misses
// warnings raised meanwhile. They must end in reverse order of creation, or the destructor
// restores the wrong pointer.
SettingsWarnings::SettingsWarnings() : previous_(LiveCollector()) { LiveCollector() = this; }
SettingsWarnings::~SettingsWarnings() { LiveCollector() = previous_; }

std::string SettingsWarnings::JsonPath(const std::string& key) { return "$." + key; }

}  // namespace engine
