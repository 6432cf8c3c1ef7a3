#pragma once
// The start screen's version label: the store abbreviation, a blank and the app version, with "Dev " before it
// on the development server ("Dev CB 1.2.0").

#include <string>
#include <string_view>

namespace account {

std::string VersionLabelText(std::string_view storeAbbreviation, std::string_view appVersion, bool developServer);

}  // namespace account
