/*
 * Reads the whole settings file into memory, parses it as one JSON object and takes two strings
 * from its "server" member. Each failing step returns at once with an error text and no keys, so
 * the caller gets both keys or neither.
 */
#include "tools/rest_standin/settings_keys.h"

#include <fstream>
#include <sstream>

#include "platform/json.h"

namespace standin {

AppKeysResult ReadAppKeys(const std::string& path) {
  AppKeysResult result;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    result.fileMissing = true;
    result.error = "cannot open the settings file " + path;
    return result;
  }
  std::ostringstream text;
  text << in.rdbuf();
  const std::optional<platform::Json> settings = platform::ParseJsonObject(text.str());
  if (!settings) {
    result.error = "the settings file " + path + " is not a JSON object";
    return result;
  }
  const platform::JsonView server = platform::JsonView(*settings)["server"];
  // A value of another JSON type, such as the number 12345, counts as absent.
  const std::optional<std::string> secretKey =
      server["secretKey"].IsString() ? server["secretKey"].TryText() : std::nullopt;
  const std::optional<std::string> accessKey =
      server["accessKey"].IsString() ? server["accessKey"].TryText() : std::nullopt;
  // An empty key fails like an absent one, since RestStandIn::Start() refuses it: "abc" with ""
  // gives no keys.
  if (!secretKey || secretKey->empty() || !accessKey || accessKey->empty()) {
    result.error = "the settings file " + path + " has no text values server.secretKey and server.accessKey";
    return result;
  }
  result.keys = AppKeys{*secretKey, *accessKey};
  return result;
}

}  // namespace standin
