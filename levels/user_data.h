#pragma once
// Data::User::UserData: the signed-in parent as the server's user check answers it, with the children
// (Data::User::Player) and their course progress (Data::User::Course, user_course.h).
//
// Parsing never throws. Each key is read on its own; a missing or unfit value leaves its field at the default and
// nothing is reported. Text fields take a string's characters, a number's digits or "" for null; whole-number fields
// take an integer, an integral real or a decimal text; "clear_cache_request" takes true/false, 0/1 or their texts;
// "gender" is read by its text ("1" Boy, "2" Girl, so the number 2 is Girl too; anything else NotSet).
//
// A user argument that is missing, null, not an object or an empty object gives the record of "no user":
// isCreateUser false and no players. Every reader of `players` treats an empty list as a user without children.
// A parsed user always has at least one player: without children ("players" missing, empty or not an array) the
// list holds one empty guest Player.
//
// Main thread only. The game manager owns the current record; nothing in it is secret (the sign-in token is kept
// in the stored preferences only) and nothing here logs.

#include "levels/user_course.h"
#include "platform/json.h"

#include <string>
#include <vector>

namespace Data::User {

enum class Genders { NotSet = 0, Boy = 1, Girl = 2 };

// A child built from a server record is a signed-in child (Customer); an empty child record is a Guest.
enum class PlayerState { None = 0, Customer = 1, Guest = 3 };

// The gender of a "gender" value, by its text.
Genders GendersFromJson(platform::JsonView value);

class Player {
 public:
  Player();  // the empty guest child: one empty course
  // A missing, non-object or empty argument gives the empty guest child.
  explicit Player(platform::JsonView PlayerData);
  // Replaces courses with one empty Course.
  void CreateEmptyActiveClassroom();

  std::string firstName;                  // "first_name"
  std::string lastName;                   // "last_name"
  std::string city;                       // "city"
  std::string ratioRelation;              // never filled
  std::string grade;                      // "grade"
  std::string country;                    // "country"
  Genders gender = Genders::NotSet;       // "gender"
  int birthdayDate = 0;                   // "birthday"
  int playerId = 0;                       // "id"
  std::string profileAvatar;              // "profile_picture"
  int avatarId = 0;                       // "avatar_id"
  std::string famillyRelationShip;        // "family_relationship"
  int appUsageLimitedPerMin = 0;          // "app_usage_limit_min"
  bool isCreatePlayer = false;            // a non-empty object was parsed
  std::vector<Course> courses;            // "courses"; never empty
  int activeClasscount = 0;               // entries of "courses" (0 when missing or empty)
  PlayerState playerState = PlayerState::Guest;
};

class UserData {
 public:
  UserData();  // no user (as for a null argument)
  explicit UserData(platform::JsonView user);
  // A user whose fields all keep their defaults, with one empty (guest) child: what the user check makes of an
  // answer whose "user" is present but not an object, or whose "data" is unusable. isCreateUser is true,
  // playerCount 0, data an empty object.
  static UserData EmptyUser();

  // Sets selectedPlayerIndex as given; SelectedPlayerRecord() checks it.
  void SelectedPlayer(int index);
  // Appends Player(data) to players (the counts are not changed).
  void AddPlayer(platform::JsonView playerData);
  // The child at selectedPlayerIndex, or nullptr when there is no player list or the index lies outside it.
  const Player* SelectedPlayerRecord() const;
  Player* SelectedPlayerRecord();

  std::string firstName;                  // "first_name"
  std::string lastName;                   // "last_name"
  std::string city;                       // "city"
  std::string prefix;                     // "mobile_number_prefix"
  std::string phoneNumber;                // "mobile_number"
  std::string country;                    // "country"
  bool hasClearCatch = false;             // "clear_cache_request"
  int birthdayDate = 0;                   // "birthday"
  Genders gender = Genders::NotSet;       // "gender"
  int userId = 0;                         // "id"
  std::string userName;                   // "user_name"
  bool isCreateUser = false;              // a non-empty object was parsed
  int playerCount = -1;                   // entries of "players" once parsed (0 when missing or empty)
  int girlPlayerCount = 0;                // not computed
  int boyPlayerCount = 0;                 // not computed
  int activePlayerCount = -1;             // not computed
  int deActivePlayerCount = -1;           // not computed
  std::vector<Player> players;            // "players"; empty only for "no user"
  // The first child's first course's first term's first item's isCreateitem; false without children.
  bool isCreatePlayer = false;
  int selectedPlayerIndex = 0;            // the child in use
  // "/api/v1/users/players/<first child's playerId>/progress" when "players" held a child, else empty. The REST
  // client takes its player-progress route from here (and keeps its previous route when this is empty).
  std::string playerProgressRoute;
  platform::Json data;                    // the user object as given (null for none)
};

}  // namespace Data::User
