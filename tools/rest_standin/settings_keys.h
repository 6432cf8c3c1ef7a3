#pragma once
// The two fixed header values the app sends ("secret-key", "access-key"), read from the app's settings file:
// the strings settings["server"]["secretKey"] and settings["server"]["accessKey"].

#include <optional>
#include <string>

namespace standin {

struct AppKeys {
  std::string secretKey;
  std::string accessKey;
};

struct AppKeysResult {
  std::optional<AppKeys> keys;  // set when both were read and neither is empty
  bool fileMissing = false;     // the file does not exist (or cannot be opened)
  std::string error;            // why `keys` is not set, for a message to the user
};

// Reads the keys from the settings file at `path`. Never throws.
AppKeysResult ReadAppKeys(const std::string& path);

}  // namespace standin
