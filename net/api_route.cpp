/*
 * Holds the player-progress route in one function-local static string, created on first use; a
 * user record without a route leaves it untouched.
 */
#include "net/api_route.h"

#include <utility>

#include "levels/user_data.h"

namespace {

std::string& PlayerProgressStore() {
  static std::string route;
  return route;
}

}  // namespace

const std::string& ApiRoute::PlayerProgress() { return PlayerProgressStore(); }

void ApiRoute::SetPlayerProgress(std::string route) { PlayerProgressStore() = std::move(route); }

void ApiRoute::NotePlayerProgressOf(const Data::User::UserData& user) {
  if (!user.playerProgressRoute.empty()) SetPlayerProgress(user.playerProgressRoute);
}
