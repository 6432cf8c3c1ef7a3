/*
 * Looks up the current user's record through the game manager's instance and hands out pointers
 * into it, not copies, so a result must not be kept across a change of the child list.
 */
#include "analytics/user_facts.h"

#include "levels/game_manager.h"

namespace analytics {

std::string_view GenderName(Data::User::Genders gender) {
  switch (gender) {
    case Data::User::Genders::Boy:
      return "Boy";
    case Data::User::Genders::Girl:
      return "Girl";
    case Data::User::Genders::NotSet:
      break;
  }
  return "NotSet";
}

const Data::User::UserData* CurrentUserRecord() {
  GameManager* manager = GameManager::Instance();
  return manager != nullptr ? &manager->userdata : nullptr;
}

const Data::User::Player* FirstChildOfCurrentUser() {
  const Data::User::UserData* user = CurrentUserRecord();
  // The user test must come first: players is read through that pointer.
  if (user == nullptr || user->players.empty()) return nullptr;
  return &user->players.front();
}

const Data::User::Player* SelectedChildOfCurrentUser() {
  const Data::User::UserData* user = CurrentUserRecord();
  return user != nullptr ? user->SelectedPlayerRecord() : nullptr;
}

}  // namespace analytics
