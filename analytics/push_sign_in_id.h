#pragma once
// The id under which the parent is signed in to the push service, made from the user record's dialling prefix
// and mobile number (digits as the server gives them, prefix without "+").

#include <optional>
#include <string>
#include <string_view>

namespace analytics {

// Iran's dialling code: the code of the first row of the start screen's country table.
inline constexpr std::string_view kIranDiallingCode = "98";

// Nothing for an empty prefix (nobody is signed in). For Iran's code the national form: "0" + phoneNumber
// ("98", "9121234567" gives "09121234567"); for any other prefix, prefix + phoneNumber ("44", "7700900123" gives
// "447700900123"). The texts are compared as they are (no trimming).
std::optional<std::string> PushSignInId(std::string_view prefix, std::string_view phoneNumber);

}  // namespace analytics
