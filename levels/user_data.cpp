/*
 * Builds the parent's record and its children from the user-check JSON. UserData's constructor
 * copies the raw value, reads the parent's fields, then constructs a Player per "players" entry,
 * which in turn constructs its Courses. From the first child it derives the isCreatePlayer flag
 * and the progress route that ApiRoute::NotePlayerProgressOf() takes over. SelectedPlayer() just
 * stores an index; SelectedPlayerRecord() checks it against the list at each call.
 */
#include "levels/user_data.h"

#include "app/json_fields.h"

#include <optional>
#include <string>

namespace Data::User {

using app_json::IsNonEmptyObject;
using app_json::ReadInt;
using app_json::ReadText;
using platform::JsonView;

Genders GendersFromJson(JsonView value) {
  const std::optional<std::string> text = value.TryText();
  // Comparing an empty optional with a text gives false, so a value without text falls through to
  // NotSet.
  if (text == "1") return Genders::Boy;
  if (text == "2") return Genders::Girl;
  return Genders::NotSet;
}

// ---- Player ----------------------------------------------------------------------------------------------------

Player::Player() { CreateEmptyActiveClassroom(); }

Player::Player(JsonView PlayerData) {
  if (!IsNonEmptyObject(PlayerData)) {
    CreateEmptyActiveClassroom();
    return;
  }
  isCreatePlayer = true;
  ReadText(PlayerData["first_name"], firstName);
  ReadText(PlayerData["last_name"], lastName);
  ReadText(PlayerData["city"], city);
  ReadText(PlayerData["grade"], grade);
  ReadText(PlayerData["country"], country);
  gender = GendersFromJson(PlayerData["gender"]);
  ReadInt(PlayerData["birthday"], birthdayDate);
  ReadInt(PlayerData["id"], playerId);
  ReadText(PlayerData["profile_picture"], profileAvatar);
  ReadInt(PlayerData["avatar_id"], avatarId);
  ReadText(PlayerData["family_relationship"], famillyRelationShip);
  ReadInt(PlayerData["app_usage_limit_min"], appUsageLimitedPerMin);
  playerState = PlayerState::Customer;

  for (JsonView course : PlayerData["courses"].Elements()) courses.emplace_back(course);
  // Taken before the placeholder is added, so a child without courses has activeClasscount 0 but
  // courses.size() 1.
  activeClasscount = static_cast<int>(courses.size());
  if (courses.empty()) CreateEmptyActiveClassroom();
}

void Player::CreateEmptyActiveClassroom() { courses.assign(1, Course{}); }

// ---- UserData --------------------------------------------------------------------------------------------------

UserData::UserData() = default;

UserData UserData::EmptyUser() {
  UserData user;
  user.data = platform::Json::object();
  user.isCreateUser = true;
  user.playerCount = 0;
  // Adds a default Player, a Guest, so players has one entry although playerCount is 0.
  user.players.emplace_back();
  return user;
}

UserData::UserData(JsonView user) {
  // Copied before the emptiness test, so data keeps what was given even when it is rejected as a
  // user.
  if (const platform::Json* raw = user.Raw()) data = *raw;
  if (!IsNonEmptyObject(user)) return;

  isCreateUser = true;
  ReadText(user["first_name"], firstName);
  ReadText(user["last_name"], lastName);
  ReadText(user["city"], city);
  ReadText(user["mobile_number_prefix"], prefix);
  ReadText(user["mobile_number"], phoneNumber);
  ReadText(user["country"], country);
  app_json::ReadLenientFlag(user["clear_cache_request"], hasClearCatch);
  ReadInt(user["birthday"], birthdayDate);
  gender = GendersFromJson(user["gender"]);
  ReadInt(user["id"], userId);
  ReadText(user["user_name"], userName);

  // Anything but an array (an object included) counts as no children.
  for (JsonView player : user["players"].Elements()) players.emplace_back(player);
  playerCount = static_cast<int>(players.size());
  if (players.empty()) {
    players.emplace_back();  // one guest child
    return;
  }
  const Player& first = players.front();
  // A first child with id 42 gives "/api/v1/users/players/42/progress". The early return above
  // leaves the route empty for a user without children.
  playerProgressRoute = "/api/v1/users/players/" + std::to_string(first.playerId) + "/progress";
  // Every list of the tree has at least one entry, but check the chain anyway.
  if (!first.courses.empty() && !first.courses.front().terms.empty() &&
      !first.courses.front().terms.front().items.empty()) {
    isCreatePlayer = first.courses.front().terms.front().items.front().isCreateitem;
  }
}

void UserData::SelectedPlayer(int index) { selectedPlayerIndex = index; }

// Growing the vector may move its records, so pointers from SelectedPlayerRecord() must not be
// kept across this call. playerProgressRoute is not derived again.
void UserData::AddPlayer(JsonView playerData) { players.emplace_back(playerData); }

const Player* UserData::SelectedPlayerRecord() const {
  // With two players, indexes 0 and 1 pass, while -1 and 2 give nullptr.
  if (selectedPlayerIndex < 0 || static_cast<std::size_t>(selectedPlayerIndex) >= players.size()) return nullptr;
  return &players[static_cast<std::size_t>(selectedPlayerIndex)];
}

Player* UserData::SelectedPlayerRecord() {
  // Reuses the const overload's check; the cast only takes off the const added on this line.
  return const_cast<Player*>(static_cast<const UserData&>(*this).SelectedPlayerRecord());
}

}  // namespace Data::User
