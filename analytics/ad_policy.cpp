/*
 * Picks the guest or customer keys by player state and answers whether an ad may be requested or
 * shown. Showing also needs a reached threshold.
 */
#include "analytics/ad_policy.h"

namespace analytics {
namespace {

// A threshold of 0 or less turns showing off. With threshold 5, a time of 4 is refused and 5 is
// allowed.
bool ShowAllowed(bool active, int threshold, int activityTimeInGame) {
  return active && threshold > 0 && activityTimeInGame >= threshold;
}

}  // namespace

bool ShouldRequestAd(Data::User::PlayerState state, const AppConfig& config) {
  switch (state) {
    case Data::User::PlayerState::Guest:
      return config.isActiveGuestAd;
    case Data::User::PlayerState::Customer:
      return config.isActiveCustomerAd;
    case Data::User::PlayerState::None:
      break;
  }
  return false;
}

bool ShouldShowAd(Data::User::PlayerState state, const AppConfig& config, int activityTimeInGame) {
  switch (state) {
    case Data::User::PlayerState::Guest:
      return ShowAllowed(config.isActiveGuestAd, config.adsGuestConfig, activityTimeInGame);
    case Data::User::PlayerState::Customer:
      return ShowAllowed(config.isActiveCustomerAd, config.adsCustomerConfig, activityTimeInGame);
    case Data::User::PlayerState::None:
      break;
  }
  return false;
}

}  // namespace analytics
