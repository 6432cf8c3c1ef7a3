#pragma once
// What the analytics and ads code reads of the game manager's user record. Every look-up is safe without a game
// manager, without a user and without children: it gives nothing, and the caller skips what needed it.

#include <optional>
#include <string_view>

#include "levels/user_data.h"

namespace analytics {

// "NotSet", "Boy", "Girl" (the enumeration's names); "NotSet" for a value outside it.
std::string_view GenderName(Data::User::Genders gender);

// The first child of GameManager::Instance()->userdata; nullptr without a manager or children.
const Data::User::Player* FirstChildOfCurrentUser();
// The child at userdata.selectedPlayerIndex; nullptr without a manager, without children or for an index outside
// the list.
const Data::User::Player* SelectedChildOfCurrentUser();
// The user record, or nullptr without a game manager.
const Data::User::UserData* CurrentUserRecord();

}  // namespace analytics
