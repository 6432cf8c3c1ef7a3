#pragma once
// Data::User::UserConnectionData: the answer of the IP-geolocation service, all fields as text.
// Built from the answer's text; never throws. Text that is not a JSON object leaves data an empty object and every
// field empty; each key is read on its own (a string's characters, a number's digits, "" for null). isvalidData is
// true in every case: it says that the answer was handled, not that it was usable. Main thread only.

#include "platform/json.h"

#include <string>
#include <string_view>

namespace Data::User {

class UserConnectionData {
 public:
  explicit UserConnectionData(std::string_view value);

  std::string timeZone;  // "timezone"
  std::string city;      // "city"
  std::string lat;       // "lat"
  std::string lng;       // "lon"
  std::string ostan;     // "regionName" (the province)
  std::string ip;        // "query"
  bool isvalidData = false;
  platform::Json data = platform::Json::object();
};

}  // namespace Data::User
