#pragma once
// The app configuration that the server sends at every start, and the defaults used until it arrives.
//
// Built from the configuration answer's text (or its parsed JSON). Building never throws and never fails: text
// that is not a JSON object keeps every default; otherwise every value is read on its own, and a value that is
// missing or of the wrong kind leaves only its own field at the default. The JSON keys and the per-key handling are
// listed in docs/records.md.
//
// Answer shape: {"error_code": 0, "message": "...", "data": {"now": ..., "app_force_update": ...,
//   "app_last_version": "...", "app_download_link": "...", "Main": [{"key": "...", "value": ...}, ...],
//   "Parameters": [{"key": "...", "value": ...}, ...]}}
//
// Kinds: whole-number fields take an integer, an integral real (7.0) or a decimal text ("7"); flag settings of
// "Main" are true exactly when the value is such a whole number equal to 1 (a value that is no whole number at all,
// such as "yes" or true, leaves the flag unchanged); text fields take a string's characters, a number's digits, or
// "" for null (an object or array leaves them unchanged); "app_force_update" takes true/false, 0/1 or their texts.
//
// Main thread only; a plain value, copied freely.

#include "platform/json.h"

#include <cstdint>
#include <string>
#include <string_view>

// The error-count limits of one difficulty band (see LevelAsset::GetStar).
struct HardshiplevelValue {
  int hardshipValueMin = 0;
  int hardshipValueMax = 0;
};

class AppConfig {
 public:
  // The default record: error code -1, the default message, maximum age 99, the push service on, band limits 0/0,
  // everything else empty, zero or false; isValidData false; data an empty object.
  AppConfig() = default;

  // The defaults, then SetParams(text).
  static AppConfig FromText(std::string_view text);
  // The defaults, then filled from an already parsed answer. A value that is not an object keeps every default.
  static AppConfig FromJson(const platform::Json& answer);

  // Resets `data` to an empty object, then fills the record from the answer's text. Fields that are not in the
  // answer keep the values they had (a fresh record: the defaults). isValidData ends true exactly when both the
  // "Main" and the "Parameters" arrays were present and non-empty.
  void SetParams(std::string_view text);

  // Read the "key"/"value" entries of "data"."Main" and "data"."Parameters". A view that is missing, not an array
  // or empty gives false and changes nothing; otherwise every entry with a known key sets its field (the later of
  // two equal keys wins; an entry that is not an object, or whose key is not text or a number, is skipped) and the
  // result is true. `entries` must stay alive during the call only.
  bool SetMain(platform::JsonView entries);
  bool SetParameters(platform::JsonView entries);

  // ---- forced update ---------------------------------------------------------------------------------------------
  bool isForceUpdate = false;              // "data"."app_force_update"
  std::string appDownloadLink;             // "data"."app_download_link", replaced by the parameter of that name
  std::string appLastVersion;              // "data"."app_last_version"
  std::string appForceUpdateText;          // parameter "app_force_update_text"
  std::string appLastVersionText;          // parameter "app_last_version_text"
  // ---- server state ----------------------------------------------------------------------------------------------
  int errorCode = -1;                      // "error_code"; 0 means the server is working
  std::string message{kDefaultMessage};   // "message"
  bool isValidData = false;                // see SetParams
  // ---- main settings ---------------------------------------------------------------------------------------------
  std::string instagramLink;               // "instagram_link"
  std::string telegramLink;                // "telegram_link"
  bool isActiveGuest = false;              // "is_active_guest"
  bool isChabokActive = true;              // "is_chabok_active": the push service is on
  bool isActiveGuestAd = false;            // "is_active_guest_ad"
  bool isActiveCustomerAd = false;         // "is_active_customer_ad"
  int minAgeValue = 0;                     // "min_age_value"
  int maxAgeValue = 99;                    // "max_age_value"
  int adsGuestConfig = 0;                  // "ads_guest_config"
  int adsCustomerConfig = 0;               // "ads_customer_config"
  std::int64_t nowTime = 0;                // "data"."now": server time in Unix seconds
  HardshiplevelValue hardshipTypeA;        // "hardship_level_a_min", "hardship_level_a_max"
  HardshiplevelValue hardshipTypeB;        // "hardship_level_b_min", "hardship_level_b_max"
  HardshiplevelValue hardshipTypeC;        // "hardship_level_c_min", "hardship_level_c_max"
  // ---- the whole answer ------------------------------------------------------------------------------------------
  platform::Json data = platform::Json::object();

  // Persian for "a problem has occurred".
  static constexpr std::string_view kDefaultMessage = "اشکالی پیش آمده";

 private:
  void FillFrom(platform::Json answer);  // answer is an object
};
