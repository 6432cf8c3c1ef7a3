/*
 * Parses the text once and copies four keys out of it, each independently of the others.
 */
#include "analytics/campaign_model.h"

#include <optional>

CampaignModel::CampaignModel(std::string_view value) {
  std::optional<platform::Json> parsed = platform::ParseJsonObject(value);
  if (!parsed) return;
  data = std::move(*parsed);
  // Made after the move, so that it reads the member and not the moved-from value.
  const platform::JsonView view(data);
  auto read = [&](std::string_view key, std::string& field) {
    if (std::optional<std::string> text = view[key].TryText()) field = std::move(*text);
  };
  read("campaignName", campaignName);
  read("campaignTitle", campaignTitle);
  read("mediaName", mediaName);
  read("campaignType", campaignType);
  // Presence is enough: a campaignName holding an object counts as valid although its field stays
  // empty.
  isValidData = view.Has("campaignName");
}
