#pragma once
// How a yes/no result is handed to the analytics and push services: as the text "True" or "False".

#include <string_view>

namespace analytics {

constexpr std::string_view BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace analytics
