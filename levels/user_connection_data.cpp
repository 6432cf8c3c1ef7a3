/*
 * Parses the service's answer once, keeps the whole object in data and copies six of its values
 * into text members.
 */
#include "levels/user_connection_data.h"

#include "app/json_fields.h"

#include <optional>
#include <utility>

namespace Data::User {

UserConnectionData::UserConnectionData(std::string_view value) {
  // The parsed object is moved into data first, because root is built over that member.
  if (std::optional<platform::Json> answer = platform::ParseJsonObject(value)) data = std::move(*answer);
  const platform::JsonView root(data);
  app_json::ReadText(root["timezone"], timeZone);
  app_json::ReadText(root["city"], city);
  app_json::ReadText(root["lat"], lat);
  app_json::ReadText(root["lon"], lng);
  app_json::ReadText(root["regionName"], ostan);
  app_json::ReadText(root["query"], ip);
  isvalidData = true;
}

}  // namespace Data::User
