#pragma once
// Reading the app's settings file (the JSON object of content/settings.json or --settings FILE): typed look-ups
// that warn once per setting when a value is missing or of the wrong kind, naming the key (dotted,
// "server.secretKey") and what was expected, never the value. The settings hold secret header values: nothing
// here ever logs or keeps one.
//
//   engine::SettingsReader read(settings, "server settings");
//   if (read.Object("server")) { std::optional<std::string> key = read.Text("server.secretKey"); ... }
//
// A look-up below a parent that is missing or not an object gives nothing and warns about the parent only, once.
// Optional settings (Need::Optional) are silent when missing and still warn when of the wrong kind.
//
// Each warning is the log line "<reader>: <key>: <problem>" and, while a SettingsWarnings collector is alive,
// also goes to it as key and problem apart (the content check reports them by JSON path). Main thread only.

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json.h"

namespace engine {

class SettingsReader {
 public:
  enum class Need { Required, Optional };

  SettingsReader(const platform::Json& settings, std::string reader);

  // The member at `key` when it is an object; otherwise nothing (warned: "expected an object").
  std::optional<platform::JsonView> Object(std::string_view key, Need need = Need::Required);
  // Text (a JSON string).
  std::optional<std::string> Text(std::string_view key, Need need = Need::Required);
  // true or false (a JSON boolean; "true" text or 1 are refused).
  std::optional<bool> Flag(std::string_view key, Need need = Need::Required);
  // A list (a JSON array).
  std::optional<platform::JsonView> List(std::string_view key, Need need = Need::Required);

  // Logs "<reader>: <key>: <problem>" once per key (and hands it to the live collector).
  void Warn(const std::string& key, const std::string& problem);

 private:
  // The value at `key`, or missing (then warned about: the key, or the first parent that is not an object).
  std::optional<platform::JsonView> Find(std::string_view key, const char* expected, Need need);
  // Find, then the kind test `is`; a value of another kind is warned about ("text where a list was expected").
  std::optional<platform::JsonView> Typed(std::string_view key, Need need, const char* expected,
                                          bool (platform::JsonView::*is)() const);

  const platform::Json& settings_;
  std::string reader_;
  std::set<std::string, std::less<>> warned_;
};

// Collects every settings warning made while it is alive (one at a time), besides the log.
class SettingsWarnings {
 public:
  struct Warning {
    std::string key;      // dotted: "server.secretKey", "server.developBaseUrls[1]"
    std::string problem;  // "missing (expected text)"
  };
  SettingsWarnings();
  ~SettingsWarnings();
  SettingsWarnings(const SettingsWarnings&) = delete;
  SettingsWarnings& operator=(const SettingsWarnings&) = delete;

  const std::vector<Warning>& warnings() const { return warnings_; }
  // The JSON path of a dotted key: "server.secretKey" -> "$.server.secretKey".
  static std::string JsonPath(const std::string& key);

 private:
  friend class SettingsReader;
  std::vector<Warning> warnings_;
  SettingsWarnings* previous_ = nullptr;
};

}  // namespace engine
