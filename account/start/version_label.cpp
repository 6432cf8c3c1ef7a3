/*
 * Joins the label's parts in order. The blank is added even after an empty abbreviation, so "" and
 * "1.2.0" give " 1.2.0".
 */
#include "account/start/version_label.h"

#include "account/start/start_texts.h"

namespace account {

std::string VersionLabelText(std::string_view storeAbbreviation, std::string_view appVersion, bool developServer) {
  std::string text;
  if (developServer) text += start_texts::kDevelopPrefix;
  text += storeAbbreviation;
  text += ' ';
  text += appVersion;
  return text;
}

}  // namespace account
