#pragma once
// NetworkConnection::AuthData: the common answer record of the REST server's envelope
//   {"success": true, "message": "...", "error_code": 0, "data": {"token": "..."}}
// and the records derived from it, one per request. None of the derived records adds a field or changes the
// construction.
//
// Construction reads the four values one by one, each on its own; a missing key or a value of the wrong kind leaves
// only that field at its default (isSuccess false, the texts empty) and never stops the others. Never throws.
// - isSuccess: "success" as a JSON boolean only (1 or "true" give false).
// - message, errorCode: a string's characters, a number's decimal text (106 and "106" both give "106"), "" for
//   null; empty for an object, an array, a boolean or a missing key.
// - token: "data"."token" read the same way; empty when "data" is missing or not an object.
// - data: the whole answer as given (an empty object for the default record).
// A value that is not an object gives the default record (with `data` a copy of it).
//
// `token` is a secret: never log it, nor `data` of a sign-in answer. A plain value.

#include <string>

#include "platform/json.h"

namespace NetworkConnection {

class AuthData {
 public:
  AuthData() = default;
  explicit AuthData(const platform::Json& answer);
  virtual ~AuthData() = default;
  AuthData(const AuthData&) = default;
  AuthData& operator=(const AuthData&) = default;
  AuthData(AuthData&&) = default;
  AuthData& operator=(AuthData&&) = default;

  platform::Json data = platform::Json::object();
  bool isSuccess = false;
  std::string token;
  std::string message;
  std::string errorCode;
};

// Answer of the registration code request (route CheckPhonenumber).
class RequestOtpData : public AuthData {
 public:
  using AuthData::AuthData;
};
// Answer of the registration code check (ConfirmCode).
class CheckConfirmData : public AuthData {
 public:
  using AuthData::AuthData;
};
// Answer of the registration completion (Register); carries the sign-in token.
class RegisterData : public AuthData {
 public:
  using AuthData::AuthData;
};
// Answer of the password sign-in and of the sign-in by code (Login, LoginWithOtp); carries the sign-in token.
class LoginData : public AuthData {
 public:
  using AuthData::AuthData;
};
// Answer of the sign-in code request (LoginRequestOtp).
class LoginRequestOtpData : public AuthData {
 public:
  using AuthData::AuthData;
};
// Answer of the sign-out (Logout).
class LogoutData : public AuthData {
 public:
  using AuthData::AuthData;
};
// Answer of the password-reset code request (PasswordResetRequest).
class PasswordResetRequestData : public AuthData {
 public:
  using AuthData::AuthData;
};
// Answer of the password-reset code check (PasswordResetConfirm).
class CheckConfirmForgeData : public AuthData {
 public:
  using AuthData::AuthData;
};
// Answer of the new password (PasswordUpdate).
class PasswordUpdateData : public AuthData {
 public:
  using AuthData::AuthData;
};
// Answer of the push-token registration (SendFCM).
class FCMData : public AuthData {
 public:
  using AuthData::AuthData;
};

}  // namespace NetworkConnection

// Answer of the level-progress upload (route PlayerProgress). Outside NetworkConnection: it is the record of the
// upload client and is named EventDataClass::LevelPlayedData there (net/event_data_class.h).
class EventDataLevelPlayedData : public NetworkConnection::AuthData {
 public:
  using AuthData::AuthData;
};
