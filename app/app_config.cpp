/*
 * Turns a configuration answer into an AppConfig by reading each known value into its own field.
 * FromText goes through SetParams, which parses first, while FromJson hands an object straight to
 * FillFrom, where both paths meet. FillFrom stores the answer, reads the fixed fields from it and
 * then passes the two lists to ReadKeyValueEntries, which finds an entry's reader in a constant
 * table. A new list setting therefore needs a field and a table row.
 */
#include "app/app_config.h"

#include "app/json_fields.h"

#include <optional>
#include <utility>

namespace {

using platform::Json;
using platform::JsonView;

using app_json::ReadInt;
using app_json::ReadInt64;
using app_json::ReadText;

// A flag is on exactly when the value is the whole number 1; a value that is no whole number leaves it alone.
void ReadFlag(JsonView value, bool& field) {
  if (std::optional<std::int64_t> number = value.TryInt64()) field = *number == 1;
}

// One table row. The readers capture nothing, so they convert to plain function pointers and the
// tables can be constexpr.
struct KnownKey {
  std::string_view key;
  void (*read)(AppConfig& config, JsonView value);
};

// Each key appears once, as the search stops at the first match and a second row would never run.
constexpr KnownKey kMainSettings[] = {
    {"instagram_link", [](AppConfig& c, JsonView v) { ReadText(v, c.instagramLink); }},
    {"telegram_link", [](AppConfig& c, JsonView v) { ReadText(v, c.telegramLink); }},
    {"is_active_guest", [](AppConfig& c, JsonView v) { ReadFlag(v, c.isActiveGuest); }},
    {"is_chabok_active", [](AppConfig& c, JsonView v) { ReadFlag(v, c.isChabokActive); }},
    {"is_active_guest_ad", [](AppConfig& c, JsonView v) { ReadFlag(v, c.isActiveGuestAd); }},
    {"is_active_customer_ad", [](AppConfig& c, JsonView v) { ReadFlag(v, c.isActiveCustomerAd); }},
    {"min_age_value", [](AppConfig& c, JsonView v) { ReadInt(v, c.minAgeValue); }},
    {"max_age_value", [](AppConfig& c, JsonView v) { ReadInt(v, c.maxAgeValue); }},
    {"ads_guest_config", [](AppConfig& c, JsonView v) { ReadInt(v, c.adsGuestConfig); }},
    {"ads_customer_config", [](AppConfig& c, JsonView v) { ReadInt(v, c.adsCustomerConfig); }},
    {"hardship_level_a_min", [](AppConfig& c, JsonView v) { ReadInt(v, c.hardshipTypeA.hardshipValueMin); }},
    {"hardship_level_a_max", [](AppConfig& c, JsonView v) { ReadInt(v, c.hardshipTypeA.hardshipValueMax); }},
    {"hardship_level_b_min", [](AppConfig& c, JsonView v) { ReadInt(v, c.hardshipTypeB.hardshipValueMin); }},
    {"hardship_level_b_max", [](AppConfig& c, JsonView v) { ReadInt(v, c.hardshipTypeB.hardshipValueMax); }},
    {"hardship_level_c_min", [](AppConfig& c, JsonView v) { ReadInt(v, c.hardshipTypeC.hardshipValueMin); }},
    {"hardship_level_c_max", [](AppConfig& c, JsonView v) { ReadInt(v, c.hardshipTypeC.hardshipValueMax); }},
};

constexpr KnownKey kParameters[] = {
    {"app_download_link", [](AppConfig& c, JsonView v) { ReadText(v, c.appDownloadLink); }},
    {"app_force_update_text", [](AppConfig& c, JsonView v) { ReadText(v, c.appForceUpdateText); }},
    {"app_last_version_text", [](AppConfig& c, JsonView v) { ReadText(v, c.appLastVersionText); }},
};

// Walks "key"/"value" entries in order; false (and nothing read) for anything but a non-empty array.
template <std::size_t N>
bool ReadKeyValueEntries(AppConfig& config, JsonView entries, const KnownKey (&known)[N]) {
  if (!entries.IsArray() || entries.Size() == 0) return false;
  for (JsonView entry : entries.Elements()) {
    const std::optional<std::string> key = entry["key"].TryText();
    if (!key) continue;  // no readable key: matches nothing
    for (const KnownKey& candidate : known) {
      if (candidate.key == *key) {
        candidate.read(config, entry["value"]);
        // Ends only the table search; the walk over the entries goes on, so a repeated key
        // overwrites the earlier value.
        break;
      }
    }
  }
  // The result tells only that the list had entries: one with nothing but unknown keys still gives
  // true.
  return true;
}

}  // namespace

AppConfig AppConfig::FromText(std::string_view text) {
  AppConfig config;
  config.SetParams(text);
  return config;
}

AppConfig AppConfig::FromJson(const Json& answer) {
  AppConfig config;
  // FillFrom takes its argument by value, so the caller's answer is copied and stays unchanged.
  if (answer.is_object()) config.FillFrom(answer);
  return config;
}

void AppConfig::SetParams(std::string_view text) {
  // Cleared before parsing, so that a failed parse cannot leave the previous answer in data next
  // to a false isValidData.
  data = Json::object();
  std::optional<Json> answer = platform::ParseJsonObject(text);
  if (!answer) {
    isValidData = false;
    return;
  }
  FillFrom(std::move(*answer));
}

void AppConfig::FillFrom(Json answer) {
  // Moved first, because the views below read from data; answer holds nothing reliable after the
  // move.
  data = std::move(answer);
  const JsonView root(data);
  ReadInt(root["error_code"], errorCode);
  ReadText(root["message"], message);

  const JsonView body = root["data"];
  ReadInt64(body["now"], nowTime);
  app_json::ReadLenientFlag(body["app_force_update"], isForceUpdate);
  ReadText(body["app_last_version"], appLastVersion);
  ReadText(body["app_download_link"], appDownloadLink);

  // Both always run; the parameters come last so that their "app_download_link" wins.
  const bool mainRead = SetMain(body["Main"]);
  const bool parametersRead = SetParameters(body["Parameters"]);
  // Joined only here: with both calls inside one && expression, a missing Main list would leave
  // the parameters unread.
  isValidData = mainRead && parametersRead;
}

bool AppConfig::SetMain(JsonView entries) { return ReadKeyValueEntries(*this, entries, kMainSettings); }

bool AppConfig::SetParameters(JsonView entries) { return ReadKeyValueEntries(*this, entries, kParameters); }
