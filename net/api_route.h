#pragma once
// ApiRoute: the static table of the REST server's route paths. Each path begins with "/" and is appended directly
// to URL::GetUrl(). LoginRequestOtp and LoginWithOtp are the same path (the code request is a GET, the sign-in a
// POST).
//
// PlayerProgress is empty until a user record with at least one child has been parsed: the user check hands every
// record it builds to NotePlayerProgressOf, which takes the record's playerProgressRoute
// ("/api/v1/users/players/<first child's id>/progress") when it is not empty and otherwise keeps the route it had.
// The route then stays for the rest of the run (until replaced by a later record). Main thread only.

#include <string>
#include <string_view>

namespace Data::User {
class UserData;
}

class ApiRoute {
 public:
  ApiRoute() = delete;

  static constexpr std::string_view AppConfig = "/api/v1/apps/config";
  static constexpr std::string_view UserCheck = "/api/v1/users/check";
  static constexpr std::string_view CheckPhonenumber = "/api/v1/users/register";
  static constexpr std::string_view ConfirmCode = "/api/v1/users/register/confirm";
  static constexpr std::string_view Register = "/api/v1/users/register/complete";
  static constexpr std::string_view Login = "/api/v1/users/login";
  static constexpr std::string_view LoginRequestOtp = "/api/v1/users/login/otp";
  static constexpr std::string_view LoginWithOtp = "/api/v1/users/login/otp";
  static constexpr std::string_view PasswordResetRequest = "/api/v1/users/password/reset";
  static constexpr std::string_view PasswordResetConfirm = "/api/v1/users/password/reset/confirm";
  static constexpr std::string_view PasswordUpdate = "/api/v1/users/password";
  static constexpr std::string_view Logout = "/api/v1/users/logout";
  static constexpr std::string_view SendFCM = "/api/v1/users/devices";

  // The progress route of the first child of the last parsed user record with children; "" until then.
  static const std::string& PlayerProgress();
  static void SetPlayerProgress(std::string route);
  // SetPlayerProgress(user.playerProgressRoute) when that is not empty; otherwise nothing changes.
  static void NotePlayerProgressOf(const Data::User::UserData& user);
};
