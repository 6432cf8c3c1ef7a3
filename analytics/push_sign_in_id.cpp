/*
 * Joins prefix and number into one id, after swapping Iran's code for the national "0".
 */
#include "analytics/push_sign_in_id.h"

namespace analytics {

std::optional<std::string> PushSignInId(std::string_view prefix, std::string_view phoneNumber) {
  if (prefix.empty()) return std::nullopt;
  std::string id = prefix == kIranDiallingCode ? std::string("0") : std::string(prefix);
  id += phoneNumber;
  return id;
}

}  // namespace analytics
