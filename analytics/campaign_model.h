#pragma once
// CampaignModel: the campaign a referral carried, read from its JSON text. Nothing in the app makes one yet.
//
// Never throws. `data` is the parsed object, or an empty object when `value` is not a JSON object. Each of the
// keys "campaignName", "campaignTitle", "mediaName", "campaignType" is read on its own as text (a string's
// characters, a number's digits); a missing key or one holding an object or array leaves its field empty.
// isValidData is true exactly when `value` is a JSON object holding "campaignName".

#include <string>
#include <string_view>

#include "platform/json.h"

class CampaignModel {
 public:
  explicit CampaignModel(std::string_view value);

  std::string campaignName;
  std::string campaignTitle;
  std::string mediaName;
  std::string campaignType;
  bool isValidData = false;
  platform::Json data = platform::Json::object();
};
