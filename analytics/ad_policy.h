#pragma once
// When an interstitial ad is requested (a level is picked in the level list) and shown (a level has ended), by the
// selected child's state and the app configuration's ad keys:
//
//   state     request when            show when
//   Guest     isActiveGuestAd         isActiveGuestAd, adsGuestConfig > 0, activityTimeInGame >= adsGuestConfig
//   Customer  isActiveCustomerAd      isActiveCustomerAd, adsCustomerConfig > 0,
//                                     activityTimeInGame >= adsCustomerConfig
//   other     never                   never
//
// activityTimeInGame is the event dispatcher's designer value. Pure functions; the dispatcher applies them.

#include "app/app_config.h"
#include "levels/user_data.h"

namespace analytics {

bool ShouldRequestAd(Data::User::PlayerState state, const AppConfig& config);
bool ShouldShowAd(Data::User::PlayerState state, const AppConfig& config, int activityTimeInGame);

}  // namespace analytics
